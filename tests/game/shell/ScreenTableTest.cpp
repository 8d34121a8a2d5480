// The screen table: a row that supplies a view makes the screen, the map's steps, the bar and
// the advertisement rules come from the rows, and the first-entry rule holds once per run.
#include "game/app/OrvoScreenRows.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/screens/MapView.h"
#include "tests/game/shell/ShellTest.h"

namespace shelltest {
namespace {

class ScreenTableTest : public ShellTest {
  protected:
    void TearDown() override {
        ShellTest::TearDown();
        registerScreenRows();  // the shell's own rows again
    }

    // The play screen with a stand-in view, asking for an interstitial on its first entry in a
    // run (as the play scene does). The application registers its rows when it is made, so
    // this goes in after each boot.
    void supplyPlayRow() {
        OrvoScreenRow play = *OrvoScreenTable::getInstance()->getRow(SCENE_PLAY);
        play.createView = [this] {
            ++made;
            return CountingView::create();
        };
        play.interstitial = ENTRY_FIRST_IN_RUN;
        OrvoScreenTable::getInstance()->addRow(play);
    }

    int made = 0;
};

TEST_F(ScreenTableTest, EveryScreenHasItsRowAndTheMapStepsComeFromThem) {
    boot();
    OrvoScreenTable* table = OrvoScreenTable::getInstance();
    for (int scene = SCENE_LOGO; scene <= SCENE_TROPHY; ++scene) {
        const OrvoScreenRow* row = table->getRow(static_cast<CURRENTSCENE>(scene));
        ASSERT_NE(row, nullptr) << scene;
        EXPECT_FALSE(row->name.empty()) << scene;
    }
    EXPECT_EQ(table->getRow(SCENE_NONE), nullptr);
    const CURRENTSCENE steps[] = {SCENE_NONE,        SCENE_PLAY,    SCENE_BATHE, SCENE_REPAIR_NV,
                                  SCENE_MAKECLOTHES, SCENE_DRESSUP, SCENE_SHOW,  SCENE_NONE};
    for (int tag = 0; tag <= 7; ++tag)
        EXPECT_EQ(MapView::sceneForStep(tag), steps[tag]) << tag;
}

TEST_F(ScreenTableTest, ARowsViewIsMadeWhenTheMapOpensItsScreen) {
    boot();
    supplyPlayRow();
    goTo(SCENE_MAP);
    tapNode(h->find("step#1"));
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_PLAY);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(count<CountingView>(mainLayer()), 1);
    EXPECT_EQ(mainLayer()->getUINode(), first<CountingView>(mainLayer()));
}

TEST_F(ScreenTableTest, AFirstEntryRuleAsksOncePerRunAndAgainAfterARestart) {
    boot();
    supplyPlayRow();
    for (int visit = 0; visit < 3; ++visit) {
        goTo(SCENE_PLAY);
        goTo(SCENE_MAP);
    }
    EXPECT_EQ(made, 3);
    EXPECT_EQ(javaCount("showInterstitial"), 1u);
    EXPECT_EQ(javaCount("showBanner"), 3u);

    h->restart();
    supplyPlayRow();
    advance(3.5);
    goTo(SCENE_PLAY);
    EXPECT_EQ(javaCount("showInterstitial"), 1u) << "a new process asks again";
}

TEST_F(ScreenTableTest, TheBarAndNextFollowTheRow) {
    boot();
    OrvoScreenRow show = *OrvoScreenTable::getInstance()->getRow(SCENE_SHOW);
    show.nextVisible = true;
    show.mapButton = false;
    show.next = SCENE_HOME;
    OrvoScreenTable::getInstance()->addRow(show);
    jumpTo(SCENE_SHOW);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    EXPECT_FALSE(bar()->getMapItem()->isVisible());
    bar()->onNext(nullptr);
    advance(3.0);
    EXPECT_EQ(screen(), SCENE_HOME);
}

}  // namespace
}  // namespace shelltest
