/*
 * Queues an object for one later release without changing its count now, and logs releases made at
 * a count of zero.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace sprout {

Ref::~Ref() = default;

void Ref::releasedTooOften() {
    log("Ref::release: object %p released more often than retained", static_cast<void*>(this));
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace sprout
