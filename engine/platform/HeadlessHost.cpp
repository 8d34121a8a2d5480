/*
 * Stands in for a window and its loop by driving the director, the renderer and the event
 * dispatcher directly. The constructor gives the director its sizes, boot() finds and launches the
 * application, and each stepped frame then advances the director by the same fixed time. Touches
 * and keys go straight to the dispatcher between frames. Drawing stays off until enableRendering()
 * succeeds.
 */
#include "engine/platform/HeadlessHost.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace sprout {

HeadlessHost::HeadlessHost(const Options& options) : options_(options) {
    Director* d = Director::getInstance();
    d->setWindowSize(options_.windowSize);
    // Only the left edge moves: with a width of 1024 and an inset of 44 the area starts at x 44
    // and is 980 wide.
    d->setSafeAreaRect(Rect(options_.safeLeft, 0, options_.windowSize.width - options_.safeLeft,
                            options_.windowSize.height));
}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::enableRendering() {
    if (renderer_) return true;
    std::string error;
    renderer_ = Renderer::createHeadless(options_.windowSize, &error, options_.pixelScale);
    if (!renderer_) {
        log("HeadlessHost: drawing is off (%s)", error.c_str());
        return false;
    }
    renderer_->attachToDirector();
    return true;
}

bool HeadlessHost::captureFrame(Image& out) {
    if (!renderer_) {
        log("HeadlessHost: captureFrame needs enableRendering()");
        return false;
    }
    renderer_->drawFrame(Director::getInstance()->getRunningScene());
    // Read before present(): after a buffer swap OpenGL no longer guarantees what the back buffer
    // holds.
    bool ok = renderer_->readPixels(out);
    renderer_->present();
    return ok;
}

bool HeadlessHost::savePNG(const std::string& path) {
    Image image;
    return captureFrame(image) && image.savePNG(path, false);
}

bool HeadlessHost::boot(Application* app) {
    if (!app) app = Application::getInstance();
    // Constructing an application makes it the current one, so the lookup is repeated once the
    // hook has run.
    if (!app && Application::runInitHook()) app = Application::getInstance();
    if (!app) {
        log("HeadlessHost: no application to run");
        return false;
    }
    // Kept before the launch, so background and foreground calls reach the application even if its
    // launch returns false.
    app_ = app;
    app_->initGLContextAttrs();
    return app_->applicationDidFinishLaunching();
}

void HeadlessHost::stepFrame() {
    Director::getInstance()->mainLoop(kFrameSeconds);
    ++frames_;
}

void HeadlessHost::stepFrames(int count) {
    for (int i = 0; i < count; ++i)
        stepFrame();
}

void HeadlessHost::stepSeconds(double seconds) {
    // 0.5 s gives 30 frames; 0.02 s is 1.2 frames and gives one. A negative time steps none.
    stepFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void HeadlessHost::enterBackground() {
    Director::getInstance()->stopAnimation();
    if (app_) app_->applicationDidEnterBackground();
}

void HeadlessHost::enterForeground() {
    if (app_) app_->applicationWillEnterForeground();
    Director::getInstance()->startAnimation();
}

namespace {
EventDispatcher* input() {
    return Director::getInstance()->getEventDispatcher();
}
}  // namespace

void HeadlessHost::touchDown(int id, const Vec2& point) {
    input()->touchBegan(id, point);
}

void HeadlessHost::touchMove(int id, const Vec2& point) {
    input()->touchMoved(id, point);
}

void HeadlessHost::touchUp(int id, const Vec2& point) {
    input()->touchEnded(id, point);
}

void HeadlessHost::touchCancel(int id, const Vec2& point) {
    input()->touchCancelled(id, point);
}

void HeadlessHost::tap(const Vec2& point, int id) {
    touchDown(id, point);
    touchUp(id, point);
}

void HeadlessHost::keyPress(KeyCode code) {
    input()->keyPressed(code);
}

void HeadlessHost::keyRelease(KeyCode code) {
    input()->keyReleased(code);
}

void HeadlessHost::pressBack() {
    keyPress(KeyCode::Back);
    keyRelease(KeyCode::Back);
}

}  // namespace sprout
