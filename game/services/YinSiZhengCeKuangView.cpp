#include "game/services/YinSiZhengCeKuangView.h"

#include <new>

#include "engine/base/Log.h"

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
constexpr const char* kPartsKey = "policy_parts";
constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"

// The end of the last whole UTF-8 character at or before `at`.
size_t utf8Boundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80)
        --at;
    return at;
}

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}
}  // namespace

YinSiZhengCeKuangView* YinSiZhengCeKuangView::create() {
    return createHelper(new (std::nothrow) YinSiZhengCeKuangView());
}

// Asked anew on entering and on leaving, so each goes by the screen that is current at that
// moment.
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
    failuresAtOpen_ = YinSiZhengCeManager::getInstance()->getFailureCount();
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
    // The scale is the wanted size over the picture size: an inset of 44 and a 10 by 10 picture in
    // a window 640 high give 4.4 and 64. A picture without size would divide by zero and is scaled
    // to nothing instead; with no inset the width scale is 0 as well.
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
        // One request at a time: a server that hangs must not pile requests up. After failures
        // the next request waits, longer each time.
        if (manager->isRequestPending()) {
            sinceAnswer_ = 0.f;
        } else {
            int failures = manager->getFailureCount() - failuresAtOpen_;
            if (sinceAnswer_ + 1e-3f >= YinSiZhengCeManager::retryDelay(failures)) {
                manager->addYinSiHttp();
                sinceAnswer_ = 0.f;
            } else {
                sinceAnswer_ += kPollSeconds;
            }
        }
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
    parts_ = splitIntoParts(text);
    nextPart_ = 1;
    if (text.size() > kMaxShownBytes) {
        sprout::log("policy: the text has %zu bytes; the dialog shows the first %zu", text.size(),
                    kMaxShownBytes);
    }
    if (auto* info = content->getChildByName<sprout::Text*>("info")) {
        info->setTextAreaSize(sprout::Size(kTextWidth, 0.f));
        info->ignoreContentAdaptWithSize(false);
        info->setString(parts_.empty() ? std::string() : parts_[0]);
        textHeight = info->getRenderedHeight();
        info->setTextAreaSize(sprout::Size(kTextWidth, textHeight + kTextMargin));
        textBottom_ = info->getPositionY() - textHeight * info->getScaleY();
    } else {
        parts_.clear();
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
    if (nextPart_ < parts_.size()) schedule([this](float) { addNextPart(); }, 0.f, kPartsKey);
}

std::vector<std::string> YinSiZhengCeKuangView::splitIntoParts(const std::string& text) {
    std::string shown = text;
    if (shown.size() > kMaxShownBytes) {
        size_t cut = shown.rfind('\n', kMaxShownBytes);
        if (cut == std::string::npos || cut < kMaxShownBytes / 2) {
            cut = utf8Boundary(shown, kMaxShownBytes);
        }
        shown.resize(cut);
        shown += '\n';
        shown += kEllipsis;
        shown += '\n';
    }
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < shown.size()) {
        if (shown.size() - at <= kPartBytes) {
            parts.push_back(shown.substr(at));
            break;
        }
        // Whole lines where they fit, else the longest piece ending at a space, else at a
        // character boundary. A part that ends at a line feed drops it: the next part starts
        // on a line of its own anyway.
        size_t end = shown.rfind('\n', at + kPartBytes - 1);
        size_t next;
        if (end != std::string::npos && end >= at) {
            next = end + 1;
        } else {
            end = shown.rfind(' ', at + kPartBytes - 1);
            if (end == std::string::npos || end <= at) end = utf8Boundary(shown, at + kPartBytes);
            if (end <= at) end = at + kPartBytes;
            next = end;
        }
        parts.push_back(shown.substr(at, end - at));
        at = next;
    }
    return parts;
}

void YinSiZhengCeKuangView::addNextPart() {
    auto* scroll = getChildByName<sprout::ScrollView*>("scroll_view");
    auto* info = neiRongNode_ ? neiRongNode_->getChildByName<sprout::Text*>("info") : nullptr;
    if (!scroll || !info || nextPart_ >= parts_.size()) {
        unschedule(kPartsKey);
        return;
    }
    sprout::Text* part =
        sprout::Text::create(parts_[nextPart_++], info->getFontName(), info->getFontSize());
    part->setName("info_part");
    part->setColor(info->getColor());
    part->setOpacity(info->getOpacity());
    part->setTextHorizontalAlignment(info->getTextHorizontalAlignment());
    part->setAnchorPoint(info->getAnchorPoint());
    part->setScale(info->getScaleX(), info->getScaleY());
    part->setTextAreaSize(sprout::Size(kTextWidth, 0.f));
    part->ignoreContentAdaptWithSize(false);
    const float height = part->getRenderedHeight();
    part->setTextAreaSize(sprout::Size(kTextWidth, height));
    part->setPosition(info->getPositionX(), textBottom_);
    info->getParent()->addChild(part);
    textBottom_ -= height * info->getScaleY();

    // The scroll view grows at the bottom; what is on screen stays where it is.
    const float grow = height * info->getScaleY() * neiRongNode_->getScaleX();
    sprout::Vec2 offset = scroll->getContentOffset();
    sprout::Size size = scroll->getContentSizeOfContainer();
    scroll->setContentSize(sprout::Size(size.width, size.height + grow));
    neiRongNode_->setPositionY(neiRongNode_->getPositionY() + grow);
    scroll->setContentOffset(sprout::Vec2(offset.x, offset.y - grow), false);
    if (nextPart_ >= parts_.size()) unschedule(kPartsKey);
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
    // A touch that began on the close button closes the dialog wherever it ends. The return
    // follows at once because the removal can destroy this view.
    if (getClickNode()) {
        removeFromParent();
        return;
    }
    if (auto* scroll = getChildByName<sprout::ScrollView*>("scroll_view"))
        scroll->onTouchEnded(touch, event);
}
