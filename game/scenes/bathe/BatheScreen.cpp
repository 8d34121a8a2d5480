// The bath screen's half of its row in the screen table.
#include <string>

#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/bathe/BatheToolView.h"
#include "game/scenes/bathe/BatheView.h"

namespace {

std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += line + "\n";
    return out;
}

// Starts at the beginning of `step` (the steps before it done), with its tool in.
std::string at(int step) {
    return "hook bath.step " + std::to_string(step) + "\nwait 0.55\n";
}

// Presses a tool of the panel and lets the held copy grow to its size.
std::string press(const char* tool) {
    return std::string("press 2_ui/tool/tool1/") + tool + "\nwait 0.5\n";
}

// Waits for the chooser to slide in and grow its choices up to the one tapped.
std::string choose(const char* chooser, const char* choice, double grown) {
    return "wait " + std::to_string(grown) + "\ntap " + chooser + "/tool/tool1/" + choice +
           "\nwait 0.3\n";
}

// The bubbles, told apart by their tags.
const std::string kBodyBubbles =
    "yugang/paopao/#1\nyugang/paopao/#2\nyugang/paopao/#3\n"
    "yugang/paopao/#4\nyugang/paopao/#5\nyugang/paopao/#6\n";
const std::string kHairBubbles =
    "yugang/paopao_tou/#1\nyugang/paopao_tou/#2\nyugang/paopao_tou/#3\nyugang/paopao_tou/#4\n";

// The shower's water lands right of the grip: the finger stays left of each bubble.
const std::string kShowerOffset = " offset -88,0";

// "move " before every line of `targets`, and `offset` after it.
std::string moves(const std::string& targets, const std::string& offset = "") {
    std::string out;
    size_t start = 0;
    while (start < targets.size()) {
        size_t end = targets.find('\n', start);
        out += "move " + targets.substr(start, end - start) + offset + "\n";
        start = end + 1;
    }
    return out;
}

std::vector<OrvoTourStop> tourStops() {
    return {
        {"bathe", "wait 1.8\nexpect click_head exists", "Bath: tap the tap"},
        {"bathe-filling", "wait 1.6\ntap yugang/kaiguan\nwait 1", "Bath: the tub fills"},
        {"bathe-overflow", "wait 1.6\ntap yugang/kaiguan\nwait 3.6\nexpect game bath.stain == 255",
         "Bath: too late, the floor is wet"},
        {"bathe-mop", at(5) + press("tuoba") + repeat("move shuizi", 26) + "release\nwait 0.4",
         "Bath: mopping the floor"},
        {"bathe-foam",
         at(6) + press("paopaoye") + repeat("move yugang/paomo", 26) +
             "release\nwait 0.4\nexpect game bath.foam == 131",
         "Bath: foam gel in the tub"},
        {"bathe-in-the-tub", at(7) + "wait 0.5\ndrag nv to yugang/nv over 0.3\nwait 0.4",
         "Bath: the babies come, the girl into the tub"},
        {"bathe-soap", at(8) + press("muyulu") + moves(kBodyBubbles) + "release\nwait 0.6",
         "Bath: soap on the bodies"},
        {"bathe-rinse",
         at(9) + "press yugang/pentou\nwait 0.4\n" +
             moves("yugang/paopao/#1\nyugang/paopao/#2\n", kShowerOffset) + "release\nwait 0.2",
         "Bath: rinsing with the shower"},
        {"bathe-shampoo", at(10) + press("xifaye") + moves(kHairBubbles) + "release\nwait 0.6",
         "Bath: shampoo in the hair"},
        {"bathe-rinse-hair",
         at(11) + "press yugang/pentou\nwait 0.4\n" + moves(kHairBubbles, kShowerOffset) +
             "release\nwait 0.6",
         "Bath: hair rinsed, a toy comes"},
        {"bathe-toy",
         at(12) + press("wanju") + "move yugang/wanju\nrelease\n" +
             choose("2_wanju", "wanju#2", 1.05),
         "Bath: choosing a toy"},
        {"bathe-out", at(13) + "drag yugang/nv to nv_zhan/shenti over 0.3\nwait 0.4",
         "Bath: lifting the babies out"},
        {"bathe-dry",
         at(14) + press("maojin") + repeat("move nv_zhan/shuidi", 30) + "release\nwait 0.2",
         "Bath: drying with the towel"},
        {"bathe-robe",
         at(15) + press("yupao") + "move nv_zhan/yupao\nrelease\n" +
             choose("2_yupao", "yupao#3", 1.25),
         "Bath: a bathrobe for the girl"},
        {"bathe-robes",
         at(16) + press("yupao") + "move nan_zhan/yupao\nrelease\n" +
             choose("2_yupao", "yupao#2", 1.05),
         "Bath: a bathrobe for the boy"},
        {"bathe-leave", at(17) + "wait 0.1", "Bath: off they go"},
        {"bathe-mop-again",
         at(18) + press("tuoba") + repeat("move shuizi", 4) + "release\nwait 0.4",
         "Bath: mopping up the shower water"},
        {"bathe-done",
         at(18) + press("tuoba") + repeat("move shuizi", 10) +
             "release\nwait 1\nexpect game step == 19\nexpect next shown",
         "Bath: done, balloons and next"},
    };
}

}  // namespace

void addBatheScreen(OrvoScreenRow& row) {
    row.createView = [] { return BatheView::create(); };
    row.layouts = {BatheView::kBackgroundFile, BatheView::kLayoutFile, BatheToolView::kLayoutFile};
    // Its views show the pointing hands.
    row.pictures = OrvoHeadManager::pictures();
    row.onEntry = [] {
        OrvoHeadManager::prepare();
        // The water runs and overflows by itself: its sounds are loaded before.
        for (const char* sound : BatheView::kWaterSounds)
            OrvoSoundManager::getInstance()->onPreloadEffect(sound);
    };
    row.tourStops = tourStops();
}
