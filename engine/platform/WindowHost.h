#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

struct SDL_Window;
union SDL_Event;

namespace sprout {

class Application;
class Renderer;

// Runs an application in an SDL window on the desktop. The window is sized in points (window =
// surface); the mouse drives touch id 0, SDL finger events drive further touches (ids from 1);
// Escape, Backspace and the AC Back key send the back key; closing the window quits;
// minimising and restoring send entered-background and will-enter-foreground (the frame loop
// stops meanwhile). Frames advance by measured time, at most the animation interval apart.
class WindowHost {
  public:
    struct Options {
        Size windowSize{1024, 768};
        float safeLeft = 0.f;
        std::string title = "My Game";
        // PNG frames written after this many seconds of run time (the same as headless).
        struct Screenshot {
            double seconds;
            std::string file;
        };
        std::vector<Screenshot> screenshots;
        // Quit after this many seconds (0: run until the window closes).
        double quitAfterSeconds = 0;
    };

    // "WxH" or a preset name ("tablet" 1024x768, "tablet-hd" 2048x1536, "phone" 2340x1080; the
    // sizes themselves are accepted as well). False for anything else.
    static bool parseSize(const std::string& text, Size& out);

    explicit WindowHost(const Options& options);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window and its renderer, then launches `app` (or the current application, or
    // the one the init hook creates). False, with a log line, when no window can be opened.
    bool boot(Application* app = nullptr);
    // The frame loop, until the window closes or quit is requested. Returns the exit code.
    int run();
    void requestQuit() { quit_ = true; }

    // Sees every touch before the application (for overlays the host draws above it): when `claims`
    // answers true at a touch's start, that touch never reaches the game and its end goes to
    // `ended`. Window points, y up.
    struct TouchInterceptor {
        std::function<bool(const Vec2& point)> claims;
        std::function<void(const Vec2& point)> ended;
    };
    void setTouchInterceptor(TouchInterceptor interceptor) {
        interceptor_ = std::move(interceptor);
    }

    // One SDL event, as the loop handles it (public so tests can feed synthetic events).
    void handleEvent(const SDL_Event& event);

    Renderer* getRenderer() const { return renderer_.get(); }
    const Options& options() const { return options_; }

  private:
    Vec2 toWorld(float windowX, float windowY) const;
    int touchIdFor(int64_t fingerId, bool create);
    void takeDueScreenshots(double now);
    bool interceptorClaims(const Vec2& point) const;

    Options options_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    Application* app_ = nullptr;
    std::map<int64_t, int> fingers_;
    TouchInterceptor interceptor_;
    std::set<int64_t> claimedFingers_;  // SDL finger ids the interceptor took
    bool mouseDown_ = false;
    bool mouseClaimed_ = false;
    bool background_ = false;
    bool quit_ = false;
    bool videoStarted_ = false;
    size_t nextScreenshot_ = 0;
};

}  // namespace sprout
