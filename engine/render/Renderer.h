#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/render/BlendMode.h"
#include "engine/render/RenderVertex.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;
struct SDL_Color;

namespace sprout {

class Image;
class Node;
class Scene;
class Texture;

// Draws the scene graph with SDL2's renderer (OpenGL backend; SDL's software renderer only as
// the last fallback). Everything is drawn as textured triangles (SDL_RenderGeometry) with vertex
// colours carrying displayed opacity and tint, so any affine transform draws right. Consecutive
// draws with the same texture, blend mode and clip are batched into one call. A textured quad is
// drawn only over the part where its picture shows anything (Texture::getVisibleBounds()); one
// that lies wholly outside the window's clip is not sent at all. The window's batches wait until
// the clip or the target changes (or the frame ends): when one of them holds an opaque picture
// that covers the whole window, what was queued before it (the frame's clear included) is hidden
// and is not sent.
//
// On a software GL the cost is the pixels filled, texture sampling most of it. An opaque picture
// (Texture::isOpaque) at full opacity with the normal blend is written without blending (the
// headless surface has no depth or stencil buffer, so Mesa's rasteriser then also drops what was
// binned beneath it in every tile it covers whole); a picture of one colour drawn white at full
// opacity is drawn as that colour, without sampling; a picture with flat areas (Texture::
// getFlatAreas) drawn upright and large enough is drawn in pieces, the flat ones as plain colour
// (blended pictures, and opaque ones covering the window); a picture's opaque core (Texture::
// getOpaqueCore), when it hides whole tiles, is written apart from the blended ring around it; a
// quad or rectangle at opacity 1 or less is not drawn (no pixel would change by more than one
// level). The pixels come out the same, or within one level.
//
// Coordinates given to the drawing calls are world points with y up; the renderer maps them to
// the current target's pixels (the window, or a render-target texture pushed with pushTarget).
// Colours follow the premultiplied-alpha rule described in Texture.h.
//
// One renderer at a time is "current" (getCurrent()); hosts create it and attach it to the
// director, whose frame then ends with drawFrame(scene) and present().
class Renderer {
  public:
    struct Stats {
        unsigned drawCalls = 0;  // SDL geometry submissions
        unsigned quads = 0;      // quads and triangle pairs drawn
        size_t vertices = 0;
    };

    // A renderer for an SDL window (made with SDL_WINDOW_OPENGL). `pointSize` is the window size
    // in points. Returns null, with `error` set, when not even the software renderer works.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, const Size& pointSize,
                                                     std::string* error = nullptr);
    // A renderer without a visible window: SDL's offscreen video driver (set unless another
    // driver was chosen through SDL_VIDEODRIVER) and OpenGL, falling back to software with a
    // log line naming the GL failure. `pixelScale` (0 < scale <= 1) sizes the drawing surface
    // against the points: below 1 every frame runs the same drawing code on fewer pixels (what
    // long monkey runs on the software rasteriser need, whose cost is the pixels filled).
    static std::unique_ptr<Renderer> createHeadless(const Size& pointSize,
                                                    std::string* error = nullptr,
                                                    float pixelScale = 1.f);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer drawing the director's frames, or null (pure logic runs).
    static Renderer* getCurrent();
    // Makes this the current renderer and installs it as the director's draw hook (each
    // director frame then draws the running scene and presents it).
    void attachToDirector();
    void detachFromDirector();

    // "opengl", "software", ...
    const std::string& getDriverName() const { return driverName_; }
    bool isSoftware() const { return software_; }
    SDL_Renderer* getSDLRenderer() const { return sdl_; }

    // Window size in points; the output in pixels follows the window.
    void setPointSize(const Size& size) { pointSize_ = size; }
    const Size& getPointSize() const { return pointSize_; }
    // Size of the window's drawable in pixels.
    Size getOutputPixelSize() const;

    // ---- a frame ----
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    // Clears the window, draws `scene` (if any), then the overlay hook, then runs the commands
    // queued for this frame (render-texture saves). Does not present.
    void drawFrame(Scene* scene);
    void present();
    // What the last completed frame cost.
    const Stats& getLastFrameStats() const { return lastStats_; }

    // Drawn above the scene each frame (overlays of the host program).
    using OverlayHook = std::function<void(Renderer&)>;
    void setOverlayHook(OverlayHook hook) { overlay_ = std::move(hook); }

    // Runs `command` once, after the scene of the next drawn frame (e.g. writing a render
    // texture to a file "when the renderer next reaches it").
    void enqueueCommand(std::function<void()> command);
    size_t getQueuedCommandCount() const { return commands_.size(); }

    // Draws `node`'s subtree with the given parent transform (world space of the current
    // target), opacity and colour: what RenderTexture and NodeGrid use.
    void visitNode(Node* node, const AffineTransform& parentToWorld = AffineTransform::identity(),
                   uint8_t parentOpacity = 255, const Color3B& parentColor = Color3B::white());

    // Uploads the pixels of `texture` now, as its first draw would, so that the frame that
    // first draws it does not (loading ahead). Empty textures and render targets are left alone.
    void prepareTexture(Texture* texture);

    // ---- drawing ----
    // The rectangle `localRect` of node space, transformed by `nodeToWorld`, showing the part
    // `texRect` of `texture` (in texture pixels, origin at the picture's top-left). `color`
    // carries tint and opacity (straight). A null or empty texture draws nothing, nor does an
    // opacity of 1 or less (no pixel would change by more than one level).
    void drawTexturedQuad(Texture* texture, const AffineTransform& nodeToWorld,
                          const Rect& localRect, const Rect& texRect, const Color4B& color,
                          BlendMode blend = BlendMode::Normal);
    // A solid coloured rectangle of node space (straight alpha colour; like a quad, not drawn at
    // an opacity of 1 or less).
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& localRect,
                       const Color4B& color, BlendMode blend = BlendMode::Normal);
    // Triangles in world points: `indices` index into `vertices`, three per triangle. A null
    // texture draws solid colour.
    void drawTriangles(Texture* texture, const RenderVertex* vertices, size_t vertexCount,
                       const int* indices, size_t indexCount, BlendMode blend = BlendMode::Normal);
    // Sends the batches collected so far to SDL.
    void flush();

    // ---- clipping (scroll views) ----
    // Limits drawing to the axis-aligned box of `localRect` under `nodeToWorld`, intersected with
    // the current clip. Pops restore the previous clip.
    void pushClipRect(const AffineTransform& nodeToWorld, const Rect& localRect);
    void pushClipRect(const Rect& worldRect) {
        pushClipRect(AffineTransform::identity(), worldRect);
    }
    void popClipRect();

    // ---- render targets ----
    // Draws into `target` (a render-target texture; one point per pixel, y up from its bottom
    // edge) until the matching popTarget. Clips are saved and reset per target.
    bool pushTarget(Texture* target);
    void popTarget();
    // Fills the current target (or the current clip rectangle) with `color` (straight alpha).
    void clearTarget(const Color4B& color);
    // Current target's size in points.
    Size getTargetSize() const;

    // Reads pixels of the current target. `pixelRect` is in pixels with y from the TOP
    // (the whole target when empty). The result has straight alpha, rows from the top.
    bool readPixels(Image& out, const Rect& pixelRect = Rect());

    // Frame statistics of the frame being drawn.
    const Stats& getStats() const { return stats_; }

  private:
    Renderer(SDL_Window* window, SDL_Renderer* renderer, bool ownsWindow, const Size& pointSize);
    static std::unique_ptr<Renderer> create(SDL_Window* window, bool ownsWindow,
                                            const Size& pointSize, std::string* error);
    // A clip in target pixels (x, y from the top-left).
    struct ClipState {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct TargetState {
        SDL_Texture* texture = nullptr;  // null: the window
        Texture* owner = nullptr;        // retained while pushed
        float scaleX = 1.f, scaleY = 1.f;
        float heightPoints = 0.f;
        std::vector<ClipState> clips;
        // Box of the vertices sent into this target (pixels) not yet added to its texture's
        // visible bounds.
        bool drawnAny = false;
        float drawnX0 = 0.f, drawnY0 = 0.f, drawnX1 = 0.f, drawnY1 = 0.f;
    };
    // One draw call waiting to be sent: its vertices and indices in vertices_ and indices_
    // (indices counted from its first vertex).
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool opaque = false;  // written without blending
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;
    };
    // `opaque`: the draw covers what lies beneath entirely (an opaque picture or colour at full
    // opacity, normal blend).
    void setBatchState(SDL_Texture* texture, BlendMode blend, bool opaque);
    // Draws a textured quad (normal blend, full opacity) as its picture's opaque core, written
    // without blending, and the ring around it, when the core is large enough on screen;
    // `polygon` appends a convex polygon of texel points to the open batch. False: not drawn.
    template <class Polygon>
    bool drawOpaqueCoreApart(Texture* texture, const AffineTransform& nodeToWorld,
                             const Rect& texRect, float sx, float sy, Polygon&& polygon);
    // Draws a whole picture (upright) as its pieces (Texture::getFlatAreas): the flat ones as
    // plain colour, the others sampled, when that spares enough sampling on screen;
    // `polygon(corners, count, colour)` appends a convex polygon of texel points. False: not
    // drawn.
    template <class Polygon>
    bool drawFlatApart(Texture* texture, SDL_Texture* t, const AffineTransform& nodeToWorld,
                       const Rect& localRect, const Rect& texRect, const SDL_Color& vc,
                       BlendMode blend, bool opaque, float sx, float sy, Polygon&& polygon);
    // Closes the open batch (queues it).
    void endBatch();
    // Whether the quad `local` under `nodeToWorld` covers every pixel of the window.
    bool coversWindow(const AffineTransform& nodeToWorld, const Rect& local) const;
    // The window's clip (or the whole window) in pixels, y down.
    Rect windowClipPixels() const;
    // Whether the quad lies wholly outside the window's clip (or the window).
    bool outsideWindowClip(const AffineTransform& nodeToWorld, const Rect& local) const;
    void applyClip();
    void updateWindowScale();
    // `color` is premultiplied.
    void appendVertex(const Vec2& world, const Vec2& uv, const SDL_Color& color);
    // Adds what was drawn into the current render target to its texture's visible bounds.
    void commitDrawnBox();
    int blendFor(BlendMode blend) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    bool ownsWindow_ = false;
    bool software_ = false;
    std::string driverName_;
    Size pointSize_;
    Color4B clearColor_{0, 0, 0, 255};
    OverlayHook overlay_;
    std::vector<std::function<void()>> commands_;

    // batch: the open one starts at batchVertex_ / batchIndex_; those before it wait in queued_
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> queued_;
    size_t batchVertex_ = 0, batchIndex_ = 0;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchSolid_ = false;
    bool batchOpaque_ = false;
    // The window's clear waits with the first batches; a covering quad (batch coverBatch_, from
    // index coverIndex_ on) hides what waits before it.
    bool clearQueued_ = false;
    bool coverQueued_ = false;
    size_t coverBatch_ = 0, coverIndex_ = 0;

    // The current target (its clip stack in clips_) and the ones pushed beneath it.
    TargetState current_;
    std::vector<ClipState> clips_;
    std::vector<TargetState> targets_;
    bool clipEmpty_ = false;  // the current clip has no area: draws are skipped

    Stats stats_;
    Stats lastStats_;
    bool attached_ = false;
};

}  // namespace sprout
