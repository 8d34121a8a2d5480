/*
 * Finds a pop-up's nodes by group and name, and brings its hidden tools in with a sound, a slide
 * and a wobble.
 */
#include "game/scenes/repairclothes/RepairClothesTask.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoSoundManager.h"

namespace repairtask {

namespace {
constexpr float kSlideSeconds = 0.5f;
}

sprout::Node* part(sprout::Node* ui, const char* group, const char* name) {
    sprout::Node* holder = ui ? ui->getChildByName(group) : nullptr;
    return holder ? holder->getChildByName(name) : nullptr;
}

void bringIn(sprout::Node* tool) {
    if (!tool) return;
    OrvoSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    tool->setVisible(true);
    // The current position is taken as home, so the tool must be at rest in its place when this is
    // called. With home (120, 80) it starts from (-120, 80) and slides back.
    const sprout::Vec2 home = tool->getPosition();
    tool->setPosition(-home.x, home.y);
    tool->stopAllActions();
    tool->runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, home)),
        sprout::CallFunc::create([tool] { OrvoEffectManager::getInstance()->playShake(tool); })));
}

}  // namespace repairtask
