#include "game/services/YinSiZhengCeKuangView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/services/OrvoSDKManager.h"
#include "game/services/YinSiZhengCeManager.h"

namespace {
constexpr const char* kBackgroundFile = "yinsizhengcekuang/yinsizhengcekuang_heng_bj.csb";
constexpr const char* kContentFile = "yinsizhengcekuang/yinsizhengcekuang_heng.csb";
constexpr const char* kCloseFile = "yinsizhengcekuang/yinsizhengcekuang_heng_close.csb";
constexpr const char* kSpinnerFile = "yinsizhengcekuang/video_loading.png";
constexpr float kTextWidth = 1000.f;
constexpr float kTextMargin = 50.f;

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}
}  // namespace

YinSiZhengCeKuangView* YinSiZhengCeKuangView::create() {
    return createHelper(new (std::nothrow) YinSiZhengCeKuangView());
}

bool YinSiZhengCeKuangView::ownsBanner() {
    CURRENTSCENE scene = OrvoScreenManager::getInstance()->getCurrentScene();
    return scene != SCENE_NONE && scene != SCENE_LOGO;
}

void YinSiZhengCeKuangView::onEnter() {
    if (ownsBanner()) OrvoSDKManager::hideBanner();
    SUIView::onEnter();
}

void YinSiZhengCeKuangView::onExit() {
    if (ownsBanner()) OrvoSDKManager::showBanner();
    SUIView::onExit();
}

void YinSiZhengCeKuangView::onRun() {
    sprout::Node* background = OrvoReaderManager::getNodeFromStudio(
        kBackgroundFile, ALIGN_CENTER, SCALE_BIG, kPopupDesign.width, kPopupDesign.height);
    setUIBgNode(background);
    closeNode_ = OrvoReaderManager::getNodeFromStudio(kCloseFile, ALIGN_CENTER_TOP, SCALE_FULL_X,
                                                      kPopupDesign.width, kPopupDesign.height);
    addChild(background);
    addChild(closeNode_);
    addBuJu();
    if (YinSiZhengCeManager::getInstance()->getYinSiNeiRong().empty()) {
        if (sprout::Sprite* spinner = sprout::Sprite::create(kSpinnerFile)) {
            spinner->setName("video_loading");
            spinner->setScale(OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign));
            sprout::Size win = winSize();
            spinner->setPosition(win.width * 0.5f, win.height * 0.5f);
            spinner->runAction(sprout::RepeatForever::create(sprout::RotateBy::create(8.f, 360.f)));
            addChild(spinner);
        }
    }
    addNeiRong();
}

void YinSiZhengCeKuangView::addBuJu() {
    const int inset = static_cast<int>(sprout::Director::getInstance()->getSafeAreaRect().origin.x);
    closeNode_->setPositionX(closeNode_->getPositionX() + static_cast<float>(inset));
    sprout::Sprite* filler = sprout::Sprite::create("hei.png");
    if (!filler) return;
    filler->setName("hei");
    sprout::Size win = winSize();
    filler->setAnchorPoint(sprout::Vec2(0.f, 0.5f));
    filler->setPosition(0.f, win.height * 0.5f);
    const sprout::Size& picture = filler->getContentSize();
    if (picture.width > 0.f && picture.height > 0.f) {
        filler->setScale(static_cast<float>(inset) / picture.width, win.height / picture.height);
    } else {
        filler->setScale(0.f);
    }
    addChild(filler);
}

void YinSiZhengCeKuangView::addNeiRong() {
    YinSiZhengCeManager* manager = YinSiZhengCeManager::getInstance();
    std::string text = manager->getYinSiNeiRong();
    if (text.empty()) {
        // One request at a time: a server that hangs must not pile requests up.
        if (!manager->isRequestPending()) manager->addYinSiHttp();
        sprout::Action* wait =
            sprout::Sequence::create(sprout::DelayTime::create(kPollSeconds),
                                     sprout::CallFunc::create([this] { addNeiRong(); }));
        wait->setTag(kPollActionTag);
        runAction(wait);
        return;
    }
    removeChildByName("video_loading");

    sprout::Node* content = OrvoReaderManager::getNodeFromStudio(
        kContentFile, ALIGN_CENTER_TOP, SCALE_SMALL, kPopupDesign.width, kPopupDesign.height);
    setUINode(content);
    float textHeight = 0.f;
    if (auto* info = content->getChildByName<sprout::Text*>("info")) {
        info->setTextAreaSize(sprout::Size(kTextWidth, 0.f));
        info->ignoreContentAdaptWithSize(false);
        info->setString(text);
        textHeight = info->getRenderedHeight();
        info->setTextAreaSize(sprout::Size(kTextWidth, textHeight + kTextMargin));
    }

    sprout::Size win = winSize();
    int barHeight = 0;
    if (sprout::Node* bar = closeNode_->getChildByName("tiao")) {
        barHeight = static_cast<int>(bar->getContentSize().height * closeNode_->getScaleY());
    }
    sprout::ScrollView* scroll =
        sprout::ScrollView::create(sprout::Size(win.width, win.height - barHeight));
    scroll->setDirection(sprout::ScrollView::Direction::Vertical);
    scroll->setBounceable(false);
    scroll->setName("scroll_view");
    scroll->setAnchorPoint(sprout::Vec2(0.f, 0.f));
    scroll->setPosition(convertToNodeSpace(sprout::Vec2(0.f, 0.f)));
    scroll->setSwallowTouches(false);
    addChild(scroll);
    scroll->getContainer()->addChild(content);

    const float height = (textHeight + kTextMargin) * content->getScaleX() + win.height * 0.25f;
    scroll->setContentSize(sprout::Size(win.width, height));
    content->setPositionY(content->getPositionY() + height - win.height);
    scroll->setContentOffset(scroll->minContainerOffset(), false);
}

bool YinSiZhengCeKuangView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    setClickNode(nullptr);
    sprout::Node* close = closeNode_ ? closeNode_->getChildByName("close") : nullptr;
    if (getIsClickNode(close, touch->getLocation())) {
        setClickNode(close);
    } else if (auto* scroll = getChildByName<sprout::ScrollView*>("scroll_view")) {
        scroll->onTouchBegan(touch, event);
    }
    return true;
}

void YinSiZhengCeKuangView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (getClickNode()) return;
    if (auto* scroll = getChildByName<sprout::ScrollView*>("scroll_view"))
        scroll->onTouchMoved(touch, event);
}

void YinSiZhengCeKuangView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    if (getClickNode()) {
        removeFromParent();
        return;
    }
    if (auto* scroll = getChildByName<sprout::ScrollView*>("scroll_view"))
        scroll->onTouchEnded(touch, event);
}
