/*
 * Connects the Java bridge, the desktop host that answers it and the overlay that draws for it.
 * Calls reach the host through a forwarder owned by the bridge. The constructor installs that
 * forwarder, showOn adds drawing, touches and quitting, and the destructor undoes the links to
 * bridge, overlay and host.
 */
#include "desktop/DesktopJavaSide.h"

#include <optional>
#include <string>

#include "engine/platform/JavaBridge.h"
#include "engine/platform/WindowHost.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace desktop {

namespace {

// The bridge owns its backend; this one hands each call on to the host the Java side owns, so
// the host never outlives its overlay, whichever goes first.
class Forwarder : public sprout::JavaBackend {
  public:
    explicit Forwarder(desktop::JavaDesktopHost& host) : host_(host) {}
    std::optional<std::string> callStatic(const sprout::JavaCall& call) override {
        return host_.callStatic(call);
    }

  private:
    desktop::JavaDesktopHost& host_;
};

}  // namespace

DesktopJavaSide::DesktopJavaSide(desktop::JavaDesktopHost::Settings settings,
                                 sprout::Scheduler* scheduler)
    : host_(std::make_unique<desktop::JavaDesktopHost>(std::move(settings))), overlay_(*host_) {
    auto forwarder = std::make_unique<Forwarder>(*host_);
    // The raw pointer is kept before ownership moves to the bridge, so the destructor can
    // recognise its own backend.
    installed_ = forwarder.get();
    sprout::JavaBridge::setBackend(std::move(forwarder));
    host_->attach(scheduler ? scheduler : sprout::Director::getInstance()->getScheduler());
}

DesktopJavaSide::~DesktopJavaSide() {
    // A backend installed by someone else in the meantime is left in place.
    if (sprout::JavaBridge::getBackend() == installed_) sprout::JavaBridge::setBackend(nullptr);
    overlay_.detach();
    host_->detach();
}

void DesktopJavaSide::showOn(sprout::Renderer* renderer) {
    overlay_.attach(renderer);
}

void DesktopJavaSide::showOn(sprout::WindowHost& window) {
    showOn(window.getRenderer());
    const sprout::Size size = window.options().windowSize;
    // The callbacks hold this and a copy of the window size taken now, so touches must stop before
    // this object goes.
    window.setTouchInterceptor(
        {[this, size](const sprout::Vec2& p) { return overlay_.claimsTouch(p, size); },
         [this, size](const sprout::Vec2& p) { overlay_.claimedTouchEnded(p, size); }});
    setQuitHandler([&window] { window.requestQuit(); });
}

void DesktopJavaSide::setQuitHandler(std::function<void()> handler) {
    host_->setQuitHandler(std::move(handler));
}

}  // namespace desktop
