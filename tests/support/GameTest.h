#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "tests/support/doubles/JavaTestHost.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Readings.h"

namespace gametest {

// A full-window view that claims every touch and counts what reaches it: it stands for whatever
// lies beneath (or above) the view under test.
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

struct BootOptions {
    bool consent = true;
    sprout::Size window{1024, 768};
    float safeLeft = 0.f;
    bool standin = false;
    // App-list variant of the stand-in's fixtures ("": the default lists).
    std::string standinVariant = "";
    // Package names the Java side reports installed before the launch ("": no report).
    std::string installed = "";
    // Stand-in faults (path, fault) in place before the launch.
    std::vector<std::pair<std::string, std::string>> standinFaults = {};
    // Draw every frame (render textures, screenshots and saved pictures need it).
    bool render = false;
};

// Boots the whole game headless through the harness, on the generated artwork. Each test has
// its own data folder; consent is given unless a test asks for a first launch.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/nursery-game-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dataDir = made;
        harness::GameHooks& hooks = harness::gameHooks();
        hooks.makeApplication = [] { return std::make_unique<GameApplication>(); };
        hooks.readScreen = [] {
            return static_cast<int>(OrvoScreenManager::getInstance()->getCurrentScene());
        };
        hooks.resetProcessState = [] { resetGameProcessState(); };
        hooks.navigate = [](int number) {
            OrvoScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(number), true);
        };
        OrvoScriptHooks::exportTo(hooks);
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
    void presetInt(const std::string& key, int value) {
        sprout::KeyValueStore store(dataDir + "/store.sqlite");
        store.setIntegerForKey(key, value);
    }

    void boot(BootOptions options = {}) {
        if (options.consent) preset("yinsi_agree", true);
        harness::HarnessOptions ho;
        ho.windowSize = options.window;
        ho.safeLeft = options.safeLeft;
        ho.dataDir = dataDir;
        ho.standin = options.standin;
        ho.standinVariant = options.standinVariant;
        ho.standinFaults = options.standinFaults;
        if (!options.installed.empty()) ho.javaSends.emplace_back("setAppList", options.installed);
        ho.render = options.render;
        h = std::make_unique<harness::Harness>(ho);
        h->boot();
    }
    void boot(bool consent, sprout::Size window = {1024, 768}, float safeLeft = 0.f) {
        BootOptions options;
        options.consent = consent;
        options.window = window;
        options.safeLeft = safeLeft;
        boot(options);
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
    static OrvoMainLayer* mainLayer() { return OrvoMainLayer::getInstance(); }
    static OrvoUiLayer* uiLayer() { return OrvoUiLayer::getInstance(); }
    static OrvoEffectLayer* effects() { return OrvoEffectLayer::getInstance(); }
    static sprout::Scene* scene() { return sprout::Director::getInstance()->getRunningScene(); }
    int screen() const { return h->screen(); }
    sprout::JavaTestHost* java() const { return h->java(); }
    size_t javaCount(const std::string& method) const { return h->javaCount(method); }

    // The children of `parent` of type T.
    template <typename T>
    static int count(sprout::Node* parent) {
        int n = 0;
        if (!parent) return 0;
        for (sprout::Node* child : parent->getChildren())
            if (dynamic_cast<T*>(child)) ++n;
        return n;
    }
    template <typename T>
    static T* first(sprout::Node* parent) {
        if (!parent) return nullptr;
        for (sprout::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }
    static int childrenNamed(sprout::Node* parent, const std::string& name) {
        int n = 0;
        for (sprout::Node* child : parent->getChildren())
            if (child->getName() == name) ++n;
        return n;
    }

    // Where a tap on the node lands (its world centre).
    static sprout::Vec2 centre(sprout::Node* node) {
        EXPECT_NE(node, nullptr);
        return node ? harness::NodeReadings::worldCentre(node) : sprout::Vec2();
    }
    void tapNode(sprout::Node* node, int finger = 0) {
        ASSERT_NE(node, nullptr);
        h->tap(centre(node), finger);
    }
    static bool shown(sprout::Node* node) { return harness::NodeReadings::isShown(node); }

    // A counting view standing for the current screen.
    CountingView* addScreenStandIn() {
        CountingView* view = CountingView::create();
        mainLayer()->addUINode(view);
        return view;
    }
    // A counting view under everything else in the main layer.
    CountingView* addViewBeneath() {
        CountingView* view = CountingView::create();
        mainLayer()->addChild(view, -1);
        return view;
    }

    std::string dataDir;
    std::unique_ptr<harness::Harness> h;
};

}  // namespace gametest
