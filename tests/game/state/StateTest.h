#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/OrvoLocalGroups.h"
#include "game/app/OrvoMainLayer.h"
#include "game/app/OrvoScreenRows.h"
#include "game/framework/OrvoLocalManager.h"
#include "tests/support/EngineTest.h"
#include "tests/support/doubles/JavaTestHost.h"
#include "tests/support/doubles/RecordingAudioBackend.h"

namespace nursery::testing {

// Each test gets its own empty data folder, a recording audio backend and the scriptable Java
// host (which answers "2" for the device language unless a test says otherwise). launch() loads
// the state as the game does at start-up; restart() simulates a new process on the same data
// folder.
class StateTest : public sprout::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        char pattern[] = "/tmp/nursery-state-XXXXXX";
        const char* made = mkdtemp(pattern);
        ASSERT_NE(made, nullptr);
        dataDir = made;
        sprout::FileUtils::getInstance().setWritablePath(dataDir);
        OrvoLocalManager::resetForRestart();
        // The screens' rules (which screens allow a banner) live in the screen table and the
        // persisted keys in groups, which the application registers at start-up; these tests
        // build the game by hand.
        registerScreenRows();
        registerLocalGroups();
        freshAudio();
        auto host = std::make_unique<JavaTestHostType>();
        java = host.get();
        java->setAnswer("getLanguage", "2");
        sprout::JavaBridge::setBackend(std::move(host));
    }

    void TearDown() override {
        OrvoLocalManager::resetForRestart();
        OrvoMainLayer::destroyInstance();
        sprout::JavaCallbacks::clear();
        sprout::JavaBridge::setBackend(nullptr);
        sprout::AudioEngine::end();
        sprout::FileUtils::getInstance().setWritablePath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        EngineTest::TearDown();
    }

    void launch() { OrvoLocalManager::getInstance()->onReadLocal(); }

    // A new process: every manager forgotten, the store closed, the audio engine new.
    void restart() {
        OrvoLocalManager::resetForRestart();
        freshAudio();
        java->clearCalls();
        launch();
    }

    // A new process on an emptied data folder (a first launch again).
    void reinstall() {
        OrvoLocalManager::resetForRestart();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
        freshAudio();
        java->clearCalls();
        launch();
    }

    void freshAudio() {
        sprout::AudioEngine::end();
        auto backend = std::make_unique<sprout::RecordingAudioBackend>();
        audio = backend.get();
        sprout::AudioEngine::getInstance()->setBackend(std::move(backend));
    }

    sprout::KeyValueStore& store() { return sprout::KeyValueStore::getInstance(); }
    std::string storePath() const { return dataDir + "/store.sqlite"; }

    using JavaTestHostType = sprout::JavaTestHost;
    std::string dataDir;
    JavaTestHostType* java = nullptr;
    sprout::RecordingAudioBackend* audio = nullptr;
};

}  // namespace nursery::testing
