#pragma once

#include <vector>

#include "game/framework/OrvoBaseView.h"
#include "game/services/AppManager.h"

// The app teaser inside the home screen's more-games button: a card that pops out beside the
// button with one app of the new list (its picture under "root", its name under "name_root"),
// stays a few seconds, tucks itself back and comes out again with another app, picked at
// random; every app is shown once before any repeats. It waits for the new and the popular
// list first. A tap inside the circle of "root" or on "anzhuang_root" opens the app.
class AddMoreView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "apps/add_more_anim_node.csb";
    static constexpr int kWaitTag = 1203;
    static constexpr int kAnimTag = 1204;
    static constexpr float kWaitSeconds = 0.1f;
    static constexpr float kPopSeconds = 0.4f;
    static constexpr float kStaySeconds = 3.6f;
    static constexpr float kTuckSeconds = 0.3f;
    static constexpr float kRestSeconds = 0.6f;

    static AddMoreView* create();

    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Starts the teaser's round: waits for the lists, then shows one app after another.
    void play_anim();
    // A random index of the new list not shown in this round; -1 when the list is empty. When
    // every app has been shown, a new round begins (the app just shown comes last).
    int getSuiJiShu();
    // Puts the app's picture and name on the card.
    void addIcon(const APP_TYPE& app);
    // True when the point lies within `radius` (in the node's own space) of the node's centre
    // and the node is shown.
    bool getIsClickNodeCircle(sprout::Node* node, const sprout::Vec2& point, float radius);

    // The app on the card (serial 0: none yet).
    const APP_TYPE& getApp() const { return app_; }
    // Whether the card is out far enough to be tapped.
    bool isOut() const;

  protected:
    AddMoreView() = default;

  private:
    void getHttp();
    void showNext();
    sprout::Node* part(const char* name) const;

    std::vector<int> pool_;
    std::vector<int> shown_;
    APP_TYPE app_;
    int loading_ = 0;  // serial of the record whose icon the card waits for
    bool started_ = false;
};
