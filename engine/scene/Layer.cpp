/*
 * Creates container nodes that take their content size from the director's window at init.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"

namespace sprout {

Layer* Layer::create() {
    return createHelper(new Layer());
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace sprout
