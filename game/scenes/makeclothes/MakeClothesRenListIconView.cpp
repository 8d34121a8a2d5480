/*
 * Turns a tap on an icon of the strip into a stored choice and a new piece on the dress. The
 * fitting is found as the parent of the icon's list view.
 */
#include "game/scenes/makeclothes/MakeClothesRenListIconView.h"

#include <new>

#include "game/framework/OrvoData.h"
#include "game/scenes/makeclothes/MakeClothesRenView.h"

MakeClothesRenListIconView* MakeClothesRenListIconView::create() {
    return createHelper(new (std::nothrow) MakeClothesRenListIconView());
}

void MakeClothesRenListIconView::onClick() {
    sprout::Node* list = getListView();
    auto* fitting = dynamic_cast<MakeClothesRenView*>(list ? list->getParent() : nullptr);
    if (!fitting) return;
    OrvoData* data = OrvoData::getInstance();
    // The number is stored first, because the fitting's add methods take no argument and read it
    // back from OrvoData.
    switch (getIconStyle()) {
        case MAKECLOTHES_KOUZI:
            data->setKouZi(getIconNum());
            fitting->addKouZi();
            break;
        case MAKECLOTHES_TIETU:
            data->setTieTu(getIconNum());
            fitting->addTieTu();
            break;
        case MAKECLOTHES_BAOSHI:
            data->setBaoShi(getIconNum());
            fitting->addBaoShi();
            break;
        default:
            break;
    }
}
