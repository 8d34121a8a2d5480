/*
 * Builds one scene at launch and hands it to the director; from then on actions and the particle
 * system move it. Small shading functions map a point of the unit square to a colour, makePicture
 * turns one into a cached texture, and sprites scale it to size. Positions, text sizes and
 * particle speeds are fractions of the window size, so the layout follows the window. The curtain
 * is a grid node above the rest, whose sweep restarts from the end of its own action sequence.
 */
#include "desktop/DemoApplication.h"

#include <cmath>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TiledFadeOutTR.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace desktop {

using namespace sprout;

namespace {

// Pictures drawn in code so the demo needs no asset files.
Texture* makePicture(const char* key, int w, int h, Color4B (*shade)(float u, float v)) {
    // Four bytes per pixel with no row padding; the cast comes first so the product is computed in
    // size_t, not int.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at pixel centres, so u and v stay strictly between 0 and 1: for w = 64, u
            // runs from 0.0078 to 0.9922. The shading functions count on that range when they
            // narrow to uint8_t.
            Color4B c = shade((x + 0.5f) / w, (y + 0.5f) / h);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return TextureCache::getInstance().addImage(Image(w, h, std::move(px)), key);
}

Color4B sky(float, float v) {
    return Color4B(static_cast<uint8_t>(90 + 100 * v), static_cast<uint8_t>(150 + 80 * v), 235,
                   255);
}
// d is 0 at the centre and 1 at the middle of an edge. The disc is solid up to 0.9, then a short
// ramp softens its rim: d = 0.95 gives half opacity.
Color4B disc(float u, float v) {
    float d = std::hypot(u - 0.5f, v - 0.5f) * 2.f;
    float a = d < 0.9f ? 1.f : (d < 1.f ? (1.f - d) * 10.f : 0.f);
    return Color4B(255, static_cast<uint8_t>(200 - 120 * v), 60, static_cast<uint8_t>(255 * a));
}
Color4B block(float u, float v) {
    bool check = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
    return check ? Color4B(240, 90, 140, 255) : Color4B(255, 255, 255, 255);
}
// The squared falloff gathers the light in the middle: d = 0.5 gives a = 0.25, alpha 63.
Color4B glow(float u, float v) {
    float d = std::hypot(u - 0.5f, v - 0.5f) * 2.f;
    float a = d < 1.f ? (1.f - d) * (1.f - d) : 0.f;
    return Color4B(255, 255, 255, static_cast<uint8_t>(255 * a));
}
Color4B curtain(float u, float v) {
    return Color4B(static_cast<uint8_t>(40 + 60 * u), 30, static_cast<uint8_t>(90 + 80 * v), 255);
}

// One call queues a cycle of 1 + 1.5 + 1.5 = 4 seconds. The next call comes from the running
// action, not from inside this one, so the stack does not grow.
void runCurtain(NodeGrid* grid) {
    // Shown whole for a moment, then swept away towards the top-right, then back again.
    grid->setGridActive(false);
    grid->runAction(Sequence::create(DelayTime::create(1.0f), TiledFadeOutTR::create(1.5f, 8, 8),
                                     DelayTime::create(1.5f),
                                     CallFunc::create([grid] { runCurtain(grid); })));
}

}  // namespace

bool DemoApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    const Size win = director->getWinSize();
    auto* scene = Scene::create();
    auto* layer = Layer::create();
    scene->addChild(layer);

    auto* background = Sprite::createWithTexture(makePicture("demo:sky", 64, 64, sky));
    background->setPosition(win.width / 2, win.height / 2);
    background->setScale(win.width / 64.f, win.height / 64.f);
    layer->addChild(background);

    Texture* discTex = makePicture("demo:disc", 96, 96, disc);
    Texture* blockTex = makePicture("demo:block", 64, 64, block);
    for (int i = 0; i < 12; ++i) {
        auto* s = Sprite::createWithTexture(i % 2 ? discTex : blockTex);
        // Steps of 30 degrees. Both axes below use the window height, so the ring stays round in a
        // wide window.
        float angle = static_cast<float>(i) / 12.f * 6.2831853f;
        s->setPosition(win.width * 0.5f + std::cos(angle) * win.height * 0.32f,
                       win.height * 0.5f + std::sin(angle) * win.height * 0.32f);
        s->setScale(0.6f + 0.1f * static_cast<float>(i % 4));
        // Reaches 140 + 99 = 239 at i = 11, so it fits a byte.
        s->setOpacity(static_cast<uint8_t>(140 + 9 * i));
        s->runAction(
            RepeatForever::create(RotateBy::create(2.f + static_cast<float>(i % 3), 360.f)));
        // getScale() is read while the actions are built, before the pulse starts, so both targets
        // are fixed: the first sprite swings between 0.6 and 0.75.
        s->runAction(RepeatForever::create(Sequence::create(
            ScaleTo::create(0.8f, s->getScale() * 1.25f), ScaleTo::create(0.8f, s->getScale()))));
        layer->addChild(s);
    }

    ParticleSystem::Config c;
    c.maxParticles = 250;
    c.life = 1.6f;
    c.lifeVar = 0.4f;
    c.angle = 90;
    c.angleVar = 25;
    // At the mean speed and life a particle sent straight up climbs 0.48 - 0.192 = 0.288 of the
    // window height before it dies, still rising.
    c.speed = win.height * 0.3f;
    c.speedVar = win.height * 0.08f;
    c.gravity = Vec2(0, -win.height * 0.15f);
    c.startSize = win.height * 0.035f;
    c.startSizeVar = win.height * 0.02f;
    c.endSize = win.height * 0.01f;
    c.startColor = {1.f, 0.8f, 0.3f, 0.5f};
    c.startColorVar = {0.f, 0.2f, 0.3f, 0.f};
    c.endColor = {1.f, 0.3f, 0.5f, 0.f};
    c.blend = BlendMode::Additive;
    auto* particles = ParticleSystem::createWithConfig(c);
    particles->setTexture(makePicture("demo:glow", 32, 32, glow));
    particles->setPosition(win.width * 0.5f, win.height * 0.2f);
    layer->addChild(particles);

    auto* title = Label::createWithTTF("sprout engine demo", "", win.height * 0.06f);
    title->setPosition(win.width * 0.5f, win.height * 0.9f);
    title->setTextColor(Color4B(30, 40, 90, 255));
    layer->addChild(title);
    auto* text = Label::createWithTTF(
        "Sprites turn and fade, particles rise, and the curtain sweeps away in tiles towards the "
        "top-right corner.",
        "", win.height * 0.03f, win.width * 0.4f, TextHAlignment::Center);
    text->setPosition(win.width * 0.5f, win.height * 0.5f);
    text->setTextColor(Color4B(20, 20, 40, 255));
    layer->addChild(text);

    auto* grid = NodeGrid::create();
    auto* cover = Sprite::createWithTexture(makePicture("demo:curtain", 32, 32, curtain));
    cover->setPosition(win.width / 2, win.height / 2);
    cover->setScale(win.width / 32.f, win.height / 32.f);
    grid->addChild(cover);
    auto* coverText = Label::createWithTTF("loading curtain", "", win.height * 0.08f);
    coverText->setPosition(win.width / 2, win.height / 2);
    grid->addChild(coverText);
    // The order 10 keeps the curtain above the siblings added without one.
    layer->addChild(grid, 10);
    runCurtain(grid);

    director->runWithScene(scene);
    return true;
}

}  // namespace desktop
