#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace sprout {

class Image;
class Sprite;
class Texture;

// An offscreen picture that nodes can be drawn into, and a node that shows it.
//
// Drawing: begin() (without clearing; beginWithClear() clears first), visitNode() for each
// chosen node, end(). Drawing happens at once on the current renderer, at any time (game code
// captures between frames); without a renderer (pure logic runs) nothing is drawn and the
// picture stays transparent. A visited node is drawn with its own transform relative to the
// picture's lower-left corner (as it would be drawn in a window of the picture's size).
//
// As a node: its content size is the picture's pixel size and its anchor the centre; it shows
// the picture through its sprite (getSprite()), so it can be added to a scene and scaled.
class RenderTexture : public Node {
  public:
    enum class PixelFormat { RGBA8888 };
    enum class ImageFormat { PNG, JPEG };

    // A picture of `width` × `height` pixels, RGBA8888, transparent. Never null; a size outside
    // 1..4096 gives an empty picture with a log line.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    void begin();
    void beginWithClear(const Color4B& color);
    // Draws `node` and its subtree into the picture (between begin and end).
    void visitNode(Node* node);
    void end();
    // Clears the whole picture at once (outside begin/end).
    void clear(const Color4B& color);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    int getPixelsWide() const;
    int getPixelsHigh() const;

    // The current picture's pixels (straight alpha, rows from the top). Transparent without a
    // renderer.
    Image readPixels() const;
    // A new texture (autoreleased) holding a copy of the current picture.
    Texture* newTextureFromImage() const;

    // Called on the main thread once a queued write has been tried: true when the file was
    // written.
    using SaveCallback = std::function<void(bool written)>;

    // Queues writing the picture to `absolutePath` as PNG, with alpha when `withAlpha`, at the
    // next frame (when the renderer next reaches it). The format argument is not used: PNG is
    // written whatever the extension. Returns false (with a log line) when the path is not
    // absolute or the picture is empty; `done` is then not called. Otherwise `done` (if given)
    // hears whether the write succeeded, after it was tried.
    bool printSaveToFile(const std::string& absolutePath, ImageFormat format, bool withAlpha,
                         SaveCallback done = {});
    // Writes the current picture now (what the queued command does).
    bool saveToFileNow(const std::string& absolutePath, bool withAlpha) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "rendertexture"; }

  protected:
    RenderTexture() = default;

  private:
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;  // retained
    bool drawing_ = false;
    unsigned saveSerial_ = 0;
};

}  // namespace sprout
