#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/platform/JavaTestHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/screens/LoadingView.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Readings.h"

namespace shelltest {

// A full-window view that claims every touch and counts what reaches it: it stands for the
// screen under the bar and the layers above it.
class CountingView : public OrvoBaseView {
  public:
    static CountingView* create() { return createHelper(new CountingView()); }
    bool onTouchBegan(sprout::Touch*, sprout::Event*) override {
        ++began;
        return true;
    }
    void onTouchEnded(sprout::Touch*, sprout::Event*) override { ++ended; }
    int began = 0;
    int ended = 0;

  protected:
    CountingView() = default;
};

// Boots the whole game headless through the harness, on the generated artwork. Each test has
// its own data folder; consent is given unless a test asks for a first launch.
class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/nursery-shell-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dataDir = made;
        harness::GameHooks& hooks = harness::gameHooks();
        hooks.makeApplication = [] { return std::make_unique<GameApplication>(); };
        hooks.readScreen = [] {
            return static_cast<int>(OrvoScreenManager::getInstance()->getCurrentScene());
        };
        hooks.resetProcessState = [] { resetGameProcessState(); };
        sprout::FileUtils::getInstance().setAssetRoot(std::string(NURSERY_BINARY_DIR) + "/assets");
    }

    void TearDown() override {
        h.reset();
        sprout::FileUtils::getInstance().setAssetRoot("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Stores a value before the game starts (what an earlier run left behind).
    void preset(const std::string& key, bool value) {
        sprout::KeyValueStore store(dataDir + "/store.sqlite");
        store.setBoolForKey(key, value);
    }

    void boot(bool consent = true, sprout::Size window = {1024, 768}, float safeLeft = 0.f) {
        if (consent) preset("yinsi_agree", true);
        harness::HarnessOptions options;
        options.windowSize = window;
        options.safeLeft = safeLeft;
        options.dataDir = dataDir;
        h = std::make_unique<harness::Harness>(options);
        h->boot();
    }

    void advance(double seconds) { h->advanceSeconds(seconds); }

    // Goes to `scene` through the curtain and waits until the curtain is gone.
    void goTo(CURRENTSCENE scene) {
        screens()->changeScene(scene, true);
        advance(2.8);
    }
    // Goes to `scene` at once (no curtain), then lets one frame run.
    void jumpTo(CURRENTSCENE scene) {
        screens()->changeScene(scene, false);
        h->advanceFrames(1);
    }

    static OrvoScreenManager* screens() { return OrvoScreenManager::getInstance(); }
    static OrvoButtonLayer* bar() { return OrvoButtonLayer::getInstance(); }
    static OrvoEffectLayer* effects() { return OrvoEffectLayer::getInstance(); }
    static OrvoMainLayer* mainLayer() { return OrvoMainLayer::getInstance(); }
    static OrvoUiLayer* uiLayer() { return OrvoUiLayer::getInstance(); }
    int screen() const { return h->screen(); }
    sprout::JavaTestHost* java() const { return h->java(); }

    // The curtains in the effect layer.
    static int curtainCount() {
        int n = 0;
        for (sprout::Node* child : effects()->getChildren())
            if (dynamic_cast<LoadingView*>(child)) ++n;
        return n;
    }
    static int childrenNamed(sprout::Node* parent, const std::string& name) {
        int n = 0;
        for (sprout::Node* child : parent->getChildren())
            if (child->getName() == name) ++n;
        return n;
    }
    // Taps the world centre of a node.
    void tapNode(sprout::Node* node) {
        ASSERT_NE(node, nullptr);
        h->tap(harness::NodeReadings::worldCentre(node));
    }
    static bool shown(sprout::Node* node) { return harness::NodeReadings::isShown(node); }

    // A counting view standing for the current screen.
    CountingView* addScreenStandIn() {
        CountingView* view = CountingView::create();
        mainLayer()->addUINode(view);
        return view;
    }

    std::string dataDir;
    std::unique_ptr<harness::Harness> h;
};

}  // namespace shelltest
