#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoListView.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoToolView.h"
#include "game/framework/SelectOperateManager.h"
#include "tools/harness/Harness.h"

namespace kittest {

// The layers a scene of the game lives in, without the rest of the game: the main layer for
// the views under test, the UI layer and the effect layer with its drag guard. The generated
// artwork and the kit's own test layouts (tests/fixtures/kit/) are on the search paths.
class KitApp : public sprout::Application {
  public:
    bool applicationDidFinishLaunching() override {
        auto& files = sprout::FileUtils::getInstance();
        files.setAssetRoot(std::string(NURSERY_BINARY_DIR) + "/assets");
        files.addSearchPath("common");
        files.addSearchPath("sound");
        files.addSearchPath("particle");
        files.addSearchPath(std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures");
        sprout::Scene* scene = sprout::Scene::create();
        scene->addChild(OrvoMainLayer::getInstance());
        scene->addChild(OrvoUiLayer::getInstance());
        scene->addChild(OrvoEffectLayer::getInstance());
        sprout::Director::getInstance()->runWithScene(scene);
        return true;
    }
};

// A full-window view that claims every touch: it stands for the scene beneath a panel or list.
class CountingView : public OrvoBaseView {
  public:
    static CountingView* create() { return createHelper(new CountingView()); }
    bool onTouchBegan(sprout::Touch*, sprout::Event*) override {
        ++began;
        return true;
    }
    int began = 0;

  protected:
    CountingView() = default;
};

// A tool panel on "kit/panel.csb" that records its hooks. `drags` says which tools start a drag
// and with which picture ("" a copy of the tool, "reader", or a file name); any other press can
// only tap.
class KitPanel : public OrvoToolView {
  public:
    struct Call {
        std::string hook;  // began, moved, ended, click
        std::string node;  // the click node's name, or the drop node's
    };

    static KitPanel* create() { return createHelper(new KitPanel()); }

    void onRun() override {
        sprout::Node* ui = OrvoReaderManager::getNodeFromStudio("kit/panel.csb", ALIGN_LEFT_BOTTOM,
                                                                SCALE_NONE, 1024, 768);
        setUINode(ui);
        addChild(ui);
    }

    bool onToolDropBegan(sprout::Touch* touch) override {
        std::string name = getClickNode()->getName();
        calls.push_back({"began", name});
        auto it = drags.find(name);
        if (it == drags.end()) return false;
        setDropNode(getClickNode());
        onDropBegin(touch, it->second, false, withStreak);
        return true;
    }
    void onToolDropMoved(sprout::Touch* touch) override {
        calls.push_back({"moved", getDropNode() ? getDropNode()->getName() : ""});
        if (getDropNode() && getDropingView() && getDropingView()->isVisible()) {
            workPoints.push_back(getDropWorkPoint(touch, -0.3f, 0.3f));
            if (useUpOnMove) {
                getDropNode()->setOpacity(0);
                getDropingView()->setVisible(false);
            }
        }
        onDropMove(touch);
    }
    void onToolDropEnded(sprout::Touch* touch) override {
        calls.push_back({"ended", getDropNode() ? getDropNode()->getName() : ""});
        if (getDropNode()) onDropEnd(touch);
    }
    void onToolClick(sprout::Touch* touch) override {
        calls.push_back({"click", getClickNode()->getName()});
        if (shakeOnClick) onToolClickShake();
    }

    int count(const std::string& hook) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.hook == hook;
        return n;
    }
    std::vector<std::string> named(const std::string& hook) const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.hook == hook) out.push_back(c.node);
        return out;
    }
    // The node at a path of names below "tool" ("tool1/tuoba"); "tool2/tuoba#7" picks by tag.
    sprout::Node* tool(const std::string& path) {
        sprout::Node* node = getUINode()->getChildByName("tool");
        size_t from = 0;
        while (node && from <= path.size()) {
            size_t slash = path.find('/', from);
            std::string step =
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            size_t hash = step.find('#');
            sprout::Node* next = nullptr;
            for (sprout::Node* child : node->getChildren()) {
                if (hash == std::string::npos
                        ? child->getName() == step
                        : child->getName() == step.substr(0, hash) &&
                              child->getTag() == std::stoi(step.substr(hash + 1))) {
                    next = child;
                    break;
                }
            }
            node = next;
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        return node;
    }

    std::map<std::string, std::string> drags;
    bool withStreak = false;
    bool useUpOnMove = false;
    bool shakeOnClick = false;
    std::vector<Call> calls;
    std::vector<sprout::Vec2> workPoints;

  protected:
    KitPanel() = default;
};

// An icon that records what choosing it did.
class KitIcon : public OrvoListIconView {
  public:
    static KitIcon* create() { return createHelper(new KitIcon()); }
    void onClick(sprout::Vec2 location) override { clickedAt.push_back(location); }
    void onClick() override { ++clicks; }
    std::vector<sprout::Vec2> clickedAt;
    int clicks = 0;

  protected:
    KitIcon() = default;
};

// A list on "kit/list.csb", pinned to the right edge and fitted to the window like the game's
// lists.
class KitList : public OrvoListView {
  public:
    static KitList* create() { return createHelper(new KitList()); }
    void onRun() override {
        sprout::Node* ui = OrvoReaderManager::getNodeFromStudio("kit/list.csb", ALIGN_RIGHT_BOTTOM,
                                                                SCALE_SMALL, 1024, 768);
        setUINode(ui);
        addChild(ui);
    }

  protected:
    KitList() = default;
};

// Boots the layers headless through the harness; each test gets fresh singletons.
class KitTest : public ::testing::Test {
  protected:
    void TearDown() override {
        h.reset();
        SelectOperateManager::destroyInstance();
        resetGameProcessState();
    }

    void boot(sprout::Size window = {1024, 768}) {
        harness::HarnessOptions options;
        options.windowSize = window;
        options.makeApp = [] { return std::make_unique<KitApp>(); };
        h = std::make_unique<harness::Harness>(options);
        h->boot();
    }

    static OrvoMainLayer* mainLayer() { return OrvoMainLayer::getInstance(); }
    static OrvoEffectLayer* effects() { return OrvoEffectLayer::getInstance(); }
    static sprout::Node* dropCopy() { return effects()->getChildByName("drop_view"); }

    // A counting view under everything else in the main layer.
    CountingView* addCounter() {
        CountingView* view = CountingView::create();
        mainLayer()->addChild(view, -10);
        return view;
    }
    KitPanel* addPanel() {
        KitPanel* panel = KitPanel::create();
        mainLayer()->addUINode(panel);
        h->advanceFrames(1);
        return panel;
    }

    // World centre of a node's content box.
    static sprout::Vec2 centreOf(sprout::Node* node) {
        const sprout::Size& s = node->getContentSize();
        return node->convertToWorldSpace(sprout::Vec2(s.width / 2.f, s.height / 2.f));
    }
    static sprout::Vec2 worldOf(sprout::Node* node) {
        sprout::Node* parent = node->getParent();
        return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }

    std::unique_ptr<harness::Harness> h;
};

}  // namespace kittest
