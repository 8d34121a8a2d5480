#pragma once

#include <functional>

namespace sprout {
class Node;
}
class OrvoBaseView;

// The running scene's layer stack as the code beneath the application reaches it: navigation,
// the kit, the services and the screens. The layers themselves belong to the application
// (game/app/); each registers here when it is made and unregisters when it goes, so nothing
// below the application includes it. A layer that does not exist reads as null, and its
// operations do nothing.
class OrvoStage {
  public:
    // The current screen (OrvoMainLayer).
    static sprout::Node* getScreenLayer();
    // The current screen's view (the screen layer's UI node while it is still its child), or
    // null. Looked up at each call: a view may be gone since.
    static sprout::Node* getScreenView();
    // The button bar (OrvoButtonLayer).
    static sprout::Node* getBarLayer();
    // The pop-ups (OrvoUiLayer): addSUINode / removeSUINode on it.
    static OrvoBaseView* getPopupLayer();
    // Particles, hints, the loading curtain and the dragged copy (OrvoEffectLayer).
    static sprout::Node* getEffectLayer();

    // Makes `view` the current screen's view (added, and remembered for the back key).
    static void showScreen(sprout::Node* view);
    // Lets the button bar adapt to the current screen; shows or hides its next button.
    static void adaptBar();
    static void setNextVisible(bool visible);
    // A particle system from `file` at the node's world position, in the effect layer.
    static void addParticle(const char* file, sprout::Node* at);
    // The home screen's stars popping up all over the window.
    static void addScreenStar();

    // Registration by the layers (null and empty functions when they go).
    static void setScreenLayer(sprout::Node* layer, std::function<void(sprout::Node*)> showScreen);
    static void setScreenViewGetter(std::function<sprout::Node*()> getScreenView);
    static void setBarLayer(sprout::Node* layer, std::function<void()> adaptBar,
                            std::function<void(bool)> setNextVisible);
    static void setPopupLayer(OrvoBaseView* layer);
    static void setEffectLayer(sprout::Node* layer,
                               std::function<void(const char*, sprout::Node*)> addParticle,
                               std::function<void()> addScreenStar);
};
