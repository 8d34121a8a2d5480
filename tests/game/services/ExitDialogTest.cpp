// The exit dialog on the back key, with and without a catalogue.
#include <set>
#include <string>

#include "game/services/AppManager.h"
#include "game/services/TuiChuView.h"
#include "tests/support/GameTest.h"

namespace {

// Drives the exit dialog with the back key and with taps, on a booted game whose scene holds the
// dialog as the child "tuichu_view". The helpers look the dialog and its parts up afresh on each
// call, so they give null or an empty list once it has left the scene. Every test boots first,
// presses back, and then advances 0.7 s so that the slide is over, because a tap during the
// slide-in does nothing.
class ExitDialog : public gametest::GameTest {
  protected:
    TuiChuView* dialog() {
        return dynamic_cast<TuiChuView*>(scene()->getChildByName("tuichu_view"));
    }
    int dialogs() { return count<TuiChuView>(scene()); }
    sprout::Node* part(const std::string& name) {
        TuiChuView* d = dialog();
        return d && d->getUINode() ? d->getUINode()->getChildByName(name) : nullptr;
    }
    // Returns once the exit list is loaded and each of its apps has either a picture or a given-up
    // icon, so what the slots show no longer depends on download timing.
    void bootOnline(const std::string& variant = "") {
        gametest::BootOptions options;
        options.standin = true;
        options.standinVariant = variant;
        boot(options);
        ASSERT_TRUE(h->waitUntil(
            [] {
                AppManager* apps = AppManager::getInstance();
                if (!apps->isLoaded(AppManager::kExit)) return false;
                for (const APP_TYPE& a : apps->getList(AppManager::kExit))
                    if (!a.hasPicture() && !a.iconGivenUp) return false;
                return true;
            },
            60));
    }
    // The shown slots of the dialog.
    std::vector<sprout::Node*> shownSlots() {
        std::vector<sprout::Node*> out;
        // The row also holds the spinner "app_loading", which is no slot and must not be counted.
        if (sprout::Node* row = part("gengduo"))
            for (sprout::Node* child : row->getChildren())
                if (child->getName() != "app_loading" && shown(child)) out.push_back(child);
        return out;
    }
};

TEST_F(ExitDialog, BackKeyOpensOneDialogWithThreeDifferentAppsAndATapOpensItsStorePage) {
    bootOnline();
    h->keyBack();
    ASSERT_NE(dialog(), nullptr);
    // No time has passed since the first press, so this one meets a dialog that is still sliding
    // in.
    h->keyBack();
    EXPECT_EQ(dialogs(), 1);
    advance(0.7);
    EXPECT_TRUE(dialog()->isReady());
    const std::vector<sprout::Node*> slots = shownSlots();
    ASSERT_EQ(slots.size(), 3u);
    std::set<std::string> names;
    for (sprout::Node* s : slots)
        names.insert(s->getName());
    EXPECT_EQ(names.size(), 3u);
    // The slot's own record: the link of the app whose name it shows.
    std::string link;
    // The slot is matched to its record by name; if several records matched, the last would win.
    for (const APP_TYPE& a : AppManager::getInstance()->getList(AppManager::kExit))
        if (a.app_name == slots[0]->getName()) link = a.app_link;
    java()->clearCalls();
    tapNode(slots[0]);
    ASSERT_FALSE(java()->calls().empty());
    EXPECT_EQ(java()->calls().back().argument.value_or(""), link);
}

TEST_F(ExitDialog, OfflineCloseAndQuitWorkOnceTheSlideInEnds) {
    boot(true);
    h->keyBack();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(dialog()->isReady());
    tapNode(part("close"));  // during the slide-in: nothing
    EXPECT_FALSE(dialog()->getIsClose());
    advance(0.7);
    EXPECT_TRUE(shownSlots().empty());
    java()->clearCalls();
    tapNode(part("tuichu"));
    EXPECT_EQ(javaCount("onExit"), 1u);
    tapNode(part("close"));
    EXPECT_TRUE(dialog()->getIsClose());
    // The back key during the slide-out opens no second dialog.
    h->keyBack();
    EXPECT_EQ(dialogs(), 1);
    advance(0.7);
    EXPECT_EQ(dialogs(), 0);
    h->keyBack();
    EXPECT_EQ(dialogs(), 1);
}

TEST_F(ExitDialog, FewerAppsThanSlotsOrGivenUpIconsLeaveSlotsHidden) {
    bootOnline("bad-icons");  // four apps, two of whose icons never come
    // Reopens the dialog four times, so four fillings of the slots are checked against the two
    // apps whose icons did come.
    for (int round = 0; round < 4; ++round) {
        h->keyBack();
        advance(0.7);
        for (sprout::Node* s : shownSlots())
            EXPECT_TRUE(s->getName() == "Puppy Care" || s->getName() == "Farm Day") << s->getName();
        tapNode(part("close"));
        advance(0.7);
    }
}

}  // namespace
