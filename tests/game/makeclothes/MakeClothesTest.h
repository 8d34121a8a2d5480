#pragma once

// The clothes-making scene booted inside the whole game: helpers that hold the tools, trace the
// marks, cut, place the needle and the thread and sew as a player would.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoData.h"
#include "game/framework/SelectOperateManager.h"
#include "game/framework/SelectOperateView.h"
#include "game/scenes/makeclothes/MakeClothesFengRenJiView.h"
#include "game/scenes/makeclothes/MakeClothesRenListIconView.h"
#include "game/scenes/makeclothes/MakeClothesRenListView.h"
#include "game/scenes/makeclothes/MakeClothesRenView.h"
#include "game/scenes/makeclothes/MakeClothesToolView.h"
#include "game/scenes/makeclothes/MakeClothesView.h"
#include "tests/support/GameTest.h"

namespace makeclothestest {

using sprout::Node;
using sprout::Vec2;

class MakeClothesTest : public gametest::GameTest {
  protected:
    void TearDown() override {
        GameTest::TearDown();
        SelectOperateManager::destroyInstance();
    }

    // Boots the game and opens the clothes-making screen at once; the chalk arrives 1.5 s later.
    MakeClothesView* open(sprout::Size window = {1024, 768}) {
        boot(gametest::BootOptions{true, window});
        jumpTo(SCENE_MAKECLOTHES);
        return view();
    }

    static MakeClothesView* view() { return first<MakeClothesView>(mainLayer()); }
    static MakeClothesToolView* panel() { return view() ? view()->getToolView() : nullptr; }
    static Node* ui() { return view() ? view()->getUINode() : nullptr; }
    static MAKECLOTHES_STEP step() { return view()->getStep(); }
    static Node* tool(const std::string& name) { return panel()->getTool(name); }
    static MakeClothesFengRenJiView* machine() { return view()->getFengRenJiView(); }
    static MakeClothesRenView* fitting() { return first<MakeClothesRenView>(view()); }

    // A direct child of `parent` by name (null when either is missing).
    static Node* at(Node* parent, const std::string& name) {
        return parent ? parent->getChildByName(name) : nullptr;
    }
    static Node* flag(const std::string& line) { return at(at(ui(), line), "flag"); }
    static std::vector<Node*> marks(const std::string& line) {
        Node* f = flag(line);
        return f ? f->getChildren() : std::vector<Node*>{};
    }
    static std::vector<Node*> segments() { return at(at(ui(), "huaxian"), "xian")->getChildren(); }
    static std::string picture(Node* node) {
        auto* sprite = dynamic_cast<sprout::Sprite*>(node);
        return sprite ? sprite->getTextureFile() : "";
    }
    static Vec2 worldOf(Node* node) {
        Node* parent = node->getParent();
        return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    static int countShown(const std::vector<Node*>& nodes) {
        int n = 0;
        for (Node* node : nodes)
            n += node->isVisible();
        return n;
    }
    static int countReached(const std::vector<Node*>& nodes) {
        int n = 0;
        for (Node* node : nodes)
            n += node->getOpacity() == MakeClothesView::kMarkReached;
        return n;
    }
    static Node* dropCopy() { return effects()->getChildByName("drop_view"); }

    // Presses the tool and answers where its working point lies from the finger.
    Vec2 grab(const std::string& name, float fx, float fy) {
        h->press(centre(tool(name)));
        Node* copy = dropCopy();
        EXPECT_NE(copy, nullptr) << name << " did not start a drag";
        if (!copy) return Vec2();
        const sprout::Size& s = copy->getContentSize();
        return Vec2(fx * s.width * copy->getScaleX(), fy * s.height * copy->getScaleY());
    }
    Vec2 grabChalk() {
        return grab("fenbi", MakeClothesToolView::kChalkFx, MakeClothesToolView::kChalkFy);
    }
    Vec2 grabScissors() {
        return grab("jiandao", MakeClothesToolView::kScissorsFx, MakeClothesToolView::kScissorsFy);
    }
    // Moves the held tool so that its working point lies on `target` (world).
    void reach(const Vec2& target, const Vec2& offset) {
        h->move(target - offset);
        h->advanceFrames(1);
    }
    // Holds the line's tool and reaches its marks [0, count) in order (all when count < 0); the
    // finger stays down.
    Vec2 trace(const std::string& line, int count = -1) {
        const bool chalk = line == "huaxian";
        const Vec2 offset = chalk ? grabChalk() : grabScissors();
        const std::vector<Node*> all = marks(line);
        const int n = count < 0 ? static_cast<int>(all.size()) : count;
        for (int k = 0; k < n; ++k)
            reach(worldOf(all[k]), offset);
        return offset;
    }
    void lift() {
        h->release();
        h->advanceFrames(1);
    }

    // Plays on as a player would until the scene is in `target`.
    void playTo(MAKECLOTHES_STEP target) {
        if (step() < MAKECLOTHES_STEP_CHALK) advance(MakeClothesView::kStartDelay + 0.1);
        while (step() < target) {
            const MAKECLOTHES_STEP now = step();
            advance(0.6);  // the tool flies in
            if (now == MAKECLOTHES_STEP_CHALK) {
                trace("huaxian");
                lift();
            } else if (now <= MAKECLOTHES_STEP_CUT4) {
                const std::string line = "jiandao" + std::to_string(now - 2);
                const size_t n = marks(line).size();
                trace(line);
                lift();
                advance(MakeClothesView::kCutSecondsPerMark * static_cast<double>(n) + 0.1);
            } else if (now == MAKECLOTHES_STEP_NEEDLE || now == MAKECLOTHES_STEP_THREAD) {
                const std::string name = now == MAKECLOTHES_STEP_NEEDLE ? "zhen" : "xian";
                placeOn(name, name);
                advance(0.4);
            } else if (now == MAKECLOTHES_STEP_SEW) {
                sewAll();
                lift();
            } else {
                break;
            }
            if (step() == now) {
                ADD_FAILURE() << "step " << now << " did not end";
                return;
            }
        }
    }

    // Holds the needle or the thread ("zhen" / "xian") and lets go over the machine's place
    // `target`.
    void placeOn(const std::string& name, const std::string& target) {
        const Vec2 offset =
            grab(name, MakeClothesToolView::kSewingFx, MakeClothesToolView::kSewingFy);
        Node* place = machine()->getPlace(target);
        reach(centre(place), offset);
        lift();
    }

    // A brisk stroke that sews a point tagged `tag`.
    static Vec2 strokeFor(int tag) {
        switch (tag) {
            case 1:
                return Vec2(0, 30);
            case 2:
                return Vec2(30, 0);
            case 3:
                return Vec2(-30, 0);
            case 4:
                return Vec2(30, 30);
            case 5:
                return Vec2(-30, 30);
            default:
                return Vec2(0, 0);
        }
    }
    static std::vector<Node*> seam() {
        return at(at(machine()->getUINode(), "bu"), "lujing")->getChildren();
    }
    static Node* cloth() { return at(at(machine()->getUINode(), "bu"), "bu"); }

    // Presses the cloth and strokes every seam point in turn, waiting out each stitch; the
    // finger stays down.
    void sewAll() {
        Vec2 finger = centre(cloth());
        h->press(finger);
        for (Node* point : seam()) {
            finger = finger + strokeFor(point->getTag());
            h->move(finger);
            advance(0.12);
        }
    }
};

}  // namespace makeclothestest
