// Fuzz target for the scene-file reader: any bytes must give a node tree and a timeline that
// can be played, without crashes, leaks or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFont.h"
#include "engine/scene/Node.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/SceneReader.h"
#include "engine/ui/TimelineAction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        sprout::FileUtils::getInstance().reset();
        return true;
    }();
    (void)ready;
    auto result =
        sprout::SceneReader::loadFromData(reinterpret_cast<const char*>(data), size, "fuzz.csb");
    if (!result.node || !result.timeline) __builtin_trap();
    // Play the timeline a little on the tree it came with, looping and once.
    sprout::TimelineAction* t = result.timeline;
    t->startWithTarget(result.node);
    t->gotoFrameAndPlay(0, true);
    for (int i = 0; i < 8; ++i)
        t->step(0.25f);
    t->gotoFrameAndPlay(t->getDuration() / 2, false);
    for (int i = 0; i < 4; ++i)
        t->step(1.f);
    t->stop();
    sprout::AutoreleasePool::getInstance().drain();
    // What a screen change purges in the game: fonts, bitmap fonts and pictures nobody holds.
    // Without it every font size a fuzzed file names stays open (the run's memory grew by
    // hundreds of megabytes over minutes).
    sprout::TrueTypeFont::purgeUnused();
    sprout::BitmapFont::purgeUnused();
    sprout::TextureCache::getInstance().removeUnusedTextures();
    return 0;
}
