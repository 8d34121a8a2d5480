/*
 * Fills the achievement pop-up from AchievementManager's counts and handles the taps on it.
 * onRun() must load the layout before the progress, the covers and the selection are set, because
 * those steps look their nodes up by name and skip one that is missing. Medals, covers and reward
 * items are tied together by the node tag, which is compared with the medal id. A touch is claimed
 * in onTouchBegan() and acted on in onTouchEnded(), where a medal changes the selection and the
 * close button has the pop-up layer remove the view.
 */
#include "game/rewards/AchievementView.h"

#include <new>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/rewards/AchievementManager.h"

AchievementView::AchievementView() {
    setTouchPriority(OrvoTouchPriority::kModalPopup, false);
}

AchievementView* AchievementView::create() {
    return createHelper(new (std::nothrow) AchievementView());
}

std::string AchievementView::medalPicture(int id) {
    return "chengjiu/jiangzhang" + std::to_string(id) + ".png";
}

// Null while no layout is loaded or when it has no child of that name. A dynamic_cast of null is
// null too, so one test at the caller covers both a missing node and one of another type.
sprout::Node* AchievementView::part(const char* name) {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

void AchievementView::onEnter() {
    OrvoBaseView::onEnter();
}

void AchievementView::onExit() {
    OrvoBaseView::onExit();
}

void AchievementView::onRun() {
    setName("AchievementView");
    addGrayLayer();
    loadUINode(kLayoutFile);
    changeNum();
    changeIcon();
    onClickAchievement(1);
    OrvoScriptHooks::addKey(
        "achievement.selected", "the medal selected on the achievement screen",
        [this] { return std::to_string(selected_); }, this);
}

void AchievementView::changeNum() {
    AchievementManager* manager = AchievementManager::getInstance();
    const int points = manager->getAchievementNum();
    const int base = manager->getAchievementMaxNum();
    const int need = manager->getNextAchievementNum();
    const int next = manager->getNextAchievementID();
    // With no level left (or none at all) the bar is full and the label shows the points.
    if (auto* bar = dynamic_cast<sprout::LoadingBar*>(part("progress"))) {
        // The bar runs within the current step, not from zero: 130 points with a base of 100 and a
        // need of 50 give 30 * 100 / 50 = 60 %, and the label reads "30/50". Testing need first
        // also keeps the division away from zero.
        bar->setPercent(need > 0
                            ? static_cast<float>(points - base) * 100.f / static_cast<float>(need)
                            : 100.f);
    }
    if (auto* num = dynamic_cast<sprout::BitmapText*>(part("num"))) {
        num->setString(need > 0 ? std::to_string(points - base) + "/" + std::to_string(need)
                                : std::to_string(points));
    }
    const auto& levels = manager->getAchievementList();
    auto* start = dynamic_cast<sprout::Sprite*>(part("start"));
    auto* end = dynamic_cast<sprout::Sprite*>(part("end"));
    if (next == 0) {
        // Every medal won: the last one shows, and there is no next one.
        if (start) {
            // An empty ladder also ends up here, and back() must not be called on an empty list,
            // so the sprite is hidden instead.
            start->setVisible(!levels.empty());
            if (!levels.empty()) start->setTexture(medalPicture(levels.back().id));
        }
        if (end) end->setVisible(false);
        return;
    }
    if (start) {
        // Medal ids are taken to follow one another without gaps: with next at 4, medal 3 stands
        // at the start and medal 4 at the end. With next at 1 no medal is won yet, so the start
        // stays empty.
        start->setVisible(next > 1);
        if (next > 1) start->setTexture(medalPicture(next - 1));
    }
    if (end) {
        end->setVisible(true);
        end->setTexture(medalPicture(next));
    }
}

void AchievementView::changeIcon() {
    const int next = AchievementManager::getInstance()->getNextAchievementID();
    sprout::Node* covers = part("chengjiu_hui");
    if (!covers) return;
    // With next at 4 the covers tagged 1 to 3 are hidden and those from 4 up are shown.
    for (sprout::Node* cover : covers->getChildren()) {
        // No cover once every medal is won.
        cover->setVisible(next != 0 && cover->getTag() >= next);
    }
}

void AchievementView::onClickAchievement(int id) {
    selected_ = id;
    sprout::Node* medals = part("chengjiu");
    // The old sparkle is found by its name and removed first, otherwise one would stay behind on
    // every medal tapped.
    if (sprout::Node* old = medals ? medals->getChildByName("select_par") : nullptr)
        old->removeFromParent();
    sprout::Node* medal = nullptr;
    if (medals) {
        // The name is tested as well as the tag because the sparkle is added to this same parent.
        for (sprout::Node* child : medals->getChildren())
            if (child->getName() == "chengjiu" && child->getTag() == id) medal = child;
    }
    if (medal) {
        if (sprout::ParticleSystem* sparkle = sprout::ParticleSystem::create(kSelectParticle)) {
            sparkle->setName("select_par");
            sparkle->setScale(0.5f);
            // Medal and sparkle share a parent, so the position can be copied without conversion.
            sparkle->setPosition(medal->getPosition());
            medals->addChild(sparkle);
        }
        OrvoEffectManager::getInstance()->playToFlatToInit(medal, 0.7f, 0.7f);
        // The cover is a separate node under another parent, so it gets the same effect as its
        // medal to keep the two moving together.
        if (sprout::Node* covers = part("chengjiu_hui")) {
            if (sprout::Node* cover = covers->getChildByTag(id))
                OrvoEffectManager::getInstance()->playToFlatToInit(cover, 0.7f, 0.7f);
        }
    }
    if (sprout::Node* rewards = part("reward")) {
        // Items whose tag differs are hidden, so an id without an item leaves the reward area
        // empty.
        for (sprout::Node* child : rewards->getChildren())
            child->setVisible(child->getTag() == id);
    }
}

bool AchievementView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    // While a touch is claimed a second finger is swallowed, so it cannot replace the node the
    // first one pressed.
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    if (ignoreTouchWhileClosing()) return true;
    sprout::Node* hit = getClickButton({"close"}, touch->getLocation());
    if (!hit) {
        if (sprout::Node* medals = part("chengjiu")) {
            for (sprout::Node* child : medals->getChildren()) {
                // Only name and position count here, not the grey cover, so a medal not yet won
                // can be selected to see its reward.
                if (child->getName() == "chengjiu" && getIsClickNode(child, touch->getLocation())) {
                    hit = child;
                    break;
                }
            }
        }
    }
    if (hit) claimTouch(touch, hit);
    return true;
}

void AchievementView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked || getIsClose()) return;
    if (clicked == part("close")) {
        OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
        if (OrvoBaseView* popups = OrvoStage::getPopupLayer())
            popups->removeSUINode(this, ADD_UI_POP, nullptr);
        return;
    }
    // Besides the close button only medals are claimed in onTouchBegan(), so the tag is a medal id
    // here.
    OrvoSoundManager::getInstance()->onPlayEffect("doudou.mp3");
    onClickAchievement(clicked->getTag());
}
