#pragma once

#include <SDL2/SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

namespace sprout::testing {

// The GL driver's libraries (loaded by a renderer) stay mapped until exit: what they hold stays
// reachable for the leak checker instead of turning into false leaks when a renderer goes and
// the driver is unloaded. Call after making a renderer.
inline void pinGraphicsDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// The largest difference of one channel between two frames of the same size.
inline int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.getPixels().size(); ++i)
        worst = std::max(worst, std::abs(int(a.getPixels()[i]) - int(b.getPixels()[i])));
    return worst;
}

// A small offscreen window (kSize × kSize points) drawn by a real renderer, a running scene,
// a scratch folder on the search path, and helpers to write pictures and read pixels.
class RenderTest : public EngineTest {
  protected:
    static constexpr int kSize = 200;

    static void SetUpTestSuite() {
        // Keep video and the GL library loaded for the whole run: the GL driver is then never
        // unloaded between renderers, and its allocations stay reachable for the leak checker.
        static const bool pinned = [] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
        }();
        (void)pinned;
        if (!renderer()) renderer() = Renderer::createHeadless(Size(kSize, kSize));
        pinGraphicsDriver();
    }
    static std::unique_ptr<Renderer>& renderer() {
        static std::unique_ptr<Renderer> r;
        return r;
    }

    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(renderer()) << "no offscreen renderer";
        Director::getInstance()->setWindowSize(Size(kSize, kSize));
        renderer()->setPointSize(Size(kSize, kSize));
        renderer()->setClearColor(Color4B(0, 0, 0, 255));
        renderer()->attachToDirector();
        dir_ = std::filesystem::temp_directory_path() /
               ("render-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        FileUtils::getInstance().reset();
        FileUtils::getInstance().addSearchPath(dir_.string());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        renderer()->detachFromDirector();
        EngineTest::TearDown();
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Writes a w × h picture of one colour (straight alpha) as `name`.
    void writeSolid(const std::string& name, int w, int h, Color4B c) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        ASSERT_TRUE(Image(w, h, std::move(px)).savePNG(path(name), true));
    }
    // A 2s × 2s picture: top-left red, top-right green, bottom-left blue, bottom-right white.
    void writeQuadrants(const std::string& name, int s) {
        int n = 2 * s;
        std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                Color4B c = y < s ? (x < s ? kRed : kGreen) : (x < s ? kBlue : kWhite);
                uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
            }
        ASSERT_TRUE(Image(n, n, std::move(px)).savePNG(path(name), true));
    }

    // "stripes.png", kSize × kSize: a colour ramp in stripes of opaque and half-transparent
    // texels, a background that shows how what is drawn over it blends.
    void writeStripes() {
        std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
                p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(255 - y), p[2] = 90;
                p[3] = (x / 7 + y / 5) % 2 ? 255 : 90;
            }
        ASSERT_TRUE(Image(kSize, kSize, std::move(px)).savePNG(path("stripes.png"), true));
    }
    // Empties the scene and puts the striped background in it, filling the window.
    void showStripesAlone() {
        scene->removeAllChildren();
        auto* back = Sprite::create("stripes.png");
        back->setPosition(kSize / 2.f, kSize / 2.f);
        scene->addChild(back);
    }

    // Draws the running scene and reads the window back.
    Image frame() {
        renderer()->drawFrame(Director::getInstance()->getRunningScene());
        Image img;
        EXPECT_TRUE(renderer()->readPixels(img));
        renderer()->present();
        return img;
    }
    // Pixel at world point (x, y) (y up) of a window-sized frame.
    static Color4B at(const Image& img, float x, float y) {
        return img.getPixel(static_cast<int>(x), img.getHeight() - 1 - static_cast<int>(y));
    }
    static ::testing::AssertionResult near(Color4B got, Color4B want, int tolerance = 4) {
        auto d = [](int a, int b) { return a > b ? a - b : b - a; };
        if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance &&
            d(got.b, want.b) <= tolerance && d(got.a, want.a) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
               << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
               << int(want.b) << "," << int(want.a) << ")";
    }

    static constexpr Color4B kRed{255, 0, 0, 255};
    static constexpr Color4B kGreen{0, 255, 0, 255};
    static constexpr Color4B kBlue{0, 0, 255, 255};
    static constexpr Color4B kWhite{255, 255, 255, 255};
    static constexpr Color4B kBlack{0, 0, 0, 255};

    Scene* scene = nullptr;

  private:
    std::filesystem::path dir_;
    static inline int counter_ = 0;
};

}  // namespace sprout::testing
