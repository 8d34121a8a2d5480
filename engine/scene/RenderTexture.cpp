/*
 * Redirects the current renderer into an offscreen texture, and turns that texture back into an
 * image, another texture or a PNG. The drawing_ flag records that begin() got the texture pushed
 * as target; visitNode() and end() act only while it is set, so after a begin() that failed they
 * draw and pop nothing. Reading pixels pushes and pops the target by itself and leaves the flag
 * alone. A queued save reads the pixels when its command runs, so later drawing can still change
 * what is written.
 */
#include "engine/scene/RenderTexture.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {
void noRendererOnce() {
    static bool said = false;
    if (!said) log("RenderTexture: no renderer; drawing into render textures is skipped");
    said = true;
}
}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat) {
    auto* rt = new RenderTexture();
    rt->init();
    rt->texture_ = Texture::createRenderTarget(width, height, "rendertexture");
    rt->sprite_ = Sprite::createWithTexture(rt->texture_.get());
    // The sprite is held by a raw pointer and never added as a child, so this reference, given
    // back in the destructor, keeps it valid.
    rt->sprite_->retain();
    Size size = rt->texture_->getContentSize();
    rt->setContentSize(size);
    rt->setAnchorPoint({0.5f, 0.5f});
    rt->sprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    if (sprite_) sprite_->release();
}

int RenderTexture::getPixelsWide() const {
    return texture_->getPixelsWide();
}
int RenderTexture::getPixelsHigh() const {
    return texture_->getPixelsHigh();
}

void RenderTexture::begin() {
    if (drawing_) {
        log("RenderTexture: begin() while already drawing");
        return;
    }
    Renderer* r = Renderer::getCurrent();
    if (!r) {
        noRendererOnce();
        return;
    }
    if (texture_->isEmpty()) return;
    // A refused push leaves the flag false, so end() pops only a target that was really pushed.
    drawing_ = r->pushTarget(texture_.get());
}

void RenderTexture::beginWithClear(const Color4B& color) {
    begin();
    if (drawing_) Renderer::getCurrent()->clearTarget(color);
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        if (Renderer::getCurrent()) log("RenderTexture: visitNode() outside begin()/end()");
        return;
    }
    Renderer::getCurrent()->visitNode(node);
}

void RenderTexture::end() {
    if (!drawing_) return;
    // Cleared before the renderer is looked up, so the pass counts as closed even if the renderer
    // has gone.
    drawing_ = false;
    if (Renderer* r = Renderer::getCurrent()) r->popTarget();
}

// Must stay outside begin()/end(), because its own end() would close the pass already open.
void RenderTexture::clear(const Color4B& color) {
    beginWithClear(color);
    end();
}

Image RenderTexture::readPixels() const {
    Image out;
    Renderer* r = Renderer::getCurrent();
    if (texture_->isEmpty()) return out;
    if (r && r->pushTarget(texture_.get())) {
        r->readPixels(out);
        r->popTarget();
    }
    // Reached without pixels when there is no renderer, or the push or read gave nothing. The zero
    // fill takes 4 bytes per pixel, so 2 by 3 pixels need 24; the cast makes the product a size_t.
    if (out.empty()) {
        size_t bytes = static_cast<size_t>(getPixelsWide()) * getPixelsHigh() * 4;
        out = Image(getPixelsWide(), getPixelsHigh(), std::vector<uint8_t>(bytes, 0));
    }
    return out;
}

Texture* RenderTexture::newTextureFromImage() const {
    return Texture::createWithImage(readPixels(), "rendertexture-copy");
}

bool RenderTexture::saveToFileNow(const std::string& absolutePath, bool withAlpha) const {
    Image image = readPixels();
    if (image.empty()) {
        log("RenderTexture: empty picture; '%s' not written", absolutePath.c_str());
        return false;
    }
    return image.savePNG(absolutePath, withAlpha);
}

bool RenderTexture::printSaveToFile(const std::string& absolutePath, ImageFormat, bool withAlpha,
                                    SaveCallback done) {
    if (!FileUtils::isAbsolutePath(absolutePath)) {
        log("RenderTexture: printSaveToFile needs an absolute path, not '%s'",
            absolutePath.c_str());
        return false;
    }
    if (texture_->isEmpty()) {
        log("RenderTexture: empty picture; '%s' not written", absolutePath.c_str());
        return false;
    }
    // The extension only decides the log line: "/a/b.PNG" gives "png" and stays quiet, while a
    // path without a dot gives "" and logs.
    auto dot = absolutePath.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : absolutePath.substr(dot + 1);
    for (auto& ch : ext)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext != "png") log("RenderTexture: '%s' is written as PNG", absolutePath.c_str());
    // The command holds this reference, so the picture outlives the wait even if its other owners
    // release it.
    RefPtr<RenderTexture> self(this);
    auto command = [self, absolutePath, withAlpha, done] {
        const bool written = self->saveToFileNow(absolutePath, withAlpha);
        if (!written) log("RenderTexture: writing '%s' failed", absolutePath.c_str());
        if (done) done(written);
    };
    if (Renderer* r = Renderer::getCurrent()) {
        r->enqueueCommand(command);
    } else {
        // No renderer draws frames: write at the start of the next director frame instead.
        Director::getInstance()->getScheduler()->schedule(
            [command](float) { command(); }, this, 0.f, 0, 0.f, false,
            "printSaveToFile#" + std::to_string(++saveSerial_));
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
                         const Color3B& color) {
    if (sprite_) sprite_->visit(renderer, nodeToWorld, opacity, color);
}

}  // namespace sprout
