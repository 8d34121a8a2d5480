#include "game/rewards/AchievementManager.h"

#include <cstdlib>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/AchievementLockView.h"
#include "game/rewards/AchievementOpenView.h"
#include "game/rewards/AchievementView.h"

#include "engine/scene/Node.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoRewardHooks.h"

namespace {
AchievementManager* gAchievementManager = nullptr;
}

AchievementManager* AchievementManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("AchievementManager", &AchievementManager::destroyInstance);
    // The kit's lists ask whether an item is still held back.
    [[maybe_unused]] static const bool answersLocks = [] {
        OrvoRewardHooks::setItemLock([](const std::string& name, int number) {
            return AchievementManager::getInstance()->getItemIsLock(name, number);
        });
        OrvoRewardHooks::setLockBadge([](sprout::Node* on) {
            if (auto* icon = dynamic_cast<OrvoListIconView*>(on))
                AchievementManager::getInstance()->addIconLock(icon);
            else
                AchievementManager::getInstance()->addNodeLock(on);
        });
        OrvoRewardHooks::setLockedTap([](const std::string& name, int number) {
            AchievementManager::getInstance()->onClickItemLock(name, number);
        });
        return true;
    }();
    if (!gAchievementManager) gAchievementManager = new (std::nothrow) AchievementManager();
    return gAchievementManager;
}

void AchievementManager::destroyInstance() {
    delete gAchievementManager;
    gAchievementManager = nullptr;
}

AchievementManager::AchievementManager() {
    onInitAchievement();
}

void AchievementManager::onInitAchievement() {
    // Five medals, each a little further than the one before; a few decorations of the
    // clothes-making list wait for the second and the fourth (docs/rewards.md).
    levels_ = {
        {1, 20, "", 0},  {2, 40, "icon_make_clothes_baoshi", 6},
        {3, 60, "", 0},  {4, 80, "icon_make_clothes_tietu", 6},
        {5, 100, "", 0},
    };
}

void AchievementManager::addAchievementNum(int points, int x, int y, int fromX, int fromY) {
    // Points only grow; the sum is kept from overflowing a 32-bit count.
    long long sum = static_cast<long long>(getAchievementNum()) + points;
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < 0) sum = 0;
    const int before = getNextAchievementID();
    setAchievementNum(static_cast<int32_t>(sum));
    const int after = getNextAchievementID();
    // One celebration for the medal just below the new next level, however many were passed;
    // passing the last level celebrates the last medal.
    int medal = 0;
    if (before != 0 && before < after) medal = after - 1;
    if (before != 0 && after == 0 && !levels_.empty()) medal = levels_.back().id;
    if (medal > 0) {
        OrvoBaseView* popups = OrvoStage::getPopupLayer();
        AchievementOpenView* open = popups ? AchievementOpenView::create() : nullptr;
        if (open) {
            open->setVisible(false);
            popups->addChild(open);
            open->runAction(
                sprout::Sequence::create(sprout::DelayTime::create(kOpenDelay),
                                         sprout::CallFunc::create([open, medal, fromX, fromY] {
                                             open->setVisible(true);
                                             open->setAchievementOpen(medal, fromX, fromY);
                                         })));
        }
    }
    if (title_.node) {
        if (x != 0 || y != 0) {
            if (title_.refresh) title_.refresh(true);
            flyToTitle(x, y);
        } else if (title_.refresh) {
            title_.refresh(false);
        }
    }
    OrvoLocalManager::getInstance()->onWriteLocal_Achievement();
}

// Ten sparks from around the point where the points were earned to the title bar's progress.
void AchievementManager::flyToTitle(int x, int y) {
    sprout::Node* effects = OrvoStage::getEffectLayer();
    sprout::Node* title = title_.node ? title_.node->getChildByName("title") : nullptr;
    sprout::Node* marker = title ? title->getChildByName("progress") : nullptr;
    if (!effects || !marker) return;
    const sprout::Vec2 target = marker->convertToWorldSpaceAR(sprout::Vec2(0.f, 0.f));
    const float scale = OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
    for (int i = 0; i < 10; ++i) {
        sprout::Sprite* spark = sprout::Sprite::create("chengjiu/lizi.png");
        if (!spark) continue;
        spark->setScale(scale);
        spark->setPosition(static_cast<float>(x + std::rand() % 201 - 100),
                           static_cast<float>(y + std::rand() % 101 - 50));
        spark->setVisible(false);
        effects->addChild(spark);
        spark->runAction(sprout::Sequence::create(
            sprout::DelayTime::create(0.1f * static_cast<float>(i)), sprout::Show::create(),
            sprout::MoveTo::create(0.5f, target), sprout::RemoveSelf::create()));
    }
}

const ACHIEVEMENT_TYPE* AchievementManager::nextLevel(int* base) {
    long long remaining = getAchievementNum();
    long long passed = 0;
    for (const ACHIEVEMENT_TYPE& level : levels_) {
        if (remaining < level.num) {
            if (base) *base = static_cast<int>(passed);
            return &level;
        }
        remaining -= level.num;
        passed += level.num;
    }
    if (base) *base = 0;
    return nullptr;
}

int AchievementManager::getNextAchievementID() {
    const ACHIEVEMENT_TYPE* level = nextLevel(nullptr);
    return level ? level->id : 0;
}

int AchievementManager::getNextAchievementNum() {
    const ACHIEVEMENT_TYPE* level = nextLevel(nullptr);
    return level ? level->num : 0;
}

int AchievementManager::getAchievementMaxNum() {
    int base = 0;
    nextLevel(&base);
    return base;
}

int AchievementManager::getIsAchievenmentNode(std::string name, int number) {
    for (size_t i = 0; i < levels_.size(); ++i) {
        // A level without a name holds nothing back.
        if (levels_[i].name.empty()) continue;
        if (levels_[i].name == name && levels_[i].number == number) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool AchievementManager::getItemIsLock(const std::string& name, int number) {
    int position = getIsAchievenmentNode(name, number);
    if (position == 0) return false;
    // Once every level is passed (next id 0) nothing is held back any more.
    const int next = getNextAchievementID();
    if (next == 0) return false;
    return levels_[static_cast<size_t>(position) - 1].id >= next;
}

bool AchievementManager::getIconIsLock(OrvoListIconView* icon) {
    return icon && getItemIsLock(icon->getIconName(), icon->getIconNum());
}

namespace {
void addLockBadge(sprout::Node* on) {
    if (!on || on->getChildByName(AchievementLockView::kName)) return;
    AchievementLockView* lock = AchievementLockView::create();
    if (!lock) return;
    const sprout::Size& size = on->getContentSize();
    lock->setPosition(size.width / 2.f, size.height / 2.f);
    on->addChild(lock, 10);
}
}  // namespace

void AchievementManager::addIconLock(OrvoListIconView* icon) {
    if (getIconIsLock(icon)) addLockBadge(icon);
}

void AchievementManager::addNodeLock(sprout::Node* node) {
    if (getNodeIsLock(node)) addLockBadge(node);
}

bool AchievementManager::onClickIconLock(OrvoListIconView* icon) {
    return icon && onClickItemLock(icon->getIconName(), icon->getIconNum());
}

bool AchievementManager::onClickNodeLock(sprout::Node* node) {
    return node && onClickItemLock(node->getName(), node->getTag());
}

bool AchievementManager::onClickItemLock(const std::string& name, int number) {
    if (!getItemIsLock(name, number)) return false;
    const int position = getIsAchievenmentNode(name, number);
    showAchievementView(levels_[static_cast<size_t>(position) - 1].id);
    return true;
}

void AchievementManager::showAchievementView(int id) {
    OrvoBaseView* popups = OrvoStage::getPopupLayer();
    if (!popups) return;
    AchievementView* view = AchievementView::create();
    if (!view) return;
    view->onClickAchievement(id);
    popups->addSUINode(view, ADD_UI_POP);
}

bool AchievementManager::getNodeIsLock(sprout::Node* node) {
    if (!node) return false;
    return getItemIsLock(node->getName(), node->getTag());
}
