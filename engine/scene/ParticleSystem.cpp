/*
 * Simulates a particle emitter and draws its particles as textured quads in one batch. Settings
 * come from a Config or from a plist, which is parsed into FileSettings, cached by file name and
 * then applied; each route passes through initWithConfig, which clears the simulation. While the
 * node is in a running scene, update emits, ages and moves particles, and draw turns the survivors
 * into vertices. addParticle makes all random choices at birth and stores changes as rates per
 * second, so update only has to add them up. In the Free position type a particle also remembers
 * where the emitter stood at its birth, and draw needs that to leave it behind when the node
 * moves.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/render/PlistValue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"

namespace sprout {

namespace {

constexpr float kDegToRad = static_cast<float>(std::numbers::pi) / 180.f;
// Upper bound for both initWithConfig and setTotalParticles, so a bad file can't make the buffers
// reserve without limit.
constexpr int kMaxParticlesAllowed = 10000;
unsigned gSeed = 1;

float clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}

std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // Keeps the trailing slash so that a file name can be appended directly: "fx/boom.plist" gives
    // "fx/", and a path without a slash gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keys read from an emitter description.
const std::set<std::string>& knownKeys() {
    // Used only to report unknown keys. A key that readSettings starts to read must be added here
    // too, or it is logged as ignored although it takes effect.
    static const std::set<std::string> keys = {
        "maxParticles", "duration", "emissionRate", "particleLifespan", "particleLifespanVariance",
        "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
        "finishParticleSizeVariance", "FinishParticleSizeVariance", "startColorRed",
        "startColorGreen", "startColorBlue", "startColorAlpha", "startColorVarianceRed",
        "startColorVarianceGreen", "startColorVarianceBlue", "startColorVarianceAlpha",
        "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
        "finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
        "finishColorVarianceAlpha", "rotationStart", "rotationStartVariance", "rotationEnd",
        "rotationEndVariance", "angle", "angleVariance", "sourcePositionx", "sourcePositiony",
        "sourcePositionVariancex", "sourcePositionVariancey", "emitterType", "gravityx", "gravityy",
        "speed", "speedVariance", "radialAcceleration", "radialAccelVariance",
        "tangentialAcceleration", "tangentialAccelVariance", "rotationIsDir", "maxRadius",
        "maxRadiusVariance", "minRadius", "minRadiusVariance", "rotatePerSecond",
        "rotatePerSecondVariance", "blendFuncSource", "blendFuncDestination", "textureFileName",
        "textureImageData", "positionType",
        // Read by editors only; no effect on the emitter.
        "configName", "yCoordFlipped", "absolutePosition"};
    return keys;
}

}  // namespace

// Each system takes the next seed, so two emitters with the same settings don't move in step,
// while the same order of creation repeats the same seeds on every run.
ParticleSystem::ParticleSystem() : rng_(gSeed++) {}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* p = new ParticleSystem();
    // The result is ignored on purpose of the return value: a file that can't be read still gives
    // a usable emitter with default settings, not null.
    p->initWithFile(plistFile);
    p->autorelease();
    return p;
}

ParticleSystem* ParticleSystem::createWithConfig(const Config& config) {
    auto* p = new ParticleSystem();
    p->initWithConfig(config);
    p->autorelease();
    return p;
}

// What reading an emitter file gives, kept per file so that creating the same effect again
// costs no reading and parsing.
struct ParticleSystem::FileSettings {
    std::string fullPath;  // the file read
    Config config;
    PositionType positionType = PositionType::Free;
    std::string texturePath;  // the texture, found next to the file first
    bool embeddedTexture = false;
    // Logged again on every cache hit, so a faulty file is reported each time it is used and not
    // just the first time.
    std::vector<std::string> notes;  // the log lines the reading gave
};

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    auto& fu = FileUtils::getInstance();
    // Resolved even when the entry is cached, because the hit test compares this path with the one
    // the entry was read from.
    std::string full = fu.fullPathForFilename(plistFile);
    // Files read well, by the name asked for; forgotten by the director's purge and whenever the
    // file look-ups change.
    static auto* cache = new std::unordered_map<std::string, FileSettings>();
    static uint64_t cacheGeneration = fu.getLookupGeneration();
    // A static initialiser runs once, so the purge hook is added a single time however many
    // emitters are made. The map is never deleted, so a late purge can't meet a destroyed one.
    static const bool hooked = [] {
        Director::getInstance()->addPurgeHook([] { cache->clear(); });
        return true;
    }();
    (void)hooked;
    // A change in the look-ups can lead the same name to another file, and can also change which
    // texture path readSettings would pick, so all entries go.
    if (cacheGeneration != fu.getLookupGeneration()) {
        cache->clear();
        cacheGeneration = fu.getLookupGeneration();
    }
    if (auto it = cache->find(plistFile); it != cache->end() && it->second.fullPath == full) {
        for (const std::string& line : it->second.notes)
            log("%s", line.c_str());
        return applySettings(it->second, plistFile);
    }
    auto text = full.empty() ? std::nullopt : fu.getStringFromFile(full);
    if (!text) {
        log("ParticleSystem: particle file '%s' not found", plistFile.c_str());
        // Initialised even on failure, so update and draw start from a defined state. Failed reads
        // aren't cached, and the next request tries the file again.
        initWithConfig(Config{});
        return false;
    }
    std::string error;
    auto root = PlistValue::parse(*text, &error);
    if (!root || !root->isDict()) {
        log("ParticleSystem: particle file '%s' is not a readable plist dictionary (%s)",
            plistFile.c_str(), root ? "root is not a dictionary" : error.c_str());
        initWithConfig(Config{});
        return false;
    }
    // The folder comes from the resolved path, not the name asked for, so textures are looked up
    // beside the file that was really read.
    FileSettings settings = readSettings(*root, dirOf(full), plistFile);
    settings.fullPath = full;
    // Has to come before the settings are moved into the cache, which leaves this local one
    // emptied.
    bool ok = applySettings(settings, plistFile);
    (*cache)[plistFile] = std::move(settings);
    return ok;
}

bool ParticleSystem::initWithDictionary(const PlistValue& dict, const std::string& dir,
                                        const std::string& name) {
    // Bypasses the cache: each call reads the dictionary anew.
    return applySettings(readSettings(dict, dir, name), name);
}

ParticleSystem::FileSettings ParticleSystem::readSettings(const PlistValue& dict,
                                                          const std::string& dir,
                                                          const std::string& name) {
    FileSettings settings;
    // Logs the line at once and also stores it for later cache hits. The move comes last because
    // it empties the string.
    auto note = [&settings](std::string line) {
        log("%s", line.c_str());
        settings.notes.push_back(std::move(line));
    };
    for (auto& [key, value] : dict.getDict())
        if (!knownKeys().count(key))
            note(stringFormat("ParticleSystem: '%s': key '%s' is not supported; ignored",
                              name.c_str(), key.c_str()));
    // A value beyond what a float holds (or not finite) is bad input: logged, default used.
    auto num = [&](const char* key, float fallback) {
        const PlistValue* v = dict.find(key);
        if (!v) return fallback;
        double x = v->asNumber(fallback);
        // The limit of 1e30 lies well below the largest float, about 3.4e38, so the cast at the
        // end can't overflow.
        if (!std::isfinite(x) || std::fabs(x) > 1e30) {
            note(stringFormat("ParticleSystem: '%s': '%s' is out of range; %g used", name.c_str(),
                              key, static_cast<double>(fallback)));
            return fallback;
        }
        return static_cast<float>(x);
    };
    // Whole-number settings, kept within what an int holds before the conversion.
    auto whole = [&](const char* key, float fallback) {
        // Converting a float that doesn't fit an int is undefined, hence the clamp to plus or
        // minus 1e9 first. The fraction is cut off: 2.7 gives 2.
        float x = std::clamp(num(key, fallback), -1e9f, 1e9f);
        return static_cast<int>(x);
    };
    Config& c = settings.config;
    // Without this key the limit is 0, and initWithConfig leaves the emitter inactive.
    c.maxParticles = whole("maxParticles", 0);
    c.duration = num("duration", kDurationInfinity);
    // 0 means no rate of its own; getEmissionRate then derives one from the particle limit and the
    // lifespan.
    c.emissionRate = num("emissionRate", 0);
    c.life = num("particleLifespan", 1);
    c.lifeVar = num("particleLifespanVariance", 0);
    c.startSize = num("startParticleSize", 10);
    c.startSizeVar = num("startParticleSizeVariance", 0);
    // A missing finish size becomes the marker that addParticle takes as "keep the start size",
    // not a size of 0.
    c.endSize = num("finishParticleSize", kStartSizeEqualToEndSize);
    // Two spellings of the key are accepted; the lower-case one wins when both are present.
    c.endSizeVar = num("finishParticleSizeVariance", num("FinishParticleSizeVariance", 0));
    c.startColor = {num("startColorRed", 1), num("startColorGreen", 1), num("startColorBlue", 1),
                    num("startColorAlpha", 1)};
    c.startColorVar = {num("startColorVarianceRed", 0), num("startColorVarianceGreen", 0),
                       num("startColorVarianceBlue", 0), num("startColorVarianceAlpha", 0)};
    c.endColor = {num("finishColorRed", 1), num("finishColorGreen", 1), num("finishColorBlue", 1),
                  num("finishColorAlpha", 0)};
    c.endColorVar = {num("finishColorVarianceRed", 0), num("finishColorVarianceGreen", 0),
                     num("finishColorVarianceBlue", 0), num("finishColorVarianceAlpha", 0)};
    c.startSpin = num("rotationStart", 0);
    c.startSpinVar = num("rotationStartVariance", 0);
    // Defaults to the start value, so a file that gives only rotationStart has tilted particles
    // that don't turn, apart from any variance.
    c.endSpin = num("rotationEnd", c.startSpin);
    c.endSpinVar = num("rotationEndVariance", 0);
    c.angle = num("angle", 90);
    c.angleVar = num("angleVariance", 0);
    c.sourcePosition = {num("sourcePositionx", 0), num("sourcePositiony", 0)};
    c.sourcePositionVar = {num("sourcePositionVariancex", 0), num("sourcePositionVariancey", 0)};
    int type = whole("emitterType", 0);
    if (type != 0 && type != 1)
        note(
            stringFormat("ParticleSystem: '%s': emitter type %d is not supported; gravity mode "
                         "used",
                         name.c_str(), type));
    c.mode = type == 1 ? Mode::Radius : Mode::Gravity;
    c.gravity = {num("gravityx", 0), num("gravityy", 0)};
    c.speed = num("speed", 0);
    c.speedVar = num("speedVariance", 0);
    c.radialAccel = num("radialAcceleration", 0);
    c.radialAccelVar = num("radialAccelVariance", 0);
    c.tangentialAccel = num("tangentialAcceleration", 0);
    c.tangentialAccelVar = num("tangentialAccelVariance", 0);
    if (const PlistValue* v = dict.find("rotationIsDir")) c.rotationIsDir = v->asBool(false);
    // The format's radius mode goes from the maximum radius (start) to the minimum (end).
    c.startRadius = num("maxRadius", 0);
    c.startRadiusVar = num("maxRadiusVariance", 0);
    c.endRadius = num("minRadius", 0);
    c.endRadiusVar = num("minRadiusVariance", 0);
    c.rotatePerSecond = num("rotatePerSecond", 0);
    c.rotatePerSecondVar = num("rotatePerSecondVariance", 0);
    int dst = whole("blendFuncDestination", 771);
    // The destination factor alone decides: 1 is additive and any other value is normal blending.
    // The source factor is a known key but has no influence here.
    c.blend = dst == 1 ? BlendMode::Additive : BlendMode::Normal;
    if (const PlistValue* v = dict.find("textureFileName")) c.textureFile = v->asString();
    int positionType = whole("positionType", 0);
    // Relative and Grouped particles are handled alike below, both staying in the node's space.
    // Any value other than 1 or 2 becomes Free without a log line.
    settings.positionType = positionType == 1   ? PositionType::Relative
                            : positionType == 2 ? PositionType::Grouped
                                                : PositionType::Free;
    if (!c.textureFile.empty()) {
        auto& fu = FileUtils::getInstance();
        // With the plist in "fx/" and the texture "art/spark.png", "fx/art/spark.png" is tried
        // first, then "fx/spark.png", and last the name as written, left to the texture cache to
        // find.
        settings.texturePath = !dir.empty() && fu.isFileExist(dir + c.textureFile)
                                   ? dir + c.textureFile
                               : !dir.empty() && fu.isFileExist(dir + baseName(c.textureFile))
                                   ? dir + baseName(c.textureFile)
                                   : c.textureFile;
    }
    settings.embeddedTexture = dict.find("textureImageData") != nullptr;
    return settings;
}

bool ParticleSystem::applySettings(const FileSettings& settings, const std::string& name) {
    const Config& c = settings.config;
    // Comes first because it resets the system; the position type isn't part of Config and the
    // texture path found beside the file replaces what was loaded by bare name, so both are set
    // afterwards.
    bool ok = initWithConfig(c);
    positionType_ = settings.positionType;
    if (!c.textureFile.empty()) {
        Texture* t = TextureCache::getInstance().addImage(settings.texturePath);
        // An empty texture stands for a failed load. texture_ is then left as it was, and drawing
        // goes on without this picture.
        if (t->isEmpty()) {
            log("ParticleSystem: '%s': texture '%s' could not be loaded; particles drawn as "
                "squares",
                name.c_str(), c.textureFile.c_str());
        } else {
            texture_ = t;
        }
    } else if (settings.embeddedTexture) {
        log("ParticleSystem: '%s': embedded texture data is not supported; particles drawn as "
            "squares",
            name.c_str());
    }
    return ok;
}

bool ParticleSystem::initWithConfig(const Config& config) {
    config_ = config;
    // Must precede the reserve calls, where a negative count cast to size_t would become enormous.
    if (config_.maxParticles < 0) config_.maxParticles = 0;
    if (config_.maxParticles > kMaxParticlesAllowed) {
        log("ParticleSystem: %d particles asked for; limited to %d", config_.maxParticles,
            kMaxParticlesAllowed);
        config_.maxParticles = kMaxParticlesAllowed;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, becomes 0 as
    // well.
    if (!(config_.life >= 0.f)) config_.life = 0.f;
    particles_.clear();
    particles_.reserve(static_cast<size_t>(config_.maxParticles));
    // Room for every particle's quad now, not while draw() fills them as the system grows.
    vertices_.reserve(4 * static_cast<size_t>(config_.maxParticles));
    // Each quad takes four vertices and six indices, so 100 particles reserve 400 and 600.
    indices_.reserve(6 * static_cast<size_t>(config_.maxParticles));
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    active_ = config_.maxParticles > 0;
    // A texture that is already set is kept, so initialising again doesn't replace one given
    // through setTexture.
    if (!config_.textureFile.empty() && !texture_) {
        Texture* t = TextureCache::getInstance().addImage(config_.textureFile);
        if (!t->isEmpty()) texture_ = t;
    }
    return true;
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
}

float ParticleSystem::getEmissionRate() const {
    // An explicit rate wins. Otherwise the rate is the one that just keeps the system full: 200
    // particles living 2 seconds give 100 per second. A lifespan of 0 gives 0, and emit then does
    // nothing.
    if (config_.emissionRate > 0.f) return config_.emissionRate;
    return config_.life > 0.f ? static_cast<float>(config_.maxParticles) / config_.life : 0.f;
}

void ParticleSystem::setTotalParticles(int count) {
    // Leaves active_ alone, so an emitter that started with a limit of 0 needs resetSystem before
    // it emits. Lowering the limit drops particles from the end of the list, which aren't
    // necessarily the youngest, since update fills gaps from the back.
    config_.maxParticles = std::clamp(count, 0, kMaxParticlesAllowed);
    if (particles_.size() > static_cast<size_t>(config_.maxParticles))
        particles_.resize(static_cast<size_t>(config_.maxParticles));
}

void ParticleSystem::resetSystem() {
    particles_.clear();
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    active_ = config_.maxParticles > 0;
}

void ParticleSystem::stopSystem() {
    // Ends emission only; particles already alive live on in update until their time is up.
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleSystem::onEnter() {
    // The base call comes first because it sets the running state; scheduleUpdate before it would
    // register the update as paused.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    // Outside a running scene the simulation stands still. Particles and counters are kept, so
    // entering again continues where it stopped.
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::random11() {
    // The range includes -1 but not 1, so a base of 10 with a variance of 3 gives values from 7 up
    // to just under 13.
    return std::uniform_real_distribution<float>(-1.f, 1.f)(rng_);
}

void ParticleSystem::addParticle() {
    const Config& c = config_;
    Particle p;
    // Can come out as 0 when the variance exceeds the lifespan. Such a particle is removed in the
    // same update that emitted it.
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * random11());
    p.pos = {c.sourcePosition.x + c.sourcePositionVar.x * random11(),
             c.sourcePosition.y + c.sourcePositionVar.y * random11()};
    auto color = [&](const Color4F& base, const Color4F& var) {
        return Color4F(clamp01(base.r + var.r * random11()), clamp01(base.g + var.g * random11()),
                       clamp01(base.b + var.b * random11()), clamp01(base.a + var.a * random11()));
    };
    Color4F start = color(c.startColor, c.startColorVar);
    Color4F end = color(c.endColor, c.endColorVar);
    p.color = start;
    // Turns the total change over a life into a rate per second; 0 avoids a division by zero for
    // particles without a life. An alpha going from 1 to 0 over 2 seconds changes by -0.5 per
    // second.
    float inv = p.timeToLive > 0.f ? 1.f / p.timeToLive : 0.f;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};
    p.size = std::max(0.f, c.startSize + c.startSizeVar * random11());
    if (c.endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0.f;
    } else {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - p.size) * inv;
    }
    float startSpin = c.startSpin + c.startSpinVar * random11();
    float endSpin = c.endSpin + c.endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;
    // The node's origin in world space at this moment. The particle's own position stays an offset
    // from it, in the node's axes.
    if (positionType_ == PositionType::Free) p.startPos = getNodeToWorldTransform().apply({0, 0});
    // Counter-clockwise from the x axis, unlike node rotation: an angle of 90 gives the direction
    // (0, 1), straight up.
    float a = (c.angle + c.angleVar * random11()) * kDegToRad;
    if (c.mode == Mode::Gravity) {
        float speed = c.speed + c.speedVar * random11();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // Negated because rotation is clockwise while atan2 counts counter-clockwise. It replaces
        // the start spin and is taken once at birth, so the particle doesn't turn with its path
        // when gravity bends it; the spin rate still applies.
        if (c.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * random11();
        float endRadius = c.endRadius == kStartRadiusEqualToEndRadius
                              ? startRadius
                              : c.endRadius + c.endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        // Holds radians per second from here on, despite its name; update adds it straight to the
        // angle, which is in radians too.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegToRad;
        // Radius mode positions are the source position plus the circle point.
        p.dir = p.pos;
        p.pos = p.dir + Vec2(std::cos(a) * p.radius, std::sin(a) * p.radius);
    }
    particles_.push_back(p);
}

void ParticleSystem::emit(float dt) {
    float rate = getEmissionRate();
    if (rate <= 0.f) return;
    // Time is saved up and spent one interval per particle. At 100 per second and frames of 0.016
    // s, the first frame emits one and keeps 0.006; the next reaches 0.022, emits two and keeps
    // 0.002.
    float interval = 1.f / rate;
    emitCounter_ += dt;
    while (particles_.size() < static_cast<size_t>(config_.maxParticles) &&
           emitCounter_ >= interval) {
        addParticle();
        emitCounter_ -= interval;
    }
    // Don't let a full system store up a burst.
    if (emitCounter_ > interval) emitCounter_ = std::fmod(emitCounter_, interval);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        // Emission runs before ageing, so new particles are already moved and aged by this frame's
        // full dt. The duration is tested afterwards, so the frame that reaches it still emits.
        emit(dt);
        elapsed_ += dt;
        if (config_.duration != kDurationInfinity && elapsed_ >= config_.duration) stopSystem();
    }
    const bool gravity = config_.mode == Mode::Gravity;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.f) {
            // Fills the gap with the last particle instead of shifting the rest. The index stays
            // put so that the moved one is updated too. The list therefore isn't in order of age,
            // and neither is the drawing.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (gravity) {
            // Points away from the node space's origin, not from the source position, so an offset
            // source changes how radial and tangential pull act.
            Vec2 radial = p.pos.normalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + config_.gravity;
            // The velocity changes first and the position uses the new one: with an upward speed
            // of 100, gravity -200 and dt 0.1, the speed becomes 80 and the particle rises by 8.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            // Held at 0, as a negative radius would carry the particle through the centre to the
            // far side.
            p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
            p.pos = p.dir + Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Must stay the last statement, because leaving the parent may free this object. An emitter
    // with a limit of 0 meets the condition on its first update.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParent();
}

Vec2 ParticleSystem::getParticlePositionInNodeSpace(const Particle& p) const {
    // Gives the same point as draw, which uses the matrix it is handed. Born with the emitter at
    // (100, 0) and offset (5, 0), a particle is at (-25, 0) once the unrotated node has moved to
    // (130, 0), which is still 105 in the world.
    if (positionType_ != PositionType::Free) return p.pos;
    // Where the emitter origin was at birth, seen from the node now.
    return p.pos + getNodeToWorldTransform().inverse().apply(p.startPos);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& m, uint8_t opacity,
                          const Color3B& color) {
    if (particles_.empty()) return;
    // Clearing keeps the capacity reserved at set-up, so drawing normally allocates nothing.
    vertices_.clear();
    indices_.clear();
    const bool free = positionType_ == PositionType::Free;
    // Inverted once per draw rather than for each particle; only Free particles need it.
    const AffineTransform inverse = free ? m.inverse() : AffineTransform();
    for (const Particle& p : particles_) {
        if (p.size <= 0.f) continue;
        Vec2 centre = free ? p.pos + inverse.apply(p.startPos) : p.pos;
        float h = p.size * 0.5f;
        float rad = -p.rotation * kDegToRad;  // clockwise degrees, as for nodes
        float cs = std::cos(rad), sn = std::sin(rad);
        // The running sums in the particle's colour aren't limited in update, so they are clamped
        // here before scaling by the node's displayed colour and opacity.
        Color4B c(static_cast<uint8_t>(clamp01(p.color.r) * color.r),
                  static_cast<uint8_t>(clamp01(p.color.g) * color.g),
                  static_cast<uint8_t>(clamp01(p.color.b) * color.b),
                  static_cast<uint8_t>(clamp01(p.color.a) * opacity));
        // Tested after the cut to whole numbers, so particles too faint to show cost no vertices.
        if (c.a == 0) continue;
        static const float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // v is 1 at the lower corners and 0 at the upper ones, the reverse of the y axis.
        static const float kUV[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        // Taken from the vertices really written, not the particle's index, since skipped
        // particles add none. The second quad drawn has base 4 and indices 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            float x = kCorners[k][0] * h, y = kCorners[k][1] * h;
            Vec2 local(centre.x + x * cs - y * sn, centre.y + x * sn + y * cs);
            vertices_.push_back({m.apply(local), {kUV[k][0], kUV[k][1]}, c});
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            indices_.push_back(base + k);
    }
    renderer.drawTriangles(texture_.get(), vertices_.data(), vertices_.size(), indices_.data(),
                           indices_.size(), config_.blend);
}

}  // namespace sprout
