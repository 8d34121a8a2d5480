/*
 * Wraps a function as an instant action; an empty function is accepted and does nothing when run.
 */
#include "engine/actions/CallFunc.h"

namespace sprout {

CallFunc* CallFunc::create(std::function<void()> func) {
    auto* a = new CallFunc(std::move(func));
    a->autorelease();
    return a;
}

CallFunc* CallFunc::clone() const {
    return create(func_);
}

void CallFunc::update(float progress) {
    if (func_) func_();
}

}  // namespace sprout
