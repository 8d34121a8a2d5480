// Drawing figures at 2340 × 1080 headless: a busy screen (window-filling background, 150 sprites
// of mixed sizes, rotations and opacities, two particle systems of 200 particles, one
// render-texture pass per frame) against one window-filling textured quad, each frame completed
// (one pixel read back) before the clock stops; and texture memory before, with and after purge.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace sprout;

namespace {

constexpr float kW = 2340, kH = 1080;
constexpr int kWarmFrames = 150;
// Samples per scene, taken as six rounds of 50.
constexpr int kFrames = 300;

// A key already in the cache wins and the other arguments are then ignored, so a key must always
// be used with the same size and colours. Both scenes share the background texture this way.
Texture* picture(const char* key, int w, int h, uint8_t r, uint8_t g, uint8_t b, bool round) {
    if (Texture* cached = TextureCache::getInstance().getTextureForKey(key)) return cached;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Distance from the centre, scaled so that the middle of each edge is near 1 and the
            // corners near 1.41.
            float d = std::hypot((x + 0.5f) / w - 0.5f, (y + 0.5f) / h - 0.5f) * 2.f;
            // Red rises from 60% in row 0 towards full strength in the last row: 250 starts at
            // 150.
            p[0] = static_cast<uint8_t>(r * (0.6f + 0.4f * y / h));
            p[1] = g, p[2] = b;
            // Round pictures fade outwards: d = 0.5 gives 255 * 0.75, cut to 191, and from d = 1
            // on the pixel is transparent. The others are opaque throughout.
            p[3] = round ? static_cast<uint8_t>(d < 1.f ? 255 * (1.f - d * d) : 0) : 255;
        }
    return TextureCache::getInstance().addImage(Image(w, h, std::move(px)), key);
}

// Each frame, draws a few sprites into a render texture that is itself on screen.
class RenderPass : public Node {
  public:
    // The render texture is held as a child, so rt_ can be a plain pointer. The eight sprites are
    // not children and would go with the pool, hence the retain here and the matching release in
    // the destructor.
    static RenderPass* make(Texture* t) {
        auto* n = new RenderPass();
        n->rt_ = RenderTexture::create(512, 512);
        n->addChild(n->rt_);
        for (int i = 0; i < 8; ++i) {
            auto* s = Sprite::createWithTexture(t);
            // Steps diagonally from (64, 64) to (400, 344), which stays inside the 512 × 512
            // texture.
            s->setPosition(64.f + 48.f * i, 64.f + 40.f * i);
            s->retain();
            n->drawn_.push_back(s);
        }
        n->autorelease();
        return n;
    }
    ~RenderPass() override {
        for (Sprite* s : drawn_)
            s->release();
    }
    // Fills the texture before Node::visit draws the children, among them rt_, so the screen shows
    // this frame's content. Each visit turns the sprites by 3 degrees, which changes the picture
    // from frame to frame.
    void visit(Renderer& r, const AffineTransform& m, uint8_t o, const Color3B& c) override {
        rt_->beginWithClear(Color4B(0, 0, 0, 0));
        for (Sprite* s : drawn_) {
            s->setRotation(s->getRotation() + 3.f);
            rt_->visitNode(s);
        }
        rt_->end();
        Node::visit(r, m, o, c);
    }

  private:
    RenderTexture* rt_ = nullptr;
    std::vector<Sprite*> drawn_;
};

Scene* busyScene() {
    auto* scene = Scene::create();
    auto* bg = Sprite::createWithTexture(picture("bench:bg", 1170, 540, 80, 140, 220, false));
    bg->setPosition(kW / 2, kH / 2);
    // 1170 × 540 doubled covers the 2340 × 1080 window exactly.
    bg->setScale(2.f);
    scene->addChild(bg);
    Texture* sizes[] = {picture("bench:32", 32, 32, 250, 80, 80, true),
                        picture("bench:64", 64, 64, 80, 250, 80, true),
                        picture("bench:128", 128, 128, 80, 80, 250, false),
                        picture("bench:256", 256, 256, 250, 250, 80, true)};
    // A fixed seed repeats the same number sequence in each run, which keeps results comparable.
    // The unsigned arithmetic wraps by design, and 16 middle bits are scaled to the range 0 to 1
    // inclusive.
    unsigned seed = 7;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<float>((seed >> 8) & 0xffff) / 65535.f;
    };
    // The texture changes after ten sprites, giving 15 runs over the four sizes: 0 to 9 use the
    // 32-pixel picture, 10 to 19 the 64-pixel one, and 40 starts over.
    for (int i = 0; i < 150; ++i) {
        // Runs of one size, as a real screen's layout has: the renderer batches within a run.
        auto* s = Sprite::createWithTexture(sizes[(i / 10) % 4]);
        s->setPosition(rnd() * kW, rnd() * kH);
        s->setRotation(rnd() * 360.f);
        s->setScale(0.5f + rnd());
        s->setOpacity(static_cast<uint8_t>(100 + rnd() * 155));
        scene->addChild(s);
    }
    Texture* spark = picture("bench:spark", 32, 32, 255, 220, 160, true);
    for (int k = 0; k < 2; ++k) {
        ParticleSystem::Config c;
        c.maxParticles = 200;
        c.life = 1.5f;
        // About 167 particles a second with a life of 1.5 s would come to 250, so the limit of 200
        // is reached after about 1.2 s and the system then stays full.
        c.emissionRate = 200.f / 1.2f;
        c.speed = 300.f;
        c.speedVar = 100.f;
        c.angleVar = 180.f;
        c.startSize = 40.f;
        c.endSize = 10.f;
        auto* ps = ParticleSystem::createWithConfig(c);
        ps->setTexture(spark);
        ps->setPosition(kW * (0.3f + 0.4f * k), kH * 0.5f);
        scene->addChild(ps);
    }
    scene->addChild(RenderPass::make(sizes[1]));
    return scene;
}

// The baseline: the same full-window background as the busy scene, taken from the same cache key,
// and nothing else.
Scene* oneQuadScene() {
    auto* scene = Scene::create();
    auto* bg = Sprite::createWithTexture(picture("bench:bg", 1170, 540, 80, 140, 220, false));
    bg->setPosition(kW / 2, kH / 2);
    bg->setScale(2.f);
    scene->addChild(bg);
    return scene;
}

// median() and p99() index straight into ms, so it must be sorted and not empty. With 300 samples
// they read positions 150 and 297.
struct Figures {
    std::vector<double> ms;
    unsigned drawCalls = 0;
    double median() const { return ms[ms.size() / 2]; }
    double p99() const { return ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]; }
};

// Frames of `scene`, timed one by one (the draw hook completes each frame).
void measure(Renderer& renderer, Scene* scene, int frames, Figures& f) {
    Director* d = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        // The draw hook set in main runs inside this call, so the time includes drawing, the pixel
        // read and present.
        d->mainLoop(1.f / 60.f);
        auto t1 = std::chrono::steady_clock::now();
        f.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    // Describes just the last frame of the batch, and a later batch overwrites it.
    f.drawCalls = renderer.getLastFrameStats().drawCalls;
}

}  // namespace

int main() {
    // The final 0 leaves a value already set in the environment alone. It has to be set before the
    // renderer is created to have an effect.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Director* d = Director::getInstance();
    d->setWindowSize(Size(kW, kH));
    auto renderer = Renderer::createHeadless(Size(kW, kH));
    if (!renderer) {
        std::fprintf(stderr, "bench_render: no renderer\n");
        return 1;
    }
    renderer->attachToDirector();
    // Each frame: draw, read one pixel back (the frame is complete), present.
    d->setDrawHook([&renderer](Scene* scene) {
        renderer->drawFrame(scene);
        Image one;
        renderer->readPixels(one, Rect(0, 0, 1, 1));
        renderer->present();
    });

    AutoreleasePool::getInstance().drain();
    const size_t before = Texture::getTotalMemoryBytes();
    // These references keep both scenes alive while the director switches back and forth between
    // them.
    RefPtr<Scene> busyScn(busyScene());
    RefPtr<Scene> quadScn(oneQuadScene());
    // Warm both up (particles reach their full count), then alternate rounds so that both see
    // the same machine state.
    Figures busy, quad, scratch;
    d->runWithScene(busyScn.get());
    // 150 frames are 2.5 s, well past the time the particle systems need to fill up. The samples
    // go to scratch and are not reported.
    measure(*renderer, busyScn.get(), kWarmFrames, scratch);
    d->runWithScene(quadScn.get());
    measure(*renderer, quadScn.get(), 30, scratch);
    for (int round = 0; round < 6; ++round) {
        d->runWithScene(busyScn.get());
        measure(*renderer, busyScn.get(), kFrames / 6, busy);
        d->runWithScene(quadScn.get());
        measure(*renderer, quadScn.get(), kFrames / 6, quad);
    }
    // Needed before median() and p99(), since the samples arrive in time order.
    std::sort(busy.ms.begin(), busy.ms.end());
    std::sort(quad.ms.begin(), quad.ms.end());
    const size_t with = Texture::getTotalMemoryBytes();
    // The order matters: the director lets go of the scene, then the references here go, then the
    // pool, and the purge comes last, when the scenes no longer hold their textures. Purging
    // earlier would find them still in use.
    d->runWithScene(nullptr);
    busyScn.reset();
    quadScn.reset();
    AutoreleasePool::getInstance().drain();
    d->purgeCachedData();
    const size_t after = Texture::getTotalMemoryBytes();

    std::printf("renderer driver: %s\n", renderer->getDriverName().c_str());
    std::printf("busy screen draw calls per frame: %u\n", busy.drawCalls);
    std::printf("render_busy_frame_median_ms: %.3f\n", busy.median());
    std::printf("render_busy_frame_p99_ms: %.3f\n", busy.p99());
    std::printf("render_one_quad_frame_median_ms: %.3f\n", quad.median());
    std::printf("render_busy_vs_one_quad_ratio: %.2f\n",
                quad.median() > 0 ? busy.median() / quad.median() : 0.0);
    std::printf("render_texture_memory_before_bytes: %zu\n", before);
    std::printf("render_texture_memory_with_scene_bytes: %zu\n", with);
    std::printf("render_texture_memory_after_purge_bytes: %zu\n", after);
    d->reset();
    return 0;
}
