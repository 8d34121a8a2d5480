#pragma once

#include <cstdint>

#include "game/framework/OrvoDesignSize.h"

namespace sprout {
class Node;
}

// The screen numbers of the game.
enum CURRENTSCENE : int32_t {
    SCENE_NONE = 0,
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_MAP = 3,
    SCENE_PLAY = 4,
    SCENE_BATHE = 5,
    SCENE_REPAIR_NV = 6,
    SCENE_REPAIR_NAN = 7,
    SCENE_MAKECLOTHES = 8,
    SCENE_DRESSUP = 9,
    SCENE_SHOW = 10,
    SCENE_TROPHY = 11,
};

// Knows the current screen and turns the window size into the scale factors that every layout
// uses. The game sets no design resolution, so each layout adapts through these functions; they
// read the director's window size on every call and cache nothing.
class OrvoScreenManager {
  public:
    static OrvoScreenManager* getInstance();
    // Tests and the harness only: forgets the singleton (the current screen goes back to
    // SCENE_NONE on the next getInstance()).
    static void destroyInstance();

    virtual ~OrvoScreenManager() = default;

    // The current screen; SCENE_NONE until the first screen change.
    virtual CURRENTSCENE getCurrentScene() { return static_cast<CURRENTSCENE>(currentScene_); }
    virtual void setCurrentScene(CURRENTSCENE scene) { currentScene_ = scene; }

    // Cover: the larger of window width / w and window height / h.
    float getScreenBigScale(float w, float h);
    // Fit: the smaller of the two.
    float getScreenSmallScale(float w, float h);
    // The same for a named design size (kScreenDesign, kPopupDesign).
    float getScreenBigScale(OrvoDesignSize design) {
        return getScreenBigScale(design.width, design.height);
    }
    float getScreenSmallScale(OrvoDesignSize design) {
        return getScreenSmallScale(design.width, design.height);
    }
    float getScreenFullScaleX(float w);
    float getScreenFullScaleY(float h);
    // The same for the portrait design size 680 x 1024.
    float getScreenBigScale680_1024();
    float getScreenSmallScale680_1024();
    float getScreenFullScaleX680_1024();
    float getScreenFullScaleY680_1024();

    // The on-screen scale of `node`: its own scale times that of every ancestor.
    float getScreenNodeScaleX(sprout::Node* node);
    float getScreenNodeScaleY(sprout::Node* node);
    // True when every ancestor of `node` (not the node itself) is visible.
    bool getScreenNodeVisible(sprout::Node* node);

    // Navigation. The only way to change screens: hides the banner, asks the trophy gate (unless
    // leaving the home or logo screen, or going to the trophy room), records the screen, hides
    // the next button and clears the effect layer. Without loading the old screen is cleared and
    // the new one created at once; with loading the curtain covers the change: the old screen is
    // cleared after 0.3 s, caches purged at 0.6 s, the new screen created at 0.9 s, and the
    // curtain dissolves from 1.1 s.
    void changeScene(CURRENTSCENE scene, bool withLoading);
    // Creates the current screen: adapts the button bar, lets a closed banner come back, starts
    // the music (not on the logo), does the screen's banner and advertisement work and adds its
    // view to the main layer.
    void loadingCallBack();

  protected:
    OrvoScreenManager() = default;

  private:
    int32_t currentScene_ = SCENE_NONE;
};
