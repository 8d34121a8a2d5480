#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/RenderTexture.h"

// The screenshot that the button bar's save button takes: the current screen drawn into one
// reused off-screen picture, written to the path the Java side gives, then put into the
// device's gallery or offered for e-mail by the Java side.
//
// A request (photo or mail) asks Java for the path once per capture and queues the write; 0.3 s
// later Java is told to save or mail, in the mode of that request, and only when the write
// succeeded. A failed or refused write is logged and leaves the capture unsaved, so the next
// request tries again. Further requests on a saved capture only repeat the Java step.
class PrintScreenManager {
  public:
    // What a request asks Java to do.
    static constexpr int kModeGallery = 1;
    static constexpr int kModeMail = 2;
    // Between a request and the Java call.
    static constexpr float kJavaDelay = 0.3f;
    // The colour the picture is cleared to before each capture (what shows where the screen
    // draws nothing).
    static constexpr uint8_t kClearGrey = 255;

    static PrintScreenManager* getInstance();
    // Tests and the harness only: forgets the singleton and its picture.
    static void destroyInstance();

    // Captures the main layer and the pop-up layer now, as the player sees them but without
    // the banner's lift, and returns the picture (owned by the manager). Not the button bar,
    // not the effect layer.
    sprout::RenderTexture* printScreen();
    // A request to put the picture into the gallery (mode 1) or to mail it (mode 2).
    void savePrintScreen();
    void sendEmailPrintScreen();
    // Writes the picture unless it has been written, and schedules the Java call of the
    // current mode.
    void beginSavePrintScreen();
    // The Java call of the current mode (what a request schedules, in its own mode).
    void savePrintScreening();

    sprout::RenderTexture* getRenderTexture() const { return texture_.get(); }
    // The current capture has been written.
    bool getIsSaved() const { return saved_; }
    int getMode() const { return mode_; }

  private:
    PrintScreenManager() = default;
    struct Write;
    static void callJava(int mode);

    sprout::RefPtr<sprout::RenderTexture> texture_;
    bool saved_ = false;
    int mode_ = 0;
    // The write in flight for the current capture (null when none).
    std::shared_ptr<Write> writing_;
    unsigned capture_ = 0;
};
