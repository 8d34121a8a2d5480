/*
 * Turns a tap on a map step into the change to that step's screen. onTouchBegan picks the topmost
 * open step or caption under the finger, and onTouchEnded accepts it if the finger is still on it.
 * The close flag is then set, and onSeleteScene plays the feedback and changes the scene after a
 * delay. The node's tag links it all: it is the entry number in MapManager and the key to the
 * screen table.
 */
#include "game/screens/MapView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/screens/MapManager.h"

namespace {
bool isStepOrCaption(const sprout::Node* node) {
    return node->getName() == "step" || node->getName() == "level";
}
}  // namespace

MapView* MapView::create() {
    return createHelper(new (std::nothrow) MapView());
}

CURRENTSCENE MapView::sceneForStep(int tag) {
    // Each screen's row names the step that opens it.
    return OrvoScreenTable::getInstance()->getSceneForMapStep(tag);
}

void MapView::onRun() {
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);
}

bool MapView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return false;
    const auto& children = getUINode()->getChildren();
    MapManager* maps = MapManager::getInstance();
    // Walks backwards because later children are drawn over earlier ones, so the uppermost match
    // wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        sprout::Node* child = *it;
        if (!isStepOrCaption(child)) continue;
        if (!getIsClickNode(child, touch->getLocation())) continue;
        // A closed entry does not end the search; an open one lying beneath it can still be hit.
        if (!maps->getMap(child->getTag()).open) continue;
        // Each finger keeps its own step: the first completed tap navigates.
        claimTouchOfFinger(touch, child);
        return true;
    }
    return false;
}

void MapView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked) return;
    // Only the first completed tap counts; the map is leaving after it.
    if (getIsClose()) return;
    // Sliding off the node before lifting the finger cancels the tap and leaves the map usable.
    if (!getIsClickNode(clicked, touch->getLocation())) return;
    setIsClose(true);
    onSeleteScene(clicked);
}

void MapView::onSeleteScene(sprout::Node* node) {
    if (!node) return;
    OrvoSoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    OrvoEffectManager* effects = OrvoEffectManager::getInstance();
    effects->playToFlatToInit(node, 1.f, 1.f);
    // A caption shares its tag with its step, so tapping caption 3 also squashes step 3.
    if (node->getName() == "level" && getUINode()) {
        for (sprout::Node* child : getUINode()->getChildren()) {
            if (child->getName() == "step" && child->getTag() == node->getTag()) {
                effects->playToFlatToInit(child, 1.f, 1.f);
                break;
            }
        }
    }
    const bool known = isStepOrCaption(node);
    // Looked up now and captured by value, so the delayed callback needs no pointer to the node.
    const CURRENTSCENE scene = sceneForStep(node->getTag());
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kSelectDelay), sprout::CallFunc::create([known, scene] {
            // SCENE_NONE means there is no screen to open for the tag, so no change is requested.
            if (known && scene != SCENE_NONE)
                OrvoScreenManager::getInstance()->changeScene(scene, true);
        })));
}
