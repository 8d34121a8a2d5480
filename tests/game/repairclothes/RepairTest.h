#pragma once

// The clothes repair booted through the whole game: helpers that find the scene's pieces and
// play its tools the way a finger would.
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/repairclothes/RepairClothesBuTieView.h"
#include "game/scenes/repairclothes/RepairClothesNiuKouView.h"
#include "game/scenes/repairclothes/RepairClothesPoBuView.h"
#include "game/scenes/repairclothes/RepairClothesToolView.h"
#include "game/scenes/repairclothes/RepairClothesView.h"
#include "tests/support/GameTest.h"

namespace repairtest {

using sprout::Node;
using sprout::Vec2;

class RepairTest : public gametest::GameTest {
  protected:
    // Boots, waits for home, then opens `screen` through the curtain and stops right after the
    // view is created (step 1, 0.1 s old).
    void open(CURRENTSCENE screen = SCENE_REPAIR_NV) {
        boot();
        advance(3.5);
        screens()->changeScene(screen, true);
        advance(1.0);
        ASSERT_NE(repair(), nullptr);
        h->clearSounds();
    }
    // Opens the screen and waits until the spray step has begun and its tool has slid in.
    void openAtSpray(CURRENTSCENE screen = SCENE_REPAIR_NV) {
        open(screen);
        advance(2.0);  // the curtain is gone too
        ASSERT_EQ(step(), REPAIRCLOTHES_PENSHUI);
    }

    static RepairClothesView* repair() { return first<RepairClothesView>(mainLayer()); }
    static Node* part(const std::string& path) {
        RepairClothesView* view = repair();
        return view ? view->getPart(path) : nullptr;
    }
    static Node* tool(const std::string& name) {
        RepairClothesView* view = repair();
        return view && view->getToolView() ? view->getToolView()->getTool(name) : nullptr;
    }
    static int step() { return repair() ? repair()->getStep() : -1; }
    template <typename T>
    static T* task() {
        return first<T>(repair());
    }
    static Node* taskPart(OrvoBaseView* view, const char* group, const char* name) {
        Node* holder =
            view && view->getUINode() ? view->getUINode()->getChildByName(group) : nullptr;
        return holder ? holder->getChildByName(name) : nullptr;
    }
    static bool nextShown() { return shown(bar()->getNextItem()); }
    static Node* dropCopy() { return effects()->getChildByName("drop_view"); }
    static Node* clickHead() { return effects()->getChildByName("click_head"); }

    // Presses on `from` and waits until the dragged copy has grown to its full size.
    void grab(Node* from, int finger = 0) {
        ASSERT_NE(from, nullptr);
        h->press(centre(from), finger);
        advance(0.55);
    }
    // Where the finger must be for the held tool's working point (fx, fy) to be on `target`.
    static Vec2 fingerFor(const Vec2& target, float fx, float fy) {
        auto* copy = dynamic_cast<sprout::Sprite*>(dropCopy());
        if (!copy) return target;
        const sprout::Size& size = copy->getContentSize();
        return Vec2(target.x - fx * size.width * copy->getScaleX(),
                    target.y - fy * size.height * copy->getScaleY());
    }
    // Moves the held tool's working point onto `target` `moves` times (alternating by half a
    // point so each move is a real move).
    void workOn(Node* target, float fx, float fy, int moves = 1, int finger = 0) {
        ASSERT_NE(target, nullptr);
        Vec2 at = fingerFor(centre(target), fx, fy);
        for (int i = 0; i < moves; ++i)
            h->move(Vec2(at.x + (i % 2) * 0.5f, at.y), finger);
    }
    // Releases and lets the copy fly back.
    void letGo(int finger = 0) {
        h->release(finger);
        advance(0.35);
    }

    // The spray over the dirt for `moves` moves, then released.
    void spray(int moves) {
        grab(tool("penshuiqiang"));
        workOn(part("hui"), RepairClothesToolView::kSprayX, RepairClothesToolView::kSprayY, moves);
        letGo();
    }
    // The whole patching task: tap the tear, wait for the cloth, place it, stitch every point.
    void mendTear() {
        tapNode(part("pobu"));
        advance(1.1);  // the pop-up is in and the cloth has slid in
        mendTearFromOpenPopup();
    }
    void mendTearFromOpenPopup() {
        RepairClothesPoBuView* pobu = task<RepairClothesPoBuView>();
        ASSERT_NE(pobu, nullptr);
        grab(taskPart(pobu, "tool", "bu"));
        workOn(taskPart(pobu, "ui", "bu"), RepairClothesPoBuView::kClothX,
               RepairClothesPoBuView::kClothY);
        letGo();
        advance(0.6);  // the needle slides in
        grab(taskPart(pobu, "tool", "zhen"));
        for (Node* point : taskPart(pobu, "ui", "tishi")->getChildren())
            workOn(point, RepairClothesPoBuView::kNeedleX, RepairClothesPoBuView::kNeedleY);
        letGo();
        advance(0.2);  // the pop-up has closed
    }
    void takeBrokenButton() {
        tapNode(part("niukou_po"));
        advance(0.6);
    }
    // Drags the new button on and sews both marks.
    void sewButton() {
        grab(tool("niukou"));
        workOn(part("niukou"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
        letGo();
        advance(1.0);  // the pop-up is in, the needle has slid in
        RepairClothesNiuKouView* niukou = task<RepairClothesNiuKouView>();
        ASSERT_NE(niukou, nullptr);
        grab(taskPart(niukou, "tool", "zhen"));
        for (Node* mark : taskPart(niukou, "ui", "kouzi")->getChildren())
            workOn(mark, RepairClothesNiuKouView::kNeedleX, RepairClothesNiuKouView::kNeedleY);
        letGo();
        advance(0.2);
    }
    void placePatch() {
        grab(tool("butie"));
        workOn(part("butie"), RepairClothesToolView::kPieceX, RepairClothesToolView::kPieceY);
        letGo();
        advance(1.6);  // the chooser has slid in, every icon has grown
    }
    static Node* chooserPart(const char* name, int tag = -1) {
        RepairClothesBuTieView* chooser = task<RepairClothesBuTieView>();
        Node* group = taskPart(chooser, "tool", "tool1");
        if (!group) return nullptr;
        for (Node* child : group->getChildren())
            if (child->getName() == name && (tag < 0 || child->getTag() == tag)) return child;
        return nullptr;
    }
    // Everything after the spray, in the usual order.
    void playFromTear() {
        mendTear();
        advance(0.6);
        takeBrokenButton();
        advance(0.6);  // the new button slides in
        sewButton();
        advance(1.2);  // the patch slides in
        placePatch();
        tapNode(chooserPart("butie", 2));
        advance(0.2);
        tapNode(chooserPart("sure"));
        advance(0.1);
    }
};

}  // namespace repairtest
