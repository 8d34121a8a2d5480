// The play screen's art sources: the picture, sound and particle entries and every layout the
// screen loads, among them the animation layouts whose timelines make the babies eat, drink,
// clap, hug a toy and do the eight moves of the imitation game.
//
// Layout coordinates are design points (1024 x 768, y up). A baby is drawn around the centre
// of its picture; parts laid over it (eyelids, mouths, arms) are placed from the picture's
// measures in PlayGeometry.h.
#include <cstdio>
#include <string>
#include <vector>

#include "SceneArt.h"
#include "scenes/play/PlayGeometry.h"

namespace artgen {

namespace {

using namespace playgeom;

// ----- a little JSON writing ---------------------------------------------------------------------

std::string num(double v) {
    // Six significant digits with trailing zeros dropped keep the text short: 1.0 becomes "1",
    // 0.45 stays "0.45" and 1/3 becomes "0.333333". Even the longest such text, with a sign and an
    // exponent, fits well inside 32 characters. The value must be finite, because JSON has no form
    // for infinity or NaN.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}
// Only puts quotes around the text and escapes nothing, so callers must pass names without quotes,
// backslashes or control characters.
std::string q(const std::string& s) {
    return "\"" + s + "\"";
}
std::string pair(double a, double b) {
    return "[" + num(a) + ", " + num(b) + "]";
}
// The separator goes in front of each part except the first, so no trailing comma can appear. An
// empty list gives an empty string, which still makes a valid "[]" or "{}" once the caller adds
// the brackets.
std::string join(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? ", " : "") + parts[i];
    return out;
}

// One node of a layout tree, filled in by chained setters and turned into JSON text at the end.
// Children are held by value, so a node given to add() is a copy: later changes to the original no
// longer reach the tree. That is why the builders below finish a node before adding it to its
// parent.
struct Node {
    std::string type = "node";
    std::string name;
    // -1 means "no tag" and is not written out; the pickers and puzzle boards use tags from 1
    // upwards.
    int tag = -1;
    double x = 0, y = 0;
    // A separate flag is needed because (0, 0) is a legitimate anchor and could not be told from
    // "not set" by its value. hasSize does the same for the size.
    bool hasAnchor = false;
    double ax = 0, ay = 0;
    bool hasSize = false;
    double w = 0, h = 0;
    double sx = 1, sy = 1;
    double rotation = 0;
    bool visible = true;
    int opacity = 255;
    int z = 0;
    std::string picture;
    // Negative means "not a bar". Zero has to remain a real value, since the progress bar starts
    // empty and its 0 must be written.
    double percent = -1;
    std::vector<Node> children;

    // Returns the node itself so that calls can be chained, even on a temporary such as
    // sprite(...).at(...). The reference is good until the end of that statement, by which time
    // add() has taken its copy.
    Node& at(double px, double py) {
        x = px;
        y = py;
        return *this;
    }
    Node& anchor(double a, double b) {
        hasAnchor = true;
        ax = a;
        ay = b;
        return *this;
    }
    Node& size(double a, double b) {
        hasSize = true;
        w = a;
        h = b;
        return *this;
    }
    Node& scale(double s) {
        sx = sy = s;
        return *this;
    }
    // Adding may move the existing children in memory, so don't keep a reference to a child across
    // a call. Code that needs a child later reaches it by index, and the order of the add() calls
    // therefore matters.
    Node& add(Node child) {
        children.push_back(std::move(child));
        return *this;
    }

    // Writes the type and then only the fields that differ from their defaults, calling itself for
    // the children. A left-out field must mean the same default to whatever reads the layout, so
    // changing a default in the struct changes the meaning of the nodes that rely on it.
    std::string json() const {
        std::vector<std::string> f = {q("type") + ": " + q(type)};
        if (!name.empty()) f.push_back(q("name") + ": " + q(name));
        if (tag != -1) f.push_back(q("tag") + ": " + std::to_string(tag));
        // Both coordinates are written as soon as one of them is not zero: (0, 35) gives [0, 35],
        // while (0, 0) gives no position.
        if (x != 0 || y != 0) f.push_back(q("position") + ": " + pair(x, y));
        if (hasAnchor) f.push_back(q("anchor") + ": " + pair(ax, ay));
        if (hasSize) f.push_back(q("size") + ": " + pair(w, h));
        if (sx != 1 || sy != 1) f.push_back(q("scale") + ": " + pair(sx, sy));
        if (rotation != 0) f.push_back(q("rotation") + ": " + num(rotation));
        if (!visible) f.push_back(q("visible") + ": false");
        if (opacity != 255) f.push_back(q("opacity") + ": " + std::to_string(opacity));
        if (z != 0) f.push_back(q("z") + ": " + std::to_string(z));
        if (!picture.empty()) f.push_back(q("picture") + ": " + q(picture));
        if (percent >= 0) f.push_back(q("percent") + ": " + num(percent));
        if (!children.empty()) {
            std::vector<std::string> c;
            for (const Node& n : children)
                c.push_back(n.json());
            f.push_back(q("children") + ": [" + join(c) + "]");
        }
        return "{" + join(f) + "}";
    }
};

Node node(const std::string& name) {
    Node n;
    n.name = name;
    return n;
}
Node sprite(const std::string& name, const std::string& picture) {
    Node n;
    n.type = "sprite";
    n.name = name;
    n.picture = picture;
    return n;
}

// A track: keys of (frame, value text, ease).
struct Key {
    int frame;
    // Ready-made JSON text, inserted without quoting. This lets one key type carry a number, a
    // pair, a quoted picture name or a bare true or false; the helpers below produce the right
    // form for each.
    std::string value;
    // Left out of the JSON when empty, as for picture and visibility keys, which have nothing to
    // blend between.
    std::string ease;
};
struct Track {
    // The path of names from below the root, joined by slashes: "nv" is the baby,
    // "nv/shou2/pingguo" the apple in her arm. The root's own name is not part of it. Renaming a
    // node means changing the tracks that point to it too.
    std::string node;
    std::string property;
    std::vector<Key> keys;
    std::string json() const {
        std::vector<std::string> k;
        for (const Key& key : keys) {
            std::string e = "{" + q("frame") + ": " + std::to_string(key.frame) + ", " +
                            q("value") + ": " + key.value;
            if (!key.ease.empty()) e += ", " + q("ease") + ": " + q(key.ease);
            k.push_back(e + "}");
        }
        return "{" + q("node") + ": " + q(node) + ", " + q("property") + ": " + q(property) + ", " +
               q("keys") + ": [" + join(k) + "]}";
    }
};

// Keys of a numeric track: the values one after another, `step` frames apart.
Track numbers(const std::string& path, const std::string& property,
              const std::vector<std::pair<int, double>>& keys,
              const std::string& ease = "sineInOut") {
    // Each key brings its own frame number, so the spacing can be uneven. The keys are written in
    // the order given, without sorting, and they share one ease.
    Track t{path, property, {}};
    for (const auto& [f, v] : keys)
        t.keys.push_back({f, num(v), ease});
    return t;
}
Track points(const std::string& path, const std::string& property,
             const std::vector<std::pair<int, std::pair<double, double>>>& keys,
             const std::string& ease = "sineInOut") {
    Track t{path, property, {}};
    for (const auto& [f, v] : keys)
        t.keys.push_back({f, pair(v.first, v.second), ease});
    return t;
}
Track pictures(const std::string& path, const std::vector<std::pair<int, std::string>>& keys) {
    Track t{path, "picture", {}};
    // The file name is quoted here, so callers pass the plain path from pic().
    for (const auto& [f, v] : keys)
        t.keys.push_back({f, q(v), ""});
    return t;
}
Track shown(const std::string& path, const std::vector<std::pair<int, bool>>& keys) {
    Track t{path, "visible", {}};
    for (const auto& [f, v] : keys)
        t.keys.push_back({f, v ? "true" : "false", ""});
    return t;
}

// Wraps a node tree, and a timeline if there are tracks, into one layout document. With no tracks
// the timeline is left out altogether, as for the background and the main scene, and then fps and
// duration have no effect.
std::string layout(const Node& root, const std::vector<Track>& tracks = {}, int fps = 60,
                   int duration = 0) {
    std::string out = "{" + q("format") + ": " + q("sprout-scene") + ", " + q("version") + ": 1, " +
                      q("root") + ": " + root.json();
    if (!tracks.empty()) {
        std::vector<std::string> t;
        for (const Track& tr : tracks)
            t.push_back(tr.json());
        out += ", " + q("timeline") + ": {" + q("fps") + ": " + std::to_string(fps);
        // The duration is given in frames, not seconds, and is written only when positive. The
        // callers with tracks pass it explicitly, which lets a layout run on past its last key:
        // drinking has its last key at 140 but lasts 150.
        if (duration > 0) out += ", " + q("duration") + ": " + std::to_string(duration);
        out += ", " + q("tracks") + ": [" + join(t) + "]}";
    }
    return out + "}";
}

Node designRoot() {
    Node root = node("root");
    root.size(1024, 768);
    return root;
}

// ----- where things are
// ----------------------------------------------------------------------------

struct Baby {
    // Serves both as the node's name in the track paths and as the ending of the picture files
    // ("ren_nv", "shou_nan"), so it must match the names made in pictureEntries().
    std::string who;  // "nv" or "nan"
    double x, y;      // centre of the baby's picture in the layout
    // Used as a factor that mirrors offsets: with side * 155 the girl's puzzle lies 155 points to
    // her left and the boy's 155 points to his right.
    int side;         // -1 the girl on the left, +1 the boy on the right
};
const Baby kGirl{"nv", 300, 330, -1};
const Baby kBoy{"nan", 620, 330, 1};

// A height in the baby picture (pixels, y down) in the baby node's space (y up, origin at the
// picture's centre).
double py(double y) {
    // Flips the direction of y and moves the origin: the top edge (y = 0) becomes plus half the
    // height, the bottom edge minus half of it.
    return kBabyH / 2 - y;
}
// The anchor is a fraction measured from the bottom while the pivot is measured from the top,
// hence the subtraction from 1. Sprites anchored here turn around the shoulder instead of around
// their own middle.
const double kArmAnchorY = 1.0 - kArmPivotFromTop / kArmH;
const double kShoulderX = kShoulderDx, kShoulderYs = py(kShoulderY);
// Picture heights count downwards, so taking 2 off before the flip puts the mouth 2 points higher
// in the layout.
const double kMouthYs = py(kMouthY - 2);

std::string pic(const std::string& name) {
    return "1/1/" + name + ".png";
}

// A baby in parts for the animations: body, two arms (left "shou1", right "shou2") and a mouth.
Node babyParts(const Baby& b, double leftDeg, double rightDeg) {
    // The order of the children is relied on elsewhere: 0 is the body, 1 the left arm, 2 the right
    // arm and 3 the mouth. eating() and toyJoy() hang things on children[2], and toyJoy() also
    // changes children[0]. Append new parts after these four. The z values put the arms over the
    // body and the mouth over both.
    Node n = node(b.who);
    n.at(b.x, b.y);
    n.add(sprite("shen", pic("shen_" + b.who)));
    Node left = sprite("shou1", pic("shou_" + b.who));
    left.at(-kShoulderX, kShoulderYs).anchor(0.5, kArmAnchorY);
    left.rotation = leftDeg;
    left.z = 1;
    Node right = sprite("shou2", pic("shou_" + b.who));
    right.at(kShoulderX, kShoulderYs).anchor(0.5, kArmAnchorY);
    right.rotation = rightDeg;
    right.z = 1;
    n.add(left).add(right);
    Node mouth = sprite("zui", pic("zui_zhang"));
    mouth.at(0, kMouthYs);
    mouth.z = 2;
    n.add(mouth);
    return n;
}

// The hand's point in an arm sprite's own space (origin at its bottom left).
const double kHandX = kArmW / 2, kHandY = kArmH - kArmPivotFromTop - kArmLength;

// ----- the layouts -------------------------------------------------------------------------------

std::string background() {
    Node root = designRoot();
    root.add(sprite("bj", pic("bj")).at(512, 384));
    return layout(root);
}

// The baby as it sits in the room: one whole picture with the things that can be laid over it,
// each under its own node name. Their places tie in with the animation layouts, which draw the
// same baby in parts at the same centre, so that changing from one to the other does not make
// anything jump.
Node babyInRoom(const Baby& b) {
    Node n = node(b.who);
    n.at(b.x, b.y);
    n.add(sprite("ren", pic("ren_" + b.who)));
    n.add(sprite("yanpi", pic("yanpi")).at(0, py(kEyeY)));
    n.add(sprite("canzha", pic("canzha")).at(0, kMouthYs - 6));
    n.add(sprite("naizei", pic("naizei")).at(0, kMouthYs - 8));
    n.add(sprite("bukaixin", pic("bukaixin")).at(0, 35));
    Node bubble = sprite("xiangfa", pic("xiangfa"));
    // The bubble is on the right of both babies, at 130 for the girl (side -1) and 110 for the
    // boy, so it is shifted by side but not mirrored.
    bubble.at(-b.side * 10 + 120, 150);
    n.add(bubble);
    Node bottle = sprite("naiping", pic("naiping_man"));
    // The offset is +95 for the girl and -95 for the boy, which puts the bottles at x = 395 and
    // 525, between the two babies. drinking() starts its bottle at the same offset, so both places
    // must be changed together.
    bottle.at(b.side * -95, -40);
    // 1 out of 255 is as good as unseen, yet the node still counts as visible, unlike one with
    // visible set to false. The pacifier, puzzle, toy and the doll in scene() start the same way.
    bottle.opacity = 1;
    n.add(bottle);
    Node pacifier = sprite("naizui", pic("naizui1"));
    pacifier.at(0, kMouthYs);
    pacifier.opacity = 1;
    n.add(pacifier);
    Node puzzle = sprite("pintu", pic(b.who == "nv" ? "pintu_nv" : "pintu_nan"));
    // The same offset as in puzzleJoy(), so the finished puzzle stays put when the joy animation
    // takes over.
    puzzle.at(b.side * 155, -110);
    puzzle.opacity = 1;
    n.add(puzzle);
    Node toy = sprite("wanju", pic("wanju_" + b.who));
    // This is where toyJoy() brings the girl's teddy to rest; keep the two the same.
    toy.at(0, -50);
    toy.opacity = 1;
    n.add(toy);
    return n;
}

std::string scene() {
    Node root = designRoot();
    root.add(babyInRoom(kGirl)).add(babyInRoom(kBoy));
    Node doll = sprite("wawa", pic("wanju1"));
    // x = 460 is exactly halfway between the babies at 300 and 620.
    doll.at(460, 150);
    doll.opacity = 1;
    root.add(doll);
    // A second, whole picture of each baby, hidden at first and placed exactly over the sitting
    // one. The crown is its child, so it needs no moves of its own when the picture moves.
    for (const Baby* b : {&kGirl, &kBoy}) {
        Node stand = sprite("zhan_" + b->who, pic("ren_" + b->who));
        stand.at(b->x, b->y);
        stand.visible = false;
        Node crown = sprite("par", pic("huangguan"));
        // A child of a sprite is placed from the sprite's bottom left corner, not from its centre.
        // Half the width and nearly the full height therefore mean the middle of the top edge, 14
        // points below it.
        crown.at(kBabyW / 2, kBabyH - 14);
        crown.visible = false;
        stand.add(crown);
        root.add(stand);
    }
    Node particles = node("zhan_nv_par");
    particles.at(kGirl.x, kGirl.y + 40);
    particles.visible = false;
    root.add(particles);
    Node bar = node("jindu");
    bar.at(512, 700);
    bar.add(sprite("di", pic("jindu_di")));
    Node fill;
    fill.type = "loadingbar";
    fill.name = "pro";
    fill.picture = pic("jindu_pro");
    fill.percent = 0;
    bar.add(fill);
    // The bar's frame is 420 wide around the bar node, so its left end is at -210 and the heart
    // sits right on that end.
    bar.add(sprite("xin", pic("xin")).at(-215, 0));
    bar.visible = false;
    root.add(bar);
    return layout(root);
}

// The tool panel: every tool in one group at the same place on a pad; one shows at a time.
std::string toolPanel() {
    Node root = designRoot();
    root.add(sprite("dizuo", "1/2/dizuo.png").at(930, 118));
    Node group = node("tool1");
    for (const char* t :
         {"pingguo", "zhijin", "naiping", "maojin", "wawa", "naizui", "pintu", "wanju1", "wanju2"})
        group.add(sprite(t, pic(std::string("gj_") + t)).at(930, 140));
    root.add(node("tool").add(group));
    // The pad swells to 1.08 and back in 60 frames, one second. First and last key are equal, so
    // the timeline can repeat without a jump; the other repeating layouts here are built the same
    // way.
    return layout(root, {points("dizuo", "scale", {{0, {1, 1}}, {30, {1.08, 1.08}}, {60, {1, 1}}})},
                  60, 60);
}

// A picker: icons named `icon` with tags 1..4, and a confirm button, in a panel at the right.
std::string picker(const std::string& icon) {
    Node root = designRoot();
    Node group = node("tool1");
    group.add(sprite("bg", "1/2/kuang.png").at(935, 400));
    // The four icons share one name and are told apart only by their tag, which is also the number
    // in the file name. They stand 128 apart from the top: y = 655, 527, 399 and 271, leaving room
    // for the confirm button at 135.
    for (int n = 1; n <= 4; ++n) {
        Node s = sprite(icon, "1/2/" + icon + "_ui" + std::to_string(n) + ".png");
        s.tag = n;
        s.at(935, 655 - (n - 1) * 128);
        group.add(s);
    }
    group.add(sprite("sure", "1/2/sure.png").at(935, 135));
    root.add(node("tool").add(group));
    root.add(sprite("xing", "1/2/xing.png").at(880, 720));
    // Linear easing keeps the star turning evenly; with the default ease it would slow down and
    // speed up at every repeat. 360 degrees looks the same as 0, so the seam does not show.
    return layout(root, {numbers("xing", "rotation", {{0, 0}, {120, 360}}, "linear")}, 60, 120);
}

// A list strip at the right: background, scroll area, optionally a confirm button.
std::string listStrip(double x, double bottom, double height, bool withSure) {
    Node root = designRoot();
    Node bg = sprite("bg", "1/2/kuang.png");
    bg.at(x, bottom + height / 2 - (withSure ? 45 : 0));
    root.add(bg);
    Node area = node("quyu");
    // The area is placed by its bottom left corner, so 72, half of its width, is taken from x to
    // centre it. Its top is at bottom + height - 30 in both cases; the button only takes 30 more
    // points from the lower end. For (935, 80, 660, true) that gives a corner at (863, 140) and a
    // size of 144 x 570.
    area.at(x - 72, bottom + (withSure ? 60 : 30)).size(144, height - (withSure ? 90 : 60));
    root.add(area);
    if (withSure) {
        root.add(sprite("sure", "1/2/sure.png").at(x, bottom + 5));
        return layout(root,
                      {points("sure", "scale", {{0, {1, 1}}, {30, {1.12, 1.12}}, {60, {1, 1}}})},
                      60, 60);
    }
    return layout(root, {numbers("bg", "opacity", {{0, 255}, {60, 235}, {120, 255}})}, 60, 120);
}

// The puzzle: two boards of nine slots (tags 1..9, row by row from the top left) over a faint
// guide picture.
std::string puzzleBoards() {
    Node root = designRoot();
    root.add(sprite("kuang", "1/1/kuang_pintu.png").at(400, 384));
    // Both boards lie at the same place, with the same slot numbers and node names inside, so a
    // slot is identified by its board together with its tag.
    for (int b = 1; b <= 2; ++b) {
        Node board = node("pintu" + std::to_string(b));
        board.at(400, 384);
        board.add(sprite("di", pic("pin" + std::to_string(b) + "_di")));
        for (int n = 1; n <= 9; ++n) {
            // Turns the number 1..9 into a row and column counted from 0. For n = 6 the row is 5 /
            // 3 = 1 and the column 5 % 3 = 2, so the slot is at (100, 0), the right end of the
            // middle row. The spacing of 100 equals the size of a piece, so nine of them exactly
            // cover the 300 x 300 guide picture.
            const int row = (n - 1) / 3, col = (n - 1) % 3;
            Node slot = sprite("pintu", pic("pin" + std::to_string(b) + "_" + std::to_string(n)));
            slot.tag = n;
            slot.at(-100 + col * 100, 100 - row * 100);
            board.add(slot);
        }
        root.add(board);
    }
    std::vector<Track> spin;
    // Three stars at x = 190, 400 and 610. Each starts 40 degrees further than the one before and
    // makes one full turn, so they don't spin in step and still end where they began.
    for (int i = 0; i < 3; ++i) {
        const std::string star = "xing" + std::to_string(i + 1);
        root.add(sprite(star, "1/2/xing.png").at(190 + i * 210, 600));
        spin.push_back(numbers(star, "rotation", {{0, i * 40.0}, {120, i * 40.0 + 360}}, "linear"));
    }
    return layout(root, spin, 60, 120);
}

// Eating an apple: the arm brings the apple to the mouth, the mouth chews, the apple shrinks
// bite by bite to its core (2.4 s).
std::string eating(const Baby& b) {
    Node root = node("root");
    Node baby = babyParts(b, kRestArmDeg, -kRestArmDeg);
    Node apple = sprite("pingguo", pic("pingguo1"));
    apple.at(kHandX, kHandY + 8);
    // children[2] is the right arm. As its child the apple follows the arm's swing without a
    // position track. It has to be hung there before the baby is copied into the root on the next
    // line.
    baby.children[2].add(apple);
    root.add(baby);
    const std::string w = b.who;
    std::vector<std::pair<int, std::string>> mouth;
    // The mouth changes every 10 frames: frame 20 gives 2, even, so open; frame 30 gives 3, odd,
    // so closed; the last key at 130 is closed. The squash keys of the body below fall on the same
    // frames, 30, 50 and so on, so the body gives a little with each bite.
    for (int f = 20; f <= 130; f += 10)
        mouth.push_back({f, pic((f / 10) % 2 ? "zui_bi" : "zui_zhang")});
    // The apple's rotation is the opposite of the arm's while it is held up: 110 and -110 add up
    // to 0, so it stays upright at the mouth. The mouth is shown from frame 18, just before the
    // arm arrives at 20, and hidden at 134, just after it starts down at 130. The track names and
    // the picture steps must stay in line with these frames.
    return layout(
        root,
        {numbers(w + "/shou2", "rotation",
                 {{0, -kRestArmDeg}, {20, 110}, {130, 110}, {144, -kRestArmDeg}}),
         numbers(w + "/shou2/pingguo", "rotation", {{0, 0}, {20, -110}, {130, -110}, {144, 0}}),
         pictures(w + "/shou2/pingguo", {{0, pic("pingguo1")},
                                         {40, pic("pingguo2")},
                                         {75, pic("pingguo3")},
                                         {110, pic("pingguo4")}}),
         shown(w + "/zui", {{0, false}, {18, true}, {134, false}}), pictures(w + "/zui", mouth),
         points(w, "scale",
                {{20, {1, 1}},
                 {30, {1.03, 0.97}},
                 {40, {1, 1}},
                 {50, {1.03, 0.97}},
                 {60, {1, 1}},
                 {70, {1.03, 0.97}},
                 {80, {1, 1}},
                 {90, {1.03, 0.97}},
                 {100, {1, 1}},
                 {110, {1.03, 0.97}},
                 {120, {1, 1}}})},
        60, 144);
}

// Drinking the bottle: the bottle comes to the mouth and empties, the mouth sucks (2.5 s). The
// bottle ("naiping") stays in the hand at the end, to be tapped away.
std::string drinking(const Baby& b, const std::string& animName) {
    (void)animName;
    Node root = node("root");
    Node baby = babyParts(b, kRestArmDeg, -kRestArmDeg);
    // This sign mirrors the whole movement. The girl's bottle goes from x = 95 to 54 and turns to
    // -100 degrees; the boy's goes from -95 to -54 and turns to +100.
    const double s = b.side < 0 ? 1 : -1;  // the bottle comes from the outer side
    Node bottle = sprite("naiping", pic("naiping_man"));
    bottle.at(s * 54, 44);
    bottle.rotation = s * -100;
    // In front of the arms (1) and the mouth (2), since the bottle is a child of the baby and not
    // of the arm. For the same reason arm and bottle need separate tracks, which both finish at
    // frame 20 so that the hand seems to carry it.
    bottle.z = 3;
    baby.add(bottle);
    root.add(baby);
    const std::string w = b.who;
    // The arm on the bottle's side: the right one for the girl, the left one for the boy. Its
    // first key equals the rest angle given to babyParts() above, so the animation starts without
    // a jerk.
    const std::string arm = s > 0 ? "/shou2" : "/shou1";
    return layout(
        root,
        {points(w + "/naiping", "position", {{0, {s * 95, -40}}, {20, {s * 54, 44}}}, "quadOut"),
         numbers(w + "/naiping", "rotation", {{0, 0}, {20, s * -100}}),
         pictures(w + "/naiping",
                  {{0, pic("naiping_man")}, {75, pic("naiping_ban")}, {130, pic("dh8")}}),
         numbers(w + arm, "rotation", {{0, s * -kRestArmDeg}, {20, s * -155}}),
         pictures(w + "/zui", {{0, pic("zui_xi")}}),
         points(w, "scale",
                {{20, {1, 1}},
                 {35, {1.02, 0.98}},
                 {50, {1, 1}},
                 {65, {1.02, 0.98}},
                 {80, {1, 1}},
                 {95, {1.02, 0.98}},
                 {110, {1, 1}},
                 {125, {1.02, 0.98}},
                 {140, {1, 1}}})},
        60, 150);
}

// Happy about the finished puzzle: clapping and bouncing beside it (a 1 s loop).
std::string puzzleJoy(const Baby& b) {
    Node root = node("root");
    Node baby = babyParts(b, kRestArmDeg, -kRestArmDeg);
    baby.add(sprite("pintu", pic(b.who == "nv" ? "pintu_nv" : "pintu_nan")).at(b.side * 155, -110));
    root.add(baby);
    const std::string w = b.who;
    // Two claps and two hops per loop: the arms swing inwards at frames 15 and 45, just when the
    // baby is at the top of its hop. The position keys are full layout coordinates, not offsets,
    // so b.x and b.y must be part of each one.
    return layout(
        root,
        {numbers(w + "/shou1", "rotation", {{0, 40}, {15, -30}, {30, 40}, {45, -30}, {60, 40}}),
         numbers(w + "/shou2", "rotation", {{0, -40}, {15, 30}, {30, -40}, {45, 30}, {60, -40}}),
         points(w, "position",
                {{0, {b.x, b.y}},
                 {15, {b.x, b.y + 18}},
                 {30, {b.x, b.y}},
                 {45, {b.x, b.y + 18}},
                 {60, {b.x, b.y}}})},
        60, 60);
}

// The toy: the girl hugs her teddy and rocks; the boy shakes his rattle with music notes (2 s).
std::string toyJoy(const Baby& b) {
    Node root = node("root");
    Node baby = babyParts(b, kRestArmDeg, -kRestArmDeg);
    const std::string w = b.who;
    std::vector<Track> tracks;
    if (w == "nv") {
        Node teddy = sprite("wanju", pic("wanju_nv"));
        teddy.at(0, -50);
        teddy.z = 0;
        // Moves the body behind the teddy, which has z 0, while the arms keep z 1. The teddy ends
        // up between body and arms, and this is what makes it look hugged.
        baby.children[0].z = -1;
        baby.add(teddy);
        Node heart = sprite("xin", pic("xin"));
        heart.at(0, 200);
        heart.visible = false;
        baby.add(heart);
        // The teddy arrives and the arms close during the same first 30 frames, and the rocking
        // starts only then. The heart appears at frame 40, exactly when its position and scale
        // tracks begin, so it is never seen at its unscaled starting place.
        tracks = {points(w + "/wanju", "position", {{0, {110, -20}}, {30, {0, -50}}}, "backOut"),
                  numbers(w + "/shou1", "rotation", {{0, kRestArmDeg}, {30, -55}}),
                  numbers(w + "/shou2", "rotation", {{0, -kRestArmDeg}, {30, 55}}),
                  numbers(w, "rotation", {{30, 0}, {50, 8}, {70, -8}, {90, 8}, {110, 0}}),
                  shown(w + "/xin", {{0, false}, {40, true}}),
                  points(w + "/xin", "position", {{40, {0, 170}}, {110, {20, 230}}}),
                  points(w + "/xin", "scale", {{40, {0.2, 0.2}}, {60, {1.2, 1.2}}, {80, {1, 1}}})};
    } else {
        Node rattle = sprite("wanju", pic("wanju_nan"));
        rattle.at(kHandX, kHandY + 30);
        // The rattle hangs on the arm, so both turns add up: with the arm at -150 degrees the
        // rattle stands at 30. Without the half turn it would point downwards while the arm is
        // raised.
        rattle.rotation = 180;
        baby.children[2].add(rattle);
        for (int i = 1; i <= 2; ++i) {
            Node note = sprite("yinfu" + std::to_string(i), pic("yinfu"));
            // Gives (90, 150) and (130, 180), the same points as the first position keys of the
            // two notes below.
            note.at(50 + i * 40, 120 + i * 30);
            note.visible = false;
            baby.add(note);
        }
        std::vector<std::pair<int, double>> shake = {{0, -kRestArmDeg}, {15, -150}};
        // Whole-number division makes the angles alternate: 23 / 8 = 2 is even and gives -150, 31
        // / 8 = 3 is odd and gives -120, up to 103 / 8 = 12, again -150. The key added after the
        // loop then holds the arm at -150 until the end.
        for (int f = 23; f <= 103; f += 8)
            shake.push_back({f, (f / 8) % 2 ? -120.0 : -150.0});
        shake.push_back({119, -150});
        tracks = {numbers(w + "/shou2", "rotation", shake),
                  shown(w + "/yinfu1", {{0, false}, {20, true}}),
                  shown(w + "/yinfu2", {{0, false}, {45, true}}),
                  points(w + "/yinfu1", "position",
                         {{20, {90, 150}}, {60, {110, 190}}, {100, {90, 220}}}),
                  points(w + "/yinfu2", "position",
                         {{45, {130, 180}}, {85, {150, 220}}, {119, {135, 250}}}),
                  numbers(w + "/yinfu1", "rotation",
                          {{20, -15}, {40, 15}, {60, -15}, {80, 15}, {100, -15}}),
                  numbers(w + "/yinfu2", "rotation", {{45, 15}, {65, -15}, {85, 15}, {105, -15}})};
    }
    root.add(baby);
    return layout(root, tracks, 60, 120);
}

// One of the eight moves, looping every 36 frames at 30 fps (1.2 s). The sad face ("bukaixin")
// is the game's to show.
std::string move(const Baby& b, int m) {
    // The arm angles and the squash come from the shared pose of the move; only the way there and
    // back is described here.
    const MovePose p = movePose(m);
    const double r = kRestArmDeg;
    Node root = node("root");
    Node baby = babyParts(b, r, -r);
    Node sad = sprite("bukaixin", pic("bukaixin"));
    sad.at(0, 35);
    sad.z = 3;
    baby.add(sad);
    root.add(baby);
    const std::string w = b.who;
    const std::string L = w + "/shou1", R = w + "/shou2";
    std::vector<Track> t;
    // Swings both arms twice between two angles and ends on the first one again. Four halves must
    // add up to the length of the loop: with half = 9 the last key is at frame 36, the duration
    // passed to layout() below.
    auto arms = [&](double l1, double l2, double r1, double r2, int half) {
        t.push_back(numbers(L, "rotation",
                            {{0, l1}, {half, l2}, {2 * half, l1}, {3 * half, l2}, {4 * half, l1}}));
        t.push_back(numbers(R, "rotation",
                            {{0, r1}, {half, r2}, {2 * half, r1}, {3 * half, r2}, {4 * half, r1}}));
    };
    // Turns an offset into the full layout position that a position key needs.
    const auto at = [&](double dx, double dy) { return std::make_pair(b.x + dx, b.y + dy); };
    switch (m) {
        case 1:  // hooray
            arms(r, p.leftDeg, -r, p.rightDeg, 9);
            t.push_back(points(
                w, "position",
                {{0, at(0, 0)}, {9, at(0, 12)}, {18, at(0, 0)}, {27, at(0, 12)}, {36, at(0, 0)}}));
            break;
        case 2:  // clap
            arms(45, p.leftDeg, -45, p.rightDeg, 9);
            break;
        case 3:  // wave
            // A single key holds the arm still at that angle for the whole loop.
            t.push_back(numbers(L, "rotation", {{0, r}}));
            t.push_back(numbers(
                R, "rotation",
                {{0, p.rightDeg}, {9, -115}, {18, p.rightDeg}, {27, -115}, {36, p.rightDeg}}));
            break;
        case 4:  // jump
            arms(r, p.leftDeg, -r, p.rightDeg, 9);
            t.push_back(points(
                w, "position",
                {{0, at(0, 0)}, {9, at(0, 60)}, {18, at(0, 0)}, {27, at(0, 60)}, {36, at(0, 0)}},
                "quadOut"));
            break;
        case 5:  // sway
            // The arms swing twice while the body leans over and back once, so the keys at 18 find
            // the arms back at their first angle.
            arms(p.leftDeg, p.leftDeg + 15, p.rightDeg, p.rightDeg - 15, 9);
            t.push_back(numbers(w, "rotation", {{0, -15}, {18, 15}, {36, -15}}));
            break;
        case 6:  // squat
            arms(r, p.leftDeg, -r, p.rightDeg, 9);
            t.push_back(points(w, "scale",
                               {{0, {1, 1}},
                                {9, {1.08, p.squash}},
                                {18, {1, 1}},
                                {27, {1.08, p.squash}},
                                {36, {1, 1}}}));
            // Scaling works from the middle of the picture, so squashing also lifts the feet.
            // Moving the baby down by 32 on the same frames makes up for it; if the squash
            // changes, this offset has to change with it.
            t.push_back(points(w, "position",
                               {{0, at(0, 0)},
                                {9, at(0, -32)},
                                {18, at(0, 0)},
                                {27, at(0, -32)},
                                {36, at(0, 0)}}));
            break;
        case 7:  // airplane
            t.push_back(numbers(L, "rotation", {{0, p.leftDeg}}));
            t.push_back(numbers(R, "rotation", {{0, p.rightDeg}}));
            // Tilt and sideways drift share the frames 0, 18 and 36, so the baby leans one way at
            // one end of its glide and the other way at the other end.
            t.push_back(numbers(w, "rotation", {{0, -12}, {18, 12}, {36, -12}}));
            t.push_back(
                points(w, "position", {{0, at(-20, 0)}, {18, at(20, 0)}, {36, at(-20, 0)}}));
            break;
        default:  // spin
            t.push_back(numbers(L, "rotation", {{0, p.leftDeg}}));
            t.push_back(numbers(R, "rotation", {{0, p.rightDeg}}));
            // A turn around the upright axis, made by narrowing the picture: almost edge-on at 9,
            // mirrored at 18 through the negative x scale, edge-on again at 27 and back to normal
            // at 36.
            t.push_back(
                points(w, "scale",
                       {{0, {1, 1}}, {9, {0.05, 1}}, {18, {-1, 1}}, {27, {0.05, 1}}, {36, {1, 1}}},
                       "linear"));
            break;
    }
    return layout(root, t, 30, 36);
}

// ----- pictures, sounds, particles ---------------------------------------------------------------

std::string picture(const std::string& file, double w, double h, const std::string& recipe,
                    const std::string& params = "") {
    // params is raw JSON, one or more members without a leading comma; the comma is added here,
    // and only when there is something to add.
    return "{" + q("file") + ": " + q(file) + ", " + q("size") + ": " + pair(w, h) + ", " +
           q("recipe") + ": " + q(recipe) + (params.empty() ? "" : ", " + params) + "}";
}

// The file names must be the same as those the layouts above refer to, since nothing links the two
// except the text. The sizes matter there too: slots, bars and pads are placed for them.
std::vector<std::string> pictureEntries() {
    std::vector<std::string> p;
    p.push_back(picture(pic("bj"), 1024, 768, "room"));
    for (const char* who : {"nv", "nan"}) {
        const std::string g = q("gender") + ": " + q(who);
        p.push_back(picture(pic(std::string("ren_") + who), kBabyW, kBabyH, "play_baby",
                            g + ", \"part\": \"full\""));
        p.push_back(picture(pic(std::string("shen_") + who), kBabyW, kBabyH, "play_baby",
                            g + ", \"part\": \"body\""));
        p.push_back(picture(pic(std::string("shou_") + who), kArmW, kArmH, "play_baby",
                            g + ", \"part\": \"arm\""));
    }
    // For most faces the file and the kind have the same name, but the three mouths drop the
    // "zui_" prefix, which is why both are listed.
    const struct {
        const char* file;
        double w, h;
        const char* kind;
    } faces[] = {{"yanpi", 100, 34, "yanpi"},    {"canzha", 110, 60, "canzha"},
                 {"naizei", 120, 70, "naizei"},  {"bukaixin", 130, 110, "bukaixin"},
                 {"zui_zhang", 60, 44, "zhang"}, {"zui_bi", 60, 44, "bi"},
                 {"zui_xi", 60, 44, "xi"}};
    for (const auto& f : faces)
        p.push_back(picture(pic(f.file), f.w, f.h, "play_face", q("kind") + ": " + q(f.kind)));
    p.push_back(picture(pic("xiangfa"), 150, 140, "play_thought"));
    for (int b = 0; b < 4; ++b)
        p.push_back(picture(pic("pingguo" + std::to_string(b + 1)), 84, 84, "play_apple",
                            "\"bites\": " + std::to_string(b)));
    p.push_back(picture(pic("gj_pingguo"), 110, 110, "play_apple"));
    p.push_back(picture(pic("gj_zhijin"), 120, 100, "play_napkin"));
    p.push_back(picture(pic("gj_naiping"), 70, 128, "play_bottle", "\"milk\": 1"));
    // The full, half-empty and empty bottle have the same size, so drinking() can swap the
    // pictures without the bottle shifting.
    p.push_back(picture(pic("naiping_man"), 60, 110, "play_bottle", "\"milk\": 1"));
    p.push_back(picture(pic("naiping_ban"), 60, 110, "play_bottle", "\"milk\": 0.45"));
    p.push_back(picture(pic("dh8"), 60, 110, "play_bottle", "\"milk\": 0"));
    p.push_back(picture(pic("gj_maojin"), 130, 100, "play_towel", "\"color\": \"pink\""));
    p.push_back(picture(pic("gj_wawa"), 100, 130, "play_doll", "\"kind\": 1"));
    for (int n = 1; n <= 4; ++n)
        p.push_back(picture(pic("wanju" + std::to_string(n)), 100, 130, "play_doll",
                            "\"kind\": " + std::to_string(n)));
    // One colour for each number 1..4, read with n - 1. The pacifiers and their picker icons both
    // use this list, so icon n keeps the colour of pacifier n. Raising either loop's limit needs
    // more entries here.
    const char* pacifiers[] = {"pink", "blue", "yellow", "mint"};
    for (int n = 1; n <= 4; ++n)
        p.push_back(picture(pic("naizui" + std::to_string(n)), 60, 52, "play_pacifier",
                            q("color") + ": " + q(pacifiers[n - 1])));
    p.push_back(picture(pic("gj_naizui"), 90, 80, "play_pacifier", "\"color\": \"purple\""));
    // The pickers' icons, tagged with the numbers of the pictures they choose.
    for (int n = 1; n <= 4; ++n) {
        p.push_back(picture("1/2/wawa_ui" + std::to_string(n) + ".png", 96, 120, "play_doll",
                            "\"kind\": " + std::to_string(n)));
        p.push_back(picture("1/2/naizui_ui" + std::to_string(n) + ".png", 100, 86, "play_pacifier",
                            q("color") + ": " + q(pacifiers[n - 1])));
    }
    p.push_back(picture(pic("gj_pintu"), 110, 110, "play_jigsaw"));
    p.push_back(picture(pic("pintu_nv"), 110, 110, "play_puzzle", "\"picture\": 1"));
    p.push_back(picture(pic("pintu_nan"), 110, 110, "play_puzzle", "\"picture\": 2"));
    for (int b = 1; b <= 2; ++b) {
        const std::string pb = std::to_string(b);
        p.push_back(picture(pic("pin" + pb + "_di"), 300, 300, "play_puzzle",
                            "\"picture\": " + pb + ", \"ghost\": true"));
        for (int n = 1; n <= 9; ++n)
            p.push_back(picture(pic("pin" + pb + "_" + std::to_string(n)), 100, 100, "play_puzzle",
                                "\"picture\": " + pb + ", \"piece\": " + std::to_string(n)));
    }
    p.push_back(picture(pic("gj_wanju1"), 100, 120, "play_teddy"));
    p.push_back(picture(pic("gj_wanju2"), 70, 120, "play_rattle"));
    p.push_back(picture(pic("wanju_nv"), 100, 120, "play_teddy"));
    p.push_back(picture(pic("wanju_nan"), 70, 120, "play_rattle"));
    p.push_back(picture(pic("xin"), 50, 46, "icon", "\"icon\": \"heart\""));
    p.push_back(picture(pic("yinfu"), 40, 50, "play_note"));
    p.push_back(picture(pic("huangguan"), 90, 60, "play_crown"));
    // The frame is 20 wider and 16 higher than the fill, which leaves a border of 10 at each end
    // and 8 above and below when both are centred on the same point.
    p.push_back(picture(pic("jindu_di"), 420, 50, "play_bar", "\"part\": \"frame\""));
    p.push_back(picture(pic("jindu_pro"), 400, 34, "play_bar", "\"part\": \"fill\""));
    p.push_back(picture(pic("kuang_pintu"), 420, 420, "play_panel", "\"color\": \"wood\""));
    // Read with n - 1 by the loop below, so it needs an entry for each of the eight moves.
    const char* moveColours[] = {"yellow", "pink",   "mint",  "sky",
                                 "lilac",  "orange", "green", "cream"};
    for (int n = 1; n <= 8; ++n)
        p.push_back(picture(
            "1/2/dongzuo_ui" + std::to_string(n) + ".png", 110, 110, "play_pose",
            "\"pose\": " + std::to_string(n) + ", " + q("color") + ": " + q(moveColours[n - 1])));
    p.push_back(picture("1/2/kuang.png", 170, 660, "play_panel", "\"color\": \"lilac\""));
    p.push_back(picture("1/2/dizuo.png", 170, 170, "play_panel",
                        "\"kind\": \"pad\", \"color\": \"yellow\""));
    p.push_back(
        picture("1/2/sure.png", 100, 100, "button", "\"color\": \"green\", \"icon\": \"check\""));
    p.push_back(picture("1/2/xing.png", 50, 50, "star"));
    // Written out by hand because it has a "folder" member, which picture() does not offer. The
    // file name must match textureFileName in particleEntries().
    p.push_back(
        "{\"file\": \"particle_heart.png\", \"folder\": \"particle\", \"size\": [64, 64], "
        "\"recipe\": \"play_heart\"}");
    return p;
}

// Short synthesised sounds for the play screen's actions (the tool's entrance, the wiping and
// the laugh are shared with other scenes, which make them).
std::vector<std::string> soundEntries() {
    // Each string is a complete JSON object, pasted unchanged into the "sounds" array, so a slip
    // in one of them spoils the whole result. The events finish inside the stated duration: the
    // second cry starts at 0.7, lasts 0.65 and so ends at 1.35 of 1.4 seconds.
    return {
        // Crunching an apple.
        R"({"file": "chipingguo.mp3", "duration": 2.2, "events": [
            {"kind": "noise", "t": 0.3, "dur": 0.09, "cutoff": 4000, "highpass": 600, "grains": 60, "gain": 0.7},
            {"kind": "noise", "t": 0.65, "dur": 0.08, "cutoff": 3500, "highpass": 600, "grains": 60, "gain": 0.6},
            {"kind": "noise", "t": 1.0, "dur": 0.09, "cutoff": 4000, "highpass": 600, "grains": 60, "gain": 0.7},
            {"kind": "noise", "t": 1.35, "dur": 0.08, "cutoff": 3500, "highpass": 600, "grains": 60, "gain": 0.6},
            {"kind": "noise", "t": 1.7, "dur": 0.09, "cutoff": 4000, "highpass": 600, "grains": 60, "gain": 0.6},
            {"kind": "melody", "t": 1.9, "step": 0.1, "voice": "soft", "gain": 0.25, "notes": "E5 G5"}]})",
        // Gulping milk.
        R"({"file": "jinaiping.mp3", "duration": 2.3, "events": [
            {"kind": "tone", "t": 0.3, "dur": 0.14, "freq": 320, "freqEnd": 180, "wave": "sine", "gain": 0.6},
            {"kind": "tone", "t": 0.75, "dur": 0.14, "freq": 320, "freqEnd": 180, "wave": "sine", "gain": 0.6},
            {"kind": "tone", "t": 1.2, "dur": 0.14, "freq": 320, "freqEnd": 180, "wave": "sine", "gain": 0.6},
            {"kind": "tone", "t": 1.65, "dur": 0.14, "freq": 320, "freqEnd": 180, "wave": "sine", "gain": 0.6},
            {"kind": "noise", "t": 0.2, "dur": 1.8, "cutoff": 1200, "highpass": 200, "grains": 12, "gain": 0.2}]})",
        // Sucking a pacifier.
        R"({"file": "xinaizui.mp3", "duration": 2.0, "events": [
            {"kind": "tone", "t": 0.0, "dur": 0.12, "freq": 900, "freqEnd": 600, "wave": "triangle", "gain": 0.4},
            {"kind": "tone", "t": 0.5, "dur": 0.12, "freq": 900, "freqEnd": 600, "wave": "triangle", "gain": 0.4},
            {"kind": "tone", "t": 1.0, "dur": 0.12, "freq": 900, "freqEnd": 600, "wave": "triangle", "gain": 0.4},
            {"kind": "tone", "t": 1.5, "dur": 0.12, "freq": 900, "freqEnd": 600, "wave": "triangle", "gain": 0.4}]})",
        // Shaking a rattle.
        R"({"file": "yaowanju.mp3", "duration": 1.8, "events": [
            {"kind": "noise", "t": 0.1, "dur": 0.25, "cutoff": 9000, "highpass": 3000, "grains": 50, "gain": 0.45},
            {"kind": "noise", "t": 0.5, "dur": 0.25, "cutoff": 9000, "highpass": 3000, "grains": 50, "gain": 0.45},
            {"kind": "noise", "t": 0.9, "dur": 0.25, "cutoff": 9000, "highpass": 3000, "grains": 50, "gain": 0.45},
            {"kind": "melody", "t": 0.2, "step": 0.2, "voice": "musicbox", "gain": 0.3, "notes": "G5 E5 C6 G5 E6"}]})",
        // A baby crying.
        R"({"file": "ku.mp3", "duration": 1.4, "events": [
            {"kind": "tone", "t": 0.0, "dur": 0.6, "freq": 520, "freqEnd": 430, "wave": "saw", "vibrato": 0.06, "attack": 0.05, "gain": 0.35},
            {"kind": "tone", "t": 0.7, "dur": 0.65, "freq": 560, "freqEnd": 400, "wave": "saw", "vibrato": 0.07, "attack": 0.05, "gain": 0.35}]})",
    };
}

// Hearts are given off for 0.6 seconds and live 1.4 seconds, give or take 0.3, so the last one is
// gone about 2.3 seconds after the start. They fade out on the way, from alpha 1 to 0.
std::vector<std::string> particleEntries() {
    // Hearts rising from a happy baby.
    return {R"({"file": "maoxin.plist", "textureFileName": "particle_heart.png",
        "maxParticles": 24, "duration": 0.6, "emitterType": 0,
        "angle": 90, "angleVariance": 40, "speed": 160, "speedVariance": 50,
        "gravityx": 0, "gravityy": 40,
        "particleLifespan": 1.4, "particleLifespanVariance": 0.3,
        "startParticleSize": 40, "startParticleSizeVariance": 12, "finishParticleSize": 24,
        "startColorRed": 1, "startColorGreen": 0.35, "startColorBlue": 0.55, "startColorAlpha": 1,
        "startColorVarianceGreen": 0.2, "startColorVarianceBlue": 0.2,
        "finishColorRed": 1, "finishColorGreen": 0.6, "finishColorBlue": 0.8, "finishColorAlpha": 0,
        "rotationStartVariance": 20, "rotationEndVariance": 30,
        "sourcePositionVariancex": 60, "sourcePositionVariancey": 20,
        "blendFuncSource": 770, "blendFuncDestination": 771})"};
}

// Puts the parts together into one JSON object: arrays for pictures, sounds and particles, and an
// object for the layouts with the file name as key. These names must therefore be unique. The list
// is a vector rather than a map so that the layouts come out in the order written here.
std::string buildPlayArt() {
    std::vector<std::pair<std::string, std::string>> layouts = {
        {"1_bj.csb", background()},
        {"1.csb", scene()},
        {"1_ui.csb", toolPanel()},
        {"1_wawa.csb", picker("wawa")},
        {"1_naizui.csb", picker("naizui")},
        {"1_dongzuo_list.csb", listStrip(935, 80, 660, true)},
        {"1_pintu.csb", puzzleBoards()},
        {"1_pintu_list.csb", listStrip(860, 74, 620, false)},
        {"1_chipingguo_nv_animate.csb", eating(kGirl)},
        {"1_chipingguo_nan_animate.csb", eating(kBoy)},
        {"1_jinaiping_animate1.csb", drinking(kGirl, "jinaiping_animate1")},
        {"1_jinaiping_animate2.csb", drinking(kBoy, "jinaiping_animate2")},
        {"1_pintu_nv_animate.csb", puzzleJoy(kGirl)},
        {"1_pintu_nan_animate.csb", puzzleJoy(kBoy)},
        {"1_wanju_nv_animate.csb", toyJoy(kGirl)},
        {"1_wanju_nan_animate.csb", toyJoy(kBoy)},
    };
    // The numbers 1..8 are the cases of move(), whose default branch stands for 8. A ninth move
    // would need a case of its own there, or it would come out as a spin.
    for (int m = 1; m <= 8; ++m) {
        layouts.push_back({"1_dongzuo_nv_" + std::to_string(m) + "_animate.csb", move(kGirl, m)});
        layouts.push_back({"1_dongzuo_nan_" + std::to_string(m) + "_animate.csb", move(kBoy, m)});
    }
    // The layout text is already a JSON object, so only the name in front of it is quoted.
    std::vector<std::string> l;
    for (const auto& [name, text] : layouts)
        l.push_back(q(name) + ": " + text);
    return "{" + q("pictures") + ": [" + join(pictureEntries()) + "], " + q("sounds") + ": [" +
           join(soundEntries()) + "], " + q("particles") + ": [" + join(particleEntries()) + "], " +
           q("layouts") + ": {" + join(l) + "}}";
}

// Stays below the constants of this file: objects at this level are set up from top to bottom, so
// the babies and the arm measures are ready before the builder is registered.
const SceneArtRegistration kPlayArt("play", buildPlayArt);

}  // namespace

}  // namespace artgen
