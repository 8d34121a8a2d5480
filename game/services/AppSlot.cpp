/*
 * Two helpers for the cross-promotion views: one fits a catalogue picture into a slot node, the
 * other repeats a check as a tagged action until that tag is stopped.
 */
#include "game/services/AppSlot.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/services/AppManager.h"

void showAppInSlot(sprout::Node* slot, const APP_TYPE& app) {
    if (!slot || !app.hasPicture()) return;
    slot->setVisible(true);
    slot->setColor(sprout::Color3B::white());
    slot->setName(app.app_name);
    if (auto* name = dynamic_cast<sprout::Text*>(slot->getChildByName("name")))
        name->setString(app.app_name);
    sprout::Node* frame = slot->getChildByName("kuang");
    sprout::Node* holder = frame ? frame : slot;
    sprout::Sprite* icon = sprout::Sprite::createWithTexture(app.picture.get());
    if (!icon) return;
    const sprout::Size box = holder->getContentSize();
    const sprout::Size size = icon->getContentSize();
    // An empty picture is a missing one.
    if (size.width <= 0 || size.height <= 0) return;
    icon->setName("icon");
    // Each axis is scaled on its own, so a 100 x 50 picture in a 200 x 200 box gets scales 2 and 4
    // and fills it.
    icon->setScale(box.width / size.width, box.height / size.height);
    icon->setPosition(box.width / 2, box.height / 2);
    holder->addChild(icon, -1);
}

void keepChecking(sprout::Node* view, int tag, float seconds, std::function<void()> check) {
    if (!view || view->getActionByTag(tag)) return;
    // The delay comes first in the loop, so the first check runs only after `seconds`; a caller
    // that wants an immediate one makes it itself.
    sprout::Action* wait = sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::DelayTime::create(seconds), sprout::CallFunc::create(std::move(check))));
    wait->setTag(tag);
    view->runAction(wait);
}
