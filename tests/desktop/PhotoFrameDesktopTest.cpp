// The photo frame with the desktop's Java side behind it: the picture the game writes reaches
// the gallery folder, and a mail draft carries it.
#include <fstream>
#include <string>

#include "desktop/JavaDesktopHost.h"
#include "engine/render/Image.h"
#include "game/rewards/PrintScreenView.h"
#include "tests/game/dressup/DressUpTest.h"
#include "tests/support/doubles/JavaTestHost.h"

namespace {

// Routes the game's three picture calls to a real JavaDesktopHost. One list of names serves both
// to install and to remove the handlers, so the two cannot drift apart.
class PhotoFrameOnTheDesktop : public dressuptest::DressUpTest {
  protected:
    // The handlers refer to a host local to the test body, so they are removed before the base
    // class shuts the game down. The check on java() covers a test that ended before it booted.
    void TearDown() override {
        for (const char* method : kMethods)
            if (java()) java()->setHandler(method, nullptr);
        DressUpTest::TearDown();
    }
    PrintScreenView* frame() { return first<PrintScreenView>(uiLayer()); }
    void tapButton(const char* name) { tapNode(frame()->getUINode()->getChildByName(name)); }

    static constexpr const char* kMethods[] = {"getSDPictures", "savePrintScreen",
                                               "sendEmailPrintScreen"};
};

TEST_F(PhotoFrameOnTheDesktop, ThePictureReachesTheGalleryAndAMailDraft) {
    gametest::BootOptions options;
    // The saved picture is expected to have exactly this size at the end.
    options.window = {640, 480};
    options.render = true;
    boot(options);
    advance(0.6);  // the logo has moved on
    jumpTo(SCENE_SHOW);
    advance(0.2);
    // The desktop's Java side answers the three picture methods.
    desktop::JavaDesktopHost::Settings settings;
    settings.picturesDir = dataDir + "/pictures";
    desktop::JavaDesktopHost host(settings);
    for (const char* method : kMethods)
        java()->setHandler(method,
                           [&host](const sprout::JavaCall& call) { return host.callStatic(call); });
    tapNode(bar()->getSetOnItem());
    advance(0.5);
    tapNode(bar()->getSaveItem());
    // The photo frame is looked up only after one more frame, and the check stops the test before
    // the button taps would use a null pointer.
    h->advanceFrames(1);
    ASSERT_NE(frame(), nullptr);
    tapButton("photo");
    advance(0.4);
    tapButton("email");
    advance(0.4);
    ASSERT_EQ(host.galleryFiles().size(), 1u);
    ASSERT_EQ(host.mailDrafts().size(), 1u);
    // Decoding the gallery file shows that it holds a whole image and not just some bytes.
    sprout::Image image;
    ASSERT_TRUE(image.initWithFile(host.galleryFiles()[0]));
    EXPECT_EQ(image.getWidth(), 640);
    EXPECT_EQ(image.getHeight(), 480);
    std::ifstream draft(host.mailDrafts()[0]);
    std::string text((std::istreambuf_iterator<char>(draft)), {});
    EXPECT_NE(text.find("Content-Type: image/png"), std::string::npos);
}

}  // namespace
