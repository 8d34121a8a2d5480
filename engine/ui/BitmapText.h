#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"

namespace sprout {

// Text in a bitmap font (.fnt), on a BitmapLabel. The content size is the laid-out text; the
// node's colour tints it. A missing font gives an empty text of size zero (with a log line).
class BitmapText : public Node {
  public:
    static BitmapText* create();
    // Never null.
    static BitmapText* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return label_->getFntFile(); }
    // The label that draws the text (not a child; drawn by this node).
    BitmapLabel* getLabel() const { return label_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "bmtext"; }

  protected:
    BitmapText() = default;

  private:
    void relayout();

    RefPtr<BitmapLabel> label_;
};

}  // namespace sprout
