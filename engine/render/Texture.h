#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/render/FlatAreas.h"
#include "engine/render/VisibleBounds.h"

struct SDL_Texture;

namespace sprout {

class Image;
class Renderer;

// A picture the renderer can draw: pixel size, the SDL texture, and what it costs in memory.
//
// Alpha rule (the one used throughout the engine): texture colours are PREMULTIPLIED by alpha.
// Decoded pictures (straight alpha, as in files) are premultiplied when a texture is made from
// them; every draw blends "one, one minus source alpha"; a node's displayed opacity scales the
// vertex colour's rgb and alpha alike; render targets therefore hold premultiplied colours, and
// reading one back (Renderer::readPixels, RenderTexture) converts to straight alpha again.
//
// A texture made while no renderer exists (pure logic runs) keeps its pixels in memory and is
// uploaded the first time a renderer draws it. A texture that failed to load is empty: zero
// size, nothing to draw.
class Texture : public Ref {
  public:
    // An empty texture of zero size (what a missing or broken picture gives).
    static Texture* createEmpty(const std::string& name = "");
    // A texture of `image`'s pixels (straight alpha; premultiplied here). Autoreleased.
    static Texture* createWithImage(const Image& image, const std::string& name = "");
    // The same, taking the image's pixels instead of copying them.
    static Texture* createWithImage(Image&& image, const std::string& name = "");
    // The same for an image whose pixels are premultiplied already (Image::premultiply, done
    // where the picture was decoded, for example on a worker thread): only takes the pixels.
    static Texture* createWithPremultipliedImage(Image&& image, const std::string& name = "");
    // A texture the renderer can draw into (RGBA8888, cleared to transparent). Without a
    // renderer it is an empty-pixel placeholder of that size. Autoreleased.
    static Texture* createRenderTarget(int pixelsWide, int pixelsHigh,
                                       const std::string& name = "");
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (one point per pixel).
    Size getContentSize() const {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    bool isRenderTarget() const { return renderTarget_; }
    // The file or key it came from ("" for generated textures).
    const std::string& getName() const { return name_; }
    // Bytes of pixel memory held (on the GPU or waiting for upload).
    size_t getMemoryBytes() const { return memoryBytes_; }
    // Where the picture shows anything: measured from its pixels, or for a render target
    // what the renderer drew into it since it was last cleared.
    const VisibleBounds& getVisibleBounds() const { return visible_; }
    // Every texel is fully opaque: measured from its pixels, or for a render target cleared to
    // an opaque colour as a whole (no draw makes an opaque texel less so).
    bool isOpaque() const { return visible_.isOpaque() || clearedOpaque_; }
    // Every texel is the same (premultiplied) colour, `getUniformTexel()` (a picture file, not
    // a render target): every sample of it is that colour.
    bool isUniform() const { return uniform_; }
    const uint8_t* getUniformTexel() const { return uniformTexel_; }
    // A box of texels that are all fully opaque (texel units, origin at the top-left), grown
    // from the picture's centre; empty when there is none (or the picture is opaque as a whole).
    const Rect& getOpaqueCore() const { return opaqueCore_; }
    // Where the picture is one colour, in pieces that tile it (a picture file, not a render
    // target; empty when there is too little of it to matter).
    const FlatAreas& getFlatAreas() const { return flat_; }

    // The SDL texture for `renderer`, uploaded on first use; null for an empty texture or when
    // the upload fails.
    SDL_Texture* getSDLTexture(Renderer& renderer);

    // Bytes held by all live textures, and how many there are (memory reports, leak checks).
    static size_t getTotalMemoryBytes();
    static size_t getAliveCount();

    // Called by the renderer when it goes away: SDL textures are dropped; textures made from a
    // file reload from it when drawn again, others become empty.
    static void onRendererDestroyed(Renderer* renderer);

  private:
    Texture() = default;
    void setMemory(size_t bytes);
    void dropSDLTexture();
    // Measures what the pending pixels show (visible bounds, one colour).
    void measurePixels();

    std::string name_;
    std::vector<uint8_t> pending_;  // premultiplied pixels waiting for a renderer
    SDL_Texture* sdlTexture_ = nullptr;
    Renderer* owner_ = nullptr;
    VisibleBounds visible_;
    size_t memoryBytes_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool renderTarget_ = false;
    bool clearedOpaque_ = false;  // a render target cleared to an opaque colour as a whole
    bool uniform_ = false;
    uint8_t uniformTexel_[4] = {0, 0, 0, 0};
    Rect opaqueCore_;
    FlatAreas flat_;
    bool fromFile_ = false;
    friend class TextureCache;
    friend class Renderer;
};

}  // namespace sprout
