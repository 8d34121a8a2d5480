// Step 10: the baby in the new dress, the strip of eighteen decorations, and the placed
// decorations moved, resized, turned and dragged off.
#include "tests/game/makeclothes/MakeClothesTest.h"

namespace makeclothestest {
namespace {

class FittingTest : public MakeClothesTest {
  protected:
    void openFitting() {
        open();
        playTo(MAKECLOTHES_STEP_DECORATE);
        ASSERT_NE(fitting(), nullptr);
    }
    static MakeClothesRenListView* list() { return fitting()->getListView(); }
    static OrvoListIconView* icon(size_t i) { return list()->getIcons().at(i); }
    static Node* layer() { return fitting()->getDecorations(); }
    static std::vector<Node*> placed() { return layer()->getChildren(); }
    static SelectOperateView* frame() {
        return SelectOperateManager::getInstance()->getSelectOperate();
    }
    // A point of the decoration layer in window points.
    static Vec2 onLayer(float x, float y) { return layer()->convertToWorldSpace(Vec2(x, y)); }
};

TEST_F(FittingTest, TheBabyPopsUpAndTheStripOfEighteenSlidesIn) {
    openFitting();
    Node* ren = at(fitting()->getUINode(), "ren");
    EXPECT_LT(ren->getScale(), 0.5f);  // just begun
    EXPECT_GT(list()->getPositionX(), 0.f);
    EXPECT_EQ(layer()->getContentSize(), sprout::Size(0, 0));
    advance(1.05);
    EXPECT_NEAR(ren->getScale(), MakeClothesRenView::kFigureScale, 1e-3f);
    EXPECT_NEAR(list()->getPositionX(), 0.f, 1e-3f);

    const char* names[] = {"icon_make_clothes_kouzi", "icon_make_clothes_tietu",
                           "icon_make_clothes_baoshi"};
    const char* pictures[] = {"4/2/kouzi_ui", "4/2/tietu_ui", "4/2/baoshi_ui"};
    ASSERT_EQ(list()->getIcons().size(), 18u);
    for (size_t i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        OrvoListIconView* one = icon(i);
        EXPECT_NE(dynamic_cast<MakeClothesRenListIconView*>(one), nullptr);
        EXPECT_EQ(one->getIconStyle(), static_cast<int>(i / 6));
        EXPECT_EQ(one->getIconNum(), static_cast<int>(i % 6) + 1);
        EXPECT_EQ(one->getIconName(), names[i / 6]);
        EXPECT_EQ(one->getFileName(), pictures[i / 6] + std::to_string(i % 6 + 1) + ".png");
        EXPECT_EQ(one->getListView(), list());
        // Scripts find it by its picture: "kouzi_ui3".
        EXPECT_EQ(one->getName(), std::string(pictures[i / 6] + 4) + std::to_string(i % 6 + 1));
    }
    EXPECT_TRUE(list()->getIsDroped());
}

TEST_F(FittingTest, EachChoicePlacesANewDecorationAtTheCentreAndSelectsIt) {
    openFitting();
    advance(2.1);
    h->tap(centre(icon(2)));  // the third button
    EXPECT_EQ(OrvoData::getInstance()->getKouZi(), 3);
    ASSERT_EQ(placed().size(), 1u);
    Node* one = placed()[0];
    EXPECT_EQ(picture(one), "4/1/kouzi3.png");
    EXPECT_EQ(one->getPosition(), Vec2(0, 0));
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->getParent(), one);
    EXPECT_EQ(frame()->getLeftBottom(), Vec2(-75, -127));
    EXPECT_EQ(frame()->getRightTop(), Vec2(75, 127));

    // The same one again: a second copy at the centre, selected and drawn above the first.
    h->tap(centre(icon(2)));
    ASSERT_EQ(placed().size(), 2u);
    Node* two = placed().back();
    EXPECT_NE(two, one);
    EXPECT_EQ(two->getPosition(), Vec2(0, 0));
    EXPECT_EQ(frame()->getParent(), two);
    EXPECT_EQ(two->getLocalZOrder(), 1);
    EXPECT_EQ(one->getLocalZOrder(), 0);
    EXPECT_EQ(count<SelectOperateView>(one), 0);

    // Stickers and gems by their own numbers.
    static_cast<MakeClothesRenListIconView*>(icon(6 + 4))->onClick();
    static_cast<MakeClothesRenListIconView*>(icon(12 + 0))->onClick();
    EXPECT_EQ(OrvoData::getInstance()->getTieTu(), 5);
    EXPECT_EQ(OrvoData::getInstance()->getBaoShi(), 1);
    ASSERT_EQ(placed().size(), 4u);
    EXPECT_EQ(picture(placed()[2]), "4/1/tietu5.png");
    EXPECT_EQ(picture(placed().back()), "4/1/baoshi1.png");
    EXPECT_EQ(frame()->getParent(), placed().back());
}

TEST_F(FittingTest, ASelectedDecorationMovesResizesTurnsAndGoesWhenDraggedOut) {
    openFitting();
    advance(2.1);
    h->tap(centre(icon(0)));
    Node* item = placed().at(0);
    // Moved inside the rectangle, it follows the finger.
    h->drag(onLayer(0, 0), onLayer(40, -60), 0.2, 6);
    EXPECT_NEAR(item->getPositionX(), 40.f, 0.1f);
    EXPECT_NEAR(item->getPositionY(), -60.f, 0.1f);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(frame()->getParent(), item);

    // A drag beside it resizes (0.5 to 2) and turns it.
    h->drag(onLayer(40 + 30, -60 + 5), onLayer(40 + 300, -60 + 50), 0.2, 6);
    EXPECT_NEAR(item->getScale(), SelectOperateView::kMaxScale, 1e-3f);
    h->drag(onLayer(40 + 60, -60), onLayer(40, -60 - 60), 0.2, 6);
    EXPECT_NEAR(item->getRotation(), 90.f, 0.5f);
    EXPECT_GE(item->getScaleX(), SelectOperateView::kMinScale);
    EXPECT_LE(item->getScaleX(), SelectOperateView::kMaxScale);
    h->drag(onLayer(40 + 80, -60 + 80), onLayer(40 + 4, -60 + 4), 0.2, 6);
    EXPECT_NEAR(item->getScale(), SelectOperateView::kMinScale, 1e-3f);
    EXPECT_NEAR(item->getPositionX(), 40.f, 0.1f);  // resizing and turning leave it in place

    // Dragged onto the edge of the rectangle it disappears, and is gone when the finger lifts.
    h->press(onLayer(40, -60));
    h->move(onLayer(60, -60));
    h->move(onLayer(75, -60));
    h->advanceFrames(1);
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(placed().size(), 1u);
    h->move(onLayer(0, 0));  // back inside: still gone
    h->advanceFrames(1);
    EXPECT_FALSE(item->isVisible());
    h->release();
    h->advanceFrames(1);
    EXPECT_TRUE(placed().empty());
    EXPECT_EQ(frame(), nullptr);
}

TEST_F(FittingTest, ATapDismissesTheFrameAndATouchOnADecorationSelectsItAgain) {
    openFitting();
    advance(2.1);
    h->tap(centre(icon(1)));
    h->tap(centre(icon(3)));
    Node* first = placed().at(0);
    Node* second = placed().at(1);
    h->drag(onLayer(0, 0), onLayer(-50, 80), 0.2, 6);  // the second, selected, moves aside
    EXPECT_EQ(frame()->getParent(), second);
    h->tap(onLayer(-60, -100));
    EXPECT_EQ(frame(), nullptr);
    EXPECT_EQ(count<SelectOperateView>(second), 0);
    EXPECT_EQ(second->getPosition(), Vec2(-50, 80));
    // A touch on the first selects it and lifts it above the second.
    h->tap(onLayer(0, 0));
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->getParent(), first);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(second->getLocalZOrder(), 0);
}

}  // namespace
}  // namespace makeclothestest
