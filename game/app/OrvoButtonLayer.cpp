#include "game/app/OrvoButtonLayer.h"
#include "game/rewards/RewardLoop.h"

#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/PrintScreenView.h"
#include "game/services/MoreGamesBtnView.h"
#include "game/services/OrvoSDKManager.h"

namespace {
// Holds the reference that came with `new`; destroyInstance() gives it back.
OrvoButtonLayer* gButtonLayer = nullptr;

constexpr const char* kClick = "click_btn.mp3";

float buttonScale() {
    return OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
}

void playClick() {
    OrvoSoundManager::getInstance()->onPlayEffect(kClick);
}
}  // namespace

OrvoButtonLayer* OrvoButtonLayer::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoButtonLayer", &OrvoButtonLayer::destroyInstance);
    if (!gButtonLayer) {
        auto* layer = new (std::nothrow) OrvoButtonLayer();
        if (layer && layer->init()) {
            layer->setName("OrvoButtonLayer");
            gButtonLayer = layer;  // the singleton keeps its own reference
            OrvoStage::setBarLayer(
                layer,
                [] {
                    if (gButtonLayer) gButtonLayer->changeScene();
                },
                [](bool visible) {
                    if (gButtonLayer) gButtonLayer->setNextVisible(visible);
                });
            layer->onRun();
        } else {
            delete layer;
        }
    }
    return gButtonLayer;
}

void OrvoButtonLayer::destroyInstance() {
    if (!gButtonLayer) return;
    OrvoButtonLayer* layer = gButtonLayer;
    gButtonLayer = nullptr;
    OrvoStage::setBarLayer(nullptr, nullptr, nullptr);
    layer->removeFromParent();
    layer->release();
}

void OrvoButtonLayer::onRun() {
    using sprout::MenuItemImage;
    const float s = buttonScale();
    // Each item has a name, so scripts and tests can tap it: "tap gear", "expect next hidden".
    auto picture = [this, s](const char* file, const char* name,
                             void (OrvoButtonLayer::*handler)(sprout::Ref*)) {
        MenuItemImage* item = MenuItemImage::create(
            file, file, file, [this, handler](sprout::Ref* sender) { (this->*handler)(sender); });
        if (item) {
            item->setScale(s);
            item->setName(name);
        }
        return item;
    };
    setOn_ = picture("mainbtn_set_on.png", "gear", &OrvoButtonLayer::onSetOn);
    setOff_ = picture("mainbtn_set_off.png", "gear_close", &OrvoButtonLayer::onSetOff);
    home_ = picture("mainbtn_home.png", "home", &OrvoButtonLayer::onHome);
    musicOn_ = picture("mainbtn_music_on.png", "music_on", &OrvoButtonLayer::onMusicOff);
    musicOff_ = picture("mainbtn_music_off.png", "music_off", &OrvoButtonLayer::onMusicOn);
    next_ = picture("mainbtn_next.png", "next", &OrvoButtonLayer::onNext);
    save_ = picture("mainbtn_save.png", "save", &OrvoButtonLayer::onSave);
    common_ = picture("mainbtn_common.png", "rate", &OrvoButtonLayer::onCommon);
    map_ = picture("mainbtn_map.png", "map", &OrvoButtonLayer::onMap);
    // Two slots without picture: the points towards which a won medal or card flies.
    collection_ = sprout::MenuItem::create();
    achievement_ = sprout::MenuItem::create();
    if (collection_) collection_->setName("collection_slot");
    if (achievement_) achievement_->setName("achievement_slot");

    mainMenu_ = sprout::Menu::create({home_, collection_, achievement_, musicOn_, musicOff_, save_,
                                      common_, map_, setOn_, setOff_});
    if (mainMenu_) {
        mainMenu_->setPosition(0.f, 0.f);
        mainMenu_->setName("menu");
        addChild(mainMenu_);
    }
    nextMenu_ = sprout::Menu::create({next_});
    if (nextMenu_) {
        nextMenu_->setPosition(0.f, 0.f);
        nextMenu_->setName("next_menu");
        addChild(nextMenu_);
    }

    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    if (next_) {
        float wn = next_->getContentSize().width;
        float sn = next_->getScaleX();
        float inset = (wn * 0.5f + margin_) * sn;
        next_->setPosition(win.width - inset, win.height - inset);
        next_->runAction(sprout::RepeatForever::create(
            sprout::Sequence::create(sprout::ScaleTo::create(1.5f, 0.8f * sn),
                                     sprout::ScaleTo::create(1.5f, 1.2f * next_->getScaleY()))));
    }
    if (mainMenu_ && setOn_) {
        float g = setOn_->getContentSize().width;
        float sg = setOn_->getScaleX();
        float inset = (g * 0.5f + margin_) * sg;
        // The gear clears a display cut-out on the left.
        float safeX = sprout::Director::getInstance()->getSafeAreaRect().origin.x;
        mainMenu_->setPosition(inset + safeX, win.height - inset);
    }
    // The more-games button folds and fans out with the column, below it.
    moreGames_ = MoreGamesBtnView::create();
    if (moreGames_) {
        moreGames_->setName("moregames_bar");
        moreGames_->setPosition(moreGamesTarget(3.f));
        addChild(moreGames_);
    }

    onSetOff(nullptr);
    if (OrvoSoundManager::getInstance()->getSoundFlag()) {
        onMusicOn(nullptr);
    } else {
        onMusicOff(nullptr);
    }
}

void OrvoButtonLayer::onEnter() {
    sprout::Layer::onEnter();
    // The listener is kept when the layer leaves the scene, so entering again must not add
    // another.
    if (!touchListener_) {
        touchListener_ = sprout::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        touchListener_->onTouchBegan = [this](sprout::Touch* t, sprout::Event* e) {
            return onTouchBegan(t, e);
        };
        touchListener_->onTouchEnded = [this](sprout::Touch* t, sprout::Event* e) {
            onTouchEnded(t, e);
        };
        sprout::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
}

void OrvoButtonLayer::onExit() {
    sprout::Layer::onExit();
}

// Distance between neighbouring slots: gear width plus margin, scaled like the pictures. A gear of
// 100 with a margin of 10 at scale 0.5 gives 55.
float OrvoButtonLayer::spacing() const {
    float g = setOn_ ? setOn_->getContentSize().width : 0.f;
    return (g + margin_) * buttonScale();
}

// Slides an item to `target` in 0.3 seconds while it tilts by 60 degrees, one way for the row and
// the other for the column, then turns it upright again. `out` picks the easing that overshoots at
// the end; folding in uses the one that first pulls back. With `hide` the item vanishes before the
// final turn, so that turn is not seen.
void OrvoButtonLayer::moveItem(sprout::Node* item, const sprout::Vec2& target, bool row, bool out,
                               bool hide) {
    if (!item) return;
    // A quick second tap may come while the last move is running. Without this, both moves would
    // pull at the item, and a Hide left over from folding could make it vanish after opening.
    item->stopAllActions();
    sprout::ActionInterval* move = sprout::MoveTo::create(0.3f, target);
    sprout::ActionInterval* eased =
        out ? static_cast<sprout::ActionInterval*>(sprout::EaseBackOut::create(move))
            : static_cast<sprout::ActionInterval*>(sprout::EaseBackIn::create(move));
    sprout::FiniteTimeAction* spread =
        sprout::Spawn::create(eased, sprout::RotateTo::create(0.3f, row ? 60.f : -60.f));
    item->runAction(sprout::Sequence::create(spread, hide ? sprout::Hide::create() : nullptr,
                                             sprout::RotateTo::create(0.1f, 0.f)));
}

void OrvoButtonLayer::onSetOn(sprout::Ref* sender) {
    playClick();
    if (setOn_) {
        setOn_->runAction(sprout::Sequence::create(sprout::RotateTo::create(0.15f, 60.f),
                                                   sprout::RotateTo::create(0.15f, 0.f),
                                                   sprout::Hide::create()));
    }
    if (setOff_) {
        setOff_->runAction(
            sprout::Sequence::create(sprout::DelayTime::create(0.3f), sprout::Show::create()));
    }
    const float h = spacing();
    const bool soundOn = OrvoSoundManager::getInstance()->getSoundFlag();
    if (home_) home_->setVisible(true);
    if (achievement_) achievement_->setVisible(true);
    if (musicOn_) musicOn_->setVisible(soundOn);
    if (musicOff_) musicOff_->setVisible(!soundOn);
    if (save_) save_->setVisible(true);
    if (common_) common_->setVisible(true);
    moveItem(home_, {h, 0.f}, true, true, false);
    moveItem(achievement_, {2.f * h, 0.f}, true, true, false);
    moveItem(collection_, {3.f * h, 0.f}, true, true, false);
    moveItem(musicOn_, {0.f, -h}, false, true, false);
    moveItem(musicOff_, {0.f, -h}, false, true, false);
    moveItem(save_, {0.f, -2.f * h}, false, true, false);
    moveItem(common_, {0.f, -3.f * h}, false, true, false);
    moveItem(map_, {0.f, -4.f * h}, false, true, false);
    moveItem(moreGames_, moreGamesTarget(6.f), false, true, false);
}

void OrvoButtonLayer::onSetOff(sprout::Ref* sender) {
    if (sender) playClick();
    if (setOn_) {
        setOn_->runAction(
            sprout::Sequence::create(sprout::DelayTime::create(0.3f), sprout::Show::create()));
    }
    if (setOff_) {
        setOff_->runAction(sprout::Sequence::create(sprout::RotateTo::create(0.15f, 60.f),
                                                    sprout::RotateTo::create(0.15f, 0.f),
                                                    sprout::Hide::create()));
    }
    const float h = spacing();
    moveItem(home_, {0.f, 0.f}, true, false, true);
    moveItem(achievement_, {h, 0.f}, true, false, false);
    moveItem(collection_, {2.f * h, 0.f}, true, false, false);
    moveItem(musicOn_, {0.f, 0.f}, false, false, true);
    moveItem(musicOff_, {0.f, 0.f}, false, false, true);
    moveItem(save_, {0.f, 0.f}, false, false, true);
    moveItem(common_, {0.f, 0.f}, false, false, true);
    moveItem(map_, {0.f, -h}, false, false, false);
    moveItem(moreGames_, moreGamesTarget(3.f), false, false, false);
}

sprout::Vec2 OrvoButtonLayer::moreGamesTarget(float slots) const {
    const sprout::Vec2 menu = mainMenu_ ? mainMenu_->getPosition() : sprout::Vec2();
    const float below = (map_ && map_->isVisible()) ? slots : slots - 1.f;
    return {menu.x, menu.y - (below * spacing() + 20.f)};
}

bool OrvoButtonLayer::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // Only a bar that is on screen and fanned out takes the tap; a hidden bar (logo, home)
    // whose close gear is still folding away must not eat taps meant for the screen.
    return isVisible() && setOff_ && setOff_->isVisible();
}

// Lifting the finger folds the bar wherever that happens, without a click sound.
void OrvoButtonLayer::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    onSetOff(nullptr);
}

void OrvoButtonLayer::changeScene() {
    // The screen's row says what the bar shows on it; a screen without a row shows it all.
    const OrvoScreenRow* row =
        OrvoScreenTable::getInstance()->getRow(OrvoScreenManager::getInstance()->getCurrentScene());
    const OrvoScreenRow shown;
    if (!row) row = &shown;
    setVisible(row->barVisible);
    if (next_) next_->setVisible(row->nextVisible);
    RewardLoop::onSceneEntered(OrvoScreenManager::getInstance()->getCurrentScene());
    if (map_) map_->setVisible(row->mapButton);
    onSetOff(nullptr);
}

void OrvoButtonLayer::setNextVisible(bool visible) {
    if (!next_) return;
    if (next_->isVisible() && visible) return;
    next_->setVisible(visible);
    if (visible) {
        // The next button of an activity appears when the activity is finished.
        RewardLoop::onActivityFinished(OrvoScreenManager::getInstance()->getCurrentScene(), next_);
        if (OrvoEffectLayer* effects = OrvoEffectLayer::getInstance()) {
            effects->addParticle("xiaoxing.plist", next_);
        }
        OrvoSoundManager::getInstance()->onPlayEffect("lingling.mp3");
    }
}

void OrvoButtonLayer::onHome(sprout::Ref* sender) {
    // Folds with a null sender because the click is played below; passing `sender` on would play
    // it twice.
    onSetOff(nullptr);
    OrvoScreenManager::getInstance()->changeScene(SCENE_HOME, true);
    playClick();
}

void OrvoButtonLayer::onMap(sprout::Ref* sender) {
    onSetOff(nullptr);
    OrvoScreenManager::getInstance()->changeScene(SCENE_MAP, true);
    playClick();
}

void OrvoButtonLayer::onNext(sprout::Ref* sender) {
    playClick();
    OrvoScreenManager* screens = OrvoScreenManager::getInstance();
    // Where next leads is the screen's row's (the girl's clothes repair leads to the boy's);
    // without a row, back to the map.
    const OrvoScreenRow* row = OrvoScreenTable::getInstance()->getRow(screens->getCurrentScene());
    screens->changeScene(row ? row->next : SCENE_MAP, true);
}

void OrvoButtonLayer::onMusicOff(sprout::Ref* sender) {
    if (sender) playClick();
    OrvoSoundManager* sound = OrvoSoundManager::getInstance();
    sound->onStopSound();
    // The flag is read after the sound manager has acted, so the buttons show the state it really
    // reached.
    if (musicOn_) musicOn_->setVisible(sound->getSoundFlag());
    if (musicOff_) musicOff_->setVisible(!sound->getSoundFlag());
    const float s = buttonScale();
    OrvoEffectManager::getInstance()->playToFlatToInit(musicOff_, s, s);
}

void OrvoButtonLayer::onMusicOn(sprout::Ref* sender) {
    if (sender) playClick();
    OrvoSoundManager* sound = OrvoSoundManager::getInstance();
    sound->onPlaySound();
    if (musicOn_) musicOn_->setVisible(sound->getSoundFlag());
    if (musicOff_) musicOff_->setVisible(!sound->getSoundFlag());
    // The pictures rest at this scale, not at 1, since onRun() gave it to them.
    const float s = buttonScale();
    OrvoEffectManager::getInstance()->playToFlatToInit(musicOn_, s, s);
}

void OrvoButtonLayer::onSave(sprout::Ref* sender) {
    // The frame takes its picture while it is created, before it is shown.
    if (PrintScreenView* frame = PrintScreenView::create()) {
        frame->setOnClose([](PrintScreenView* view) {
            if (OrvoUiLayer* ui = OrvoUiLayer::getInstance()) ui->removeHideBannerUI(view);
        });
        if (OrvoUiLayer* ui = OrvoUiLayer::getInstance()) ui->addHideBannerUI(frame);
    }
    playClick();
    const float s = buttonScale();
    OrvoEffectManager::getInstance()->playToFlatToInit(save_, s, s);
}

// Hands the request to the SDK manager first, then gives the click and the button's effect; the
// bar is not folded.
void OrvoButtonLayer::onCommon(sprout::Ref* sender) {
    OrvoSDKManager::showCommon();
    playClick();
    const float s = buttonScale();
    OrvoEffectManager::getInstance()->playToFlatToInit(common_, s, s);
}
