/*
 * Plays the celebration of one trophy against a fixed timer and then moves on to the trophy room.
 * onRun() loads the layout, and onJiangBei() picks the trophy from the mark in TrophyManager. The
 * trophy's growth and pulse and the turning glow run as actions of their own nodes, beside the
 * timer on the view.
 */
#include "game/rewards/TrophyOpenView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystem.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/rewards/TrophyManager.h"

TrophyOpenView::TrophyOpenView() {
    setTouchPriority(OrvoTouchPriority::kModalPopup, false);
}

TrophyOpenView* TrophyOpenView::create() {
    return createHelper(new (std::nothrow) TrophyOpenView());
}

void TrophyOpenView::onRun() {
    setName("TrophyOpenView");
    addGrayLayer();
    loadUINode(kLayoutFile);
    onJiangBei();
    // Must follow onJiangBei(), which reads the mark: cleared first, it would leave trophy_ at 0
    // and the won trophy hidden with the rest.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    sprout::Node* glow = getUINode() ? getUINode()->getChildByName("guang") : nullptr;
    if (glow) {
        // Hidden until the trophy has grown. The callback in onJiangBei() shows it about 0.5 s
        // later, so hiding it after that call undoes nothing.
        glow->setVisible(false);
        // One turn takes 2 s; the angle then goes back to 0 so that every round starts from the
        // same place.
        glow->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::RotateTo::create(1.f, 180.f), sprout::RotateTo::create(1.f, 360.f),
            sprout::CallFunc::create([glow] { glow->setRotation(0.f); }))));
    }
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kDuration), sprout::CallFunc::create([this] {
            // The old screen's pop-ups (this one among them) go before the room comes: without
            // the curtain nothing else would clear them.
            sprout::RefPtr<TrophyOpenView> keep(this);
            // This can drop the layer's reference to the view; `keep` holds another, so `this`
            // stays valid for the calls that follow.
            if (OrvoBaseView* popups = OrvoStage::getPopupLayer()) popups->removeAllChildren();
            removeFromParent();
            OrvoScreenManager::getInstance()->changeScene(SCENE_TROPHY, false);
        })));
    OrvoSoundManager::getInstance()->onPlayEffect("hecai.mp3");
}

void TrophyOpenView::onJiangBei() {
    trophy_ = TrophyManager::getInstance()->getNewOpenTrophy();
    sprout::Node* ui = getUINode();
    if (!ui) return;
    for (sprout::Node* child : ui->getChildren()) {
        if (child->getName() != "jiangbei") continue;
        // The trophy nodes share one name, and the tag is the trophy id that tells them apart.
        if (child->getTag() != trophy_) {
            child->setVisible(false);
            continue;
        }
        child->setVisible(true);
        OrvoSoundManager::getInstance()->onPlayEffect("lingling.mp3");
        if (sprout::ParticleSystem* flowers = sprout::ParticleSystem::create("sanhua1.plist")) {
            flowers->setPosition(child->getPosition());
            ui->addChild(flowers);
        }
        // Read before the scale is set to 0, since both the growth and the pulse are measured from
        // it. With s = 0.5 the trophy grows to 0.5 in half a second, then swings between 0.6 and
        // 0.4, a full swing each second.
        const float s = child->getScaleX();
        child->setScale(0.f);
        sprout::Node* glow = ui->getChildByName("guang");
        sprout::Node* trophy = child;
        child->runAction(sprout::Sequence::create(
            sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, s)),
            sprout::CallFunc::create([glow, trophy, s] {
                if (glow) glow->setVisible(true);
                trophy->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
                    sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, 1.2f * s)),
                    sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, 0.8f * s)))));
            })));
    }
}

// Taken without claiming a button: the timer in onRun() ends the celebration, not a tap.
bool TrophyOpenView::onTouchBegan(sprout::Touch*, sprout::Event*) {
    return true;
}
