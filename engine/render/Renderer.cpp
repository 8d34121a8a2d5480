#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/FlatAreas.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace sprout {

namespace {

Renderer* gCurrent = nullptr;

// Returns the index SDL_CreateRenderer expects, or -1 when the driver is absent. Callers must test
// for -1 before passing it on, since SDL reads -1 as "pick the first driver that fits".
int driverIndex(const char* name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == name) return i;
    }
    return -1;
}

// Source colours already contain their alpha, so the result is src + dst * (1 - srcAlpha).
// Half-opaque white arrives as 128,128,128,128 and leaves 128 grey over black; a source factor of
// alpha would darken it to about 64.
SDL_BlendMode premultipliedNormal() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Colour is simply summed, while alpha still accumulates as in the normal mode, so a render target
// keeps a proper coverage value under additive drawing.
SDL_BlendMode premultipliedAdditive() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// A rectangle drawn at this opacity or less is not drawn: it could change no pixel by more than
// one level of 255 (nodes kept present but unseen sit at opacity 1), yet costs its full area.
constexpr uint8_t kUnseenAlpha = 1;
// What one more piece of a picture costs to draw on a software GL (its triangles' set-up), in
// pixels of sampled picture: a picture is drawn in flat pieces only when it spares more.
constexpr double kPixelsPerPiece = 512.0;

// A premultiplied texel times a premultiplied vertex colour, each channel rounded to nearest, as
// the GL's modulation gives it (byte for byte on Mesa's software GL); a white vertex colour leaves
// the texel as it is.
SDL_Color modulated(const uint8_t* texel, const SDL_Color& vc) {
    if (vc.r == 255 && vc.g == 255 && vc.b == 255 && vc.a == 255)
        return SDL_Color{texel[0], texel[1], texel[2], texel[3]};
    auto mul = [](unsigned a, unsigned b) { return static_cast<Uint8>((a * b + 127) / 255); };
    return SDL_Color{mul(texel[0], vc.r), mul(texel[1], vc.g), mul(texel[2], vc.b),
                     mul(texel[3], vc.a)};
}

// The four corners of `r`, clockwise on screen (y down).
void rectCorners(const Rect& r, Vec2* corners) {
    corners[0] = {r.getMinX(), r.getMinY()};
    corners[1] = {r.getMaxX(), r.getMinY()};
    corners[2] = {r.getMaxX(), r.getMaxY()};
    corners[3] = {r.getMinX(), r.getMaxY()};
}

// A picture's opaque core is drawn apart from the rest when it covers at least this many pixels
// (three of the software rasteriser's 64 × 64 tiles).
constexpr float kCoreApartPixels = 3 * 64 * 64;

// What a convex polygon costs the software rasteriser, in pixels shaded: it shades whole 4 × 4
// blocks, so a triangle pays for the blocks along its edges besides its area (about this many
// pixels per pixel of edge; an edge inside the polygon is paid by both triangles beside it), and
// each triangle costs about as much again to set up and bin as this many pixels.
constexpr float kEdgePixels = 2.f;
constexpr float kTrianglePixels = 150.f;

float distance(const Vec2& p, const Vec2& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}

// Triangles of the convex polygon `p` (n corners): ears cut off where the new edge is shortest
// (a fan's long inner edges would cost more blocks). Appends index triples, counted from `first`,
// to `out`; returns the length of the inner edges.
template <class Out>
float triangulate(const Vec2* p, int n, int first, Out&& out) {
    int left[VisibleBounds::kMaxCorners];
    for (int i = 0; i < n; ++i)
        left[i] = i;
    float inner = 0;
    for (int m = n; m > 3; --m) {
        int best = 0;
        float shortest = 0;
        for (int i = 0; i < m; ++i) {
            float d = distance(p[left[(i + m - 1) % m]], p[left[(i + 1) % m]]);
            if (i == 0 || d < shortest) best = i, shortest = d;
        }
        out(first + left[(best + m - 1) % m], first + left[best], first + left[(best + 1) % m]);
        inner += shortest;
        std::copy(left + best + 1, left + m, left + best);
    }
    out(first + left[0], first + left[1], first + left[2]);
    return inner;
}

// The cost above of drawing the convex polygon `p` (n corners, pixels).
float polygonCost(const Vec2* p, int n) {
    float area = 0, outline = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
        outline += distance(a, b);
    }
    const float inner = triangulate(p, n, 0, [](int, int, int) {});
    return std::fabs(area) / 2 + kEdgePixels * (outline + 2 * inner) + kTrianglePixels * (n - 2);
}

// Adding 127 before the division rounds to nearest instead of down: channel 100 at alpha 129 is
// 12900 / 255 = 50.6 and gives 51, where plain integer division would give 50.
SDL_Color premultipliedColor(const Color4B& c) {
    unsigned a = c.a;
    return SDL_Color{static_cast<Uint8>((c.r * a + 127) / 255),
                     static_cast<Uint8>((c.g * a + 127) / 255),
                     static_cast<Uint8>((c.b * a + 127) / 255), static_cast<Uint8>(a)};
}

}  // namespace

// The scale is computed here as well as in each frame, so drawing or clipping before the first
// drawFrame() already maps to the right pixels. If SDL gives no renderer info, the name stays
// empty and the renderer counts as not software.
Renderer::Renderer(SDL_Window* window, SDL_Renderer* renderer, bool ownsWindow,
                   const Size& pointSize)
    : window_(window), sdl_(renderer), ownsWindow_(ownsWindow), pointSize_(pointSize) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) driverName_ = info.name;
    software_ = driverName_ == "software";
    if (software_)
        log("Renderer: using SDL's software renderer; blending is approximate and drawing slow");
    updateWindowScale();
}

// Takes over the caller's video start-up and, when ownsWindow is set, the window. On failure it
// undoes both here; on success the destructor does. Callers therefore must not clean up again
// after a null result.
std::unique_ptr<Renderer> Renderer::create(SDL_Window* window, bool ownsWindow,
                                           const Size& pointSize, std::string* error) {
    SDL_Renderer* r = nullptr;
    int gl = driverIndex("opengl");
    if (gl >= 0)
        r = SDL_CreateRenderer(window, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        log("Renderer: no OpenGL renderer could be made (%s); falling back to SDL's software "
            "renderer",
            gl >= 0 ? SDL_GetError() : "the opengl driver is not available");
        int sw = driverIndex("software");
        if (sw >= 0)
            r = SDL_CreateRenderer(window, sw, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!r) {
        std::string msg =
            stringFormat("Renderer: no renderer at all could be made (%s)", SDL_GetError());
        log("%s", msg.c_str());
        if (error) *error = msg;
        if (ownsWindow) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(window, r, ownsWindow, pointSize));
}

// The window stays the caller's: it is destroyed neither on failure nor by the destructor. The
// video subsystem is reference counted in SDL, so starting it again here is harmless and gives the
// later quit its partner.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, const Size& pointSize,
                                                    std::string* error) {
    if (!window) {
        if (error) *error = "Renderer: no window";
        log("Renderer: no window to draw into");
        return nullptr;
    }
    // Balanced by the destructor, like the headless path.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    return create(window, false, pointSize, error);
}

std::unique_ptr<Renderer> Renderer::createHeadless(const Size& pointSize, std::string* error,
                                                   float pixelScale) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Headless drawing runs on Mesa's software rasteriser. Its worker threads stall for seconds
    // on a busy machine (a frame that should take milliseconds then trips a hang watch); on the
    // calling thread the same frame always costs the same. Set LP_NUM_THREADS to override.
    setenv("LP_NUM_THREADS", "0", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string msg = stringFormat("Renderer: video could not be started (%s)", SDL_GetError());
        log("%s", msg.c_str());
        if (error) *error = msg;
        return nullptr;
    }
    if (!(pixelScale > 0.f && pixelScale <= 1.f)) pixelScale = 1.f;
    // Drawing is 2D, without depth or stencil tests. Without those buffers Mesa's software
    // rasteriser drops whatever was binned for a tile that an opaque draw then covers whole.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    int w = std::max(1, static_cast<int>(std::lround(pointSize.width * pixelScale)));
    int h = std::max(1, static_cast<int>(std::lround(pointSize.height * pixelScale)));
    SDL_Window* window =
        SDL_CreateWindow("sprout", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        log("Renderer: no OpenGL surface for headless drawing (%s); falling back to software",
            SDL_GetError());
        window = SDL_CreateWindow("sprout", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    }
    if (!window) {
        std::string msg = stringFormat("Renderer: no headless window (%s)", SDL_GetError());
        log("%s", msg.c_str());
        if (error) *error = msg;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return create(window, true, pointSize, error);
}

Renderer::~Renderer() {
    detachFromDirector();
    if (gCurrent == this) gCurrent = nullptr;
    for (auto& t : targets_)
        if (t.owner) t.owner->release();
    if (current_.owner) current_.owner->release();
    // What waits unsent goes with the renderer (its textures are dropped next).
    queued_.clear();
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
    clearQueued_ = coverQueued_ = false;
    Texture::onRendererDestroyed(this);
    SDL_DestroyRenderer(sdl_);
    if (ownsWindow_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Renderer* Renderer::getCurrent() {
    return gCurrent;
}

// The hook holds a plain pointer to this renderer, so it must be removed before the renderer dies;
// the destructor does that through detachFromDirector().
void Renderer::attachToDirector() {
    gCurrent = this;
    attached_ = true;
    Director::getInstance()->setDrawHook([this](Scene* scene) {
        drawFrame(scene);
        present();
    });
}

void Renderer::detachFromDirector() {
    if (!attached_) return;
    attached_ = false;
    Director::getInstance()->setDrawHook(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

Size Renderer::getOutputPixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Pixels per point: a 480-point-wide window with a 960-pixel output gets scaleX 2. Does nothing
// while a texture is the target, since current_ then describes that texture, which keeps its scale
// of 1. A zero point size falls back to 1 to avoid dividing by zero.
void Renderer::updateWindowScale() {
    if (current_.texture) return;
    Size px = getOutputPixelSize();
    current_.scaleX = pointSize_.width > 0 ? px.width / pointSize_.width : 1.f;
    current_.scaleY = pointSize_.height > 0 ? px.height / pointSize_.height : 1.f;
    current_.heightPoints = pointSize_.height;
}

Size Renderer::getTargetSize() const {
    if (!current_.texture) return pointSize_;
    return current_.owner ? current_.owner->getContentSize() : Size();
}

// ---------------------------------------------------------------------------------------------
// frame

void Renderer::drawFrame(Scene* scene) {
    stats_ = {};
    // A frame always starts on the window with no clip (a target left pushed is a bug upstream).
    while (!targets_.empty()) {
        log("Renderer: a render target was left pushed; popped at frame start");
        popTarget();
    }
    clips_.clear();
    applyClip();
    updateWindowScale();
    // The clear waits with the first batches: a picture covering the window may hide it. What
    // waits from before the frame is sent after the clear, covered or not.
    clearQueued_ = true;
    coverQueued_ = false;
    if (scene) visitNode(scene);
    if (overlay_) {
        overlay_(*this);
        while (!targets_.empty())
            popTarget();
        clips_.clear();
        applyClip();
    }
    flush();
    // Commands queued while they run wait for the next frame.
    std::vector<std::function<void()>> commands;
    commands.swap(commands_);
    for (auto& command : commands)
        command();
    flush();
    lastStats_ = stats_;
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(sdl_);
}

// Empty functions are dropped here because calling one in drawFrame() would throw
// std::bad_function_call.
void Renderer::enqueueCommand(std::function<void()> command) {
    if (command) commands_.push_back(std::move(command));
}

void Renderer::visitNode(Node* node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                         const Color3B& parentColor) {
    if (node) node->visit(*this, parentToWorld, parentOpacity, parentColor);
}

// ---------------------------------------------------------------------------------------------
// batching

int Renderer::blendFor(BlendMode blend) const {
    // SDL's software renderer doesn't support composed blend modes, so the built-in ones stand in.
    // They multiply by alpha once more, which makes translucent areas darker than with OpenGL.
    if (software_) return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    return blend == BlendMode::Additive ? premultipliedAdditive() : premultipliedNormal();
}

void Renderer::setBatchState(SDL_Texture* texture, BlendMode blend, bool opaque) {
    bool solid = texture == nullptr;
    if (vertices_.size() > batchVertex_ && (texture != batchTexture_ || blend != batchBlend_ ||
                                            solid != batchSolid_ || opaque != batchOpaque_))
        endBatch();
    batchTexture_ = texture;
    batchBlend_ = blend;
    batchSolid_ = solid;
    batchOpaque_ = opaque;
}

void Renderer::appendVertex(const Vec2& world, const Vec2& uv, const SDL_Color& color) {
    SDL_Vertex v;
    v.position.x = world.x * current_.scaleX;
    v.position.y = (current_.heightPoints - world.y) * current_.scaleY;
    v.color = color;
    v.tex_coord.x = uv.x;
    v.tex_coord.y = uv.y;
    vertices_.push_back(v);
    TargetState& t = current_;
    if (!t.drawnAny) {
        t.drawnAny = true;
        t.drawnX0 = t.drawnX1 = v.position.x;
        t.drawnY0 = t.drawnY1 = v.position.y;
        return;
    }
    t.drawnX0 = std::min(t.drawnX0, v.position.x);
    t.drawnX1 = std::max(t.drawnX1, v.position.x);
    t.drawnY0 = std::min(t.drawnY0, v.position.y);
    t.drawnY1 = std::max(t.drawnY1, v.position.y);
}

void Renderer::commitDrawnBox() {
    TargetState& t = current_;
    // A pixel is drawn when its centre is inside a triangle: half a pixel beyond the vertices
    // at most.
    if (t.drawnAny && t.owner)
        t.owner->visible_.addBox(t.drawnX0 - 0.5f, t.drawnY0 - 0.5f, t.drawnX1 + 0.5f,
                                 t.drawnY1 + 0.5f);
    t.drawnAny = false;
}

void Renderer::endBatch() {
    if (vertices_.size() == batchVertex_) return;
    Batch b;
    b.texture = batchSolid_ ? nullptr : batchTexture_;
    b.blend = batchBlend_;
    b.opaque = batchOpaque_;
    b.firstVertex = batchVertex_;
    b.vertexCount = vertices_.size() - batchVertex_;
    b.firstIndex = batchIndex_;
    b.indexCount = indices_.size() - batchIndex_;
    queued_.push_back(b);
    batchVertex_ = vertices_.size();
    batchIndex_ = indices_.size();
}

void Renderer::flush() {
    endBatch();
    size_t from = 0;
    if (coverQueued_) {
        from = coverBatch_;
        clearQueued_ = false;
    }
    if (clearQueued_) {
        clearQueued_ = false;
        SDL_Color c = premultipliedColor(clearColor_);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(sdl_);
    }
    for (size_t i = from; i < queued_.size(); ++i) {
        const Batch& b = queued_[i];
        size_t first = b.firstIndex, count = b.indexCount;
        if (coverQueued_ && i == coverBatch_) {
            count -= coverIndex_ - first;
            first = coverIndex_;
        }
        // An opaque draw replaces what it covers whatever the blend: it is written without
        // blending.
        SDL_BlendMode mode =
            b.opaque ? SDL_BLENDMODE_NONE : static_cast<SDL_BlendMode>(blendFor(b.blend));
        if (b.texture) {
            SDL_SetTextureBlendMode(b.texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, mode);
        }
        if (SDL_RenderGeometry(sdl_, b.texture, vertices_.data() + b.firstVertex,
                               static_cast<int>(b.vertexCount), indices_.data() + first,
                               static_cast<int>(count)) != 0) {
            static bool reported = false;
            if (!reported) log("Renderer: drawing failed (%s)", SDL_GetError());
            reported = true;
        }
        ++stats_.drawCalls;
        stats_.vertices += b.vertexCount;
    }
    queued_.clear();
    vertices_.clear();
    indices_.clear();
    batchVertex_ = batchIndex_ = 0;
    coverQueued_ = false;
}

bool Renderer::coversWindow(const AffineTransform& m, const Rect& local) const {
    if (current_.texture || !clips_.empty()) return false;
    const TargetState& t = current_;
    double px[4], py[4];
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMaxX(), local.getMaxY()},
                             {local.getMinX(), local.getMaxY()}};
    for (int i = 0; i < 4; ++i) {
        // As appendVertex places them.
        Vec2 w = m.apply(corners[i]);
        px[i] = w.x * t.scaleX;
        py[i] = (t.heightPoints - w.y) * t.scaleY;
    }
    double area = 0;
    for (int i = 0; i < 4; ++i)
        area += px[i] * py[(i + 1) % 4] - px[(i + 1) % 4] * py[i];
    if (std::fabs(area) < 1.0) return false;
    const double sign = area > 0 ? 1.0 : -1.0;
    const double w = pointSize_.width * t.scaleX, h = pointSize_.height * t.scaleY;
    // The quad is convex (an affine image of a rectangle): it covers the window when it holds
    // the window's four corners.
    const double qx[4] = {0, w, w, 0}, qy[4] = {0, 0, h, h};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) {
            int j = (i + 1) % 4;
            double cross = (px[j] - px[i]) * (qy[k] - py[i]) - (py[j] - py[i]) * (qx[k] - px[i]);
            if (cross * sign < 0) return false;
        }
    return true;
}

bool Renderer::outsideWindowClip(const AffineTransform& m, const Rect& local) const {
    if (current_.texture) return false;
    const TargetState& t = current_;
    Rect box = m.applyToRect(local);
    float x0 = box.getMinX() * t.scaleX, x1 = box.getMaxX() * t.scaleX;
    float y0 = (t.heightPoints - box.getMaxY()) * t.scaleY;
    float y1 = (t.heightPoints - box.getMinY()) * t.scaleY;
    const Rect clip = windowClipPixels();
    // Pixels are drawn where their centres lie inside: a box that only touches the clip's edge
    // draws none.
    return x1 <= clip.getMinX() || x0 >= clip.getMaxX() || y1 <= clip.getMinY() ||
           y0 >= clip.getMaxY();
}

Rect Renderer::windowClipPixels() const {
    if (clips_.empty())
        return Rect(0.f, 0.f, pointSize_.width * current_.scaleX,
                    pointSize_.height * current_.scaleY);
    const ClipState& c = clips_.back();
    return Rect(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                static_cast<float>(c.h));
}

void Renderer::prepareTexture(Texture* texture) {
    if (texture && !texture->isEmpty() && !texture->isRenderTarget()) texture->getSDLTexture(*this);
}

// ---------------------------------------------------------------------------------------------
// drawing

void Renderer::drawTexturedQuad(Texture* texture, const AffineTransform& m, const Rect& local,
                                const Rect& texRect, const Color4B& color, BlendMode blend) {
    if (!texture || texture->isEmpty() || clipEmpty_ || color.a <= kUnseenAlpha) return;
    SDL_Texture* t = texture->getSDLTexture(*this);
    if (!t) return;
    float tw = static_cast<float>(texture->getPixelsWide());
    float th = static_cast<float>(texture->getPixelsHigh());
    float u0 = texRect.getMinX() / tw, u1 = texRect.getMaxX() / tw;
    float v0 = texRect.getMinY() / th, v1 = texRect.getMaxY() / th;
    float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    // Only the part of the rectangle where the picture shows anything is drawn (the rest would
    // leave the target as it is).
    Vec2 corners[VisibleBounds::kMaxCorners];
    const VisibleBounds& visible = texture->getVisibleBounds();
    int n = visible.clip(texRect, corners);
    ++stats_.quads;
    if (n == 0 || outsideWindowClip(m, local)) return;
    SDL_Color vc = premultipliedColor(color);
    bool opaque = blend == BlendMode::Normal && color.a == 255 && texture->isOpaque();
    const bool white = color == Color4B(255, 255, 255, 255);
    if (texture->isUniform() && (white || !software_)) {
        // Every sample is the one texel: the same pixels as a plain colour of texel × vertex
        // colour, which costs no texture sampling (a faded dim layer fills several times
        // faster). A white vertex colour leaves the texel as it is; any other is multiplied in
        // as the GL's modulation does, each channel rounded to nearest (byte for byte the same
        // on Mesa's software GL; SDL's software fallback rounds its own way).
        vc = modulated(texture->getUniformTexel(), vc);
        t = nullptr;
        opaque = blend == BlendMode::Normal && vc.a == 255;
    }
    // Texel point (tx, ty), y down, to node space, y up: the rectangle's linear map.
    const float sx = (x1 - x0) / texRect.size.width, sy = (y1 - y0) / texRect.size.height;
    auto world = [&](const Vec2& c) {
        return m.apply({x0 + (c.x - texRect.getMinX()) * sx, y1 - (c.y - texRect.getMinY()) * sy});
    };
    auto texelPolygonIn = [&](const Vec2* c, int count, const SDL_Color& colour) {
        const int first = static_cast<int>(vertices_.size() - batchVertex_);
        Vec2 screen[VisibleBounds::kMaxCorners];
        for (int i = 0; i < count; ++i) {
            appendVertex(world(c[i]), {c[i].x / tw, c[i].y / th}, colour);
            screen[i] = {vertices_.back().position.x, vertices_.back().position.y};
        }
        triangulate(screen, count, first, [this](int a, int b, int c) {
            indices_.push_back(a);
            indices_.push_back(b);
            indices_.push_back(c);
        });
    };
    auto texelPolygon = [&](const Vec2* c, int count) { texelPolygonIn(c, count, vc); };
    if (t && (white || !software_) &&
        drawFlatApart(texture, t, m, local, texRect, vc, blend, opaque, sx, sy, texelPolygonIn))
        return;
    if (n > 0) {
        // The outline saves area but has more triangles and inner edges than the rectangle:
        // small on screen, the rectangle costs less.
        auto pixel = [&](const Vec2& c) {
            Vec2 w = world(c);
            return Vec2(w.x * current_.scaleX, (current_.heightPoints - w.y) * current_.scaleY);
        };
        Vec2 outline[VisibleBounds::kMaxCorners];
        for (int i = 0; i < n; ++i)
            outline[i] = pixel(corners[i]);
        const Vec2 rect[4] = {pixel({texRect.getMinX(), texRect.getMinY()}),
                              pixel({texRect.getMaxX(), texRect.getMinY()}),
                              pixel({texRect.getMaxX(), texRect.getMaxY()}),
                              pixel({texRect.getMinX(), texRect.getMaxY()})};
        if (polygonCost(outline, n) >= polygonCost(rect, 4)) n = -1;
    }
    if (t && !opaque && blend == BlendMode::Normal && color.a == 255 &&
        drawOpaqueCoreApart(texture, m, texRect, sx, sy, texelPolygon))
        return;
    setBatchState(t, blend, opaque);
    int base = static_cast<int>(vertices_.size() - batchVertex_);
    if (n < 0 && opaque && coversWindow(m, local)) {
        coverQueued_ = true;
        coverBatch_ = queued_.size();
        coverIndex_ = indices_.size();
    }
    if (n > 0) {
        texelPolygon(corners, n);
        return;
    }
    // Bottom of the node rectangle shows the bottom of the texture rectangle (v1).
    appendVertex(m.apply({x0, y0}), {u0, v1}, vc);
    appendVertex(m.apply({x1, y0}), {u1, v1}, vc);
    appendVertex(m.apply({x1, y1}), {u1, v0}, vc);
    appendVertex(m.apply({x0, y1}), {u0, v0}, vc);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
}

template <class Polygon>
bool Renderer::drawFlatApart(Texture* texture, SDL_Texture* t, const AffineTransform& m,
                             const Rect& local, const Rect& texRect, const SDL_Color& vc,
                             BlendMode blend, bool opaque, float sx, float sy, Polygon&& polygon) {
    const FlatAreas& flat = texture->getFlatAreas();
    // Upright only (pieces meet at T-junctions, exact only along screen-aligned edges), and the
    // whole picture (the pieces tile it).
    if (flat.isEmpty() || m.b != 0.f || m.c != 0.f) return false;
    if (texRect.getMinX() != 0.f || texRect.getMinY() != 0.f ||
        texRect.size.width != static_cast<float>(texture->getPixelsWide()) ||
        texRect.size.height != static_cast<float>(texture->getPixelsHigh()))
        return false;
    const std::vector<FlatAreas::Piece>& pieces = flat.getPieces();
    // Worth it when the pixels spared from sampling outweigh what the pieces' triangles cost.
    const double pixels =
        flat.getFlatTexels() * sx * sy * std::fabs(m.a * m.d) * current_.scaleX * current_.scaleY;
    if (pixels < static_cast<double>(pieces.size()) * kPixelsPerPiece) return false;
    // An opaque picture written whole lets the rasteriser drop what it was to draw beneath, in
    // every tile the picture covers; pieces are too small for that. Only a picture covering the
    // window (nothing beneath it is sent) loses nothing by it.
    const bool covers = opaque && coversWindow(m, local);
    if (opaque && !covers) return false;
    setBatchState(t, blend, opaque);
    if (covers) {
        coverQueued_ = true;
        coverBatch_ = queued_.size();
        coverIndex_ = indices_.size();
    }
    // Pieces wholly outside the window's clip are not sent (a tiled dissolve draws the picture
    // once a tile, each clipped to its tile). Upright, a texel's place on the window is linear
    // in each axis: X = ax * x + bx, Y = ay * y + by (pixels, y down).
    const TargetState& ts = current_;
    const bool onWindow = !ts.texture;
    const float lx0 = local.getMinX(), ly1 = local.getMaxY();
    const float ax = m.a * sx * ts.scaleX;
    const float bx = (m.a * (lx0 - texRect.getMinX() * sx) + m.tx) * ts.scaleX;
    const float ay = m.d * sy * ts.scaleY;
    const float by = (ts.heightPoints - (m.d * (ly1 + texRect.getMinY() * sy) + m.ty)) * ts.scaleY;
    const Rect clip = windowClipPixels();
    auto outside = [&](const Rect& r) {
        if (!onWindow) return false;
        float px0 = ax * r.getMinX() + bx, px1 = ax * r.getMaxX() + bx;
        float py0 = ay * r.getMinY() + by, py1 = ay * r.getMaxY() + by;
        if (px0 > px1) std::swap(px0, px1);
        if (py0 > py1) std::swap(py0, py1);
        return px1 <= clip.getMinX() || px0 >= clip.getMaxX() || py1 <= clip.getMinY() ||
               py0 >= clip.getMaxY();
    };
    const VisibleBounds& visible = texture->getVisibleBounds();
    Vec2 corners[VisibleBounds::kMaxCorners];
    for (const FlatAreas::Piece& piece : pieces) {
        if (piece.flat || outside(piece.texels)) continue;
        int n = visible.clip(piece.texels, corners);
        if (n == 0) continue;
        if (n < 0) {
            rectCorners(piece.texels, corners);
            n = 4;
        }
        polygon(corners, n, vc);
    }
    // The flat pieces as their colour (the texel times the vertex colour, as the GL modulates
    // it): the opaque ones written, then the others blended.
    for (int pass = 0; pass < 2; ++pass) {
        for (const FlatAreas::Piece& piece : pieces) {
            if (!piece.flat || outside(piece.texels)) continue;
            const SDL_Color c = modulated(piece.texel, vc);
            if (c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0) continue;  // adds nothing
            const bool pieceOpaque = blend == BlendMode::Normal && c.a == 255;
            if (pieceOpaque != (pass == 0)) continue;
            setBatchState(nullptr, blend, pieceOpaque);
            rectCorners(piece.texels, corners);
            polygon(corners, 4, c);
        }
    }
    return true;
}

template <class Polygon>
bool Renderer::drawOpaqueCoreApart(Texture* texture, const AffineTransform& m, const Rect& texRect,
                                   float sx, float sy, Polygon&& polygon) {
    const Rect& core = texture->getOpaqueCore();
    // What linear filtering reads from within the core's edge texels stays inside it.
    float ix0 = std::max(core.getMinX() + 1.f, texRect.getMinX());
    float ix1 = std::min(core.getMaxX() - 1.f, texRect.getMaxX());
    float iy0 = std::max(core.getMinY() + 1.f, texRect.getMinY());
    float iy1 = std::min(core.getMaxY() - 1.f, texRect.getMaxY());
    if (ix1 <= ix0 || iy1 <= iy0) return false;
    // Worth a second batch only when the core hides whole tiles of what lies beneath.
    const float pixels = (ix1 - ix0) * sx * (iy1 - iy0) * sy * std::fabs(m.a * m.d - m.b * m.c) *
                         current_.scaleX * current_.scaleY;
    if (pixels < kCoreApartPixels) return false;
    SDL_Texture* t = texture->getSDLTexture(*this);
    // Nine cells on one grid, so that neighbours share their edges exactly: the ring around the
    // core blended (each cell only where the picture shows anything), the core written.
    const float xs[4] = {texRect.getMinX(), ix0, ix1, texRect.getMaxX()};
    const float ys[4] = {texRect.getMinY(), iy0, iy1, texRect.getMaxY()};
    setBatchState(t, BlendMode::Normal, false);
    Vec2 corners[VisibleBounds::kMaxCorners];
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if ((i == 1 && j == 1) || xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const Rect cell(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
            int n = texture->getVisibleBounds().clip(cell, corners);
            if (n == 0) continue;
            if (n < 0) {
                rectCorners(cell, corners);
                n = 4;
            }
            polygon(corners, n);
        }
    setBatchState(t, BlendMode::Normal, true);
    const Vec2 inner[4] = {{ix0, iy0}, {ix1, iy0}, {ix1, iy1}, {ix0, iy1}};
    polygon(inner, 4);
    return true;
}

void Renderer::drawSolidRect(const AffineTransform& m, const Rect& local, const Color4B& color,
                             BlendMode blend) {
    if (clipEmpty_ || color.a <= kUnseenAlpha) return;
    setBatchState(nullptr, blend, blend == BlendMode::Normal && color.a == 255);
    int base = static_cast<int>(vertices_.size() - batchVertex_);
    if (blend == BlendMode::Normal && color.a == 255 && coversWindow(m, local)) {
        coverQueued_ = true;
        coverBatch_ = queued_.size();
        coverIndex_ = indices_.size();
    }
    float x0 = local.getMinX(), x1 = local.getMaxX(), y0 = local.getMinY(), y1 = local.getMaxY();
    const SDL_Color vc = premultipliedColor(color);
    appendVertex(m.apply({x0, y0}), {}, vc);
    appendVertex(m.apply({x1, y0}), {}, vc);
    appendVertex(m.apply({x1, y1}), {}, vc);
    appendVertex(m.apply({x0, y1}), {}, vc);
    for (int i : {0, 1, 2, 0, 2, 3})
        indices_.push_back(base + i);
    ++stats_.quads;
}

void Renderer::drawTriangles(Texture* texture, const RenderVertex* vertices, size_t vertexCount,
                             const int* indices, size_t indexCount, BlendMode blend) {
    if (clipEmpty_ || !vertices || vertexCount == 0 || !indices || indexCount < 3) return;
    SDL_Texture* t = nullptr;
    if (texture) {
        if (texture->isEmpty()) return;
        t = texture->getSDLTexture(*this);
        if (!t) return;
    }
    setBatchState(t, blend, false);
    int base = static_cast<int>(vertices_.size() - batchVertex_);
    for (size_t i = 0; i < vertexCount; ++i)
        appendVertex(vertices[i].position, vertices[i].texCoord,
                     premultipliedColor(vertices[i].color));
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        int n = static_cast<int>(vertexCount);
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        indices_.push_back(base + a);
        indices_.push_back(base + b);
        indices_.push_back(base + c);
    }
    stats_.quads += static_cast<unsigned>(indexCount / 6);
}

// ---------------------------------------------------------------------------------------------
// clipping

void Renderer::pushClipRect(const AffineTransform& m, const Rect& local) {
    Rect w = m.applyToRect(local);
    int x0 = static_cast<int>(std::lround(w.getMinX() * current_.scaleX));
    int x1 = static_cast<int>(std::lround(w.getMaxX() * current_.scaleX));
    // The y flip swaps the edges: the world top becomes the smaller pixel y. In a 200-point-high
    // target at scale 2, world y 50 to 150 becomes pixels 100 to 300.
    int y0 = static_cast<int>(std::lround((current_.heightPoints - w.getMaxY()) * current_.scaleY));
    int y1 = static_cast<int>(std::lround((current_.heightPoints - w.getMinY()) * current_.scaleY));
    if (!clips_.empty()) {
        const ClipState& p = clips_.back();
        x0 = std::max(x0, p.x);
        y0 = std::max(y0, p.y);
        x1 = std::min(x1, p.x + p.w);
        y1 = std::min(y1, p.y + p.h);
    }
    // Triangles batched so far belong to the previous clip and must reach SDL before it changes.
    // Rectangles that don't overlap leave x1 below x0, which is stored as width 0, not as a
    // negative size.
    flush();
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void Renderer::popClipRect() {
    if (clips_.empty()) {
        log("Renderer: popClipRect without a matching push");
        return;
    }
    flush();
    clips_.pop_back();
    applyClip();
}

// SDL always gets a rectangle of at least 1 x 1, so an empty clip is enforced by clipEmpty_: the
// draw methods test it and return before batching. New draw methods need the same test.
void Renderer::applyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const ClipState& c = clips_.back();
    clipEmpty_ = c.w <= 0 || c.h <= 0;
    SDL_Rect r{c.x, c.y, std::max(1, c.w), std::max(1, c.h)};
    SDL_RenderSetClipRect(sdl_, &r);
}

// ---------------------------------------------------------------------------------------------
// targets

bool Renderer::pushTarget(Texture* target) {
    if (!target || !target->isRenderTarget() || target->isEmpty()) {
        log("Renderer: pushTarget needs a render-target texture");
        return false;
    }
    SDL_Texture* t = target->getSDLTexture(*this);
    if (!t) return false;
    flush();
    commitDrawnBox();
    current_.clips = std::move(clips_);
    targets_.push_back(std::move(current_));
    target->retain();
    current_ = TargetState{};
    current_.texture = t;
    current_.owner = target;
    current_.heightPoints = static_cast<float>(target->getPixelsHigh());
    clips_.clear();
    if (SDL_SetRenderTarget(sdl_, t) != 0)
        log("Renderer: cannot draw into a texture (%s)", SDL_GetError());
    applyClip();
    return true;
}

void Renderer::popTarget() {
    if (targets_.empty()) {
        log("Renderer: popTarget without a matching push");
        return;
    }
    flush();
    commitDrawnBox();
    if (current_.owner) current_.owner->release();
    current_ = std::move(targets_.back());
    targets_.pop_back();
    clips_ = std::move(current_.clips);
    current_.clips.clear();
    SDL_SetRenderTarget(sdl_, current_.texture);
    applyClip();
}

void Renderer::clearTarget(const Color4B& color) {
    flush();
    commitDrawnBox();
    SDL_Color c = premultipliedColor(color);
    if (Texture* owner = current_.owner) {
        VisibleBounds& visible = owner->visible_;
        if (clips_.empty()) {
            // All of it is now the clear colour.
            visible = c.a == 0 ? VisibleBounds::nothingIn(owner->width_, owner->height_)
                               : VisibleBounds();
            owner->clearedOpaque_ = c.a == 255;
        } else if (!clipEmpty_) {
            // A part of it: opaque only if it was and the colour is.
            if (c.a != 255) owner->clearedOpaque_ = false;
            const ClipState& cl = clips_.back();
            if (c.a != 0)
                visible.addBox(static_cast<float>(cl.x), static_cast<float>(cl.y),
                               static_cast<float>(cl.x + cl.w), static_cast<float>(cl.y + cl.h));
        }
    }
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    if (clips_.empty()) {
        SDL_RenderClear(sdl_);
    } else if (!clipEmpty_) {
        const ClipState& cl = clips_.back();
        SDL_Rect r{cl.x, cl.y, cl.w, cl.h};
        SDL_RenderFillRect(sdl_, &r);
    }
}

// Flushes first so that batched draws show up in the result. out is written only on success.
bool Renderer::readPixels(Image& out, const Rect& pixelRect) {
    flush();
    int tw = 0, th = 0;
    if (current_.texture) {
        SDL_QueryTexture(current_.texture, nullptr, nullptr, &tw, &th);
    } else {
        SDL_GetRendererOutputSize(sdl_, &tw, &th);
    }
    SDL_Rect r{0, 0, tw, th};
    if (pixelRect.size.width > 0 && pixelRect.size.height > 0) {
        r = {static_cast<int>(pixelRect.origin.x), static_cast<int>(pixelRect.origin.y),
             static_cast<int>(pixelRect.size.width), static_cast<int>(pixelRect.size.height)};
        if (r.x < 0 || r.y < 0 || r.x + r.w > tw || r.y + r.h > th) {
            log("Renderer: readPixels rectangle outside the %d x %d target", tw, th);
            return false;
        }
    }
    // Sizes were cut to whole pixels above, so a rectangle 0.5 pixels wide passes the first test
    // but ends up as width 0 and is refused here.
    if (r.w <= 0 || r.h <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(r.w) * r.h * 4);
    // SDL's clip would otherwise not matter, but its viewport does: read with no clip.
    if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGBA32, pixels.data(), r.w * 4) != 0) {
        log("Renderer: reading pixels failed (%s)", SDL_GetError());
        return false;
    }
    // Drawing left premultiplied colours in the texture, and callers expect straight alpha. RGBA32
    // means the byte order R, G, B, A on any machine, so alpha is each fourth byte, starting at 3.
    if (current_.texture) {
        Image::unpremultiply(pixels);
    } else {
        // The window has no meaningful alpha: it is an opaque picture.
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
    }
    out = Image(r.w, r.h, std::move(pixels));
    return true;
}

}  // namespace sprout
