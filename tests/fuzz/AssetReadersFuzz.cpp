// Fuzz target for the readers of outside asset files other than scene files: the particle
// plist (through the emitter description) and the bitmap-font .fnt text. The first byte picks
// the reader; any bytes give a description or a refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/PlistValue.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/storage/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        sprout::FileUtils::getInstance().reset();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::string error;
        if (auto plist = sprout::PlistValue::parse(text, &error)) {
            sprout::ParticleSystem* ps = sprout::ParticleSystem::createWithConfig({});
            if (ps && ps->initWithDictionary(*plist, "/nonexistent", "fuzz.plist")) {
                for (int i = 0; i < 10; ++i)
                    ps->update(0.1f);
            }
        }
    } else {
        sprout::BitmapFont* font =
            sprout::BitmapFont::createFromText(text, "/nonexistent", "fuzz.fnt");
        if (font) font->release();
        sprout::BitmapFont::purgeUnused();
    }
    sprout::AutoreleasePool::getInstance().drain();
    sprout::TextureCache::getInstance().removeUnusedTextures();
    return 0;
}
