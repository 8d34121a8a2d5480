#pragma once

#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/KeyCode.h"

namespace sprout {

class Application;
class Image;
class Renderer;

// Runs an application without a window, stepping fixed 1/60 s frames. Used by tests, tools,
// the scripted driver and the benchmarks.
class HeadlessHost {
  public:
    static constexpr float kFrameSeconds = 1.f / 60.f;

    struct Options {
        Size windowSize{1024, 768};
        float safeLeft = 0.f;  // left inset of the safe area, in points
        // Pixels per point of the headless drawing surface (at most 1; see
        // Renderer::createHeadless).
        float pixelScale = 1.f;
    };

    explicit HeadlessHost(const Options& options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Sets up the director and launches `app` (or the current application, or the one the
    // init hook creates). Returns what the application's launch returned.
    bool boot(Application* app = nullptr);

    void stepFrame();
    void stepFrames(int count);
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void stepSeconds(double seconds);
    unsigned long long framesStepped() const { return frames_; }
    double secondsStepped() const { return frames_ * static_cast<double>(kFrameSeconds); }

    // Background and foreground, as a phone's host would do it.
    void enterBackground();
    void enterForeground();

    const Options& options() const { return options_; }

    // Input at world points (y up), delivered at once through the director's EventDispatcher,
    // the same path the window host uses. Several ids may be down together.
    void touchDown(int id, const Vec2& point);
    void touchMove(int id, const Vec2& point);
    void touchUp(int id, const Vec2& point);
    void touchCancel(int id, const Vec2& point);
    // Down and up at `point` with no frame in between.
    void tap(const Vec2& point, int id = 0);
    void keyPress(KeyCode code);
    void keyRelease(KeyCode code);
    // Press and release of the back key (code 6, shared with escape).
    void pressBack();

    // ---- drawing (optional: pure-logic runs never turn it on) ----
    // Makes an offscreen renderer of the window size (SDL's offscreen driver and OpenGL, software
    // as the fallback) and attaches it to the director, so every frame is drawn. False, with a
    // log line, when no renderer can be made.
    bool enableRendering();
    Renderer* getRenderer() const { return renderer_.get(); }
    // Draws the running scene again (no time passes) and reads the frame back: RGBA, rows from
    // the top, opaque. False without rendering.
    bool captureFrame(Image& out);
    // The same, written as a PNG file.
    bool savePNG(const std::string& path);

  private:
    std::unique_ptr<Renderer> renderer_;
    Options options_;
    Application* app_ = nullptr;
    unsigned long long frames_ = 0;
};

}  // namespace sprout
