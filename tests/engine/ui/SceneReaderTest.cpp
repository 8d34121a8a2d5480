/*
 * Checks how JSON scene files turn into node trees with a timeline, and how the reader copes with
 * bad input. Most tests write a root object as text, wrap it with sceneFile(), read it from
 * memory, and inspect the nodes; a few go through real files and the search paths. The log counts
 * as much as the tree: good input must log nothing, while bad input must give a line that names
 * the file or the node. Loops over cases that check the log therefore clear logLines before each
 * read. FileUtils and the registry of node types are shared by all tests, so a test that changes
 * them puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/SceneObject.h"
#include "engine/ui/SceneReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TimelineAction.h"
#include "tests/engine/ui/UiTest.h"

using namespace sprout;

namespace {

// A whole file around `root` (and an optional timeline).
std::string sceneFile(const std::string& root, const std::string& timeline = "") {
    // The text is pasted in unchecked, so a test can pass a broken root and still have a correct
    // frame around it.
    std::string s = R"({"format": "sprout-scene", "version": 1, "root": )" + root;
    if (!timeline.empty()) s += R"(, "timeline": )" + timeline;
    return s + "}";
}

class SceneReaderTest : public sprout::testing::UiTest {
  protected:
    SceneReader::Result read(const std::string& json) {
        // No file is opened here; "test.csb" is just the name that log lines carry. Passing the
        // size lets content with zero bytes arrive whole.
        return SceneReader::loadFromData(json.data(), json.size(), "test.csb");
    }
    // The pointer is used after the temporary Result is gone. Nodes go away when the
    // AutoreleasePool is drained, so it must not be kept beyond that.
    Node* node(const std::string& root) { return read(sceneFile(root)).node; }
};

// Compares each axis on its own with an absolute tolerance, because the values have passed from
// decimal text into floats.
void expectVec(const Vec2& got, const Vec2& want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
}

}  // namespace

TEST_F(SceneReaderTest, CommonPropertiesOfEveryBuiltInType) {
    struct Case {
        const char* type;
        // Pasted straight after the type, so a text that is not empty has to start with a comma.
        const char* ownKeys;
        bool sizeKept;  // the text of "bmtext" decides its size
    };
    // The text entry turns ignoreSize off so that the given 40 by 30 holds and the string does not
    // set the size.
    const Case cases[] = {
        {"node", "", true},
        {"sprite", R"(, "picture": "a.png")", true},
        {"particle", R"(, "plist": "spark.plist")", true},
        {"loadingbar", R"(, "picture": "bar.png", "percent": 40)", true},
        {"text", R"(, "text": "hi", "ignoreSize": false)", true},
        {"bmtext", R"(, "text": "12", "fnt": "digits.fnt")", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        logLines.clear();
        // Every value here differs from the default that MissingKeysTakeTheDocumentedDefaults
        // expects, such as opacity 128 against 255 or cascadeColor true against false. A key that
        // was read but not applied would therefore fail.
        std::string json = std::string(R"({"type": ")") + c.type + "\"" + c.ownKeys +
                           R"(, "name": "ren", "tag": 7,
            "position": [12.5, -3], "anchor": [0.25, 1], "size": [40, 30], "scale": [2, -0.5],
            "rotation": 33, "visible": false, "opacity": 128, "color": [10, 20, 30], "z": -2,
            "cascadeOpacity": false, "cascadeColor": true})";
        Node* n = node(json);
        ASSERT_NE(n, nullptr);
        EXPECT_STREQ(n->getTypeName(), c.type);
        EXPECT_EQ(n->getName(), "ren");
        EXPECT_EQ(n->getTag(), 7);
        expectVec(n->getPosition(), {12.5f, -3.f});
        expectVec(n->getAnchorPoint(), {0.25f, 1.f});
        if (c.sizeKept) {
            // Holds for the sprite and the loading bar too: a size in the file wins over that of
            // the picture.
            EXPECT_EQ(n->getContentSize(), Size(40, 30));
        }
        EXPECT_FLOAT_EQ(n->getScaleX(), 2.f);
        EXPECT_FLOAT_EQ(n->getScaleY(), -0.5f);
        EXPECT_FLOAT_EQ(n->getRotation(), 33.f);
        EXPECT_FALSE(n->isVisible());
        EXPECT_EQ(n->getOpacity(), 128);
        EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
        EXPECT_EQ(n->getLocalZOrder(), -2);
        EXPECT_FALSE(n->isCascadeOpacityEnabled());
        EXPECT_TRUE(n->isCascadeColorEnabled());
        // The message after << is evaluated only when the check fails, that is, when there is a
        // line, so front() is never called on an empty list.
        EXPECT_TRUE(logLines.empty()) << logLines.front();
    }
}

TEST_F(SceneReaderTest, TypeSpecificKeysRoundTrip) {
    Node* root = node(R"({"type": "node", "children": [
        {"type": "sprite", "name": "s", "picture": "b.png"},
        {"type": "particle", "name": "p", "plist": "spark.plist"},
        {"type": "loadingbar", "name": "l", "picture": "bar.png", "percent": 35},
        {"type": "text", "name": "t", "text": "Hello", "fontSize": 30, "textArea": [300, 0],
         "ignoreSize": false, "hAlign": "center"},
        {"type": "bmtext", "name": "b", "text": "12/30", "fnt": "digits.fnt"}]})");
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    auto* s = root->getChildByName<Sprite*>("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTextureFile(), "b.png");
    EXPECT_EQ(s->getContentSize(), Size(80, 40));  // follows the picture

    auto* p = root->getChildByName<ParticleSystem*>("p");
    ASSERT_NE(p, nullptr);
    // The number 10 is not in the scene text; it comes from spark.plist and so proves that the
    // file was read.
    EXPECT_EQ(p->getConfig().maxParticles, 10);

    auto* l = root->getChildByName<LoadingBar*>("l");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getTextureFile(), "bar.png");
    EXPECT_FLOAT_EQ(l->getPercent(), 35.f);
    EXPECT_EQ(l->getContentSize(), Size(200, 20));

    auto* t = root->getChildByName<Text*>("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getString(), "Hello");
    EXPECT_FLOAT_EQ(t->getFontSize(), 30.f);
    EXPECT_EQ(t->getTextAreaSize(), Size(300, 0));
    EXPECT_FALSE(t->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(t->getTextHorizontalAlignment(), TextHAlignment::Center);
    // A text area of [300, 0] fixes the width and leaves the height open, so the width is checked
    // exactly and the rendered height only for being above zero.
    EXPECT_FLOAT_EQ(t->getContentSize().width, 300.f);
    EXPECT_GT(t->getRenderedHeight(), 0.f);

    auto* b = root->getChildByName<BitmapText*>("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getString(), "12/30");
    EXPECT_EQ(b->getFntFile(), "digits.fnt");
    EXPECT_EQ(b->getContentSize(), Size(30, 16));  // five glyphs of 6, one line of 16
}

TEST_F(SceneReaderTest, MissingResourcesKeepTheNodeAndSaySo) {
    Node* root = node(R"({"type": "node", "children": [
        {"type": "sprite", "name": "s", "picture": "nope.png"},
        {"type": "loadingbar", "name": "l", "picture": "nope2.png"},
        {"type": "bmtext", "name": "b", "text": "1"},
        {"type": "particle", "name": "p"}]})");
    // All four nodes stay in the tree although none has its resource. The log tells a file that
    // cannot be loaded from a key that is not there at all.
    EXPECT_EQ(root->getChildrenCount(), 4u);
    EXPECT_TRUE(logged("node \"s\": picture \"nope.png\" cannot be loaded"));
    EXPECT_TRUE(logged("node \"l\": picture \"nope2.png\" cannot be loaded"));
    EXPECT_TRUE(logged("node \"b\": no \"fnt\""));
    EXPECT_TRUE(logged("node \"p\": no \"plist\""));
}

TEST_F(SceneReaderTest, TheDocumentedExampleLoadsCleanlyAndPlays) {
    // The example of docs/scene-format.md, with its pictures, font and particles beside it.
    auto r = SceneReader::load("example.csb");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.problems, 0);
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    Node* anniu = r.node->getChildByName("anniu");
    ASSERT_NE(anniu, nullptr);
    auto* start = anniu->getChildByName<Sprite*>("start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getContentSize(), Size(40, 20));
    EXPECT_NE(r.node->getChildByName<Text*>("info"), nullptr);
    EXPECT_NE(r.node->getChildByName<LoadingBar*>("pro"), nullptr);
    EXPECT_EQ(r.node->getChildByName<BitmapText*>("num")->getContentSize(), Size(30, 16));
    EXPECT_EQ(r.data->tracks.size(), 5u);
    EXPECT_EQ(r.timeline->getDuration(), 120);

    // The node joins the scene before the timeline runs on it as an action, and
    // gotoFrameAndPlay(0, true) then starts it at frame 0 with looping on.
    scene->addChild(r.node);
    r.timeline->setTag(1101);
    r.node->runAction(r.timeline);
    r.timeline->gotoFrameAndPlay(0, true);
    frames(60);
    EXPECT_EQ(start->getTextureFile(), "home/start_on.png");
    EXPECT_NEAR(anniu->getPositionY(), 230.f, 1e-3f);
    EXPECT_EQ(r.node->getChildByName("info")->getOpacity(), 255);
    // 60 + 61 = 121 frames, one more than the duration of 120, so playback has wrapped to frame 1
    // and the first picture must be back.
    frames(61);  // looped: frame 1
    EXPECT_EQ(start->getTextureFile(), "home/start.png");
    EXPECT_TRUE(logLines.empty()) << logLines.front();
}

TEST_F(SceneReaderTest, MissingKeysTakeTheDocumentedDefaults) {
    struct Case {
        const char* type;
        Vec2 anchor;
    };
    // The anchor is the one default here that depends on the type: the corner for a plain node,
    // the centre for a sprite.
    for (const Case& c : {Case{"node", {0, 0}}, Case{"sprite", {0.5f, 0.5f}}}) {
        Node* n = node(std::string(R"({"type": ")") + c.type + "\"}");
        expectVec(n->getAnchorPoint(), c.anchor);
        EXPECT_EQ(n->getName(), "");
        EXPECT_EQ(n->getTag(), -1);
        EXPECT_EQ(n->getScaleX(), 1.f);
        EXPECT_TRUE(n->isVisible());
        EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_EQ(n->getColor(), Color3B::white());
        EXPECT_TRUE(n->isCascadeOpacityEnabled());
        EXPECT_FALSE(n->isCascadeColorEnabled());
    }
    // Covers both cases, since the list is not cleared between them. A sprite without a "picture"
    // is accepted silently, unlike a particle node without a "plist", which is logged.
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SceneReaderTest, UniformScale) {
    // A single number stands for both axes, where the common form is a pair such as [2, -0.5].
    Node* n = node(R"({"type": "sprite", "picture": "a.png", "scale": 1.5})");
    auto* s = dynamic_cast<Sprite*>(n);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 1.5f);
}

TEST_F(SceneReaderTest, ChildrenKeepFileOrderWithinTheirZ) {
    Node* root = node(R"({"type": "node", "children": [
        {"type": "node", "name": "a", "z": 1},
        {"type": "sprite", "name": "b"},
        {"type": "node", "name": "c", "z": -1},
        {"type": "node", "name": "d", "children": [{"type": "sprite", "name": "e"}]}]})");
    std::string order;
    // The list is read straight after loading. "c" with z -1 comes first, then "b" and "d", which
    // have no z and keep their file order as 0, and last "a" with 1, although it stands first in
    // the file.
    for (Node* c : root->getChildren())
        order += c->getName();
    EXPECT_EQ(order, "cbda");
    ASSERT_NE(root->getChildByName("d"), nullptr);
    EXPECT_NE(root->getChildByName("d")->getChildByName<Sprite*>("e"), nullptr);
}

TEST_F(SceneReaderTest, BadFilesGiveAnEmptyNodeAndALogLineNamingTheFile) {
    struct Case {
        const char* what;
        // A std::string and not a plain pointer, because the "binary" case begins with a zero
        // byte.
        std::string content;
        const char* logFragment;
    };
    // In the bad UTF-8 case, \xc3 announces a two-byte character but \x28 cannot continue one, so
    // the whole file is refused. One stray letter after a complete object is enough for that as
    // well.
    const Case cases[] = {
        {"empty", "", "not valid JSON"},
        {"truncated", R"({"format": "sprout-scene", "version": 1, "root": {"type": "no)",
         "not valid JSON"},
        {"garbage after", sceneFile(R"({"type": "node"})") + "x", "not valid JSON"},
        {"binary", std::string("\x00\xff\xfe{", 4), "not valid JSON"},
        {"bad utf-8", sceneFile("{\"type\": \"node\", \"name\": \"\xc3\x28\"}"), "not valid JSON"},
        {"array", "[1, 2]", "not a JSON object"},
        {"other format", R"({"format": "csb", "version": 1, "root": {"type": "node"}})",
         "\"format\""},
        {"no version", R"({"format": "sprout-scene", "root": {"type": "node"}})", "version"},
        {"newer version", R"({"format": "sprout-scene", "version": 99, "root": {"type": "node"}})",
         "version 99 is newer"},
        {"no root", R"({"format": "sprout-scene", "version": 1})", "no \"root\""},
        {"root of unknown type",
         sceneFile(R"({"type": "hologram", "children": [{"type": "node"}]})"),
         "unknown node type \"hologram\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        auto r = read(c.content);
        // Callers may use both results without a null check even after a failure; ok and problems
        // are what tell them that something went wrong.
        ASSERT_NE(r.node, nullptr);
        ASSERT_NE(r.timeline, nullptr);
        // Holds for the root of unknown type too: its valid child is not rescued but goes with it.
        EXPECT_EQ(r.node->getChildrenCount(), 0u);
        EXPECT_FALSE(r.ok);
        EXPECT_GE(r.problems, 1);
        EXPECT_TRUE(logged("scene file \"test.csb\"")) << (logLines.empty() ? "" : logLines[0]);
        EXPECT_TRUE(logged(c.logFragment)) << (logLines.empty() ? "" : logLines[0]);
    }
}

TEST_F(SceneReaderTest, MissingFileGivesAnEmptyNode) {
    FileUtils::getInstance().reset();
    Node* n = SceneReader::createNode("no/such/layout.csb");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getChildrenCount(), 0u);
    EXPECT_TRUE(logged("scene file \"no/such/layout.csb\": not found"));
    // Asking for the timeline alone keeps the same promise: an object, never null, even when the
    // file is missing.
    EXPECT_NE(SceneReader::createTimeline("no/such/layout.csb"), nullptr);
}

TEST_F(SceneReaderTest, BadChildrenAreLeftOutAndTheRestKept) {
    struct Case {
        const char* what;
        const char* badChild;
        const char* logFragment;
    };
    // An entry that is no object has no name to report, so the log gives its place counted from 0:
    // the bad child stands second and is called "#1".
    const Case cases[] = {
        {"unknown type", R"({"type": "hologram", "name": "x", "children": [{"type": "node"}]})",
         "node \"x\": unknown node type \"hologram\"; left out"},
        {"no type", R"({"name": "x"})", "node \"x\": no \"type\""},
        {"type not a string", R"({"type": 3, "name": "x"})", "no \"type\""},
        {"not an object", R"("sprite")", "node \"#1\": not an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logLines.clear();
        // The bad child sits between two good ones, so finding "b" shows that reading went on
        // after it.
        Node* root =
            node(std::string(R"({"type": "node", "children": [{"type": "node", "name": "a"}, )") +
                 c.badChild + R"(, {"type": "sprite", "name": "b"}]})");
        // The unknown type also has a child of its own, and the count of 2 shows that this was not
        // moved up to the parent.
        ASSERT_EQ(root->getChildrenCount(), 2u);
        EXPECT_NE(root->getChildByName("a"), nullptr);
        EXPECT_NE(root->getChildByName("b"), nullptr);
        EXPECT_TRUE(logged(c.logFragment)) << (logLines.empty() ? "" : logLines[0]);
    }
}

TEST_F(SceneReaderTest, BadValuesKeepTheNodeWithTheDefaultOrAClampedValue) {
    struct Case {
        const char* props;
        const char* logFragment;
        std::function<void(Node*)> check;
    };
    // A wrong type or length gives the default: "half" leaves opacity at 255, tag 1.5 is not
    // rounded, and visible 0 is not taken as false. Opacity and colour parts above 255 are
    // clamped, one part at a time, but a position out of range falls back to 0, 0. Opacity 300
    // ends at 255 either way, so only the word "clamped" in the log tells the two paths apart.
    const Case cases[] = {
        {R"("opacity": "half")", "\"opacity\"", [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {R"("opacity": 300)", "clamped", [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {R"("position": [1])", "\"position\"",
         [](Node* n) {
             expectVec(n->getPosition(), {0, 0});
         }},
        {R"("position": [1e30, 2])", "out of range",
         [](Node* n) {
             expectVec(n->getPosition(), {0, 0});
         }},
        {R"("size": [-5, 5])", "negative", [](Node* n) { EXPECT_EQ(n->getContentSize(), Size()); }},
        {R"("tag": 1.5)", "\"tag\"", [](Node* n) { EXPECT_EQ(n->getTag(), -1); }},
        {R"("visible": 0)", "\"visible\"", [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {R"("color": [1, 2, 300])", "clamped",
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 2, 255)); }},
        {R"("children": {"type": "node"})", "not a list",
         [](Node* n) { EXPECT_EQ(n->getChildrenCount(), 0u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.props);
        logLines.clear();
        Node* root =
            node(std::string(R"({"type": "node", "children": [{"type": "node", "name": "x", )") +
                 c.props + "}]}");
        Node* x = root->getChildByName("x");
        ASSERT_NE(x, nullptr);
        c.check(x);
        // The line has to name the node as well as the fault, so that the author of a large layout
        // can find it.
        EXPECT_TRUE(logged("node \"x\"")) << (logLines.empty() ? "" : logLines[0]);
        EXPECT_TRUE(logged(c.logFragment)) << (logLines.empty() ? "" : logLines[0]);
    }
}

TEST_F(SceneReaderTest, DeepNestingIsCutWithoutCrashing) {
    std::string json;
    // Goes 50 levels past the limit, so the cut must come from the reader's own count and not from
    // the end of the data.
    const int depth = SceneReader::kMaxDepth + 50;
    for (int i = 0; i < depth; ++i)
        json += R"({"type": "node", "children": [)";
    json += R"({"type": "node"})";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    Node* n = node(json);
    int levels = 0;
    // Follows the first child down and counts the steps, so the root itself is not included:
    // kMaxDepth levels remain below it.
    while (!n->getChildren().empty()) {
        n = n->getChildren().front();
        ++levels;
    }
    EXPECT_EQ(levels, SceneReader::kMaxDepth);
    EXPECT_TRUE(logged("nested too deeply"));
}

TEST_F(SceneReaderTest, ARegisteredTypeReadsItsOwnKeys) {
    // The factory reads only its own key and turns 3 stars into the tag 300. The name comes from
    // the reader's handling of common keys, and since the file has no "tag", the factory's value
    // is not replaced by the default -1.
    SceneReader::registerNodeType("badge", [](const SceneObject& o) -> Node* {
        Node* n = Node::create();
        n->setTag(o.getInt("stars", 0) * 100);
        return n;
    });
    Node* root =
        node(R"({"type": "node", "children": [{"type": "badge", "stars": 3, "name": "b"}]})");
    // Registering nullptr removes the type again. It is done before the checks, because a failed
    // ASSERT leaves the test at once and the type would remain for later tests.
    SceneReader::registerNodeType("badge", nullptr);
    ASSERT_NE(root->getChildByName("b"), nullptr);
    EXPECT_EQ(root->getChildByName("b")->getTag(), 300);
    EXPECT_FALSE(SceneReader::hasNodeType("badge"));
}

TEST_F(SceneReaderTest, AFailingFactoryLeavesTheChildOut) {
    // A factory may return null to refuse a node. The reader then logs it, leaves that child out
    // and goes on with the next.
    SceneReader::registerNodeType("never", [](const SceneObject&) -> Node* { return nullptr; });
    Node* root = node(R"({"type": "node", "children": [{"type": "never"}, {"type": "node"}]})");
    SceneReader::registerNodeType("never", nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("cannot be made"));
}

TEST_F(SceneReaderTest, LoadsThroughTheSearchPathsAndFreesEverything) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("nursery-scene-" + std::to_string(::getpid()));
    fs::create_directories(dir / "common");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before anything reads it.
    std::ofstream(dir / "common/2.csb")
        << sceneFile(R"({"type": "node", "children": [{"type": "sprite", "name": "s"}]})");
    FileUtils::getInstance().reset();
    FileUtils::getInstance().setAssetRoot(dir.string());
    // "2.csb" is now found as common/2.csb under the asset root.
    FileUtils::getInstance().addSearchPath("common");
    // The fixture may have nodes of its own alive, so the count is compared with this one and not
    // with zero.
    long before = Node::aliveCount();
    {
        Node* n = SceneReader::createNode("2.csb");
        EXPECT_NE(n->getChildByName("s"), nullptr);
        EXPECT_TRUE(logLines.empty());
    }
    // The nodes loaded above are let go only here. The pointer to them ended with the inner scope,
    // so nothing can use it afterwards.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Node::aliveCount(), before);
    // Points the shared FileUtils away from the folder before it is deleted, so no later test
    // searches there.
    FileUtils::getInstance().reset();
    fs::remove_all(dir);
}

TEST_F(SceneReaderTest, EveryLayoutOfTheArtworkReadsWithoutFormatProblems) {
    namespace fs = std::filesystem;
    fs::path layouts = fs::path(NURSERY_SOURCE_DIR) / "artwork/layouts";
    if (!fs::is_directory(layouts)) GTEST_SKIP() << "no artwork layouts";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(layouts)) {
        if (entry.path().extension() != ".csb") continue;
        ++files;
        logLines.clear();
        auto r = SceneReader::load(entry.path().string());
        // A picture that cannot be loaded does not make the file fail: ok stays true, and the
        // lines below sort out what was logged.
        EXPECT_TRUE(r.ok) << entry.path();
        // The pictures are made by the artwork build, so only they may be missing here.
        for (const auto& line : logLines) {
            // Searching backwards from position 0 can match only at the start, so this skips every
            // line that does not begin with "scene file".
            if (line.rfind("scene file", 0) != 0) continue;
            EXPECT_NE(line.find("cannot be loaded"), std::string::npos) << line;
        }
    }
    // A folder without a single layout would otherwise pass without having checked anything.
    EXPECT_GT(files, 0);
}

TEST_F(SceneReaderTest, ListsThePicturesOfAFileOnceInFileOrderWithoutLoadingThem) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("nursery-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // "bg.png" is named twice and listed once, at its first place, and its z of 2 does not move it
    // back. The nested "bar.png" comes before "top.png", as in the file, and the empty name is
    // dropped.
    std::ofstream(dir / "a.csb") << sceneFile(R"({"type": "node", "children": [
        {"type": "sprite", "picture": "bg.png", "z": 2},
        {"type": "node", "children": [{"type": "loadingbar", "picture": "bar.png"},
                                      {"type": "sprite", "picture": "bg.png"},
                                      {"type": "sprite", "picture": ""}]},
        {"type": "sprite", "picture": "top.png"}]})");
    std::ofstream(dir / "bad.csb") << "{ not json";
    FileUtils::getInstance().reset();
    FileUtils::getInstance().setAssetRoot(dir.string());
    struct Case {
        const char* file;
        std::vector<std::string> pictures;
    };
    // A file that is broken or missing gives an empty list, the same answer as a file that names
    // no pictures.
    const Case cases[] = {
        {"a.csb", {"bg.png", "bar.png", "top.png"}},
        {"bad.csb", {}},
        {"missing.csb", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneReader::listPictures(c.file), c.pictures) << c.file;
    // Also covers the broken and the missing file: unlike createNode(), listing says nothing about
    // them in the log.
    EXPECT_TRUE(logLines.empty());  // the pictures are not there: nothing tried to load them
    FileUtils::getInstance().reset();
    fs::remove_all(dir);
}
