/*
 * Runs an application in an SDL window: boot() opens the window and renderer and launches the
 * application, then run() polls events, paces frames and takes timed screenshots until quit_ is
 * set. handleEvent() turns SDL input into touches and keys for the Director's event dispatcher,
 * after offering each new touch to the interceptor. A touch belongs to one side from start to end,
 * which the mouse flags and the finger containers record. boot() has to come before run(), which
 * returns 1 at once without a renderer.
 */
#include "engine/platform/WindowHost.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace sprout {

namespace {

EventDispatcher* input() {
    return Director::getInstance()->getEventDispatcher();
}

KeyCode keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            break;
    }
    // The three ranges below map by offset, so KeyCode must keep its digits, letters and function
    // keys in unbroken ascending order: SDLK_c is 2 past SDLK_a and becomes A + 2.
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (key - SDLK_0));
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    return KeyCode::Unknown;
}

}  // namespace

// `out` is written only on success, so a caller's default survives a refused text.
bool WindowHost::parseSize(const std::string& text, Size& out) {
    static const struct {
        const char* name;
        float w, h;
    } kPresets[] = {{"tablet", 1024, 768}, {"tablet-hd", 2048, 1536}, {"phone", 2340, 1080}};
    for (auto& p : kPresets) {
        if (text == p.name) {
            out = Size(p.w, p.h);
            return true;
        }
    }
    // Two whole numbers of digits only ("1024x768"); anything longer than the limits is refused
    // before it can overflow.
    auto dimension = [](std::string_view s, int& out) {
        // Five digits reach 99999 at most, which fits an int, so stoi cannot throw here. Signs and
        // spaces fail the digit test.
        if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        out = std::stoi(std::string(s));
        return out >= 16 && out <= 8192;
    };
    int w = 0, h = 0;
    size_t x = text.find('x');
    // Splits at the first 'x'. "1024x768x2" fails because its second part still holds an 'x', and
    // "1024x" because its second part is empty.
    if (x == std::string::npos || !dimension(std::string_view(text).substr(0, x), w) ||
        !dimension(std::string_view(text).substr(x + 1), h))
        return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

WindowHost::WindowHost(const Options& options) : options_(options) {
    // takeDueScreenshots() walks this list with one index and stops at the first shot not yet due,
    // so it needs ascending times.
    std::sort(options_.screenshots.begin(), options_.screenshots.end(),
              [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
    Director* d = Director::getInstance();
    d->setWindowSize(options_.windowSize);
    // Only the left edge is cut: with a width of 2340 and safeLeft 100, the safe area starts at
    // 100 and is 2240 wide.
    d->setSafeAreaRect(Rect(options_.safeLeft, 0, options_.windowSize.width - options_.safeLeft,
                            options_.windowSize.height));
}

WindowHost::~WindowHost() {
    // The renderer was created for the window, so it goes first, and the video subsystem goes
    // last.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool WindowHost::boot(Application* app) {
    if (!app) app = Application::getInstance();
    if (!app && Application::runInitHook()) app = Application::getInstance();
    if (!app) {
        log("WindowHost: no application to run");
        return false;
    }
    app_ = app;
    // Called before the surface attributes are read below, so that what the application sets there
    // counts for this window.
    app_->initGLContextAttrs();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("WindowHost: no display could be opened (%s); try --headless", SDL_GetError());
        return false;
    }
    // Set only after the start succeeded, so the destructor does not stop a subsystem this host
    // never started.
    videoStarted_ = true;
    const SurfaceAttributes& a = Application::getSurfaceAttributes();
    // SDL applies these attributes when it creates an OpenGL window, so they must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    // Stops SDL from making mouse events out of touches and touches out of the mouse, which would
    // deliver one press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    int w = static_cast<int>(std::lround(options_.windowSize.width));
    int h = static_cast<int>(std::lround(options_.windowSize.height));
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window_) {
        log("WindowHost: no OpenGL window (%s); trying without OpenGL", SDL_GetError());
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_SHOWN);
    }
    if (!window_) {
        log("WindowHost: no window could be opened (%s); try --headless", SDL_GetError());
        return false;
    }
    std::string error;
    renderer_ = Renderer::createForWindow(window_, options_.windowSize, &error);
    if (!renderer_) {
        log("WindowHost: %s", error.c_str());
        return false;
    }
    // Attached before the launch, so the application's start-up code already finds the renderer in
    // place. The application's own answer then decides the result of boot().
    renderer_->attachToDirector();
    return app_->applicationDidFinishLaunching();
}

Vec2 WindowHost::toWorld(float x, float y) const {
    // SDL counts y down from the top and the engine up from the bottom: in a window 768 high, y
    // 100 becomes 668.
    return {x, options_.windowSize.height - y};
}

// Gives a finger the same small id for as long as it is down. Without `create`, an unknown finger
// yields -1 and the caller drops the event.
int WindowHost::touchIdFor(int64_t fingerId, bool create) {
    auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // Smallest id from 1 not in use (0 is the mouse).
    int id = 1;
    // With ids 1 and 3 in use, 1 is found taken and 2 is free. The break leaves before the loop's
    // increment, so `id` stays at the free number.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : fingers_)
            taken = taken || used == id;
        if (!taken) break;
    }
    fingers_[fingerId] = id;
    return id;
}

void WindowHost::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            // The background_ flag pairs the calls: a repeated minimise is ignored, and so is the
            // "shown" event of a window that was never minimised. Coming back runs the steps in
            // reverse order, so the application is told before animation starts.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
                background_ = true;
                Director::getInstance()->stopAnimation();
                if (app_) app_->applicationDidEnterBackground();
            }
            if ((e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                background_) {
                background_ = false;
                if (app_) app_->applicationWillEnterForeground();
                Director::getInstance()->startAnimation();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A press counts only while no other mouse touch is open, so touch 0 cannot begin
            // twice. The SDL_TOUCH_MOUSEID test drops mouse events that SDL derived from a finger.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID &&
                !mouseDown_ && !mouseClaimed_) {
                Vec2 p = toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                if (interceptorClaims(p)) {
                    mouseClaimed_ = true;
                } else {
                    mouseDown_ = true;
                    input()->touchBegan(0, p);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            // mouseDown_ stays false for a claimed press, so its movement reaches neither the game
            // nor the interceptor.
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                input()->touchMoved(
                    0, toWorld(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseClaimed_ &&
                e.button.which != SDL_TOUCH_MOUSEID) {
                mouseClaimed_ = false;
                interceptor_.ended(
                    toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            } else if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                       e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                input()->touchEnded(
                    0, toWorld(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window with y down: 0.25 in a window 768
            // high becomes 576.
            Vec2 p(e.tfinger.x * options_.windowSize.width,
                   (1.f - e.tfinger.y) * options_.windowSize.height);
            // The interceptor is asked only at the start of a touch, and not for a finger the game
            // already holds.
            if (e.type == SDL_FINGERDOWN && !fingers_.count(e.tfinger.fingerId) &&
                interceptorClaims(p))
                claimedFingers_.insert(e.tfinger.fingerId);
            if (claimedFingers_.count(e.tfinger.fingerId)) {
                if (e.type == SDL_FINGERUP) {
                    claimedFingers_.erase(e.tfinger.fingerId);
                    interceptor_.ended(p);
                }
                break;
            }
            // Only a finger-down may create an id. A move or release of a finger whose start was
            // not seen is dropped here.
            int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) input()->touchBegan(id, p);
            if (e.type == SDL_FINGERMOTION) input()->touchMoved(id, p);
            if (e.type == SDL_FINGERUP) {
                input()->touchEnded(id, p);
                // Forgotten only after touchEnded has used the id, which is then free for the next
                // finger.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat the key-down; the game gets one press and one
            // release.
            if (e.key.repeat) break;
            KeyCode code = keyCodeFor(e.key.keysym.sym);
            if (code == KeyCode::Unknown) break;
            if (e.type == SDL_KEYDOWN) {
                input()->keyPressed(code);
            } else {
                input()->keyReleased(code);
            }
            break;
        }
        default:
            break;
    }
}

bool WindowHost::interceptorClaims(const Vec2& point) const {
    // Both callbacks are required, because a claimed touch later calls `ended` without checking,
    // and calling an empty std::function throws.
    return interceptor_.claims && interceptor_.ended && interceptor_.claims(point);
}

void WindowHost::takeDueScreenshots(double now) {
    while (nextScreenshot_ < options_.screenshots.size() &&
           options_.screenshots[nextScreenshot_].seconds <= now) {
        // The index moves on before the attempt, so a shot that fails is logged once and not tried
        // again every frame.
        const auto& shot = options_.screenshots[nextScreenshot_++];
        // Draws the current scene again and reads it back before present(), as a buffer's content
        // need not survive being presented. Shots due in the same frame show the same scene state,
        // since no game step runs between them.
        renderer_->drawFrame(Director::getInstance()->getRunningScene());
        Image image;
        if (renderer_->readPixels(image) && image.savePNG(shot.file, false)) {
            log("WindowHost: screenshot at %.2f s written to %s", shot.seconds, shot.file.c_str());
        } else {
            log("WindowHost: screenshot '%s' could not be written", shot.file.c_str());
        }
        renderer_->present();
    }
}

int WindowHost::run() {
    if (!renderer_) return 1;
    Director* director = Director::getInstance();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double runTime = 0;
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            handleEvent(e);
        if (quit_) break;
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(freq);
        const double interval = director->getAnimationInterval();
        // `last` is left alone, so the waiting time adds up until a full interval has passed. At
        // 1/60 s with 10 ms gone, the wait is 6.67 ms, cut to 6, and events are polled again
        // before the next check.
        if (dt < interval) {
            SDL_Delay(static_cast<Uint32>((interval - dt) * 1000.0));
            continue;
        }
        last = now;
        // `last` has already moved on, so time spent minimised does not arrive as one large step
        // on return, nor does it count as run time.
        if (background_) continue;
        // A long stall (debugger, dragging the window) counts as one slow frame.
        dt = std::min(dt, 0.25);
        // Adds the capped step, so screenshot and quit times follow game time and fall behind the
        // clock after a stall: a 3 s stall counts as 0.25 s.
        runTime += dt;
        director->mainLoop(static_cast<float>(dt));
        takeDueScreenshots(runTime);
        // Tested after the screenshots, so a shot set for the same second as the quit is still
        // taken.
        if (options_.quitAfterSeconds > 0 && runTime >= options_.quitAfterSeconds) quit_ = true;
    }
    return 0;
}

}  // namespace sprout
