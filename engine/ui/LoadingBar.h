#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace sprout {

class Texture;

// A progress bar: its picture shown from the left edge up to `percent` of its width. The
// content size follows the picture (set it to stretch the picture). Anchor point (0.5, 0.5).
class LoadingBar : public Node {
  public:
    static LoadingBar* create();
    // Never null: a missing picture gives a bar that draws nothing (with a log line).
    static LoadingBar* create(const std::string& picture, float percent = 0.f);
    bool init() override;

    // Shows the picture `file` (through the texture cache); the content size follows it.
    void loadTexture(const std::string& file);
    const std::string& getTextureFile() const { return textureFile_; }
    Texture* getTexture() const { return texture_.get(); }

    // 0-100; values outside are clamped (NaN gives 0).
    void setPercent(float percent);
    float getPercent() const { return percent_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "loadingbar"; }

  protected:
    LoadingBar() = default;

  private:
    RefPtr<Texture> texture_;
    std::string textureFile_;
    float percent_ = 100.f;
};

}  // namespace sprout
