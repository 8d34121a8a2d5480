/*
 * Covers the screen while scenes change. onEnter registers a touch listener that takes each touch,
 * then adds a backdrop and a logo that fade in over half a second. The curtain stays until onClear
 * is called, which starts the dissolve and the timed removal together; until that removal it keeps
 * swallowing touches.
 */
#include "game/screens/LoadingView.h"

#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TiledFadeOutTR.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoScreenManager.h"

LoadingView* LoadingView::create() {
    LoadingView* curtain = createHelper(new (std::nothrow) LoadingView());
    if (curtain) curtain->setName("LoadingView");
    return curtain;
}

void LoadingView::onEnter() {
    auto* listener = sprout::EventListenerTouchOneByOne::create();
    // Swallowing works only together with onTouchBegan returning true: a touch that is claimed
    // there goes no further.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](sprout::Touch* t, sprout::Event* e) {
        return onTouchBegan(t, e);
    };
    listener->onTouchMoved = [this](sprout::Touch* t, sprout::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](sprout::Touch* t, sprout::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](sprout::Touch* t, sprout::Event* e) {
        onTouchCancelled(t, e);
    };
    // Priority follows the scene graph, so the curtain is asked before the nodes drawn beneath it.
    sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
    sprout::NodeGrid::onEnter();

    OrvoScreenManager* screens = OrvoScreenManager::getInstance();
    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    if (sprout::Sprite* backdrop = sprout::Sprite::create("logo_bj.png")) {
        // Width and height are scaled separately to fill the window, whatever its shape; the logo
        // below takes one scale for both and keeps its proportions.
        backdrop->setScale(screens->getScreenFullScaleX(kPopupDesign.width),
                           screens->getScreenFullScaleY(kPopupDesign.height));
        backdrop->setPosition(win.width / 2.f, win.height / 2.f);
        // Starts transparent, otherwise the fade to 255 would have nothing to show.
        backdrop->setOpacity(0);
        backdrop->setName("logo_bj");
        addChild(backdrop);
        backdrop->runAction(sprout::FadeTo::create(0.5f, 255));
    }
    if (sprout::Sprite* logo = sprout::Sprite::create("logo_cn.png")) {
        logo->setScale(screens->getScreenSmallScale(kPopupDesign));
        logo->setPosition(win.width / 2.f, win.height / 2.f);
        logo->setOpacity(0);
        logo->setName("logo_cn");
        addChild(logo);
        logo->runAction(sprout::FadeTo::create(0.5f, 255));
    }
}

void LoadingView::onClear() {
    runAction(sprout::TiledFadeOutTR::create(1.5f, 8, 8));
    // The wait matches the 1.5 s of the tile effect running beside it. Change both together: a
    // shorter wait would cut the dissolve off, a longer one would go on blocking touches.
    runAction(
        sprout::Sequence::create(sprout::DelayTime::create(1.5f), sprout::RemoveSelf::create()));
}

bool LoadingView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    return true;
}

void LoadingView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {}

void LoadingView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {}

void LoadingView::onTouchCancelled(sprout::Touch* touch, sprout::Event* event) {
    // Forwarded through the virtual method, so a subclass that overrides onTouchEnded handles
    // cancelled touches too.
    onTouchEnded(touch, event);
}
