#pragma once

#include <functional>
#include <memory>

#include "desktop/JavaDesktopHost.h"
#include "desktop/JavaDesktopOverlay.h"

namespace sprout {
class Renderer;
class Scheduler;
class WindowHost;
}  // namespace sprout

namespace desktop {

// The desktop program's Java side: a JavaDesktopHost answering the bridge's calls (for as long as
// this object lives), run by the director's scheduler, drawn above every frame of the
// renderer it is shown on, first to see the window's touches, and ending the program when the
// game calls onExit.
class DesktopJavaSide {
  public:
    explicit DesktopJavaSide(desktop::JavaDesktopHost::Settings settings =
                                 desktop::JavaDesktopHost::Settings::fromEnvironment(),
                             sprout::Scheduler* scheduler = nullptr);  // null: the director's
    ~DesktopJavaSide();
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    desktop::JavaDesktopHost& host() { return *host_; }
    desktop::JavaDesktopOverlay& overlay() { return overlay_; }

    // Draws the banner and overlays above every frame of `renderer` (after the host made it).
    void showOn(sprout::Renderer* renderer);
    // The window's renderer, its touches and its quit: onExit ends the window's loop.
    void showOn(sprout::WindowHost& window);

    // Called when the game asks to end the program (onExit); see also quitRequested().
    void setQuitHandler(std::function<void()> handler);
    bool quitRequested() const { return host_->quitRequested(); }

  private:
    std::unique_ptr<desktop::JavaDesktopHost> host_;
    sprout::JavaBackend* installed_ = nullptr;  // the bridge's backend, calling host_
    desktop::JavaDesktopOverlay overlay_;
};

}  // namespace desktop
