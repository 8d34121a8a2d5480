// The keys and hooks that scripts and the tour use on the clothes-making screen.
#include "tests/game/makeclothes/MakeClothesTest.h"

namespace makeclothestest {
namespace {

// Jumps forward by hook and checks that the scene is left as if each earlier step had been played:
// chalk marks reached, segments drawn, cut pieces hidden and the right tool on show.
TEST_F(MakeClothesTest, TheStepHookPlaysOutEveryStepBeforeTheOneAsked) {
    open();
    EXPECT_EQ(h->gameKey("step"), "1");
    h->runHook("makeclothes.step", {"5"});
    EXPECT_EQ(h->gameKey("step"), "5");
    EXPECT_EQ(countReached(marks("huaxian")), static_cast<int>(marks("huaxian").size()));
    EXPECT_EQ(countShown(segments()), static_cast<int>(segments().size()));
    // Step 5 cuts along jiandao3, so the cuts of steps 3 and 4 are already done: bu2 and bu3 are
    // hidden, bu4 still shows.
    EXPECT_FALSE(at(ui(), "bu2")->isVisible());
    EXPECT_FALSE(at(ui(), "bu3")->isVisible());
    EXPECT_TRUE(at(ui(), "bu4")->isVisible());
    EXPECT_TRUE(at(ui(), "jiandao3")->isVisible());
    EXPECT_TRUE(shown(tool("jiandao")));

    // The cut hook starts the automatic cut as a finished trace would.
    h->runHook("makeclothes.cut", {});
    EXPECT_EQ(h->gameKey("makeclothes.cutting"), "true");
    // 7 lies ahead of step 5, so it is the running cut that makes the hook throw here.
    EXPECT_THROW(h->runHook("makeclothes.step", {"7"}), harness::HarnessError);
    advance(MakeClothesView::kCutSecondsPerMark * static_cast<double>(marks("jiandao3").size()));
    EXPECT_EQ(h->gameKey("step"), "6");

    h->runHook("makeclothes.step", {"10"});
    EXPECT_EQ(step(), MAKECLOTHES_STEP_DECORATE);
    EXPECT_EQ(count<MakeClothesFengRenJiView>(view()), 0);
    EXPECT_NE(fitting(), nullptr);
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    // The hook takes neither a step behind the current one nor a word that is no number.
    EXPECT_THROW(h->runHook("makeclothes.step", {"9"}), harness::HarnessError);
    EXPECT_THROW(h->runHook("makeclothes.step", {"eleven"}), harness::HarnessError);
    EXPECT_THROW(h->runHook("makeclothes.cut", {}), harness::HarnessError);
}

}  // namespace
}  // namespace makeclothestest
