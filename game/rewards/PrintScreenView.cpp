#include "game/rewards/PrintScreenView.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/rewards/PrintScreenManager.h"

PrintScreenView* PrintScreenView::create() {
    return createHelper(new (std::nothrow) PrintScreenView());
}

sprout::Node* PrintScreenView::piece(const char* name) {
    sprout::Node* ui = getUINode();
    if (!ui) return nullptr;
    if (sprout::Node* direct = ui->getChildByName(name)) return direct;
    // "core" may sit inside the frame.
    sprout::Node* frame = ui->getChildByName("png");
    return frame ? frame->getChildByName(name) : nullptr;
}

void PrintScreenView::onRun() {
    OrvoSoundManager::getInstance()->onPlayEffect(kShutterSound);
    const sprout::Size win = sprout::Director::getInstance()->getWinSize();
    if (sprout::Sprite* backdrop = sprout::Sprite::create(kBackdropFile)) {
        backdrop->setName("printscreen_alpha_bg");
        backdrop->setScale(OrvoScreenManager::getInstance()->getScreenBigScale680_1024());
        backdrop->setPosition(win.width * 0.5f, win.height * 0.5f);
        addChild(backdrop);
    }
    sprout::Node* layout =
        OrvoReaderManager::getNodeFromStudio680_1024(kLayoutFile, ALIGN_CENTER, SCALE_FULL);
    setUINode(layout);
    addChild(layout);

    // The capture is taken now, before this view is shown (and before the banner goes).
    sprout::RenderTexture* picture = PrintScreenManager::getInstance()->printScreen();
    sprout::Node* frame = piece("png");
    if (picture && frame) {
        picture->removeFromParent();  // still in an earlier frame that has not gone yet
        picture->setName("printscreen_picture");
        const sprout::Size size = frame->getContentSize();
        picture->setPosition(size.width * 0.5f, size.height * 0.5f);
        frame->addChild(picture);
        if (sprout::Node* core = piece("core"); core && win.width > 0.f && win.height > 0.f) {
            picture->setScale(core->getContentSize().width * core->getScaleX() / win.width,
                              core->getContentSize().height * core->getScaleY() / win.height);
        }
    }

    // The frame is stretched to the window; the buttons keep their shape.
    const float sx = layout->getScaleX();
    const float sy = layout->getScaleY();
    for (const char* name : {"close", "email", "photo"}) {
        sprout::Node* button = piece(name);
        if (!button || sx <= 0.f || sy <= 0.f) continue;
        if (sx > sy) button->setScaleX(sy / sx);
        else button->setScaleY(sx / sy);
    }
}

void PrintScreenView::onEnter() {
    if (OrvoEffectLayer* effects = OrvoEffectLayer::getInstance()) effects->setVisible(false);
    touchListener_ = makeTouchListener();
    sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_, kTouchPriority);
    sprout::Node::onEnter();
}

void PrintScreenView::onExit() {
    if (OrvoEffectLayer* effects = OrvoEffectLayer::getInstance()) effects->setVisible(true);
    if (touchListener_) {
        sprout::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    sprout::Node::onExit();
}

bool PrintScreenView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    setClickNode(nullptr);
    const sprout::Vec2 at = touch->getLocation();
    for (const char* name : {"close", "email", "photo"}) {
        sprout::Node* button = piece(name);
        if (getIsClickNode(button, at)) {
            setClickNode(button);
            break;
        }
    }
    return true;  // the frame is modal
}

void PrintScreenView::onTouchEnded(sprout::Touch*, sprout::Event*) {
    sprout::Node* button = getClickNode();
    if (!button) return;
    setClickNode(nullptr);
    const std::string& name = button->getName();
    if (name == "email") {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close") {
        if (OrvoUiLayer* ui = OrvoUiLayer::getInstance()) ui->removeHideBannerUI(this);
    }
}
