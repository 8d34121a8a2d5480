// Frames as pictures: a screenshot of a drawn scene, the contact sheet, and the tour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/tools/harness/TestApp.h"
#include "tools/harness/ContactSheet.h"
#include "tools/harness/Harness.h"
#include "tools/harness/Tour.h"

namespace harness::testing {
namespace {

namespace fs = std::filesystem;

// A scratch folder for one test, made empty on construction and removed with its content on
// destruction. The tests declare it before the harness, so it is destroyed after it and the
// pictures outlast the game that loads them. Keep one object per folder: a copy would remove the
// folder as soon as the copy goes out of scope.
class TempDir {
  public:
    // The process id keeps runs of the suite from two build trees apart.
    explicit TempDir(const char* name)
        : path_((fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid())))
                    .string()) {
        // A run that was killed does not reach the destructor, and process ids come round again,
        // so a folder of this name may hold old pictures. Clearing it keeps the fs::exists checks
        // from finding them.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    // Joins text and creates nothing, so a name such as "sub/two.png" needs its folder made by
    // whoever writes the file.
    std::string operator/(const std::string& file) const { return path_ + "/" + file; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

sprout::Image solid(int w, int h, sprout::Color4B c) {
    // Four bytes per pixel in the order red, green, blue, alpha. The cast comes first so that the
    // product is computed in size_t and not in int; 200x100 gives 80000 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return sprout::Image(w, h, std::move(px));
}

// Reads a picture back from disk, so the checks see what was written and not an image still in
// memory.
sprout::Image load(const std::string& file) {
    sprout::Image img;
    img.initWithFile(file);
    return img;
}

// A scene with one red 100x100 picture centred at (300,200) in a 640x480 window.
struct RedSquareApp : sprout::Application {
    explicit RedSquareApp(std::string picture) : picture_(std::move(picture)) {}
    bool applicationDidFinishLaunching() override {
        auto* scene = sprout::Scene::create();
        auto* s = sprout::Sprite::create(picture_);
        // The tests look the sprite up by this name with h.picture("square"), which gives back the
        // path passed to Sprite::create.
        s->setName("square");
        // The square covers x 250 to 350 and y 150 to 250, and the pixel checks of the Screenshot
        // tests depend on these edges.
        s->setPosition(300, 200);
        scene->addChild(s);
        sprout::Director::getInstance()->runWithScene(scene);
        return true;
    }
    std::string picture_;
};

TEST(Screenshot, WritesTheDrawnFrame) {
    TempDir dir("nursery-harness-shot");
    ASSERT_TRUE(solid(100, 100, {255, 0, 0, 255}).savePNG(dir / "red.png", true));
    HarnessOptions o;
    o.windowSize = {640, 480};
    o.render = true;
    std::string picture = dir / "red.png";
    // The path is captured by value, so the factory stays valid however late the harness calls it.
    o.makeApp = [picture] { return std::make_unique<RedSquareApp>(picture); };
    Harness h(o);
    h.boot();
    h.advanceFrames(1);
    ASSERT_EQ(h.picture("square"), picture);
    h.saveScreenshot(dir / "frame.png");
    sprout::Image frame = load(dir / "frame.png");
    ASSERT_EQ(frame.getWidth(), 640);
    ASSERT_EQ(frame.getHeight(), 480);
    // Rows count from the top: world y 200 is row 280.
    sprout::Color4B inside = frame.getPixel(300, 280);
    // The limits of 240 and 15 leave a little room around pure red, so small rounding in the
    // drawing does not fail the test.
    EXPECT_GT(inside.r, 240);
    EXPECT_LT(inside.g, 15);
    // Row 100 is world y 380, well above the square's top edge at 250, so this pixel shows the
    // background.
    sprout::Color4B outside = frame.getPixel(300, 100);
    EXPECT_LT(outside.r, 15);
    // /dev/null is not a folder, so a file below it cannot be created whatever rights the user
    // has.
    EXPECT_THROW(h.saveScreenshot("/dev/null/x.png"), HarnessError);
    // No frame runs between the saved file and this call, so the PNG in memory must decode to the
    // same pixel as the one on disk.
    std::vector<uint8_t> png = h.framePNG();
    sprout::Image decoded;
    ASSERT_TRUE(decoded.initWithBytes(png, "frame"));
    EXPECT_EQ(decoded.getPixel(300, 280).r, frame.getPixel(300, 280).r);
}

// Below one pixel per point (the monkey's drawing) the same scene is drawn on fewer pixels, in
// the same place of the picture.
TEST(Screenshot, APixelScaleDrawsTheSameFrameOnFewerPixels) {
    TempDir dir("nursery-harness-scaled");
    ASSERT_TRUE(solid(100, 100, {255, 0, 0, 255}).savePNG(dir / "red.png", true));
    // Both scales divide 640 and 480 evenly, so the expected sizes are whole: 320x240 and 80x60.
    for (float scale : {0.5f, 0.125f}) {
        SCOPED_TRACE(scale);
        HarnessOptions o;
        o.windowSize = {640, 480};
        o.render = true;
        o.pixelScale = scale;
        std::string picture = dir / "red.png";
        o.makeApp = [picture] { return std::make_unique<RedSquareApp>(picture); };
        Harness h(o);
        h.boot();
        h.advanceFrames(3);
        // Shows that the last frame drew something, apart from what the captured pixels say.
        EXPECT_GT(h.renderer()->getLastFrameStats().quads, 0u);
        sprout::Image frame;
        h.captureFrame(frame);
        ASSERT_EQ(frame.getWidth(), static_cast<int>(640 * scale));
        ASSERT_EQ(frame.getHeight(), static_cast<int>(480 * scale));
        // World (300, 200) is inside the square, (300, 380) above it.
        sprout::Color4B inside =
            frame.getPixel(static_cast<int>(300 * scale), static_cast<int>(280 * scale));
        // At scale 0.125 the casts turn (300, 280) into pixel (37, 35). The square then spans
        // about 31 to 44 across and 29 to 41 down, so the truncated point is still well inside it.
        EXPECT_GT(inside.r, 240);
        EXPECT_LT(inside.g, 15);
        EXPECT_LT(frame.getPixel(static_cast<int>(300 * scale), static_cast<int>(100 * scale)).r,
                  15);
    }
}

TEST(Screenshot, NeedsRendering) {
    Harness h(testOptions());
    h.boot();
    // A try block instead of EXPECT_THROW, because the text of the error is checked too. FAIL()
    // returns from the test, so it is reached just when the call did not throw.
    try {
        h.saveScreenshot("x.png");
        FAIL();
    } catch (const HarnessError& e) {
        EXPECT_NE(std::string(e.what()).find("HarnessOptions::render"), std::string::npos);
    }
    try {
        h.framePNG();
        FAIL();
    } catch (const HarnessError& e) {
        EXPECT_NE(std::string(e.what()).find("draws no frames"), std::string::npos);
    }
}

TEST(ContactSheet, PicturesInAGridInOrder) {
    TempDir dir("nursery-harness-sheet");
    const sprout::Color4B colours[] = {{255, 0, 0, 255},
                                       {0, 255, 0, 255},
                                       {0, 0, 255, 255},
                                       {255, 255, 0, 255},
                                       {255, 255, 255, 255}};
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) {
        files.push_back(dir / ("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(solid(200, 100, colours[i]).savePNG(files.back(), false));
    }
    // The missing file takes cell 2 and pushes the rest along by one: red, green, missing, blue,
    // yellow, white.
    files.insert(files.begin() + 2, dir / "missing.png");
    std::string error;
    ASSERT_TRUE(writeContactSheet(files, dir / "sheet.png", error, 50, 4)) << error;
    sprout::Image sheet = load(dir / "sheet.png");
    // Six cells, three columns (the square root rounded up), two rows of 50x25 pictures.
    ASSERT_EQ(sheet.getWidth(), 8 + 3 * (50 + 8));
    // Each cell is followed by a gap of 8 and the sheet starts with one, so it measures 182 by 74.
    ASSERT_EQ(sheet.getHeight(), 8 + 2 * (25 + 8));
    // Middle of a cell's picture, counting cells row by row. Cell 4 is column 1 of row 1, so x is
    // 8 + 58 + 25 = 91 and y is 8 + 33 + 12 = 53.
    auto centre = [](int cell) {
        return std::pair{8 + (cell % 3) * 58 + 25, 8 + (cell / 3) * 33 + 12};
    };
    const int order[] = {0, 1, -1, 2, 3, 4};  // cell -> colour (-1: the missing picture)
    for (int cell = 0; cell < 6; ++cell) {
        auto [x, y] = centre(cell);
        sprout::Color4B got = sheet.getPixel(x, y);
        // A picture that cannot be read leaves a grey cell instead of being dropped, so the
        // position in the sheet still tells the position in the list.
        sprout::Color4B want =
            order[cell] < 0 ? sprout::Color4B{40, 40, 40, 255} : colours[order[cell]];
        EXPECT_EQ(got.r, want.r) << "cell " << cell;
        EXPECT_EQ(got.g, want.g) << "cell " << cell;
        EXPECT_EQ(got.b, want.b) << "cell " << cell;
    }
    // With no readable picture at all the call fails instead of writing a sheet of grey cells.
    EXPECT_FALSE(writeContactSheet({dir / "missing.png"}, dir / "none.png", error));
    EXPECT_NE(error.find("no picture"), std::string::npos);
}

TEST(ContactSheet, LabelsUnderThePictures) {
    TempDir dir("nursery-harness-sheet-labels");
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
        files.push_back(dir / ("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(solid(200, 100, {0, 0, 255, 255}).savePNG(files.back(), false));
    }
    std::string error;
    ASSERT_TRUE(writeContactSheet(files, dir / "sheet.png", error, 100, 4, {"Bath: foam", ""}))
        << error;
    sprout::Image sheet = load(dir / "sheet.png");
    // A band of 26 points under the row; the first label is written in it, the second is empty.
    ASSERT_EQ(sheet.getHeight(), 8 + 50 + 26 + 8);
    // Counts bright pixels in the label band below the cell that starts at x0. The pictures are
    // pure blue, with red at 0, so a high red value there comes from the label's text.
    auto lit = [&](int x0) {
        int n = 0;
        for (int y = 8 + 50; y < 8 + 50 + 26; ++y)
            for (int x = x0; x < x0 + 100; ++x)
                if (sheet.getPixel(x, y).r > 150) ++n;
        return n;
    };
    // A low bar on purpose: it shows that something was written, not which letters.
    EXPECT_GT(lit(8), 20);
    // The second cell starts at 8 + 100 + 8 = 116. Nothing may be lit there, neither for its own
    // empty label nor from the first one running over.
    EXPECT_EQ(lit(8 + 108), 0);
    // A label longer than its cell stops at the cell's edge (with an ellipsis), leaving the gap.
    ASSERT_TRUE(writeContactSheet(files, dir / "long.png", error, 100, 4,
                                  {"A very long label that cannot fit in one cell", ""}))
        << error;
    sheet = load(dir / "long.png");
    // The gap is x 108 to 115, between the first cell's right edge and the second cell.
    int inGap = 0;
    for (int y = 8 + 50; y < 8 + 50 + 26; ++y)
        for (int x = 8 + 100; x < 8 + 108; ++x)
            if (sheet.getPixel(x, y).r > 150) ++inGap;
    EXPECT_EQ(inGap, 0);
    EXPECT_GT(lit(8), 20);
    // The pictures themselves are where they were.
    EXPECT_EQ(sheet.getPixel(58, 33).b, 255);
}

TEST(Tour, StopsWithLabelsAfterAPrelude) {
    TempDir dir("nursery-harness-tour-stops");
    // The hooks are shared by the whole process, so each Tour test sets them before the call and
    // puts them back before its first ASSERT. A failing ASSERT returns at once and would leave
    // them set for the tests that follow.
    gameHooks().tourPrelude = "frames 1\nscreenshot 01-start.png label \"The start\"\n";
    // Each stop gives a file name, a label and its commands. The empty label of "pad" makes the
    // name serve as the label.
    gameHooks().tourStops = {{"box", "The box, tapped", "tap box\nwait 0.1"},
                             {"pad", "", "tap pad"}};
    // Taken while the hooks are set, since the script is built from them and they are reset below.
    const std::string script = builtInTourScript();
    std::ostringstream out, err;
    int code = runTour(dir.path(), testOptions(), out, err);
    gameHooks() = GameHooks();
    ASSERT_EQ(code, 0) << err.str() << script;
    EXPECT_NE(script.find("tap box\nwait 0.1\nscreenshot \"02-box.png\" label \"The box, tapped\""),
              std::string::npos)
        << script;
    EXPECT_NE(script.find("screenshot \"03-pad.png\" label \"pad\""), std::string::npos) << script;
    EXPECT_TRUE(fs::exists(dir / "01-start.png"));
    EXPECT_TRUE(fs::exists(dir / "02-box.png"));
    EXPECT_TRUE(fs::exists(dir / "03-pad.png"));
    // The prelude's screenshot counts as a stop too: one there plus two from tourStops.
    EXPECT_NE(out.str().find("tour: 3 stops"), std::string::npos) << out.str();
}

TEST(Tour, ScreenshotsPerStopAndAContactSheet) {
    TempDir dir("nursery-harness-tour");
    // The test makes no "sub" folder, so the tour has to create it for the second picture.
    gameHooks().tourScript = "wait 0.2\nscreenshot one.png\ntap box\nscreenshot sub/two.png\n";
    std::ostringstream out, err;
    int code = runTour(dir.path(), testOptions(), out, err);
    gameHooks().tourScript.clear();
    ASSERT_EQ(code, 0) << err.str();
    // testOptions() by itself draws no frames, as NeedsRendering shows, so a picture of full
    // window size means runTour turned the drawing on.
    EXPECT_EQ(load(dir / "one.png").getWidth(), 1024);
    EXPECT_EQ(load(dir / "sub/two.png").getHeight(), 768);
    sprout::Image sheet = load(dir / "contact-sheet.png");
    // The 1024x768 frames are shrunk to 400x300, and 408 is one of them with its gap, so the sheet
    // is 824 wide.
    EXPECT_EQ(sheet.getWidth(), 8 + 2 * 408);
    EXPECT_EQ(sheet.getHeight(), 8 + 300 + 26 + 8);  // each stop labelled under its picture
    EXPECT_NE(out.str().find("tour: 2 stops"), std::string::npos) << out.str();
}

TEST(Tour, AFailingStopFailsTheTour) {
    TempDir dir("nursery-harness-tour-fail");
    gameHooks().tourScript = "screenshot one.png\ntap nowhere\n";
    std::ostringstream out, err;
    int code = runTour(dir.path(), testOptions(), out, err);
    gameHooks().tourScript.clear();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.str().find("tour:2: tap nowhere"), std::string::npos) << err.str();
    // The first screenshot succeeded, yet a tour that fails makes no contact sheet.
    EXPECT_FALSE(fs::exists(dir / "contact-sheet.png"));
}

TEST(Tour, OneStopPerScreenOfTheGame) {
    TempDir dir("nursery-harness-tour-screens");
    std::vector<int> shown;
    // The lambda refers to the local `shown`, so the hook must be cleared before this test
    // returns.
    gameHooks().showScreen = [&](int n) { shown.push_back(n); };
    // The file name holds the stop's place in the tour, then the game's screen number, then the
    // name. With an empty name the last part and its dash are left out.
    gameHooks().tourScreens = {{2, "home"}, {3, "map"}, {5, ""}};
    gameHooks().tourSettleSeconds = 0.5;
    std::ostringstream out, err;
    int code = runTour(dir.path(), testOptions(), out, err);
    gameHooks().showScreen = nullptr;
    gameHooks().tourScreens.clear();
    gameHooks().tourSettleSeconds = 3.0;
    ASSERT_EQ(code, 0) << err.str();
    EXPECT_EQ(shown, (std::vector<int>{2, 3, 5}));
    EXPECT_TRUE(fs::exists(dir / "01-screen-2-home.png"));
    EXPECT_TRUE(fs::exists(dir / "02-screen-3-map.png"));
    EXPECT_TRUE(fs::exists(dir / "03-screen-5.png"));
    EXPECT_TRUE(fs::exists(dir / "contact-sheet.png"));
}

TEST(Tour, TheEngineDemoTourUntilTheGameHasOne) {
    // Needs tourScript, tourStops and the other tour hooks to be unset here, which is why the
    // tests above restore them.
    EXPECT_NE(builtInTourScript().find("screenshot"), std::string::npos);
    gameHooks().tourScript = "wait 1\n";
    EXPECT_EQ(builtInTourScript(), "wait 1\n");
    gameHooks().tourScript.clear();
}

}  // namespace
}  // namespace harness::testing
