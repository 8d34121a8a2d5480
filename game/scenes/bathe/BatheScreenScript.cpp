/*
 * Holds a complete play-through of the bath as an ordered table of script pieces and joins the
 * front part of that table into driver scripts. playTo does the joining, and tourStops wraps its
 * results as named stops, so a later stop replays what the earlier ones did. A piece starts from
 * the state its predecessor left behind, which makes the order of the table part of the script.
 */
#include "game/scenes/bathe/BatheScreenScript.h"

namespace BatheScreenScript {

namespace {

// Replaying makes tours grow quickly: three stops play 1 + 2 + 3 = 6 pieces, while four would play
// 10.
constexpr size_t kTouredPieces = 3;

// Ends each copy with a line break, so further lines can be appended directly; zero times gives an
// empty string.
std::string repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

// Presses a panel tool and lets the held copy grow to its size.
std::string pressTool(const char* name) {
    return std::string("press BatheToolView/root/tool/tool1/") + name + "\nwait 0.6\n";
}

// Taps a node in an open chooser, either a choice or its "sure" button. The view must already have
// slid in, hence the waits before the first tap on a choice.
std::string chooser(const char* view, const char* choice) {
    return std::string("tap ") + view + "/root/tool/tool1/" + choice + "\nwait 0.5\n";
}

// The lines run first and the stop shows their result. The mopping itself therefore sits under
// "bathe-foam", the stop reached once the floor is dry, and "bathe-mop" merely turns off the tap.
struct Piece {
    const char* stop;  // the tour stop taken after this piece ("" for none)
    std::string lines;
};

const std::vector<Piece>& pieces() {
    // Built on the first call and kept from then on, so the returned reference stays valid. Pieces
    // that press a tool or the shower also release it, so the next one starts with no drag in
    // progress.
    static const std::vector<Piece> all = {
        {"bathe", "wait 1.8\nexpect click_head exists\n"},
        {"bathe-filling", "tap yugang/kaiguan\nwait 1\n"},
        {"bathe-overflow", "wait 2.6\nexpect shuizi opacity == 255\n"},
        {"bathe-mop", "tap yugang/kaiguan\nwait 0.7\n"},
        {"bathe-foam", pressTool("tuoba") + repeat("move shuizi", 52) + "release\nwait 1\n"},
        {"bathe-babies",
         pressTool("paopaoye") + repeat("move yugang/paomo", 52) + "release\nwait 1.3\n"},
        {"bathe-in-the-tub",
         "drag nv to yugang/nv over 0.5\nwait 0.4\ndrag nan to yugang/nan over 0.5\nwait 0.7\n"},
        {"bathe-soaped", pressTool("muyulu") +
                             "move yugang/paopao/paopao[0]\nmove yugang/paopao/pao[0]\n"
                             "move yugang/paopao/paopao[1]\nmove yugang/paopao/paopao[2]\n"
                             "move yugang/paopao/pao[1]\nmove yugang/paopao/paopao[3]\n"
                             "release\nwait 0.8\n"},
        {"bathe-rinsed", "press yugang/pentou\nwait 0.6\n"
                         "move yugang/paopao/paopao[0]\nmove yugang/paopao/pao[0]\n"
                         "move yugang/paopao/paopao[1]\nmove yugang/paopao/paopao[2]\n"
                         "move yugang/paopao/pao[1]\nmove yugang/paopao/paopao[3]\n"
                         "release\nwait 0.8\n"},
        {"bathe-shampoo", pressTool("xifaye") +
                              "move yugang/paopao_tou/paopao[0]\nmove yugang/paopao_tou/pao[0]\n"
                              "move yugang/paopao_tou/paopao[1]\nmove yugang/paopao_tou/pao[1]\n"
                              "release\nwait 0.8\n"},
        {"bathe-toy", "press yugang/pentou\nwait 0.6\n"
                      "move yugang/paopao_tou/paopao[0]\nmove yugang/paopao_tou/pao[0]\n"
                      "move yugang/paopao_tou/paopao[1]\nmove yugang/paopao_tou/pao[1]\n"
                      "release\nwait 0.8\n"},
        {"bathe-toy-chooser", pressTool("wanju") + "move yugang/wanju\nrelease\nwait 1.8\n" +
                                  chooser("BatheWanJuView", "wanju#2")},
        {"bathe-out", chooser("BatheWanJuView", "sure") +
                          "drag yugang/nv to nv_zhan/shenti over 0.5\nwait 0.4\n"
                          "drag yugang/nan to nan_zhan/shenti over 0.5\nwait 0.7\n"},
        {"bathe-drying",
         pressTool("maojin") + repeat("move nv_zhan/shuidi", 52) + "release\nwait 0.5\n"},
        {"bathe-robe", pressTool("maojin") + repeat("move nan_zhan/shuidi", 52) +
                           "release\nwait 0.8\n"},
        {"bathe-robe-chooser", pressTool("yupao") + "move nv_zhan/yupao\nrelease\nwait 1.8\n" +
                                   chooser("BatheYuPaoView", "yupao#3")},
        {"bathe-robes", chooser("BatheYuPaoView", "sure") + "wait 0.3\n" + pressTool("yupao") +
                            "move nan_zhan/yupao\nrelease\nwait 1.8\n" +
                            chooser("BatheYuPaoView", "yupao#2")},
        {"bathe-mop-again", chooser("BatheYuPaoView", "sure") + "wait 1.2\n"},
        {"bathe-done", pressTool("tuoba") + repeat("move shuizi", 52) +
                           "release\nwait 1\nexpect shuizi opacity == 0\n"},
    };
    return all;
}

}  // namespace

size_t pieceCount() {
    return pieces().size();
}

// A count beyond the table plays all of it, and 0 gives an empty script.
std::string playTo(size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < pieces().size(); ++i) out += pieces()[i].lines;
    return out;
}

std::vector<OrvoTourStop> tourStops() {
    std::vector<OrvoTourStop> stops;
    // Each stop plays the bath again from its start, so only the first steps are toured.
    for (size_t i = 0; i < pieces().size() && i < kTouredPieces; ++i) {
        // An unnamed piece gets no stop of its own, but its lines still run in later stops because
        // playTo goes by index.
        if (!*pieces()[i].stop) continue;
        // i is an index and playTo takes a count: the stop at index 2 needs pieces 0, 1 and 2.
        std::string lines = playTo(i + 1);
        // The tour comes here from the map's rating prompt, which stays up over a screen change
        // without the curtain: the first stop closes it.
        if (stops.empty()) lines = "tap bg/quxiao\nwait 0.6\n" + lines;
        stops.push_back({pieces()[i].stop, lines});
    }
    return stops;
}

}  // namespace BatheScreenScript
