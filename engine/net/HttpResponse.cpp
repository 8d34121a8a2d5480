/*
 * Keeps the request a response points to alive by holding one reference to it.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace sprout {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

void HttpResponse::setHttpRequest(HttpRequest* request) {
    // Retained first because `request` may be the one already held.
    if (request) request->retain();
    if (request_) request_->release();
    request_ = request;
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace sprout
