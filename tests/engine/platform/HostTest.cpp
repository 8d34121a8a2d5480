// The window host's event handling (synthetic SDL events, no window needed) and the headless
// host's frame capture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderFixture.h"

using namespace sprout;
using namespace sprout::testing;

namespace {

// One record per touch callback. The three handlers append to the same vector, so an index into it
// is the order of delivery.
struct Seen {
    std::string what;
    int id;
    Vec2 at;
};

// Runs a scene and listens on the real dispatcher, so the tests check what a listener receives,
// not the host's inner state. An SDL event goes into handleEvent and comes out as an entry in seen
// or pressed.
class HostTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto* touches = EventListenerTouchOneByOne::create();
        // Returns true to claim the touch; the tests count on its moves and its end reaching this
        // same listener.
        touches->onTouchBegan = [this](Touch* t, Event*) {
            seen.push_back({"began", t->getId(), t->getLocation()});
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) {
            seen.push_back({"moved", t->getId(), t->getLocation()});
        };
        touches->onTouchEnded = [this](Touch* t, Event*) {
            seen.push_back({"ended", t->getId(), t->getLocation()});
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touches,
                                                                                         -1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { pressed.push_back(k); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, -1);
    }
    // The handlers capture this, so they must leave the shared dispatcher before the fixture is
    // destroyed.
    void TearDown() override {
        Director::getInstance()->getEventDispatcher()->removeAllEventListeners();
        EngineTest::TearDown();
    }
    // A plain pointer: the fixture neither retains nor releases the scene.
    Scene* scene = nullptr;
    std::vector<Seen> seen;
    std::vector<KeyCode> pressed;
};

WindowHost::Options sized(float w, float h) {
    WindowHost::Options o;
    o.windowSize = Size(w, h);
    return o;
}

// SDL_Event is a union, so the member filled in has to match the type. A which of 0 is an ordinary
// mouse, not SDL_TOUCH_MOUSEID, which marks mouse events SDL makes from touches.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = 0;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = SDL_BUTTON_LEFT, e.button.which = 0;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// pixels of the mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

// Sets just the key code; scancode, modifiers and repeat count stay zero.
SDL_Event key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    return e;
}

TEST(WindowHostSizes, PresetsAndSizes) {
    // Each preset name must give the same size as one of the numeric rows. The refused rows lack a
    // height, have a third number, are zero, or hold letters where a number belongs.
    struct {
        const char* text;
        bool ok;
        Size size;
    } cases[] = {{"1024x768", true, {1024, 768}},
                 {"2048x1536", true, {2048, 1536}},
                 {"2340x1080", true, {2340, 1080}},
                 {"tablet", true, {1024, 768}},
                 {"tablet-hd", true, {2048, 1536}},
                 {"phone", true, {2340, 1080}},
                 {"800x600", true, {800, 600}},
                 {"800", false, {}},
                 {"800x600x2", false, {}},
                 {"0x0", false, {}},
                 {"bigx100", false, {}}};
    for (auto& c : cases) {
        Size s;
        EXPECT_EQ(WindowHost::parseSize(c.text, s), c.ok) << c.text;
        // The size is compared on success alone, so what parseSize leaves in s after a failure is
        // not fixed here.
        if (c.ok) {
            EXPECT_EQ(s, c.size) << c.text;
        }
    }
}

// SDL counts y down from the top and the engine counts it up from the bottom. In a window 300
// high, y 20 becomes 300 - 20 = 280, 40 becomes 260 and 60 becomes 240.
TEST_F(HostTest, MouseIsTouchZeroWithYUp) {
    WindowHost host(sized(400, 300));
    host.handleEvent(mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: nothing
    host.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    host.handleEvent(mouse(SDL_MOUSEMOTION, 30, 40));
    host.handleEvent(mouse(SDL_MOUSEBUTTONUP, 50, 60));
    // Four events went in and three came out: the motion before the press left nothing. Asserted,
    // because the lines below index the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].what, "began");
    EXPECT_EQ(seen[0].id, 0);
    EXPECT_EQ(seen[0].at, Vec2(10, 280));
    EXPECT_EQ(seen[1].at, Vec2(30, 260));
    EXPECT_EQ(seen[2].what, "ended");
    EXPECT_EQ(seen[2].at, Vec2(50, 240));
}

// Fractions are scaled by the 400 by 200 window and y is flipped: (0.25, 0.5) gives (100, 100),
// and (0.75, 0.25) gives 0.75 * 400 = 300 and (1 - 0.25) * 200 = 150.
TEST_F(HostTest, FingersAreSeparateTouches) {
    WindowHost host(sized(400, 200));
    host.handleEvent(finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f));
    host.handleEvent(finger(SDL_FINGERDOWN, 99, 0.75f, 0.25f));
    host.handleEvent(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f));
    host.handleEvent(finger(SDL_FINGERUP, 99, 0.75f, 0.25f));
    host.handleEvent(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    host.handleEvent(finger(SDL_FINGERMOTION, 77, 0.1f, 0.1f));  // lifted: ignored
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NE(seen[0].id, seen[1].id);
    // The mouse reports as touch 0, so a finger has to get another id.
    EXPECT_NE(seen[0].id, 0);
    EXPECT_EQ(seen[0].at, Vec2(100, 100));
    EXPECT_EQ(seen[1].at, Vec2(300, 150));
    // A finger keeps its id from landing to lifting, even while another finger lands or lifts in
    // between.
    EXPECT_EQ(seen[2].id, seen[0].id);
    EXPECT_EQ(seen[3].id, seen[1].id);
    EXPECT_EQ(seen[4].what, "ended");
}

TEST_F(HostTest, EscapeBackspaceAndAcBackAreTheBackKey) {
    WindowHost host({});
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        host.handleEvent(key(k, true));
        host.handleEvent(key(k, false));
    }
    host.handleEvent(key(SDLK_a, true));
    // Four presses give four entries; the three releases must not reach onKeyPressed.
    ASSERT_EQ(pressed.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pressed[i], KeyCode::Back);
    EXPECT_EQ(pressed[3], KeyCode::A);
}

TEST_F(HostTest, MinimiseStopsFramesAndRestoreRestartsThem) {
    WindowHost host({});
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    host.handleEvent(e);
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    // The same event is sent again with only its window subtype changed.
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    host.handleEvent(e);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    host.handleEvent(quit);
    EXPECT_EQ(host.run(), 1);  // never booted: no renderer, nothing to run
}

TEST_F(HostTest, HeadlessHostCapturesFramesAsPixelsAndPng) {
    HeadlessHost host({{64, 48}, 0});
    ASSERT_TRUE(host.enableRendering());
    pinGraphicsDriver();
    // All bytes start at 255. The loop begins at byte 1 and steps by 4, clearing green and blue
    // and leaving red and alpha full.
    std::vector<uint8_t> px(8 * 8 * 4, 255);
    for (size_t i = 1; i < px.size(); i += 4)
        px[i] = px[i + 1] = 0;  // red
    auto* s = Sprite::createWithTexture(Texture::createWithImage(Image(8, 8, px)));
    s->setPosition(10, 10);
    scene->addChild(s);
    host.stepFrame();
    Image img;
    ASSERT_TRUE(host.captureFrame(img));
    EXPECT_EQ(img.getWidth(), 64);
    EXPECT_EQ(img.getHeight(), 48);
    // Captured rows count from the top. With 48 rows the last is 47, so a point 10 up from the
    // bottom lies in row 37.
    EXPECT_EQ(img.getPixel(10, 47 - 10), Color4B(255, 0, 0, 255));
    // A point away from the sprite shows the background, which must be opaque black.
    EXPECT_EQ(img.getPixel(40, 10), Color4B(0, 0, 0, 255));
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's picture.
    auto file = std::filesystem::temp_directory_path() /
                ("host-capture-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(host.savePNG(file.string()));
    Image back;
    ASSERT_TRUE(back.initWithFile(file.string()));
    // The same pixel in row 37 of the reloaded file shows that saving keeps both the colour and
    // the row order.
    EXPECT_EQ(back.getPixel(10, 37), Color4B(255, 0, 0, 255));
    std::filesystem::remove(file);
}

}  // namespace
