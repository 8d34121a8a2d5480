#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace sprout {

// One cell of a TableView: a plain node that remembers the index it shows (-1 when unused).
// The table places it by its lower-left corner (anchor (0, 0)).
class TableViewCell : public Node {
  public:
    static TableViewCell* create();
    bool init() override;

    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    void reset() { idx_ = -1; }

    const char* getTypeName() const override { return "tablecell"; }

  protected:
    TableViewCell() = default;

  private:
    ssize_t idx_ = -1;
};

}  // namespace sprout
