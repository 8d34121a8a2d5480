#include "game/rewards/PrintScreenView.h"

#include <new>
#include <utility>

#include "engine/base/Ref.h"

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/rewards/PrintScreenManager.h"

PrintScreenView::PrintScreenView() {
    // Ahead of the modal pop-ups it may open over; no sound tick.
    setTouchPriority(OrvoTouchPriority::kScreenshotFrame, false);
}

PrintScreenView* PrintScreenView::create() {
    return createHelper(new (std::nothrow) PrintScreenView());
}

void PrintScreenView::setOnClose(std::function<void(PrintScreenView*)> close) {
    onClose_ = std::move(close);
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
        if (sx > sy)
            button->setScaleX(sy / sx);
        else
            button->setScaleY(sx / sy);
    }
}

void PrintScreenView::onEnter() {
    // The effect layer (and its touch trail) is hidden while the frame is open.
    if (sprout::Node* effects = OrvoStage::getEffectLayer()) effects->setVisible(false);
    OrvoBaseView::onEnter();
}

void PrintScreenView::onExit() {
    if (sprout::Node* effects = OrvoStage::getEffectLayer()) effects->setVisible(true);
    OrvoBaseView::onExit();
}

bool PrintScreenView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    // Modal: every touch is taken; one pressed button at a time.
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    if (sprout::Node* button = getClickButton({"close", "email", "photo"}, touch->getLocation()))
        claimTouch(touch, button);
    return true;
}

void PrintScreenView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    // The button pressed by this touch, wherever it is released.
    sprout::Node* button = releaseTouch(touch);
    if (!button) return;
    const std::string& name = button->getName();
    if (name == "email") {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == "photo") {
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == "close") {
        // The frame's opener takes it away (the pop-up layer, which brings the banner back).
        sprout::RefPtr<PrintScreenView> keep(this);
        if (onClose_)
            onClose_(this);
        else
            removeFromParent();
    }
}
