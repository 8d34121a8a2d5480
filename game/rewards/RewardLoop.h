#pragma once

#include "game/framework/OrvoScreenManager.h"

namespace sprout {
class Node;
}

// What a child earns by playing (docs/rewards.md): finishing an activity gives points, that
// activity's trophy and the next card. The shell calls onActivityFinished when an activity's
// next button appears; an activity can also call it itself (a second call on the same visit
// gives nothing).
class RewardLoop {
  public:
    static constexpr int kActivityPoints = 20;

    // The trophy the end of `scene` opens (0: none).
    static int getTrophyForScene(CURRENTSCENE scene);
    // Awards the end of the activity `scene` once per visit; `at` is where the points were
    // earned (the next button), or null.
    static void onActivityFinished(CURRENTSCENE scene, sprout::Node* at);
    // A new screen was entered: its end can be awarded again.
    static void onSceneEntered(CURRENTSCENE scene);
    // The trophy won in an activity is celebrated when the child next arrives home (so the
    // activity's own way back to the map stays as it is); 0: none waits.
    static int getPendingTrophy();
    // On arrival at home: celebrates the waiting trophy (true; the celebration then opens the
    // room), or else, when the child comes back from the game (not straight from the logo),
    // offers the daily calendar when a reward is due. Straight after the logo the calendar
    // button bobs instead, so the start-up pop-ups (consent, rating) keep the screen.
    static bool onArriveHome();
    // Lets the trophy manager put up the celebration (TrophyOpenView on the pop-up layer).
    static void installTrophyPresenter();
};
