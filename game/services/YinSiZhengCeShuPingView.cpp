/*
 * Swaps in the portrait layout by overriding loadLayout(), which the inherited onRun() calls; the
 * layout needs a "yinsizhengce" node for the inherited picture and touch code.
 */
#include "game/services/YinSiZhengCeShuPingView.h"

#include <new>

YinSiZhengCeShuPingView* YinSiZhengCeShuPingView::create() {
    return createHelper(new (std::nothrow) YinSiZhengCeShuPingView());
}

sprout::Node* YinSiZhengCeShuPingView::loadLayout() {
    return OrvoReaderManager::getNodeFromStudio680_1024("yinsizhengce/yinsizhengce_shuping.csb",
                                                        ALIGN_CENTER_BOTTOM, SCALE_SMALL);
}
