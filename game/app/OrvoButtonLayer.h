#pragma once

#include "engine/scene/Layer.h"

namespace sprout {
class Event;
class EventListenerTouchOneByOne;
class Menu;
class MenuItem;
class MenuItemImage;
class Ref;
class Touch;
}  // namespace sprout
class MoreGamesBtnView;

// The in-game button bar: a settings gear in the top-left corner that fans out a row (home and
// two reward slots) and a column (music, save picture, rate, map), and a pulsing next button in
// the top-right corner. Hidden on the logo and home screens; adapted to each new screen.
class OrvoButtonLayer : public sprout::Layer {
  public:
    // Builds the bar (onRun) on the first call.
    static OrvoButtonLayer* getInstance();
    // Tests and the harness only: forgets the singleton so the next launch builds a fresh one.
    static void destroyInstance();

    virtual void onRun();
    void onEnter() override;
    void onExit() override;

    // Adapts the bar to the current screen; called when a new screen is created.
    void changeScene();
    // Shows (with a sparkle and a chime, unless already shown) or hides the next button.
    void setNextVisible(bool visible);

    // Tap handlers: the tapped item, or null when called by code.
    void onSetOn(sprout::Ref* sender);
    void onSetOff(sprout::Ref* sender);
    void onHome(sprout::Ref* sender);
    void onMusicOff(sprout::Ref* sender);
    void onMusicOn(sprout::Ref* sender);
    void onNext(sprout::Ref* sender);
    void onSave(sprout::Ref* sender);
    void onCommon(sprout::Ref* sender);
    void onMap(sprout::Ref* sender);

    // A tap anywhere while the bar is fanned out is claimed and folds it.
    virtual bool onTouchBegan(sprout::Touch* touch, sprout::Event* event);
    virtual void onTouchEnded(sprout::Touch* touch, sprout::Event* event);

    // The pieces, for the screens that aim at them and for tests.
    sprout::MenuItemImage* getSetOnItem() const { return setOn_; }
    sprout::MenuItemImage* getSetOffItem() const { return setOff_; }
    sprout::MenuItemImage* getHomeItem() const { return home_; }
    sprout::MenuItemImage* getMusicOnItem() const { return musicOn_; }
    sprout::MenuItemImage* getMusicOffItem() const { return musicOff_; }
    sprout::MenuItemImage* getNextItem() const { return next_; }
    sprout::MenuItemImage* getSaveItem() const { return save_; }
    sprout::MenuItemImage* getCommonItem() const { return common_; }
    sprout::MenuItemImage* getMapItem() const { return map_; }
    sprout::MenuItem* getCollectionItem() const { return collection_; }
    sprout::MenuItem* getAchievementItem() const { return achievement_; }
    sprout::Menu* getMainMenu() const { return mainMenu_; }
    sprout::Menu* getNextMenu() const { return nextMenu_; }
    MoreGamesBtnView* getMoreGamesView() const { return moreGames_; }

  protected:
    OrvoButtonLayer() = default;

  private:
    // Spacing of the fan-out: (gear width + margin) x the button scale.
    float spacing() const;
    void moveItem(sprout::Node* item, const sprout::Vec2& target, bool row, bool out, bool hide);
    // Where the more-games button goes under the column: `slots` spacings below the menu when
    // the map button shows, one fewer without it.
    sprout::Vec2 moreGamesTarget(float slots) const;

    sprout::MenuItemImage* setOn_ = nullptr;
    sprout::MenuItemImage* setOff_ = nullptr;
    sprout::MenuItemImage* home_ = nullptr;
    sprout::MenuItemImage* musicOn_ = nullptr;
    sprout::MenuItemImage* musicOff_ = nullptr;
    sprout::MenuItemImage* next_ = nullptr;
    sprout::MenuItemImage* save_ = nullptr;
    sprout::MenuItemImage* common_ = nullptr;
    sprout::MenuItemImage* map_ = nullptr;
    sprout::MenuItem* collection_ = nullptr;
    sprout::MenuItem* achievement_ = nullptr;
    sprout::Menu* mainMenu_ = nullptr;
    sprout::Menu* nextMenu_ = nullptr;
    MoreGamesBtnView* moreGames_ = nullptr;
    float margin_ = 10.f;
    sprout::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
