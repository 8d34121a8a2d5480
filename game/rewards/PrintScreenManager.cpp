/*
 * Captures the screen into a texture, writes it to a file and then has the Java side save or mail
 * it. printScreen() comes first, since the other steps need its texture. A picture is written
 * once: saved_ marks it as finished, writing_ is the write under way, and later requests reuse
 * either. capture_ numbers the pictures so that a late write cannot change the state of a newer
 * one.
 */
#include "game/rewards/PrintScreenManager.h"

#include <new>
#include <optional>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoStage.h"

namespace {
PrintScreenManager* gPrintScreen = nullptr;
}

// The outcome of one file write, shared by the completion callback and the delayed Java steps;
// whichever ends last frees it.
struct PrintScreenManager::Write {
    bool done = false;
    bool written = false;
};

PrintScreenManager* PrintScreenManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("PrintScreenManager", &PrintScreenManager::destroyInstance);
    if (!gPrintScreen) gPrintScreen = new (std::nothrow) PrintScreenManager();
    return gPrintScreen;
}

void PrintScreenManager::destroyInstance() {
    delete gPrintScreen;
    gPrintScreen = nullptr;
}

sprout::RenderTexture* PrintScreenManager::printScreen() {
    // A new picture makes the earlier file outdated, so it must be written again. Dropping
    // writing_ does not cancel a write under way; its callback still holds its own record.
    saved_ = false;
    writing_.reset();
    ++capture_;
    sprout::Director* director = sprout::Director::getInstance();
    // The texture is created once and drawn over by later captures, so it keeps the window size of
    // the first one.
    if (!texture_) {
        const sprout::Size win = director->getWinSize();
        texture_ =
            sprout::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                          sprout::RenderTexture::PixelFormat::RGBA8888);
    }
    sprout::Node* main = OrvoStage::getScreenLayer();
    // The main layer sits lifted above a shown banner; the picture is taken without the lift,
    // on an opaque ground, so nothing of an earlier capture or of the window shows through.
    const float lift = main ? main->getPositionY() : 0.f;
    if (main) main->setPositionY(0.f);
    texture_->beginWithClear(sprout::Color4B(kClearGrey, kClearGrey, kClearGrey, 255));
    texture_->visitNode(main);
    texture_->visitNode(OrvoStage::getPopupLayer());
    texture_->end();
    if (main) main->setPositionY(lift);
    return texture_.get();
}

void PrintScreenManager::savePrintScreen() {
    mode_ = kModeGallery;
    beginSavePrintScreen();
}

void PrintScreenManager::sendEmailPrintScreen() {
    mode_ = kModeMail;
    beginSavePrintScreen();
}

void PrintScreenManager::beginSavePrintScreen() {
    // Copied because a second request can change mode_ before the delayed step runs.
    const int mode = mode_;
    std::shared_ptr<Write> write;
    // When the picture is already saved, write stays null and the delayed step goes straight to
    // Java.
    if (!saved_) {
        if (!writing_) {
            std::optional<std::string> path =
                sprout::JavaBridge::callStaticStringMethod("getSDPictures");
            if (!path) {
                // No such method: the Java side keeps its own picture; nothing to write.
                saved_ = true;
            } else if (path->empty()) {
                return;  // the Java side refuses: nothing is written or scheduled
            } else {
                auto pending = std::make_shared<Write>();
                const unsigned capture = capture_;
                const bool queued = texture_ && texture_->printSaveToFile(
                                                    *path, sprout::RenderTexture::ImageFormat::PNG,
                                                    true, [pending, capture](bool written) {
                                                        pending->done = true;
                                                        pending->written = written;
                                                        PrintScreenManager* self = getInstance();
                                                        // A write started for capture 3 that ends after
                                                        // printScreen() has moved on to 4 stops here. Its
                                                        // result is already in pending for its own delayed
                                                        // step, while saved_ and writing_ belong to the new
                                                        // picture.
                                                        if (!self || self->capture_ != capture)
                                                            return;
                                                        // After a failure writing_ is empty and saved_ still
                                                        // false, so the next request tries the write again.
                                                        if (self->writing_ == pending)
                                                            self->writing_.reset();
                                                        if (written) self->saved_ = true;
                                                    });
                if (!queued) {
                    sprout::log("PrintScreenManager: the picture cannot be written to \"%s\"",
                                path->c_str());
                    return;
                }
                writing_ = pending;
            }
        }
        // Saving and then mailing while the file is still being written shares this one write, and
        // each request still makes its own Java call.
        write = writing_;
    }
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kJavaDelay), sprout::CallFunc::create([write, mode] {
            // The record is read only after the delay; a write that has not reported success by
            // then counts as not written for this request, and Java is not called.
            if (write && !write->written) {
                sprout::log("PrintScreenManager: the picture was not written; nothing to %s",
                            mode == kModeMail ? "mail" : "save");
                return;
            }
            callJava(mode);
        })));
}

void PrintScreenManager::savePrintScreening() {
    // Calls Java at once with the latest mode, without the delay or the check of the write.
    callJava(mode_);
}

// A mode other than these two makes no call.
void PrintScreenManager::callJava(int mode) {
    if (mode == kModeGallery)
        sprout::JavaBridge::callStaticVoidMethod("savePrintScreen");
    else if (mode == kModeMail)
        sprout::JavaBridge::callStaticVoidMethod("sendEmailPrintScreen");
}
