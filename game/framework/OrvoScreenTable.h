#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/OrvoScreenManager.h"

namespace sprout {
class Node;
}

// When a screen asks for an advertisement as it is entered.
enum ENTRY_RULE : int32_t {
    ENTRY_NEVER = 0,
    // On every entry.
    ENTRY_EVERY = 1,
    // Only on the first entry of the screen in a process run (the flags go with the game's
    // process state, so a fresh process asks again).
    ENTRY_FIRST_IN_RUN = 2,
};

// One stop of the built-in tour on a screen: the driver's script lines run after the tour
// arrives on the screen (taps, waits, expectations), then a screenshot named after the stop.
struct OrvoTourStop {
    std::string name;
    std::string script;
    // What the contact sheet says under the picture ("Bath: the tub full of foam"); empty: the
    // screen's name and the stop's.
    std::string label;
};

// Everything the shell knows of one screen. Navigation, the button bar, the map, the SDK
// manager and the tour read it; the screen's own code is reached only through createView.
struct OrvoScreenRow {
    CURRENTSCENE scene = SCENE_NONE;
    // Short name: logs and tour pictures.
    std::string name;

    // Creates the screen's view; empty while the screen has none (it is then entered with its
    // music and advertisement rules but shows nothing).
    std::function<sprout::Node*()> createView;
    // Layouts loaded during the loading curtain, so the frame that creates the view finds
    // their pictures decoded.
    std::vector<std::string> layouts;
    // Pictures the view loads outside its layouts, loaded during the curtain as well.
    std::vector<std::string> pictures;

    // Background music starts on entry (every screen but the logo).
    bool music = true;
    // showBanner on entry, and whether the SDK manager lets a banner show here at all.
    ENTRY_RULE banner = ENTRY_NEVER;
    bool bannerAllowed = false;
    // hideBanner on entry (the map).
    bool hideBanner = false;
    // The screen's other entry work, after the banner and before the interstitial and the view.
    std::function<void()> onEntry;
    // showInterstial on entry.
    ENTRY_RULE interstitial = ENTRY_NEVER;

    // The button bar on this screen: shown at all, the next button shown from the start (a
    // scene that hides it until a step ends does so in its own onRun), the map button.
    bool barVisible = true;
    bool nextVisible = true;
    bool mapButton = true;
    // Where the next button leads.
    CURRENTSCENE next = SCENE_MAP;

    // The tag of the map step that opens this screen; 0 when no step does.
    int mapStep = 0;

    // The built-in tour's stops on this screen, in order.
    std::vector<OrvoTourStop> tourStops;
};

// How navigation reaches what lies above it: the platform's advertisements, the trophy gate
// and the loading curtain. Registered by the application with the rows; an empty hook does
// nothing (no curtain: the change happens at once).
struct OrvoNavigationHooks {
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    std::function<void()> showInterstitial;
    // True when a trophy waits for its celebration (which it has just put up).
    std::function<bool()> trophyWaiting;
    // A new curtain, and the start of its dissolve.
    std::function<sprout::Node*()> makeCurtain;
    std::function<void(sprout::Node* curtain)> clearCurtain;
};

// The screen table: one row per CURRENTSCENE, registered at start-up from the application
// (game/app/), so that navigation knows no screen by name.
class OrvoScreenTable {
  public:
    static OrvoScreenTable* getInstance();

    // Adds `row`, replacing an earlier row of the same screen.
    void addRow(OrvoScreenRow row);
    // The row of `scene`, or null.
    const OrvoScreenRow* getRow(CURRENTSCENE scene) const;
    // Every row, in screen order.
    std::vector<const OrvoScreenRow*> getRows() const;
    // The screen the map step with this tag opens; SCENE_NONE when none does.
    CURRENTSCENE getSceneForMapStep(int tag) const;

    // Applies a rule for `scene` under the key `what` (banner, interstitial): true when the
    // work is to be done now. ENTRY_FIRST_IN_RUN is true once per key and screen until the
    // entries are reset.
    bool passRule(ENTRY_RULE rule, CURRENTSCENE scene, const std::string& what);
    // Forgets which screens were entered (part of the game's process state).
    void resetEntries();

    void setNavigationHooks(OrvoNavigationHooks hooks) { hooks_ = std::move(hooks); }
    const OrvoNavigationHooks& getNavigationHooks() const { return hooks_; }

  private:
    OrvoNavigationHooks hooks_;
    std::map<int32_t, OrvoScreenRow> rows_;
    std::set<std::pair<int32_t, std::string>> entered_;
};
