/*
 * Shows the card album, grows it in, and moves one won card at a time between its place and an
 * enlarged view. selected_ and returning_ form the state: both empty means the album is at rest,
 * selected_ alone means a card is enlarged or growing, and both set means it is on its way back.
 * The layout's card stays in place, hidden, while a copy named "selectView" does the moving over a
 * grey cover named "huiceng". Touches are claimed in onTouchBegan() and carried out in
 * onTouchEnded().
 */
#include "game/rewards/CollectionView.h"

#include <new>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/framework/OrvoTouchPriority.h"
#include "game/rewards/CollectionManager.h"

namespace {
const sprout::Vec2 kCoverAt(340.f, 512.f);
const sprout::Vec2 kEnlargedAt(340.f, 440.f);
}  // namespace

CollectionView::CollectionView() {
    setTouchPriority(OrvoTouchPriority::kModalPopup, false);
}

CollectionView* CollectionView::create() {
    return createHelper(new (std::nothrow) CollectionView());
}

std::string CollectionView::cardPicture(int id) {
    return "pai/pai" + std::to_string(id) + ".png";
}

int CollectionView::getSelectedCard() const {
    return selected_ ? selected_->getTag() : 0;
}

void CollectionView::onEnter() {
    OrvoBaseView::onEnter();
    // The effect layer is hidden for as long as the album is on the scene; onExit() must show it
    // again, whichever way the view is removed.
    if (sprout::Node* effects = OrvoStage::getEffectLayer()) effects->setVisible(false);
}

void CollectionView::onExit() {
    if (sprout::Node* effects = OrvoStage::getEffectLayer()) effects->setVisible(true);
    OrvoBaseView::onExit();
}

void CollectionView::onRun() {
    setName("CollectionView");
    addGrayLayer();
    sprout::Node* ui = loadUINode(kLayoutFile);
    if (!ui) return;
    const float scale = OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign);
    // The layout starts at scale zero and springs up to the scale that fits the screen, so its
    // scale is not yet final during the first 0.3 s.
    ui->setScale(0.f);
    ui->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.3f, scale)));
    CollectionManager* cards = CollectionManager::getInstance();
    for (sprout::Node* node : ui->getChildren()) {
        auto* card = dynamic_cast<sprout::Sprite*>(node);
        if (!card || card->getName() != "card") continue;
        // The tag of a card node is its id, used both to ask the manager and to build the
        // picture's name.
        card->setTexture(cards->getCollect(card->getTag()).open ? cardPicture(card->getTag())
                                                                : kCardBack);
    }
    OrvoScriptHooks::addKey(
        "collection.selected", "the card shown enlarged in the album (0: none)",
        [this] { return std::to_string(getSelectedCard()); }, this);
}

bool CollectionView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    if (holdsClaimedTouch()) return true;
    setClickNode(nullptr);
    if (getIsClose()) return true;
    const sprout::Vec2 at = touch->getLocation();
    sprout::Node* hit = getClickButton({"close"}, at);
    // The close button is tested first, so it still works while a card is enlarged.
    if (!hit && selected_) {
        // While a card is enlarged any tap puts it back.
        hit = selected_;
    }
    if (!hit && getUINode()) {
        CollectionManager* cards = CollectionManager::getInstance();
        for (sprout::Node* node : getUINode()->getChildren()) {
            // A card not yet won is never claimed, so enlarge() is not reached for a card back.
            if (node->getName() == "card" && cards->getCollect(node->getTag()).open &&
                getIsClickNode(node, at)) {
                hit = node;
                break;
            }
        }
    }
    if (hit) {
        // A card sounds when pressed, the close button only when released.
        if (hit->getName() == "card")
            OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
        claimTouch(touch, hit);
    }
    return true;
}

void CollectionView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked || getIsClose()) return;
    sprout::Node* ui = getUINode();
    if (!ui) return;
    if (clicked == ui->getChildByName("close")) {
        // Set before the shrinking starts: both touch handlers test it, so taps during the 0.3 s
        // cannot close the album again or enlarge a card.
        setIsClose(true);
        OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
        ui->runAction(
            sprout::Sequence::create(sprout::EaseBackIn::create(sprout::ScaleTo::create(0.3f, 0.f)),
                                     sprout::CallFunc::create([this] { removeFromParent(); })));
        return;
    }
    // selected_ stays set during the way back, so without this test a tap in that half second
    // would start putBack() a second time.
    if (returning_) return;
    if (selected_) {
        putBack();
    } else {
        enlarge(clicked);
    }
}

void CollectionView::enlarge(sprout::Node* card) {
    sprout::Node* ui = getUINode();
    auto* picture = dynamic_cast<sprout::Sprite*>(card);
    if (!ui || !picture) return;
    selected_ = card;
    if (sprout::Sprite* cover = sprout::Sprite::create("hui.png")) {
        cover->setName("huiceng");
        cover->setPosition(kCoverAt);
        const sprout::Size win = sprout::Director::getInstance()->getWinSize();
        const sprout::Size& size = cover->getContentSize();
        // The cover is a child of the layout and inherits its scale, so that scale is divided out.
        // With a window 640 wide, a picture 64 wide and a layout scale of 0.5, the factor is 2 *
        // 640 / 64 / 0.5 = 40, which shows as 64 * 40 * 0.5 = 1280, twice the window. The fallback
        // of 1 avoids dividing by zero when the opening animation is still at scale zero.
        const float layout = ui->getScaleX() > 0.f ? ui->getScaleX() : 1.f;
        if (size.width > 0.f && size.height > 0.f)
            cover->setScale(2.f * win.width / size.width / layout,
                            2.f * win.height / size.height / layout);
        ui->addChild(cover, 50);
    }
    // The hidden card keeps its position and scale, which putBack() reads as the target for the
    // copy.
    card->setVisible(false);
    sprout::Sprite* big = sprout::Sprite::createWithTexture(picture->getTexture());
    if (!big) return;
    big->setName("selectView");
    big->setPosition(card->getPosition());
    big->setScale(card->getScaleX(), card->getScaleY());
    // One above the cover's order of 50, so the copy is drawn over the grey.
    ui->addChild(big, 51);
    big->runAction(sprout::Spawn::create(sprout::MoveTo::create(0.5f, kEnlargedAt),
                                         sprout::ScaleTo::create(0.5f, 1.f)));
}

void CollectionView::putBack() {
    sprout::Node* ui = getUINode();
    sprout::Node* card = selected_;
    sprout::Node* big = ui ? ui->getChildByName("selectView") : nullptr;
    if (!ui || !card) return;
    returning_ = true;
    if (big) {
        // A tap may come while the copy is still growing; the old move and scale must stop or they
        // would work against the new ones.
        big->stopAllActions();
        big->runAction(sprout::Spawn::create(
            sprout::MoveTo::create(0.5f, card->getPosition()),
            sprout::ScaleTo::create(0.5f, card->getScaleX(), card->getScaleY())));
    }
    // The clean-up runs on the view and not on the copy, so the state is reset even if there is no
    // copy. Its delay equals the 0.5 s of the move, and the real card reappears in the same step
    // that removes the copy.
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(0.5f), sprout::CallFunc::create([this, card] {
            sprout::Node* layout = getUINode();
            if (layout) {
                if (sprout::Node* big = layout->getChildByName("selectView"))
                    big->removeFromParent();
                if (sprout::Node* cover = layout->getChildByName("huiceng"))
                    cover->removeFromParent();
            }
            card->setVisible(true);
            selected_ = nullptr;
            returning_ = false;
        })));
}
