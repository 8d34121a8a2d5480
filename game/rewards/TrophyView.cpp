/*
 * Shows the won trophies where the player left them and lets them be dragged about. In the layout
 * a "jiangbei" node stands for a won trophy and a "jiangbeihui" node for one not yet won, and the
 * tag of either is the trophy id. onRun() first settles which nodes are visible, then where the
 * won ones stand. A drag moves only the node; the new place reaches TrophyManager, which saves it,
 * when the touch ends or is cancelled.
 */
#include "game/rewards/TrophyView.h"

#include <new>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/TrophyManager.h"

TrophyView* TrophyView::create() {
    return createHelper(new (std::nothrow) TrophyView());
}

void TrophyView::onRun() {
    setName("TrophyView");
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);
    showOpenTrophy();
    TrophyManager* trophies = TrophyManager::getInstance();
    if (sprout::Node* ui = getUINode()) {
        for (sprout::Node* node : ui->getChildren()) {
            if (node->getName() != "jiangbei") continue;
            const TROPHY_TYPE trophy = trophies->getTrophy(node->getTag());
            if (!trophy.open) continue;
            // Places are stored as whole numbers: a node at 212.7 is saved as 212 and stands there
            // from the next visit on.
            if (trophy.x == 0 && trophy.y == 0) {
                // Never placed: its place in the layout becomes its own.
                trophies->changeTrophyPosition(trophy.id, static_cast<int>(node->getPositionX()),
                                               static_cast<int>(node->getPositionY()));
                // The pointing hand comes on the visit that first stores a place for trophy 1;
                // with a place stored, later visits take the other branch.
                if (trophy.id == 1) {
                    const sprout::Size win = sprout::Director::getInstance()->getWinSize();
                    OrvoHeadManager::getInstance()->addMoveHead(
                        node, sprout::Vec2(win.width / 2.f, win.height / 2.f), "");
                }
            } else {
                node->setPosition(static_cast<float>(trophy.x), static_cast<float>(trophy.y));
            }
        }
    }
    // The script keys: where a trophy stands ("trophy.3.pos" reads "x,y").
    for (int id = 1; id <= 5; ++id) {
        // The callback captures just the id and asks the manager at each read, so during a drag
        // the key still gives the place from before it.
        OrvoScriptHooks::addKey(
            "trophy." + std::to_string(id) + ".pos", "where trophy ID stands in the room",
            [id] {
                const TROPHY_TYPE t = TrophyManager::getInstance()->getTrophy(id);
                return std::to_string(t.x) + "," + std::to_string(t.y);
            },
            this);
    }
}

void TrophyView::showOpenTrophy() {
    TrophyManager* trophies = TrophyManager::getInstance();
    sprout::Node* ui = getUINode();
    if (!ui) return;
    // Read once before the loop and cleared after it. Without a layout the method has already
    // returned, and the trophy keeps waiting.
    const int fresh = trophies->getNewOpenTrophy();
    for (sprout::Node* node : ui->getChildren()) {
        // For a tag that is no trophy id getTrophy() answers with a closed record; the name checks
        // below leave such nodes alone.
        const bool open = trophies->getTrophy(node->getTag()).open;
        if (node->getName() == "jiangbei") {
            node->setVisible(open);
            if (open && node->getTag() == fresh) {
                OrvoStage::addParticle("xiaoxing.plist", node);
                OrvoSoundManager::getInstance()->onPlayEffect("lingling.mp3");
            }
        } else if (node->getName() == "jiangbeihui") {
            node->setVisible(!open);
        }
    }
    // Seen here, the new trophy needs no celebration any more.
    if (fresh > 0) trophies->setNewOpenTrophy(0);
}

bool TrophyView::onTouchBegan(sprout::Touch* touch, sprout::Event*) {
    if (holdsClaimedTouch()) return false;
    setClickNode(nullptr);
    // The starting point for the first move, as onTouchMoved() works from the step since last_.
    last_ = touch->getLocation();
    sprout::Node* ui = getUINode();
    if (!ui) return false;
    // The topmost trophy under the finger: the last drawn first.
    const auto& children = ui->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        sprout::Node* node = *it;
        if (node->getName() != "jiangbei") continue;
        // The node of a trophy not yet won is hidden but still among the children, so it has to be
        // passed over here.
        if (!TrophyManager::getInstance()->getTrophy(node->getTag()).open) continue;
        if (!getIsClickNode(node, touch->getLocation())) continue;
        OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
        return claimTouch(touch, node);
    }
    return false;
}

void TrophyView::onTouchMoved(sprout::Touch* touch, sprout::Event*) {
    if (!isClaimedTouch(touch)) return;
    sprout::Node* node = getClickNode();
    if (!node || !node->getParent()) return;
    sprout::Node* parent = node->getParent();
    // Both points are taken into the parent's space so that the trophy keeps pace with the finger
    // in a scaled layout: with a parent at scale 2, 30 points on the screen move it by 15. Adding
    // the step, instead of jumping to the finger, keeps the grip where it was.
    const sprout::Vec2 from = parent->convertToNodeSpace(last_);
    const sprout::Vec2 to = parent->convertToNodeSpace(touch->getLocation());
    node->setPosition(node->getPosition() + (to - from));
    last_ = touch->getLocation();
}

void TrophyView::onTouchEnded(sprout::Touch* touch, sprout::Event*) {
    sprout::Node* node = releaseTouch(touch);
    if (!node) return;
    // Saved once per drag, on release, and not at every move. A press without a move saves too.
    TrophyManager::getInstance()->changeTrophyPosition(node->getTag(),
                                                       static_cast<int>(node->getPositionX()),
                                                       static_cast<int>(node->getPositionY()));
}

// A cancelled drag ends like a finished one: the trophy stays where it was dragged, and the claim
// is released so that onTouchBegan() can accept the next touch.
void TrophyView::onTouchCancelled(sprout::Touch* touch, sprout::Event* event) {
    onTouchEnded(touch, event);
}
