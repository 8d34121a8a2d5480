/*
 * Drives the tile progress of a NodeGrid from the action's own progress: starting sets the grid
 * size and clears the progress, and each update passes the fraction on.
 */
#include "engine/actions/TiledFadeOutTR.h"

#include "engine/base/Log.h"
#include "engine/scene/NodeGrid.h"

namespace sprout {

TiledFadeOutTR* TiledFadeOutTR::create(float seconds, int columns, int rows) {
    auto* a = new TiledFadeOutTR(seconds, columns, rows);
    a->autorelease();
    return a;
}

TiledFadeOutTR* TiledFadeOutTR::clone() const {
    return create(duration_, columns_, rows_);
}

void TiledFadeOutTR::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (auto* grid = dynamic_cast<NodeGrid*>(target)) {
        grid->setGridSize(columns_, rows_);
        grid->setTileProgress(0.f);
    } else {
        log("TiledFadeOutTR: the target '%s' is not a grid node; nothing happens",
            target ? target->getName().c_str() : "");
    }
}

void TiledFadeOutTR::update(float progress) {
    // The cast gives null for another kind of node and for no target, so both are passed over
    // quietly.
    if (auto* grid = dynamic_cast<NodeGrid*>(target_)) grid->setTileProgress(progress);
}

}  // namespace sprout
