/*
 * Creates requests owned by the autorelease pool until someone retains them.
 */
#include "engine/net/HttpRequest.h"

namespace sprout {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->autorelease();
    return request;
}

}  // namespace sprout
