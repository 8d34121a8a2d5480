/*
 * Shows the figure and puts the chosen decorations on it. An icon of the strip stores its number
 * in OrvoData and calls one of the three add methods, which all end in addDecoration. That creates
 * the sprite and passes it to SelectOperateManager; onTouchBegan later passes an already placed
 * piece to the same manager with the same limits.
 */
#include "game/scenes/makeclothes/MakeClothesRenView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/framework/SelectOperateManager.h"
#include "game/scenes/makeclothes/MakeClothesRenListView.h"

MakeClothesRenView* MakeClothesRenView::create() {
    return createHelper(new (std::nothrow) MakeClothesRenView());
}

void MakeClothesRenView::onRun() {
    sprout::Node* ui = loadUINode(kLayoutFile, ALIGN_CENTER, SCALE_FULL_Y);
    if (sprout::Node* figure = ui->getChildByName("ren")) {
        figure->setScale(0.f);
        figure->runAction(
            sprout::EaseBackOut::create(sprout::ScaleTo::create(kFigureSeconds, kFigureScale)));
    }
    listView_ = MakeClothesRenListView::create();
    if (listView_) addChild(listView_);
}

sprout::Node* MakeClothesRenView::getDecorations() {
    sprout::Node* ui = getUINode();
    sprout::Node* figure = ui ? ui->getChildByName("ren") : nullptr;
    return figure ? figure->getChildByName("zhuangshi") : nullptr;
}

void MakeClothesRenView::addKouZi() {
    addDecoration("kouzi", OrvoData::getInstance()->getKouZi());
}

void MakeClothesRenView::addTieTu() {
    addDecoration("tietu", OrvoData::getInstance()->getTieTu());
}

void MakeClothesRenView::addBaoShi() {
    addDecoration("baoshi", OrvoData::getInstance()->getBaoShi());
}

// The kind names both the picture and the node: "kouzi" with number 3 loads "4/1/kouzi3.png" and
// gives a node named "kouzi" with tag 3. Two buttons therefore share a name.
void MakeClothesRenView::addDecoration(const std::string& kind, int number) {
    sprout::Node* layer = getDecorations();
    if (!layer) return;
    sprout::Sprite* item = sprout::Sprite::create("4/1/" + kind + std::to_string(number) + ".png");
    item->setName(kind);
    item->setTag(number);
    layer->addChild(item);
    const sprout::Size& size = layer->getContentSize();
    item->setPosition(size.width / 2.f, size.height / 2.f);
    SelectOperateManager::getInstance()->addSelectOperate(
        item, sprout::Vec2(-kAreaHalfWidth, -kAreaHalfHeight),
        sprout::Vec2(kAreaHalfWidth, kAreaHalfHeight));
}

bool MakeClothesRenView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    sprout::Node* layer = getDecorations();
    if (!layer) return false;
    // A copy of the child list, so the loop does not depend on the layer's own list staying
    // unchanged.
    const std::vector<sprout::Node*> items = layer->getChildren();
    // The decoration drawn on top first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!getIsClickNode(*it, touch->getLocation())) continue;
        SelectOperateManager::getInstance()->addSelectOperate(
            *it, sprout::Vec2(-kAreaHalfWidth, -kAreaHalfHeight),
            sprout::Vec2(kAreaHalfWidth, kAreaHalfHeight));
        break;
    }
    // False even after a hit: the piece has been handed to the manager, and this view does not
    // claim the touch for itself.
    return false;
}
