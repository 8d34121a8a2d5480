#pragma once

#include "game/framework/OrvoBaseView.h"

namespace sprout {
class ParticleSystem;
class Sprite;
}  // namespace sprout

// The more-games button of the home screen: a round button with a little game picture turning
// behind its window (the next of seven every 0.75 s) and a sparkle running round its edge. On
// the home screen it also carries the app teaser (AddMoreView) and slides in from the left
// edge 1 s after the screen opens. A tap opens the more-games page on the running scene.
class MoreGamesView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "moregames/moregames.csb";
    static constexpr const char* kButtonPicture = "moregames/mainbtn_more_zh.png";
    static constexpr const char* kSparkleFile = "moregames/anniu_gen.plist";
    static constexpr int kPictureCount = 7;
    static constexpr float kPictureSeconds = 0.75f;
    static constexpr float kIconScale = 1.85f;
    static constexpr float kSparkleSideSeconds = 1.f;
    static constexpr float kSlideDelay = 1.f;
    static constexpr float kSlideSeconds = 0.5f;

    static MoreGamesView* create();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // Dresses the button: its picture, the turning game picture, the sparkle and, on the home
    // screen, the teaser and the slide-in.
    virtual void addAction();

    sprout::Node* getButton() const { return button_; }
    sprout::Sprite* getIcon() const { return icon_; }

    // The number (1-7) of the game picture every button shows now. One ticker advances it
    // for all buttons together.
    static int getPictureNumber();
    static std::string pictureFile(int number);

    // Opens the more-games page on the running scene (the one way every cross-promotion view
    // opens it).
    static void openAppView();

  protected:
    MoreGamesView() = default;
    // Loads the view's layout; the home screen's sits in the bottom-left corner.
    virtual sprout::Node* loadLayout();
    // Whether this button carries the teaser and slides in (the home screen's only).
    virtual bool onHomeScreen() const { return true; }

  private:
    sprout::Node* button_ = nullptr;
    sprout::Sprite* icon_ = nullptr;
};
