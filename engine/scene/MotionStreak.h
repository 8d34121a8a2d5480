#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderVertex.h"
#include "engine/scene/Node.h"

namespace sprout {

class Texture;

// A fading trail that follows the node's position: each frame the node's world position is
// recorded when it has moved at least the minimum segment from the last point; points older than
// the fade time are dropped. The trail is drawn as a strip of the stroke width through the
// points (the newest end at the current position), its colour fading from opaque at the head to
// transparent at the tail; the texture runs along the trail. The points are in world space, so
// the trail stays where it was drawn when the node moves on.
class MotionStreak : public Node {
  public:
    // `textureFile` through the texture cache; a missing picture gives a plain coloured trail
    // (with a log line). Never null.
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth,
                                const Color3B& color, const std::string& textureFile);
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth,
                                const Color3B& color, Texture* texture);

    void setStrokeWidth(float width) { stroke_ = width; }
    float getStrokeWidth() const { return stroke_; }
    float getFadeTime() const { return fade_; }
    float getMinSegment() const { return minSegment_; }
    Texture* getTexture() const { return texture_.get(); }
    // Forgets the trail.
    void reset();
    size_t getPointCount() const { return points_.size(); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "motionstreak"; }

  protected:
    MotionStreak() = default;

  private:
    struct Point {
        Vec2 world;
        float age;
    };
    void init(float fade, float minSegment, float stroke, const Color3B& color, Texture* texture);
    Vec2 currentWorldPosition() const;

    std::deque<Point> points_;
    RefPtr<Texture> texture_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
    float fade_ = 1.f;
    float minSegment_ = 1.f;
    float stroke_ = 10.f;
};

}  // namespace sprout
