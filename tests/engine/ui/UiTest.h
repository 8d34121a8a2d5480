#pragma once

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace sprout::testing {

// A running scene, and the search paths pointing at the widget fixtures (pictures a.png 40x20,
// b.png 80x40, bar.png 200x20, the bitmap font digits.fnt, the particle file spark.plist).
class UiTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils& fu = FileUtils::getInstance();
        fu.reset();
        fu.setAssetRoot(std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/scenes");
        fu.addSearchPath("pics");
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        FileUtils::getInstance().reset();
        EngineTest::TearDown();
    }
    Scene* scene = nullptr;
};

}  // namespace sprout::testing
