// The photo frame of the button bar's save button: the capture, its buttons, writing the
// picture and the Java side's gallery and mail steps.
#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "game/rewards/PrintScreenManager.h"
#include "game/rewards/PrintScreenView.h"
#include "tests/game/dressup/DressUpTest.h"
#include "tests/support/doubles/JavaTestHost.h"

namespace dressuptest {
namespace {

using sprout::Vec2;

class PhotoFrame : public DressUpTest {
  protected:
    // The show screen; Java answers `path` for the picture.
    // Straight to the show screen (no curtain), so that drawing runs see few frames.
    void open(const std::string& answer = "picture.png", gametest::BootOptions options = {}) {
        boot(options);
        advance(0.6);  // the logo has moved on
        jumpTo(SCENE_SHOW);
        advance(0.2);
        path = answer.empty() || answer[0] == '/' ? answer : dataDir + "/" + answer;
        java()->setAnswer("getSDPictures", path);
        tapSave();
    }
    void tapSave() {
        if (!bar()->getSetOffItem()->isVisible()) {  // fan the bar out first
            tapNode(bar()->getSetOnItem());
            advance(0.5);
        }
        tapNode(bar()->getSaveItem());
        h->advanceFrames(1);
    }
    PrintScreenView* frame() { return first<PrintScreenView>(uiLayer()); }
    sprout::Node* button(const char* name) { return frame()->getUINode()->getChildByName(name); }
    void tapButton(const char* name) { tapNode(button(name)); }
    static PrintScreenManager* manager() { return PrintScreenManager::getInstance(); }
    bool written() const { return std::filesystem::exists(path); }

    std::string path;
};

TEST_F(PhotoFrame, TheSaveButtonShowsTheScreenInAFrame) {
    open();
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(h->soundCount("printscreen/xiangji.mp3"), 1);
    sprout::RenderTexture* picture = manager()->getRenderTexture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 1024);
    EXPECT_EQ(picture->getPixelsHigh(), 768);
    sprout::Node* png = frame()->getUINode()->getChildByName("png");
    EXPECT_EQ(picture->getParent(), png);
    sprout::Node* core = png->getChildByName("core");
    // The picture fills "core": its on-screen size is core's.
    EXPECT_NEAR(picture->getScaleX() * 1024.f, core->getContentSize().width * core->getScaleX(),
                0.01f);
    EXPECT_NEAR(picture->getScaleY() * 768.f, core->getContentSize().height * core->getScaleY(),
                0.01f);
    // The stretched frame keeps its buttons round.
    for (const char* name : {"close", "email", "photo"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(button(name)->getScaleX() * frame()->getUINode()->getScaleX(),
                    button(name)->getScaleY() * frame()->getUINode()->getScaleY(), 1e-4);
    }
    // Nothing is written before a button asks for it.
    EXPECT_EQ(javaCount("getSDPictures"), 0u);
    EXPECT_FALSE(effects()->isVisible());
}

TEST_F(PhotoFrame, PhotoTwiceWritesOnceAndSavesTwice) {
    open();
    tapButton("photo");
    h->advanceFrames(2);
    EXPECT_TRUE(written());
    EXPECT_TRUE(manager()->getIsSaved());
    EXPECT_EQ(javaCount("savePrintScreen"), 0u);
    advance(0.3);
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
    std::filesystem::remove(path);
    tapButton("photo");
    advance(0.4);
    EXPECT_EQ(javaCount("getSDPictures"), 1u);
    EXPECT_FALSE(written());  // not written again
    EXPECT_EQ(javaCount("savePrintScreen"), 2u);
    EXPECT_NE(frame(), nullptr);  // the frame stays open
}

TEST_F(PhotoFrame, TheSavedFileIsAnOpaquePictureOfTheWindowWithNothingOfTheLastCapture) {
    gametest::BootOptions options;
    options.window = {800, 500};
    options.render = true;
    open("first.png", options);
    tapButton("email");
    advance(0.4);
    ASSERT_TRUE(written());
    sprout::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    EXPECT_EQ(image.getWidth(), 800);
    EXPECT_EQ(image.getHeight(), 500);
    EXPECT_EQ(javaCount("sendEmailPrintScreen"), 1u);
    EXPECT_EQ(javaCount("savePrintScreen"), 0u);

    // A screen that draws nothing: the second picture is the plain ground, not the first one
    // showing through, and it is opaque everywhere.
    tapButton("close");
    h->advanceFrames(1);
    mainLayer()->removeAllChildren();
    path = dataDir + "/second.png";
    java()->setAnswer("getSDPictures", path);
    tapSave();
    tapButton("photo");
    advance(0.4);
    ASSERT_TRUE(image.initWithFile(path));
    int other = 0;
    const auto& px = image.getPixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
        other += px[i] != 255 || px[i + 1] != 255 || px[i + 2] != 255 || px[i + 3] != 255;
    EXPECT_EQ(other, 0);
}

TEST_F(PhotoFrame, TheBannersLiftDoesNotShiftThePicture) {
    gametest::BootOptions options;
    options.window = {320, 240};
    options.render = true;
    open("", options);
    tapButton("close");
    h->advanceFrames(1);
    const sprout::Image flat = manager()->printScreen()->readPixels();
    mainLayer()->setPositionY(40.f);  // as above a shown banner
    const sprout::Image lifted = manager()->printScreen()->readPixels();
    ASSERT_FALSE(flat.empty());
    EXPECT_EQ(flat.getPixels(), lifted.getPixels());
    EXPECT_FLOAT_EQ(mainLayer()->getPositionY(), 40.f);
}

TEST_F(PhotoFrame, PhotoThenMailWithinTheDelaySavesOnceAndMailsOnce) {
    open();
    tapButton("photo");
    h->advanceFrames(3);
    tapButton("email");
    advance(0.5);
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
    EXPECT_EQ(javaCount("sendEmailPrintScreen"), 1u);
    EXPECT_EQ(javaCount("getSDPictures"), 1u);
    // In the order they were asked for.
    std::vector<std::string> order;
    for (const auto& call : java()->calls())
        if (call.method == "savePrintScreen" || call.method == "sendEmailPrintScreen")
            order.push_back(call.method);
    EXPECT_EQ(order, (std::vector<std::string>{"savePrintScreen", "sendEmailPrintScreen"}));
}

TEST_F(PhotoFrame, AnEmptyPathDoesNothing) {
    open("");
    tapButton("photo");
    advance(0.5);
    EXPECT_EQ(javaCount("getSDPictures"), 1u);
    EXPECT_EQ(javaCount("savePrintScreen"), 0u);
    EXPECT_FALSE(manager()->getIsSaved());
    // The next tap asks again.
    tapButton("email");
    advance(0.5);
    EXPECT_EQ(javaCount("getSDPictures"), 2u);
    EXPECT_EQ(javaCount("sendEmailPrintScreen"), 0u);
}

TEST_F(PhotoFrame, AFailedWriteCallsNoJavaAndTheNextTapTriesAgain) {
    open();
    const std::string good = path;
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(dataDir + "/taken.png");
    java()->setAnswer("getSDPictures", dataDir + "/taken.png");
    tapButton("photo");
    advance(0.5);
    EXPECT_EQ(javaCount("savePrintScreen"), 0u);
    EXPECT_FALSE(manager()->getIsSaved());
    EXPECT_GE(h->logCount("writing"), 1);
    // Refused at once: a relative path.
    java()->setAnswer("getSDPictures", "relative.png");
    tapButton("photo");
    advance(0.5);
    EXPECT_EQ(javaCount("savePrintScreen"), 0u);
    EXPECT_GE(h->logCount("cannot be written"), 1);
    java()->setAnswer("getSDPictures", good);
    tapButton("photo");
    advance(0.5);
    EXPECT_TRUE(std::filesystem::exists(good));
    EXPECT_TRUE(manager()->getIsSaved());
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
    EXPECT_EQ(javaCount("getSDPictures"), 3u);
}

TEST_F(PhotoFrame, WithoutThePathMethodJavaIsStillAskedToSave) {
    open();
    java()->removeMethod("getSDPictures");
    tapButton("photo");
    advance(0.5);
    EXPECT_FALSE(written());
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
}

TEST_F(PhotoFrame, TheButtonsActOnReleaseOnlyAndOnTheirOwnPress) {
    open();
    sprout::Node* photo = button("photo");
    const Vec2 on = centre(photo);
    const Vec2 off(40, 40);
    // Pressed on the button: nothing until the release, which may be anywhere.
    h->press(on);
    advance(0.5);
    EXPECT_EQ(javaCount("getSDPictures"), 0u);
    h->release(off);
    advance(0.5);
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
    // Pressed elsewhere and released on a button: nothing.
    h->press(off);
    h->move(on);
    h->release(on);
    advance(0.5);
    EXPECT_EQ(javaCount("savePrintScreen"), 1u);
    // The frame takes every touch: the screen beneath never sees one.
    EXPECT_EQ(show()->getClickNode(), nullptr);
}

TEST_F(PhotoFrame, ClosingBringsTheBannerBackOnlyWhereItWasShown) {
    open();
    ASSERT_TRUE(uiLayer()->getBannerWasVisible());  // the show screen asks for the banner
    EXPECT_FALSE(data()->getBannerVisible());       // the frame hid it
    const size_t shows = javaCount("showBanner");
    tapButton("close");
    h->advanceFrames(1);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(javaCount("showBanner"), shows + 1);
    EXPECT_TRUE(effects()->isVisible());

    goTo(SCENE_MAP);  // no banner on the map
    tapSave();
    ASSERT_NE(frame(), nullptr);
    const size_t mapShows = javaCount("showBanner");
    tapButton("close");
    h->advanceFrames(1);
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(javaCount("showBanner"), mapShows);
}

TEST_F(PhotoFrame, EveryCaptureReusesThePictureAndKeepsTheScreenWhereItIs) {
    open();
    sprout::RenderTexture* first = manager()->getRenderTexture();
    tapButton("photo");
    advance(0.5);
    EXPECT_TRUE(manager()->getIsSaved());
    tapButton("close");
    h->advanceFrames(1);
    tapSave();
    EXPECT_EQ(manager()->getRenderTexture(), first);
    EXPECT_FALSE(manager()->getIsSaved());  // a new capture waits for its own write
    EXPECT_EQ(first->getParent(), frame()->getUINode()->getChildByName("png"));
    // Taken without the banner's lift, the screen stays where it was.
    mainLayer()->setPositionY(65.f);
    manager()->printScreen();
    EXPECT_FLOAT_EQ(mainLayer()->getPositionY(), 65.f);
}

}  // namespace
}  // namespace dressuptest
