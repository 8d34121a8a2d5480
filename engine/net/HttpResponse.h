#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace sprout {

class HttpRequest;

// The outcome of one request, handed to its callback on the main thread. Succeeded means the
// transfer finished and the status was 200-299; otherwise the error text holds curl's message
// (time-out, refused scheme, size cap, broken connection...) or the status line
// ("HTTP/1.1 404 Not Found"). The body is whatever arrived, also for failed requests.
class HttpResponse : public Ref {
  public:
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }
    bool isSucceed() const { return succeeded_; }
    // 0 when no status line arrived.
    long getResponseCode() const { return code_; }
    const std::vector<uint8_t>& getResponseData() const { return body_; }
    std::string getResponseDataString() const { return std::string(body_.begin(), body_.end()); }
    const std::string& getErrorBuffer() const { return error_; }
    // The URL that was fetched (after resolving a path against the server base URL).
    const std::string& getUrl() const { return url_; }

    // Retains `request` and releases the one held before (the client reuses responses).
    void setHttpRequest(HttpRequest* request);
    void setSucceed(bool succeeded) { succeeded_ = succeeded; }
    void setResponseCode(long code) { code_ = code; }
    void setResponseData(std::vector<uint8_t> body) { body_ = std::move(body); }
    void setErrorBuffer(const std::string& error) { error_ = error; }
    void setUrl(const std::string& url) { url_ = url; }

  private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long code_ = 0;
    std::vector<uint8_t> body_;
    std::string error_;
    std::string url_;
};

}  // namespace sprout
