/*
 * Keeps a queue of timed world positions and turns it into a textured triangle strip. Entering a
 * running scene starts the per-frame update, which ages the points, drops expired ones from the
 * front and appends the current position at the back, so the queue runs from oldest to newest.
 * Drawing works on a copy of that queue and rebuilds the vertex and index buffers each time.
 */
#include "engine/scene/MotionStreak.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace sprout {

namespace {
constexpr size_t kMaxPoints = 2048;
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    Texture* t = nullptr;
    if (!textureFile.empty()) {
        t = TextureCache::getInstance().addImage(textureFile);
        if (t->isEmpty()) {
            log("MotionStreak: texture '%s' could not be loaded; plain trail drawn",
                textureFile.c_str());
            t = nullptr;
        }
    }
    return create(fadeSeconds, minSegment, strokeWidth, color, t);
}

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, Texture* texture) {
    auto* s = new MotionStreak();
    // The five-argument init hides the inherited one, so the base version has to be called by its
    // qualified name.
    s->Node::init();
    s->init(fadeSeconds, minSegment, strokeWidth, color, texture);
    s->autorelease();
    return s;
}

void MotionStreak::init(float fade, float minSegment, float stroke, const Color3B& color,
                        Texture* texture) {
    // Drawing divides ages by the fade time, so zero or a negative value becomes a small positive
    // one.
    fade_ = fade > 0.f ? fade : 0.01f;
    minSegment_ = std::max(0.f, minSegment);
    stroke_ = stroke;
    setColor(color);
    texture_ = texture;
}

void MotionStreak::reset() {
    points_.clear();
}

void MotionStreak::onEnter() {
    // The base call sets the running flag first, so scheduleUpdate registers the update as not
    // paused.
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

Vec2 MotionStreak::currentWorldPosition() const {
    // The node's position seen from the world (its parent's transform applied).
    const Node* parent = getParent();
    return parent ? parent->getNodeToWorldTransform().apply(getPosition()) : getPosition();
}

void MotionStreak::update(float dt) {
    for (Point& p : points_)
        p.age += dt;
    // All points age by the same dt and new ones join at the back, so expired points are always at
    // the front.
    while (!points_.empty() && points_.front().age >= fade_)
        points_.pop_front();
    Vec2 here = currentWorldPosition();
    // The small floor stops a motionless node from adding a point every frame when the minimum
    // segment is 0.
    if (points_.empty() || points_.back().world.distance(here) >= std::max(minSegment_, 0.0001f)) {
        points_.push_back({here, 0.f});
        if (points_.size() > kMaxPoints) points_.pop_front();
    }
}

void MotionStreak::draw(Renderer& renderer, const AffineTransform&, uint8_t opacity,
                        const Color3B& color) {
    // The head follows the current position even between recorded points.
    std::vector<Point> pts(points_.begin(), points_.end());
    Vec2 here = currentWorldPosition();
    // The extra head point goes into the copy only, so drawing never changes the recorded trail.
    if (pts.empty() || pts.back().world != here) pts.push_back({here, 0.f});
    if (pts.size() < 2 || stroke_ <= 0.f) return;
    vertices_.clear();
    indices_.clear();
    const float half = stroke_ * 0.5f;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        // Normal from the neighbouring points (the average direction at joints).
        Vec2 a = pts[i > 0 ? i - 1 : i].world, b = pts[i + 1 < n ? i + 1 : i].world;
        Vec2 dir = (b - a).normalized();
        // The direction turned by a quarter and scaled to half the stroke: direction (1, 0) with
        // stroke 10 gives (0, 5), so the strip spans 5 to each side.
        Vec2 normal(-dir.y * half, dir.x * half);
        float life = 1.f - std::clamp(pts[i].age / fade_, 0.f, 1.f);
        Color4B c(color, static_cast<uint8_t>(opacity * life));
        // At least two points remain after the early return, so n - 1 is never 0.
        float u = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices_.push_back({pts[i].world + normal, {u, 0.f}, c});
        vertices_.push_back({pts[i].world - normal, {u, 1.f}, c});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1. For i = 1 the quad to the next point becomes
            // triangles 2, 3, 4 and 3, 5, 4.
            int k = static_cast<int>(i * 2);
            for (int d : {0, 1, 2, 1, 3, 2})
                indices_.push_back(k + d);
        }
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), indices_.data(),
                           indices_.size());
}

}  // namespace sprout
