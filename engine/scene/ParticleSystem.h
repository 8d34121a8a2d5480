#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/RenderVertex.h"
#include "engine/scene/Node.h"

namespace sprout {

class PlistValue;
class Texture;

// A particle emitter described by the common .plist emitter format (docs/particles.md lists
// the keys read). Gravity mode: particles start at the emitter with a speed in a direction and
// feel gravity plus radial and tangential acceleration. Radius mode: they circle the emitter,
// moving from a start radius to an end radius while turning. Every value has a variance.
// The system emits while it is running (from onEnter), for its duration or forever, and stays
// a child until removed. Position and scale apply as for any node.
class ParticleSystem : public Node {
  public:
    enum class Mode { Gravity = 0, Radius = 1 };
    // Free: particles, once emitted, stay where they are in the world when the emitter moves.
    // Relative: they move with the emitter (and its parents).
    enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };
    static constexpr float kDurationInfinity = -1.f;
    // An end size of kStartSizeEqualToEndSize keeps the start size.
    static constexpr float kStartSizeEqualToEndSize = -1.f;
    // An end radius of kStartRadiusEqualToEndRadius keeps the start radius.
    static constexpr float kStartRadiusEqualToEndRadius = -1.f;

    // Everything the emitter description sets. Angles in degrees (0 points right,
    // counter-clockwise), sizes and distances in points, times in seconds, colours 0..1.
    struct Config {
        Mode mode = Mode::Gravity;
        int maxParticles = 0;
        float duration = kDurationInfinity;
        float emissionRate = 0.f;  // per second; 0: maxParticles / life
        float life = 1.f, lifeVar = 0.f;
        float startSize = 10.f, startSizeVar = 0.f;
        float endSize = kStartSizeEqualToEndSize, endSizeVar = 0.f;
        Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
        Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
        float startSpin = 0.f, startSpinVar = 0.f;
        float endSpin = 0.f, endSpinVar = 0.f;
        float angle = 90.f, angleVar = 0.f;
        Vec2 sourcePosition;  // emitter offset from the node's origin
        Vec2 sourcePositionVar;
        // gravity mode
        Vec2 gravity;
        float speed = 0.f, speedVar = 0.f;
        float radialAccel = 0.f, radialAccelVar = 0.f;
        float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
        bool rotationIsDir = false;
        // radius mode
        float startRadius = 0.f, startRadiusVar = 0.f;
        float endRadius = kStartRadiusEqualToEndRadius, endRadiusVar = 0.f;
        float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
        BlendMode blend = BlendMode::Normal;
        std::string textureFile;
    };

    struct Particle {
        Vec2 pos;       // relative to the emitter origin, node space
        Vec2 startPos;  // world position of the emitter origin when emitted (free mode)
        Vec2 dir;       // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
    };

    // A system from the .plist `file` (found through the search paths); the texture is looked up
    // next to the file first. Never null: a missing or broken file gives a system that emits
    // nothing, with a log line naming it. A file read well is remembered (by its full path, with
    // the log lines its reading gave, repeated on each use) until the director's purge or until
    // the file look-ups change; a broken one is read again each time.
    static ParticleSystem* create(const std::string& plistFile);
    // A system from a config built in code.
    static ParticleSystem* createWithConfig(const Config& config);

    bool initWithFile(const std::string& plistFile);
    bool initWithConfig(const Config& config);
    // Reads an emitter description; unknown keys are logged and skipped. `dir` is the folder
    // the texture is looked up in first.
    bool initWithDictionary(const PlistValue& dict, const std::string& dir,
                            const std::string& name);

    const Config& getConfig() const { return config_; }
    Config& getConfig() { return config_; }

    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    float getEmissionRate() const;
    void setTotalParticles(int count);
    int getTotalParticles() const { return config_.maxParticles; }
    // Removes itself from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    // Starts emitting again from time zero (clearing the particles alive).
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where a particle is drawn, in this node's space.
    Vec2 getParticlePositionInNodeSpace(const Particle& p) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t opacity,
              const Color3B& color) override;
    const char* getTypeName() const override { return "particle"; }

  protected:
    ParticleSystem();

  private:
    struct FileSettings;
    static FileSettings readSettings(const PlistValue& dict, const std::string& dir,
                                     const std::string& name);
    bool applySettings(const FileSettings& settings, const std::string& name);
    void emit(float dt);
    void addParticle();
    float random11();  // uniform in [-1, 1]

    Config config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    PositionType positionType_ = PositionType::Free;
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    bool active_ = true;
    bool autoRemove_ = false;
    std::minstd_rand rng_;
    // Scratch buffers reused by draw().
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace sprout
