#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace sprout {

class HttpClient;
class HttpResponse;

// Called on the main thread when a request has finished, failed or been refused.
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;
// Called on the client's worker thread with the body of a successful transfer, before the
// response goes to the main thread: it may replace the body (for example with the decoded
// result), or return false with a reason, and the request then fails with that error. It must
// touch nothing that the main thread uses without a lock.
using HttpBodyProcessor = std::function<bool(std::vector<uint8_t>& body, std::string& error)>;

// One HTTP request: what to fetch, the caller's tag and the completion callback. The client
// retains the request until its callback has run, so the caller may release it right after
// HttpClient::send().
//
// The URL is either absolute ("http://host/path") or a path beginning with '/', which the
// client resolves against the maker's server base URL (HttpSettings::serverUrl).
class HttpRequest : public Ref {
  public:
    enum class Type { Get, Unknown };

    HttpRequest() = default;
    // An autoreleased request.
    static HttpRequest* create();

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }
    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }
    void setResponseCallback(HttpResponseCallback callback) { callback_ = std::move(callback); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }

    void setBodyProcessor(HttpBodyProcessor processor) { processor_ = std::move(processor); }
    const HttpBodyProcessor& getBodyProcessor() const { return processor_; }

    // Largest body accepted for this request; 0 (the default) leaves the client's limit. The
    // smaller of the two holds; a longer body fails the request.
    void setMaxResponseBytes(size_t bytes) { maxResponseBytes_ = bytes; }
    size_t getMaxResponseBytes() const { return maxResponseBytes_; }

    // A background request (an icon, say) may start a few milliseconds after it was sent
    // (HttpClient::kBackgroundPollMs at most): while the client's worker is looking for work
    // on its own, sending one does not wake it, which spares the sending frame a system call.
    void setBackground(bool background) { background_ = background; }
    bool isBackground() const { return background_; }

  private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    HttpResponseCallback callback_;
    HttpBodyProcessor processor_;
    size_t maxResponseBytes_ = 0;
    bool background_ = false;
};

}  // namespace sprout
