#pragma once

#include <string>
#include <vector>

#include "game/framework/OrvoToolView.h"
#include "game/scenes/play/PlayView.h"

// The play scene's tool panel at the bottom right: one tool per step (apple, napkin, bottle,
// towel, doll, pacifier, puzzle, two toys) slides in from the right, wobbles and shows a drag
// hint to its target; dragged onto the baby it does what the step asks.
class PlayToolView : public OrvoToolView {
  public:
    static constexpr const char* kLayoutFile = "1_ui.csb";
    // A tool slides in from here (right of the 1024-point design width).
    static constexpr float kBringInX = 1124.f;

    static PlayToolView* create();

    void onRun() override;
    bool onToolDropBegan(sprout::Touch* touch) override;
    void onToolDropMoved(sprout::Touch* touch) override;
    void onToolDropEnded(sprout::Touch* touch) override;

    // Hides every tool, then brings in the tool of `step` (if it has one).
    void onChangeStep(PLAY_STEP step);
    void addPingGuo();
    void addZhiJin();
    void addNaiPing();
    void addMaoJin();
    void addWaWa();
    void addNaiZui();
    void addPinTu();
    void addWanJu1();
    void addWanJu2();

    // A tool of the panel by name, or null.
    sprout::Node* getTool(const std::string& name);

  protected:
    PlayToolView() { pendingHints_.reserve(16); }

  private:
    // The hint a tool shows when its slide in ends (none once its step is over). One entry per
    // tool at most (room for every tool of the panel is made up front).
    struct PendingHint {
        sprout::Node* tool = nullptr;
        std::string hintPath;
        PLAY_STEP step = PLAY_STEP_START;
    };

    PlayView* getPlayView();
    // Slides `name` in to its home place; a hint from it to the scene's node `hintPath`.
    void bringIn(const std::string& name, const std::string& hintPath);
    // The end of a tool's slide: its wobble and its hint.
    static void onBroughtIn(sprout::Node* tool);

    std::vector<PendingHint> pendingHints_;
    // The tool the current step drags, and the target it works on (empty: none).
    std::string stepTool() const;
    // Wipes `target` (a crumb or stain) by `amount`; sparkles when it is gone.
    void wipe(sprout::Node* target, int amount);
    void updateWipeProgress(const char* part);
    // Places the dragged tool on `target` (opacity 255, optionally with a sparkle).
    void place(sprout::Node* target, bool sparkle);
};
