#pragma once

#include "engine/actions/ActionInterval.h"

namespace sprout {

// The tiles fade-out towards the top-right corner, run on a NodeGrid: over `seconds` the node's
// drawing, split into `columns` × `rows` tiles, shrinks away tile by tile in a diagonal sweep
// from the bottom-left. When it ends the node draws nothing (its tiles are gone) until its grid
// is made inactive again. Run on any other node it logs and does nothing.
class TiledFadeOutTR : public ActionInterval {
  public:
    static TiledFadeOutTR* create(float seconds, int columns, int rows);

    TiledFadeOutTR* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

  protected:
    TiledFadeOutTR(float seconds, int columns, int rows)
        : ActionInterval(seconds), columns_(columns), rows_(rows) {}

    int columns_;
    int rows_;
};

}  // namespace sprout
