/*
 * Makes cells anchored at the corner that TableView positions them by.
 */
#include "engine/ui/TableViewCell.h"

namespace sprout {

TableViewCell* TableViewCell::create() {
    return createHelper(new TableViewCell());
}

bool TableViewCell::init() {
    setAnchorPoint(Vec2(0, 0));
    return true;
}

}  // namespace sprout
