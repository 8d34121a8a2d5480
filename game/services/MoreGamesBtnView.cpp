#include "game/services/MoreGamesBtnView.h"

#include <new>

MoreGamesBtnView* MoreGamesBtnView::create() {
    return createHelper(new (std::nothrow) MoreGamesBtnView());
}

sprout::Node* MoreGamesBtnView::loadLayout() {
    // Scaled like the bar's other buttons; the button sits at the layout's origin.
    return loadUINode(kLayoutFile, ALIGN_NONE, SCALE_SMALL, kScreenDesign);
}
