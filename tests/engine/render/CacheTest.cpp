// The texture cache: sharing, purge of unused textures and the memory total.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

class CacheTest : public RenderTest {};

TEST_F(CacheTest, SpritesShareOneTexturePerFile) {
    writeSolid("a.png", 10, 10, kRed);
    auto* s1 = Sprite::create("a.png");
    auto* s2 = Sprite::create("a.png");
    EXPECT_EQ(s1->getTexture(), s2->getTexture());
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("a.png"), s1->getTexture());
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 1u);
}

TEST_F(CacheTest, PurgeFreesUnusedTexturesAndMemoryReturnsToTheBaseline) {
    AutoreleasePool::getInstance().drain();
    const size_t baseline = TextureCache::getTotalTextureMemory();
    writeSolid("big.png", 64, 64, kRed);
    writeSolid("kept.png", 32, 32, kGreen);
    auto* used = Sprite::create("big.png");
    scene->addChild(used);
    auto* kept = Sprite::create("kept.png");
    scene->addChild(kept);
    frame();  // uploaded
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 64 * 64 * 4 + 32 * 32 * 4);
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 2u);  // both in use
    scene->removeChild(used);
    AutoreleasePool::getInstance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getInstance().getCachedCount(), 1u);
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 32 * 32 * 4);
    scene->removeChild(kept);
    AutoreleasePool::getInstance().drain();
    Director::getInstance()->purgeCachedData();
    EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline);
}

TEST_F(CacheTest, RenderTexturesCountWhileAlive) {
    AutoreleasePool::getInstance().drain();
    const size_t baseline = TextureCache::getTotalTextureMemory();
    {
        RefPtr<RenderTexture> rt(RenderTexture::create(50, 40));
        EXPECT_EQ(TextureCache::getTotalTextureMemory(), baseline + 50 * 40 * 4);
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
    renderer() = Renderer::createHeadless(Size(kSize, kSize));
    ASSERT_TRUE(renderer());
    renderer()->attachToDirector();
    EXPECT_TRUE(near(at(frame(), 20, 20), kRed));
}

}  // namespace
