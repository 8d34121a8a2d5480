#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace sprout {

class HttpClient;
class HttpResponse;

// Called on the main thread when a request has finished, failed or been refused.
using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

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

  private:
    Type type_ = Type::Get;
    std::string url_;
    std::string tag_;
    HttpResponseCallback callback_;
};

}  // namespace sprout
