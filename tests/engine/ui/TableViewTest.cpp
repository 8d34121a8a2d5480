/*
 * Checks how a table view lays out, recycles, scrolls and reports touches on its cells, using one
 * scripted object as both data source and delegate. A test fills list_ with sizes, gets a 100 x
 * 250 table, then moves the offset or feeds touches and compares visible indices, taps and
 * highlight events. The container's y grows upwards, so in a vertical table cell 0 has the highest
 * y and the last cell sits at y 0. Most expected numbers follow from that and from the view height
 * of 250.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "tests/support/EngineTest.h"

using namespace sprout;

namespace {

// Cells of the given heights (vertical) or widths (horizontal); records taps and highlights.
struct List : TableViewDataSource, TableViewDelegate {
    std::vector<float> sizes;
    bool horizontal = false;
    std::vector<ssize_t> taps;
    std::vector<std::string> journal;
    int made = 0;

    Size tableCellSizeForIndex(TableView*, ssize_t idx) override {
        // An index outside the vector gives an empty size instead of reading past its end.
        if (idx < 0 || idx >= ssize_t(sizes.size())) return Size();
        return horizontal ? Size(sizes[size_t(idx)], 100) : Size(100, sizes[size_t(idx)]);
    }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // A cell still in view is handed back, so made counts just the cells created for an index
        // that has none. New cells never come from dequeueCell, which leaves recycled ones waiting
        // in the table.
        if (TableViewCell* shown = table->cellAtIndex(idx)) return shown;
        ++made;
        TableViewCell* cell = TableViewCell::create();
        cell->setContentSize(tableCellSizeForIndex(table, idx));
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return ssize_t(sizes.size()); }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        taps.push_back(cell->getIdx());
    }
    void tableCellHighlight(TableView*, TableViewCell* c) override {
        journal.push_back("on" + std::to_string(c->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override {
        journal.push_back("off" + std::to_string(c->getIdx()));
    }
};

// A 100 x 250 table at the scene origin.
class TableViewTest : public sprout::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    TableView* make(std::vector<float> sizes) {
        // The table holds a pointer to list_, so the sizes must be in place before reloadData
        // reads them. Later changes to list_ are picked up by the next reloadData.
        list_.sizes = std::move(sizes);
        TableView* t = TableView::create(&list_, Size(100, 250));
        t->setDelegate(&list_);
        scene_->addChild(t);
        t->reloadData();
        return t;
    }
    static std::vector<ssize_t> shown(TableView* t) {
        std::vector<ssize_t> r;
        for (ssize_t i = 0; i < t->getNumberOfCells(); ++i)
            if (t->cellAtIndex(i)) r.push_back(i);
        return r;
    }
    Scene* scene_ = nullptr;
    List list_;
};

}  // namespace

TEST_F(TableViewTest, CellsAreLaidOutTopDownWithTheirOwnSizes) {
    // The heights add up to 400, so the offset that shows the top is 250 - 400 = -150.
    TableView* t = make({100, 50, 150, 100});
    EXPECT_EQ(t->getContentSizeOfContainer(), Size(100, 400));
    // The first reload shows the top: cell 0's top edge at the view's top.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -150));
    // A lower edge is 400 minus all heights down to and including that cell: for cell 1, 400 -
    // (100 + 50) = 250.
    struct Case {
        ssize_t idx;
        float y;  // lower edge in the container
    };
    for (const Case& c : {Case{0, 300}, Case{1, 250}, Case{2, 100}, Case{3, 0}})
        EXPECT_EQ(t->offsetFromIndex(c.idx), Vec2(0, c.y)) << c.idx;
    // In view: container y from 150 to 400, i.e. cells 0, 1 and 2.
    EXPECT_EQ(shown(t), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_EQ(t->cellAtIndex(2)->getPosition(), Vec2(0, 100));
    // Cell 3 spans y 0 to 100, wholly below the visible range, so the table holds no cell for it.
    EXPECT_EQ(t->cellAtIndex(3), nullptr);
}

TEST_F(TableViewTest, ScrollingBringsCellsInAndRecyclesTheOthers) {
    TableView* t = make(std::vector<float>(20, 100));  // 2000 high, 2.5 cells in view
    EXPECT_EQ(shown(t), (std::vector<ssize_t>{0, 1, 2}));
    t->setContentOffset(t->maxContainerOffset());  // the far end
    EXPECT_EQ(shown(t), (std::vector<ssize_t>{17, 18, 19}));
    // Cells that leave the view must also leave the container, or the count would grow with
    // scrolling.
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 3u);
    EXPECT_NE(t->dequeueCell(), nullptr);  // a recycled one
    t->setContentOffset(Vec2(0, -1000));   // container y 1000..1250 → from the top 750..1000
    // Cell 7 spans 700 to 800 from the top and is partly visible. Cell 10 starts exactly at 1000,
    // and merely touching the view's edge does not count as being in view.
    EXPECT_EQ(shown(t), (std::vector<ssize_t>{7, 8, 9}));
}

TEST_F(TableViewTest, HorizontalTablesGoLeftToRight) {
    list_.horizontal = true;
    list_.sizes = {60, 60, 60};
    TableView* t = TableView::create(&list_, Size(100, 250));
    // The direction is set before the first reload because it decides how sizes are added up; make
    // reloads at once, so it is not used here.
    t->setDirection(ScrollView::Direction::Horizontal);
    scene_->addChild(t);
    t->reloadData();
    EXPECT_EQ(t->getContentSizeOfContainer(), Size(180, 250));
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(t->offsetFromIndex(2), Vec2(120, 0));
    // Cell 1 spans x 60 to 120 and is cut by the view's width of 100, while cell 2 starts at 120.
    EXPECT_EQ(shown(t), (std::vector<ssize_t>{0, 1}));
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetAndAsksAgain) {
    TableView* t = make(std::vector<float>(10, 100));
    // Ten cells allow offsets down to 250 - 1000 = -750, so -300 is kept. With five cells the
    // limit becomes 250 - 500 = -250.
    t->setContentOffset(Vec2(0, -300));
    list_.sizes.assign(5, 100);
    t->reloadData();
    EXPECT_EQ(t->getNumberOfCells(), 5);
    EXPECT_EQ(t->getContentOffset(), Vec2(0, -250));  // clamped to the new content
    list_.sizes.clear();
    t->reloadData();
    EXPECT_EQ(t->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(t->indexFromOffset(Vec2(10, 10)), -1);
}

TEST_F(TableViewTest, ATapIsReportedOnlyWithoutScrolling) {
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<Vec2> moves;
        std::vector<ssize_t> taps;
    };
    // Cells of 100: at the top, cell 0 covers world y 150..250, cell 1 50..150.
    const Case cases[] = {
        {"still", {50, 200}, {50, 200}, {}, {0}},
        {"small wobble", {50, 120}, {52, 124}, {{51, 122}, {52, 124}}, {1}},
        {"scrolled", {50, 200}, {50, 200}, {{50, 230}, {50, 180}, {50, 200}}, {}},
        {"ended outside the view", {50, 200}, {50, 260}, {{50, 205}}, {}},
        {"began between cells and out of content", {150, 200}, {150, 200}, {}, {}},
    };
    // The scrolled case ends where it began and still gives no tap: having scrolled counts, not
    // the net distance. The wobble of a few units stays a tap.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list_.taps.clear();
        // Each case gets a fresh table scrolled to the top, so the cell positions above hold for
        // all of them.
        scene_->removeAllChildren();
        TableView* t = make(std::vector<float>(10, 100));
        bool claimed = t->touchBeganAt(c.down);
        for (Vec2 m : c.moves)
            t->touchMovedTo(m);
        if (claimed) t->touchEndedAt(c.up);
        EXPECT_EQ(list_.taps, c.taps);
        EXPECT_EQ(t->getTouchedCell(), nullptr);
    }
}

TEST_F(TableViewTest, TouchedCellIsKnownDuringThePressAndCanBeCleared) {
    TableView* t = make(std::vector<float>(10, 100));
    ASSERT_TRUE(t->touchBeganAt({50, 100}));
    ASSERT_NE(t->getTouchedCell(), nullptr);
    EXPECT_EQ(t->getTouchedCell()->getIdx(), 1);
    // Clearing must leave exactly one "off" in the journal and turn the later touchEndedAt into a
    // non-tap.
    t->clearTouchedCell();  // e.g. the owner turned the press into a pull-out
    t->touchEndedAt({50, 100});
    EXPECT_TRUE(list_.taps.empty());
    EXPECT_EQ(list_.journal, (std::vector<std::string>{"on1", "off1"}));
}

TEST_F(TableViewTest, HighlightFollowsThePress) {
    TableView* t = make(std::vector<float>(10, 100));
    t->touchBeganAt({50, 200});
    t->touchMovedTo({50, 240});  // scrolls: the highlight goes
    t->touchEndedAt({50, 240});
    // Even if the content moved by the full 40, cell 0 now covers y 190 to 290, so this press
    // still lands on it.
    t->touchBeganAt({50, 200});
    t->touchEndedAt({50, 200});
    EXPECT_EQ(list_.journal, (std::vector<std::string>{"on0", "off0", "on0", "off0"}));
    EXPECT_EQ(list_.taps, (std::vector<ssize_t>{0}));
}

TEST_F(TableViewTest, ShortListsStartAtTheTopAndCellsAreMadeOnce) {
    TableView* t = make({40, 40});
    // The content is only 80 high, so the offset is positive: 250 - 80 = 170.
    EXPECT_EQ(t->getContentOffset(), Vec2(0, 170));  // content top at the view's top
    EXPECT_EQ(t->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 40)), Vec2(0, 250));
    int made = list_.made;
    t->setContentOffset(Vec2(0, 0));  // cannot move
    frames(5);
    // An offset request that has no effect, and idle frames, must not make the table ask for new
    // cells.
    EXPECT_EQ(list_.made, made);
}
