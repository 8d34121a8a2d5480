#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendMode.h"
#include "engine/scene/Node.h"

namespace sprout {

class Texture;

// A node that shows a picture, or a rectangle of one. Anchor point defaults to the centre; the
// content size follows the picture (or the texture rectangle); negative scale mirrors. A sprite
// whose picture is missing or broken has an empty texture and size zero and draws nothing.
class Sprite : public Node {
  public:
    static Sprite* create();
    // A sprite showing the picture `file`, found through the search paths. Never null.
    static Sprite* create(const std::string& file);
    // A sprite showing `texture` (retained), whole or the part `rect` (texture pixels, origin at
    // the picture's top-left). Never null.
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    // Shows the picture `file` (through the texture cache); the content size follows the
    // picture. An empty name clears the picture.
    virtual void setTexture(const std::string& file);
    // Shows `texture` whole; the content size follows it. Null clears the picture.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The name of the picture shown ("" when none, or when set from a texture).
    const std::string& getTextureFile() const { return textureFile_; }

    // The part of the texture shown, in texture pixels from its top-left; the content size
    // becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;

    const char* getTypeName() const override { return "sprite"; }

  protected:
    Sprite() = default;

  private:
    RefPtr<Texture> texture_;
    std::string textureFile_;
    Rect textureRect_;
    BlendMode blend_ = BlendMode::Normal;
};

}  // namespace sprout
