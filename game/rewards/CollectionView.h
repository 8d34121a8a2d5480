#pragma once

#include "game/framework/OrvoBaseView.h"

// The album of twelve cards, a pop-up: won cards show their picture, the others the card back.
// A tap on a won card shows it enlarged over a grey cover; any tap then puts it back; "close"
// always closes the album.
class CollectionView : public OrvoBaseView {
  public:
    static constexpr const char* kLayoutFile = "collection.csb";
    static constexpr const char* kCardBack = "pai/bie.png";
    // "pai/pai" + id + ".png".
    static std::string cardPicture(int id);

    static CollectionView* create();
    void onEnter() override;
    void onExit() override;
    void onRun() override;
    bool onTouchBegan(sprout::Touch* touch, sprout::Event* event) override;
    void onTouchEnded(sprout::Touch* touch, sprout::Event* event) override;

    // The card shown enlarged (0: none).
    int getSelectedCard() const;

  protected:
    CollectionView();

  private:
    void enlarge(sprout::Node* card);
    void putBack();

    sprout::Node* selected_ = nullptr;
    bool returning_ = false;
};
