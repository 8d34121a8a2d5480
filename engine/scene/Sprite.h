#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace sprout {

// A node that shows a picture. Anchor point defaults to the centre; negative scale mirrors.
// (Drawing and textures are filled in by the renderer.)
class Sprite : public Node {
public:
    static Sprite* create();
    // A sprite showing the picture `file`, found through the search paths.
    static Sprite* create(const std::string& file);

    bool init() override;
    virtual bool initWithFile(const std::string& file);

    // Shows the picture `file`; the content size follows the picture.
    virtual void setTexture(const std::string& file);
    // The name of the picture shown ("" when none).
    const std::string& getTextureFile() const { return textureFile_; }

    const char* getTypeName() const override { return "sprite"; }

protected:
    Sprite() = default;

private:
    std::string textureFile_;
};

}  // namespace sprout
