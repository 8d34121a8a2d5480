// The step-end celebration: ten balloons in five columns, rising and removing themselves.

#include <string>

#include "game/scenes/StepEndView.h"
#include "tests/game/kit/KitTest.h"

namespace kittest {
namespace {

class StepEndTest : public KitTest {};

TEST_F(StepEndTest, BalloonsStandInFiveColumnsBelowTheScreenTwoPerColumn) {
    // A wide window: the fitting scale is 1080 / 768.
    boot({2340, 1080});
    const float scale = 1080.f / 768.f;
    StepEndView* view = StepEndView::create();
    ASSERT_EQ(view->getChildrenCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        int k = static_cast<int>(i % 5) + 1;
        auto* balloon = dynamic_cast<sprout::Sprite*>(view->getChildren()[i]);
        ASSERT_NE(balloon, nullptr);
        EXPECT_EQ(balloon->getTextureFile(), "stepend/qiqiu" + std::to_string(k) + ".png");
        EXPECT_FLOAT_EQ(balloon->getScaleX(), scale);
        EXPECT_FLOAT_EQ(balloon->getPositionX(), 2340.f / 6.f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(balloon->getPositionY(), -0.5f * 230.f * scale);
    }
    EXPECT_EQ(h->soundCount("hecai.mp3"), 1);
}

TEST_F(StepEndTest, TheSecondFiveWaitAndAllAreGoneBy3_7Seconds) {
    boot();
    StepEndView* view = StepEndView::create();
    std::vector<sprout::RefPtr<sprout::Node>> balloons(view->getChildren().begin(),
                                                       view->getChildren().end());
    mainLayer()->addUINode(view);
    h->advanceSeconds(0.75);
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        if (i < 5) {
            EXPECT_GT(balloons[i]->getPositionY(), -115.f);
        } else {
            EXPECT_FLOAT_EQ(balloons[i]->getPositionY(), -115.f);
        }
    }
    // The quickest rise takes a second: nobody has left yet.
    h->advanceSeconds(0.2);
    EXPECT_EQ(view->getChildrenCount(), 10u);
    h->advanceSeconds(3.7 - 0.95);
    h->advanceFrames(1);
    EXPECT_EQ(view->getChildrenCount(), 0u);
    for (auto& balloon : balloons) {
        EXPECT_EQ(balloon->getParent(), nullptr);
        EXPECT_FLOAT_EQ(balloon->getPositionY(), 768.f + 115.f);  // above the top edge
    }
    EXPECT_EQ(view->getParent(), mainLayer());  // the view itself stays
}

TEST_F(StepEndTest, RiseTimesVaryWithTheRandomGenerator) {
    boot();
    StepEndView* view = StepEndView::create();
    std::vector<sprout::RefPtr<sprout::Node>> balloons(view->getChildren().begin(),
                                                       view->getChildren().end());
    mainLayer()->addUINode(view);
    // Sample the first wave after 0.9 s: the heights differ by their rise times
    // (steps of 0.1 s), and each has at least reached the height a 2.9 s rise would give.
    h->advanceSeconds(0.9);
    float lowest = 1e9f, highest = -1e9f;
    for (size_t i = 0; i < 5; ++i) {
        float y = balloons[i]->getPositionY();
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_GE(y, -115.f + (768.f + 230.f) * 0.9f / 2.9f - 1.f);
        EXPECT_LE(y, -115.f + (768.f + 230.f) * 0.9f / 1.0f + 1.f);
    }
    EXPECT_GT(highest, lowest);
}

}  // namespace
}  // namespace kittest
