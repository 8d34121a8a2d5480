/*
 * Gives a scene, when it is initialised, the window size the Director reports then.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace sprout {

Scene* Scene::create() {
    return createHelper(new Scene());
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace sprout
