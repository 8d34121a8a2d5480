// The nursery desktop program: flags, then a window or headless host.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tools/harness/Driver.h"

namespace {

// Engine demo until the game is wired in.
class DemoApplication : public sprout::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* scene = sprout::Scene::create();
        scene->addChild(sprout::Layer::create());
        sprout::Director::getInstance()->runWithScene(scene);
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // --script, --monkey and --tour run the game through the harness.
    auto demo = [] { return std::make_unique<DemoApplication>(); };
    if (auto rc = harness::runHarnessMode(argc, argv, demo)) return *rc;
    int frames = 120;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    DemoApplication app;
    sprout::HeadlessHost host({});
    if (!host.boot(&app)) return 1;
    host.stepFrames(frames);
    sprout::log("nursery: ran %d frames", frames);
    sprout::Director::getInstance()->reset();
    return 0;
}
