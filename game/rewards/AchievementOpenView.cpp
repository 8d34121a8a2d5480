/*
 * Plays a short celebration in which one medal flies in, pulses three times and shrinks away into
 * the title bar's slot. setAchievementOpen drives it and needs the layout loaded first: it starts
 * the glow, sound and timed removal, picks the medal by tag, then runs one action sequence on it.
 * The view removes itself, so no caller has to close it.
 */
#include "game/rewards/AchievementOpenView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/ParticleSystem.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"

namespace {
// The bar's achievement slot, searched by name below the bar layer.
sprout::Node* findByName(sprout::Node* node, const std::string& name) {
    // Checks the node itself before its children, depth first, so the first match on the way down
    // wins; a null bar layer gives null.
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (sprout::Node* child : node->getChildren())
        if (sprout::Node* found = findByName(child, name)) return found;
    return nullptr;
}
}  // namespace

AchievementOpenView::AchievementOpenView() {
    setTouchPriority(OrvoTouchPriority::kModalPopup, false);
}

AchievementOpenView* AchievementOpenView::create() {
    return createHelper(new (std::nothrow) AchievementOpenView());
}

void AchievementOpenView::onRun() {
    setName("AchievementOpenView");
    addGrayLayer();
    loadUINode(kLayoutFile);
}

void AchievementOpenView::addGuang() {
    if (sprout::Node* glow = getUINode() ? getUINode()->getChildByName("guang") : nullptr) {
        // Each round is set back to 0 so that the next one starts from the same angle.
        glow->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::RotateTo::create(1.f, 180.f), sprout::RotateTo::create(1.f, 360.f),
            sprout::CallFunc::create([glow] { glow->setRotation(0.f); }))));
    }
    // Scheduled on the view itself, so it leaves after kDuration even when no medal matches. The
    // medal's sequence takes 1 + 3 * (0.5 + 0.5) + 1 = 5 seconds, which kDuration has to cover for
    // the flight to finish.
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kDuration),
                                       sprout::RemoveSelf::create()));
    OrvoSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

void AchievementOpenView::setAchievementOpen(int id, int fromX, int fromY) {
    openId_ = id;
    addGuang();
    sprout::Node* ui = getUINode();
    if (!ui) return;
    sprout::Node* medal = nullptr;
    for (sprout::Node* child : ui->getChildren()) {
        if (child->getName() != "chengjiu") continue;
        child->stopAllActions();
        child->setVisible(child->getTag() == id);
        if (child->getTag() == id) medal = child;
    }
    if (!medal) return;
    // Read before the medal is moved to its start point, as the first MoveTo brings it back here.
    const sprout::Vec2 rest = medal->getPosition();
    if (fromX != 0 || fromY != 0)
        medal->setPosition(ui->convertToNodeSpace(
            sprout::Vec2(static_cast<float>(fromX), static_cast<float>(fromY))));
    // The pulses are relative to the layout's scale: 0.8 swells to 1.2 and returns to 0.8.
    const float s = medal->getScaleX();
    // Without a slot in the bar the medal shrinks where it rests.
    sprout::Vec2 slot = rest;
    if (sprout::Node* target = findByName(OrvoStage::getBarLayer(), "achievement_slot"))
        slot = ui->convertToNodeSpace(target->convertToWorldSpaceAR(sprout::Vec2(0.f, 0.f)));
    sprout::Node* keep = medal;
    medal->runAction(sprout::Sequence::create(
        sprout::MoveTo::create(1.f, rest),
        sprout::Repeat::create(sprout::Sequence::create(sprout::ScaleTo::create(0.5f, 1.5f * s),
                                                        sprout::ScaleTo::create(0.5f, s)),
                               3),
        sprout::CallFunc::create([keep] {
            // Created only after the pulses; as a child of the medal the trail goes along on the
            // final flight.
            if (sprout::ParticleSystem* trail = sprout::ParticleSystem::create("gensui.plist")) {
                trail->setName("gensui");
                const sprout::Size& size = keep->getContentSize();
                trail->setPosition(size.width / 2.f, size.height / 2.f);
                keep->addChild(trail);
            }
        }),
        sprout::Spawn::create(sprout::Sequence::create(sprout::RotateTo::create(0.5f, 180.f),
                                                       sprout::RotateTo::create(0.5f, 360.f)),
                              sprout::MoveTo::create(1.f, slot),
                              sprout::ScaleTo::create(1.f, 0.f))));
}

// The celebration only flies by: touches go on to the screen beneath.
bool AchievementOpenView::onTouchBegan(sprout::Touch*, sprout::Event*) {
    return false;
}
