// The texture cache: sharing, purge of unused textures, names found again after the cache or
// the search paths change, the memory total, and pictures loaded a part at a time.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// Checks that the texture cache hands out one texture per file, drops the unused ones on a purge
// and keeps an exact byte total. The memory tests work with differences from a baseline, so they
// drain the autorelease pool before measuring it. A texture goes away only after its sprite has
// left the scene, the pool has been drained and the purge has run, in that order.
class CacheTest : public RenderTest {};

TEST_F(CacheTest, SpritesShareOneTexturePerFile) {
    writeSolid("a.png", 10, 10, kRed);
    auto* s1 = Sprite::create("a.png");
    auto* s2 = Sprite::create("a.png");
    // Compares pointers: both sprites must hold the same object, not equal copies.
    EXPECT_EQ(s1->getTexture(), s2->getTexture());
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("a.png"), s1->getTexture());
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 1u);
}

TEST_F(CacheTest, PurgeFreesUnusedTexturesAndMemoryReturnsToTheBaseline) {
    // Objects still waiting in the pool would otherwise be freed later and pull the total below
    // the baseline.
    AutoreleasePool::getInstance().drain();
    const size_t baseline = TextureCache::getTotalTextureMemory();
    writeSolid("big.png", 64, 64, kRed);
    writeSolid("kept.png", 32, 32, kGreen);
    auto* used = Sprite::create("big.png");
    scene->addChild(used);
    auto* kept = Sprite::create("kept.png");
    scene->addChild(kept);
    frame();  // uploaded
    // Four bytes a pixel: 16384 for the big picture and 4096 for the small one, 20480 above the
    // baseline.
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 64 * 64 * 4 + 32 * 32 * 4);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 2u);  // both in use
    scene->removeChild(used);
    // The pool may still hold the sprite, and with it the texture, which the purge would then
    // count as in use. The pointer must not be used after this.
    AutoreleasePool::getInstance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 1u);
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 32 * 32 * 4);
    scene->removeChild(kept);
    AutoreleasePool::getInstance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline);
}

// The cache remembers which texture a name gave; each change below must make the name give what
// a fresh look-up finds: "a.png" was 10 × 10 and the change leaves the picture it names.
TEST_F(CacheTest, ANameGivesTheRightPictureAfterTheCacheOrTheSearchPathsChange) {
    auto& cache = TextureCache::getInstance();
    auto& files = FileUtils::getInstance();
    const std::vector<std::string> paths = files.getSearchPaths();
    std::filesystem::create_directories(path("front"));
    struct Row {
        const char* change;
        std::function<void()> apply;
        float width;  // of what "a.png" gives afterwards; 0: nothing (not found)
    };
    const std::vector<Row> rows = {
        {"purge of the unused texture, file rewritten",
         [&] {
             writeSolid("a.png", 20, 20, kGreen);
             AutoreleasePool::getInstance().drain();
             Director::getInstance()->purgeCachedData();
         },
         20},
        {"texture removed by name, file rewritten",
         [&] {
             writeSolid("a.png", 20, 20, kGreen);
             cache.removeTextureForKey("a.png");
         },
         20},
        {"all textures removed, file rewritten",
         [&] {
             writeSolid("a.png", 20, 20, kGreen);
             cache.removeAllTextures();
         },
         20},
        {"a search path in front holds another a.png",
         [&] {
             writeSolid("front/a.png", 30, 30, kBlue);
             std::vector<std::string> front = paths;
             front.insert(front.begin(), path("front"));
             files.setSearchPaths(front);
         },
         30},
        {"a picture cached under the file's key",
         [&] {
             cache.addImage(Image(40, 40, std::vector<uint8_t>(40 * 40 * 4, 255)), path("a.png"));
         },
         40},
        {"the file removed", [&] { files.removeFile(path("a.png")); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        files.setSearchPaths(paths);
        cache.removeAllTextures();
        writeSolid("a.png", 10, 10, kRed);
        Texture* before = Sprite::create("a.png")->getTexture();
        ASSERT_EQ(Sprite::create("a.png")->getTexture(), before);  // remembered
        ASSERT_EQ(before->getContentSize().width, 10.f);
        row.apply();
        EXPECT_EQ(Sprite::create("a.png")->getContentSize().width, row.width);
        AutoreleasePool::getInstance().drain();
    }
}

TEST_F(CacheTest, RenderTexturesCountWhileAlive) {
    AutoreleasePool::getInstance().drain();
    const size_t baseline = TextureCache::getTotalTextureMemory();
    {
        // The RefPtr keeps the object alive through the drain below. Its 50 * 40 * 4 = 8000 bytes
        // count at once, with no frame drawn.
        RefPtr<RenderTexture> rt(RenderTexture::create(50, 40));
        EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 50 * 40 * 4);
        // Empties the pool while the RefPtr still owns the object, so that leaving the block is
        // what frees it.
        AutoreleasePool::getInstance().drain();
    }
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline);
}

TEST_F(CacheTest, TexturesSurviveANewRenderer) {
    writeSolid("r.png", 10, 10, kRed);
    auto* s = Sprite::create("r.png");
    s->setPosition(20, 20);
    scene->addChild(s);
    EXPECT_TRUE(near(at(frame(), 20, 20), kRed));
    // A second renderer (another host) draws the same sprite after the first one is gone.
    renderer().reset();
    // The sprite and its texture object are kept as they are, so the second frame is red only if
    // the texture can be drawn by a renderer that did not exist when it was loaded.
    renderer() = Renderer::createHeadless(Size(kSize, kSize));
    ASSERT_TRUE(renderer());
    renderer()->attachToDirector();
    EXPECT_TRUE(near(at(frame(), 20, 20), kRed));
}

// Steps whose deadline has passed decode one row each; the picture comes out as addImage(file)
// would give it: the cache's one texture of the file, the same pixels.
TEST_F(CacheTest, APictureLoadedInStepsIsTheOneAddImageGives) {
    auto& cache = TextureCache::getInstance();
    writeQuadrants("q.png", 8);
    TextureCache::Loading loading("q.png");
    Texture* t = nullptr;
    int steps = 0;
    while (!t && steps < 100) {
        t = loading.step(std::chrono::steady_clock::now());
        ++steps;
    }
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(steps, 16);
    EXPECT_EQ(cache.addImage("q.png"), t);
    EXPECT_EQ(cache.getCachedCount(), 1u);
    auto* s = Sprite::createWithTexture(t);
    s->setPosition(30, 30);
    scene->addChild(s);
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 26, 34), kRed));
    EXPECT_TRUE(near(at(img, 34, 34), kGreen));
    EXPECT_TRUE(near(at(img, 26, 26), kBlue));
    EXPECT_TRUE(near(at(img, 34, 26), kWhite));

    // Cached already: the first step gives it.
    TextureCache::Loading again("q.png");
    EXPECT_EQ(again.step(std::chrono::steady_clock::now()), t);

    // Loaded by someone else between two steps: the next step gives that texture.
    writeQuadrants("r.png", 8);
    TextureCache::Loading overtaken("r.png");
    EXPECT_EQ(overtaken.step(std::chrono::steady_clock::now()), nullptr);
    Texture* other = Sprite::create("r.png")->getTexture();
    EXPECT_EQ(overtaken.step(std::chrono::steady_clock::now()), other);
    EXPECT_EQ(cache.getCachedCount(), 2u);
}

// A picture that cannot be loaded gives what addImage(file) gives: an empty texture and the same
// log line.
TEST_F(CacheTest, APictureThatCannotBeLoadedInStepsGivesAddImagesFallback) {
    auto& cache = TextureCache::getInstance();
    std::ofstream(path("bad.png"), std::ios::binary) << "not a picture at all";
    for (const char* name : {"", "missing.png", "bad.png"}) {
        SCOPED_TRACE(name);
        logLines.clear();
        Texture* whole = cache.addImage(name);
        const std::vector<std::string> wholeLines = logLines;
        logLines.clear();
        TextureCache::Loading loading(name);
        Texture* stepped = loading.step(std::chrono::steady_clock::now());
        ASSERT_NE(stepped, nullptr);
        EXPECT_TRUE(whole->isEmpty());
        EXPECT_TRUE(stepped->isEmpty());
        EXPECT_FALSE(wholeLines.empty());
        EXPECT_EQ(logLines, wholeLines);
    }
    EXPECT_EQ(cache.getCachedCount(), 0u);
}

}  // namespace
