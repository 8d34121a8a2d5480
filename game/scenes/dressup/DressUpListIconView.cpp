/*
 * Turns a pick in an item strip into a change of clothes. The click finds the scene through the
 * list, flips whose turn it is, stores the new index in OrvoData and then calls the scene's
 * builder for that slot. The builders read the index back from OrvoData, so storing has to come
 * first.
 */
#include "game/scenes/dressup/DressUpListIconView.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoListView.h"
#include "game/scenes/dressup/DressUpView.h"

namespace {

// The world position of a node's anchor.
sprout::Vec2 worldOf(sprout::Node* node) {
    // A node's position is given in its parent's space, so the parent does the conversion. A node
    // without a parent gives its plain position, and null gives a zero vector.
    if (!node || !node->getParent()) return node ? node->getPosition() : sprout::Vec2();
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

DressUpListIconView* DressUpListIconView::create() {
    return createHelper(new (std::nothrow) DressUpListIconView());
}

void DressUpListIconView::onClick() {
    auto* list = dynamic_cast<OrvoListView*>(getListView());
    auto* scene = dynamic_cast<DressUpView*>(list ? list->getParent() : nullptr);
    if (!scene) return;
    // The flag is flipped before it is read: it starts false, so the first pick goes to the girl.
    // Toy picks and the clear icon flip it too.
    scene->setTurn(!scene->getTurn());
    const bool girl = scene->getTurn();
    // From the pulled-out copy when there is one, else from the icon in the strip.
    const sprout::Vec2 from =
        list->getDropingView() ? worldOf(list->getDropingView()) : worldOf(this);

    OrvoData* data = OrvoData::getInstance();
    const int n = getIconNum();
    // A null icon makes the builder rebuild the slot at once; an item passes itself so that its
    // picture can fly there first.
    OrvoListIconView* flying = n >= 1 ? this : nullptr;
    const bool effect = n >= 1;
    const sprout::Vec2 start = n >= 1 ? from : sprout::Vec2();
    // Hair, dress and shoes go back to the first item; the hand-held item and the toy go.
    const int cleared =
        getIconStyle() == DRESSUP_LIST_SHOUCHI || getIconStyle() == DRESSUP_LIST_WANJU ? 0 : 1;
    // Item 3 stores 3. The clear icon stores 1 for hair, dress and shoes, but 0 for the hand-held
    // item and the toy, which the builder shows as an empty slot.
    const int value = n >= 1 ? n : cleared;
    switch (getIconStyle()) {
        case DRESSUP_LIST_TOUFA:
            if (girl) {
                data->setDressTouFa(value);
                scene->addTouFa(effect, flying, start);
            } else {
                data->setDressTouFaNan(value);
                scene->addTouFaNan(effect, flying, start);
            }
            break;
        case DRESSUP_LIST_YIFU:
            if (girl) {
                data->setDressLianYiQun(value);
                scene->addLianYiQun(effect, flying, start);
            } else {
                data->setDressLianYiQunNan(value);
                scene->addLianYiQunNan(effect, flying, start);
            }
            break;
        case DRESSUP_LIST_XIEZI:
            if (girl) {
                data->setDressXieZi(value);
                scene->addXieZi(effect, flying, start);
            } else {
                data->setDressXieZiNan(value);
                scene->addXieZiNan(effect, flying, start);
            }
            break;
        case DRESSUP_LIST_SHOUCHI:
            if (girl) {
                data->setDressShouChi(value);
                scene->addShouChi(effect, flying, start);
            } else {
                data->setDressShouChiNan(value);
                scene->addShouChiNan(effect, flying, start);
            }
            break;
        // The babies share one toy, so the turn makes no difference to what is stored here.
        case DRESSUP_LIST_WANJU:
            data->setDressWanJu(value);
            scene->addWanJu(effect, flying, start);
            break;
        default:
            break;
    }
}
