/*
 * Sets up the dress-up scene on top of the shared babies' layout, adds the tool panel and the item
 * strip, and passes category taps from one to the other.
 */
#include "game/scenes/dressup/DressUpView.h"

#include <new>

#include "game/framework/OrvoData.h"
#include "game/scenes/dressup/DressUpListView.h"
#include "game/scenes/dressup/DressUpToolView.h"

DressUpView* DressUpView::create() {
    return createHelper(new (std::nothrow) DressUpView());
}

void DressUpView::onRun() {
    addLayouts();
    toolView_ = DressUpToolView::create();
    if (toolView_) addChild(toolView_);
    listView_ = DressUpListView::create();
    if (listView_) {
        addChild(listView_);
        // The strip has no icons until a category is tapped.
        listView_->setVisible(false);
    }
    onEye();
    // Every visit starts with both babies in their bathrobes; the other choices are kept.
    OrvoData* data = OrvoData::getInstance();
    // Has to come before addAllSlots, which reads these indices: with 0 the dress slots stay empty
    // and the robes are not hidden.
    data->setDressLianYiQun(0);
    data->setDressLianYiQunNan(0);
    addAllSlots();
    addYuPao();
}

void DressUpView::onAddList(DRESSUP_LIST list) {
    if (listView_) listView_->onAddList(list);
}
