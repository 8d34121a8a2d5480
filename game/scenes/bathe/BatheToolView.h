#pragma once

#include "game/framework/OrvoToolView.h"
#include "game/scenes/bathe/BatheView.h"

// The bath's tool panel at the bottom left: it shows the one tool the current step needs
// (mop, foam gel, body wash, shampoo, toy, towel, bathrobe), slides it in with a wobble, lets
// the player drag it and applies its effect to the scene's nodes at the tool's working point.
// The scene is the panel's parent.
class BatheToolView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "2_ui.csb";
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr int kStep = 5;  // opacity taken or given per move by mop, towel and foam

    static BatheToolView* create();

    void onRun() override;
    bool onToolDropBegan(sprout::Touch* touch) override;
    void onToolDropMoved(sprout::Touch* touch) override;
    void onToolDropEnded(sprout::Touch* touch) override;

    // Hides every tool, then brings in the tool of `step` (none for steps without one).
    void onChangeStep(BATHE_STEP step);
    void addTuoBa();
    void addPaoPaoYe();
    void addMuYuLu();
    void addXiFaYe();
    void addWanJu();
    void addMaoJin();
    void addYuPao();

    // The bathrobe on the baby that received the last bathrobe (null at first).
    sprout::Node* getRobeTarget() const { return robeTarget_; }

    // The size of a picture ratio for a shown bubble: one of 0.7, 0.8, 0.9, 1.0, 1.1.
    static float bubbleScale(int random);
    // The drying progress in percent from the opacities of both sets of drops.
    static float dryingPercent(int girlDrops, int boyDrops);
    // A random point inside a content size of `extent` points on one axis (0 below one point).
    static float randomInside(float extent, int random);

  protected:
    // Named after its class, so that scripts can find it.
    BatheToolView() { setName("BatheToolView"); }

  private:
    BatheView* getScene();
    sprout::Node* getTool(const char* name);
    // The sliding entrance shared by every add... operation.
    void addTool(const char* name);
    void onMopMoved(const sprout::Vec2& point);
    void onFoamMoved(const sprout::Vec2& point);
    void onBubblesMoved(const sprout::Vec2& point, const char* holder);
    void onToyMoved(const sprout::Vec2& point);
    void onTowelMoved(const sprout::Vec2& point);
    void onRobeMoved(const sprout::Vec2& point);

    sprout::Node* robeTarget_ = nullptr;
    // A bathrobe took the tool during the current drag.
    bool robePlaced_ = false;
};
