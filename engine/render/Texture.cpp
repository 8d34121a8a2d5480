/*
 * Keeps a picture's pixels in memory until a renderer first asks for its SDL texture, then uploads
 * them and frees the copy. Every factory starts from createEmpty, which enters the texture in a
 * process-wide set; pictures are then measured at once, while their pixels are still at hand. When
 * a renderer goes away, that set is walked to drop what it held. Render targets and file pictures
 * can be built again by the next getSDLTexture, while the rest turn empty.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <utility>

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace sprout {

namespace {
size_t gTotalBytes = 0;

// Allocated once and never freed, so a texture destroyed during process exit can still erase
// itself from the set.
std::unordered_set<Texture*>& alive() {
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}
}  // namespace

Texture* Texture::createEmpty(const std::string& name) {
    auto* t = new Texture();
    t->name_ = name;
    alive().insert(t);
    t->autorelease();
    return t;
}

Texture* Texture::createWithImage(const Image& image, const std::string& name) {
    // The overload called below premultiplies in place; working on a copy keeps the caller's image
    // straight.
    Image copy = image;
    return createWithImage(std::move(copy), name);
}

Texture* Texture::createWithImage(Image&& image, const std::string& name) {
    if (!image.empty()) Image::premultiply(image.getPixels());
    return createWithPremultipliedImage(std::move(image), name);
}

Texture* Texture::createWithPremultipliedImage(Image&& image, const std::string& name) {
    Texture* t = createEmpty(name);
    if (image.empty()) return t;
    t->width_ = image.getWidth();
    t->height_ = image.getHeight();
    t->pending_ = std::move(image.getPixels());
    // Moving the pixels out leaves the image's width and height standing, so the whole image is
    // reset to match its lost pixels.
    image = Image();
    // Needs the size and the pending pixels set above.
    t->measurePixels();
    t->setMemory(t->pending_.size());
    return t;
}

Texture* Texture::createRenderTarget(int pixelsWide, int pixelsHigh, const std::string& name) {
    Texture* t = createEmpty(name);
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::kMaxDimension ||
        pixelsHigh > Image::kMaxDimension) {
        log("Texture: render target of %d x %d pixels refused", pixelsWide, pixelsHigh);
        return t;
    }
    t->width_ = pixelsWide;
    t->height_ = pixelsHigh;
    t->renderTarget_ = true;
    t->visible_ = VisibleBounds::nothingIn(pixelsWide, pixelsHigh);
    // Counted now, although the SDL texture is only made on first use. The cast comes first so
    // that the product is computed in size_t; 512 x 256 pixels count as 524288 bytes.
    t->setMemory(static_cast<size_t>(pixelsWide) * pixelsHigh * 4);
    return t;
}

Texture::~Texture() {
    dropSDLTexture();
    setMemory(0);
    alive().erase(this);
}

// Takes the old count out of the total before adding the new one, so it can be called repeatedly,
// and with 0 on destruction.
void Texture::setMemory(size_t bytes) {
    gTotalBytes -= memoryBytes_;
    memoryBytes_ = bytes;
    gTotalBytes += memoryBytes_;
}

// Works only on pending_, so it has to run before an upload empties it; a picture read again from
// its file is measured again.
void Texture::measurePixels() {
    visible_ = VisibleBounds::ofPixels(pending_, width_, height_);
    uniform_ = pending_.size() >= 4;
    const uint8_t* first = pending_.data();
    // Until the first texel of another colour (at once, for most pictures).
    for (size_t i = 4; i < pending_.size() && uniform_; i += 4) {
        const uint8_t* p = first + i;
        uniform_ = p[0] == first[0] && p[1] == first[1] && p[2] == first[2] && p[3] == first[3];
    }
    for (int i = 0; i < 4; ++i)
        uniformTexel_[i] = uniform_ ? first[i] : 0;
    opaqueCore_ = Rect();
    flat_ = uniform_ ? FlatAreas() : FlatAreas::ofPixels(pending_, width_, height_);
    // Uniform and wholly opaque pictures keep an empty core. The size test also guards the centre
    // look-up below against missing pixels.
    if (uniform_ || visible_.isOpaque() || pending_.size() < 4) return;
    // Grown one texel a side at a time while the next column or row is all opaque: reads about
    // the core's texels once.
    const int w = width_, h = height_;
    auto opaque = [&](int x, int y) {
        return pending_[(static_cast<size_t>(y) * w + x) * 4 + 3] == 255;
    };
    // The box starts as the centre texel, with x1 and y1 exclusive: a 5 x 4 picture starts at (2,
    // 2). If that texel is not opaque there is no core, even when opaque texels lie elsewhere.
    int x0 = w / 2, y0 = h / 2;
    if (!opaque(x0, y0)) return;
    int x1 = x0 + 1, y1 = y0 + 1;
    // Tests only the rows the box spans now, so adding the column keeps the box a full rectangle
    // of opaque texels.
    auto column = [&](int x) {
        for (int y = y0; y < y1; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto row = [&](int y) {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    // Ends after a pass in which no side moved. In a 4 x 4 picture opaque except for its left
    // column, the box starts at x 2 to 3, y 2 to 3; the first pass makes it x 1 to 4, y 1 to 4,
    // the second adds row 0, the third adds nothing, giving a core at (1, 0) of 3 x 4.
    for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && column(x0 - 1)) --x0, grew = true;
        if (x1 < w && column(x1)) ++x1, grew = true;
        if (y0 > 0 && row(y0 - 1)) --y0, grew = true;
        if (y1 < h && row(y1)) ++y1, grew = true;
    }
    opaqueCore_ = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                       static_cast<float>(y1 - y0));
}

// Leaves size, pending pixels and the memory count alone; the caller decides whether the texture
// is rebuilt or emptied.
void Texture::dropSDLTexture() {
    // Batches that still wait to be sent may draw it.
    if (sdlTexture_ && owner_) owner_->flush();
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
    owner_ = nullptr;
}

// A texture serves one renderer at a time: a request from another one drops the SDL texture held
// so far before making a new one.
SDL_Texture* Texture::getSDLTexture(Renderer& renderer) {
    if (sdlTexture_ && owner_ == &renderer) return sdlTexture_;
    if (isEmpty()) return nullptr;
    dropSDLTexture();
    SDL_Renderer* r = renderer.getSDLRenderer();
    if (renderTarget_) {
        sdlTexture_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (sdlTexture_) {
            // Start transparent; the caller's target and clip are restored afterwards.
            SDL_Texture* previous = SDL_GetRenderTarget(r);
            SDL_Rect clip;
            SDL_RenderGetClipRect(r, &clip);
            bool clipped = SDL_RenderIsClipEnabled(r);
            // Batches still waiting were meant for the target in use now, so they go out before it
            // is switched.
            renderer.flush();
            SDL_SetRenderTarget(r, sdlTexture_);
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
            SDL_RenderClear(r);
            SDL_SetRenderTarget(r, previous);
            SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
        }
    } else {
        if (pending_.empty() && fromFile_) {
            // The renderer that held it went away: read the picture again.
            Image image;
            // A file whose size has changed is not taken, as the size and memory count already
            // given out would no longer fit; the request then yields null.
            if (image.initWithFile(name_) && image.getWidth() == width_ &&
                image.getHeight() == height_) {
                pending_ = image.getPixels();
                Image::premultiply(pending_);
                measurePixels();
            }
        }
        if (pending_.empty()) return nullptr;
        sdlTexture_ =
            SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
        // Rows are packed, four bytes a texel. If the copy fails the new texture is destroyed, so
        // one without its pixels is never kept.
        if (sdlTexture_ &&
            SDL_UpdateTexture(sdlTexture_, nullptr, pending_.data(), width_ * 4) != 0) {
            SDL_DestroyTexture(sdlTexture_);
            sdlTexture_ = nullptr;
        }
    }
    // The pending pixels are still there after a failure, so the next request tries the upload
    // again.
    if (!sdlTexture_) {
        log("Texture: '%s' (%d x %d) could not be uploaded (%s)", name_.c_str(), width_, height_,
            SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleModeLinear);
    owner_ = &renderer;
    // Pixels now live in the texture.
    std::vector<uint8_t>().swap(pending_);
    return sdlTexture_;
}

size_t Texture::getTotalMemoryBytes() {
    return gTotalBytes;
}

size_t Texture::getAliveCount() {
    return alive().size();
}

// Has to run while the renderer can still flush and its SDL textures are valid, since dropping one
// does both. The loop must not release a texture, because the destructor erases from the set being
// walked.
void Texture::onRendererDestroyed(Renderer* renderer) {
    for (Texture* t : alive()) {
        if (t->owner_ != renderer) continue;
        t->dropSDLTexture();
        // Render targets are recreated (transparent) on their next use; file textures reload;
        // anything else has lost its pixels.
        if (t->renderTarget_) {
            t->visible_ = VisibleBounds::nothingIn(t->width_, t->height_);
            t->clearedOpaque_ = false;
        }
        if (!t->renderTarget_ && !t->fromFile_) {
            // Zero size makes isEmpty() true, so later requests return null early.
            t->width_ = t->height_ = 0;
            t->setMemory(0);
        }
    }
}

}  // namespace sprout
