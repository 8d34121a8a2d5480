#include "tools/harness/Harness.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/doubles/JavaTestHost.h"
#include "tests/support/doubles/RecordingAudioBackend.h"
#include "tools/harness/CleanEnd.h"
#include "tools/harness/Readings.h"
#include "tools/harness/TreeDump.h"
#include "tools/standin/StandinServer.h"

namespace harness {

namespace fs = std::filesystem;

namespace {

// What the log buffers hold before they grow.
constexpr size_t kLogTextReserve = 1 << 20;
constexpr size_t kLogLinesReserve = 16384;

// The engine's state is process-wide, so one harness runs at a time.
Harness* gActive = nullptr;

// Search paths and asset root as they were before the game added its own.
struct SavedFiles {
    std::string assetRoot;
    std::vector<std::string> searchPaths;
};
// Filled by boot() and put back by shutdown(). One copy is enough because gActive lets a single
// harness run at a time.
SavedFiles gSavedFiles;

// Accepts the full resolved path or a tail of it that starts at a folder boundary: "pop.mp3" and
// "sfx/pop.mp3" match "/a/sfx/pop.mp3", but "op.mp3" does not, because the character before the
// tail must be a slash. The strict size test keeps that index from going below zero.
bool sameSoundFile(std::string_view resolved, std::string_view name) {
    if (resolved == name) return true;
    return resolved.size() > name.size() &&
           resolved.compare(resolved.size() - name.size(), name.size(), name) == 0 &&
           resolved[resolved.size() - name.size() - 1] == '/';
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {}

// The game is shut down first, so that nothing still uses the clock, the server or the folder when
// they go. These are released here and not in shutdown(), because a restart needs them again.
Harness::~Harness() {
    shutdown();
    if (options_.clock) sprout::WallClock::useSystemClock();
    if (standin_) standin_->stop();
    // A folder the caller named is left in place; only one made by mkdtemp is deleted.
    if (ownsDataDir_ && !dataDir_.empty()) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        // Taken off the list only after the removal, so a signal arriving in between still finds
        // the folder registered.
        dropTemporaryFolder(dataDir_);
    }
}

void Harness::prepareDataDir() {
    // A restart comes through here again and must keep the folder with the data of the run before.
    if (!dataDir_.empty()) return;
    if (!options_.dataDir.empty()) {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        // An existing folder is no error, so a run can continue on data left by an earlier one.
        fs::create_directories(dataDir_, ec);
        if (ec)
            throw HarnessError("cannot create the data folder " + dataDir_ + ": " + ec.message());
    } else {
        // mkdtemp replaces the six X characters in the string itself, which is why it gets the
        // writable data() and why `pattern` holds the real name afterwards.
        std::string pattern = (fs::temp_directory_path() / "nursery-harness-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw HarnessError("cannot make a temporary data folder");
        dataDir_ = pattern;
        ownsDataDir_ = true;
    }
    // The slash is added before the folder is registered, because dropTemporaryFolder compares
    // whole strings and the destructor passes dataDir_ with its slash.
    if (dataDir_.back() != '/') dataDir_ += '/';
    if (ownsDataDir_) addTemporaryFolder(dataDir_);
}

// The order matters: folder and log first, then the engine's services, then the host, and the
// application last, so that the game finds everything in place when it is made. Calling it on a
// booted harness does nothing.
void Harness::boot() {
    if (booted_) return;
    if (gActive && gActive != this)
        throw HarnessError("another harness is running; shut it down before booting this one");
    prepareDataDir();
    // Set this early because shutdown() does nothing for a harness that is not the active one, and
    // the failure paths below rely on it to undo a half-finished boot.
    gActive = this;

    logText_.reserve(kLogTextReserve);
    logLineEnds_.reserve(kLogLinesReserve);
    // All lines go into one string without separators, and logLineEnds_ holds where each ends:
    // after "ab" and "cde" the text is "abcde" and the ends are 2 and 5. boot() does not clear
    // them, so after a restart the earlier lines are still there.
    sprout::setLogSink([this](std::string_view line) {
        logText_.append(line);
        logLineEnds_.push_back(logText_.size());
        if (options_.echoLog)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    auto& files = sprout::FileUtils::getInstance();
    // Taken before the application exists, so these are the values without anything the game adds.
    gSavedFiles = {files.getAssetRoot(), files.getSearchPaths()};
    files.setWritablePath(dataDir_);
    // Drops the store object that may be left from before, after the writable path has been
    // changed, so the values below go into a new one.
    sprout::KeyValueStore::destroyInstance();
    // What an earlier run would have left in the store, written before the game reads it.
    for (const auto& [key, value] : options_.store) {
        if (value.kind == Value::Kind::Bool)
            sprout::KeyValueStore::getInstance().setBoolForKey(key, value.flag);
        else if (value.kind == Value::Kind::Number)
            sprout::KeyValueStore::getInstance().setIntegerForKey(key,
                                                                  static_cast<int>(value.number));
        else
            sprout::KeyValueStore::getInstance().setStringForKey(key, value.text);
    }
    options_.store.clear();  // once: a restart finds what the game itself stored since
    // clockSet_ keeps a restart from turning the clock back: the frames stepped since have moved
    // it on, and the second launch must find it later than the first.
    if (options_.clock && !clockSet_) {
        sprout::WallClock::set(*options_.clock);
        clockSet_ = true;
    }

    auto recording = std::make_unique<sprout::RecordingAudioBackend>();
    // The engine takes ownership of the backend and the harness keeps a bare pointer for its
    // readings. It is valid only until AudioEngine::end(), so shutdown() sets it to null; java_
    // works the same way.
    audio_ = recording.get();
    sprout::AudioEngine::getInstance()->setBackend(std::move(recording));

    auto javaHost = std::make_unique<sprout::JavaTestHost>();
    java_ = javaHost.get();
    sprout::JavaBridge::setBackend(std::move(javaHost));
    // Needs java_ and dataDir_, and has to run before the application can make its first Java
    // call.
    applyJavaSetup();
    // An assignment, so every boot, a restart included, starts with the callbacks listed in the
    // options.
    pendingJava_ = options_.javaSends;

    // The server survives a restart, so it is started, and its faults are set, on the first boot
    // only.
    if (options_.standin && !standin_) {
        standin::StandinServer::Options so;
        so.fixturesDir = standin::StandinServer::defaultFixturesDir();
        so.variant = options_.standinVariant;
        standin_ = std::make_unique<standin::StandinServer>(so);
        if (!standin_->start()) {
            standin_.reset();
            shutdown();
            throw HarnessError("the stand-in server did not start (fixtures in " + so.fixturesDir +
                               ")");
        }
        for (const auto& [path, text] : options_.standinFaults) {
            standin::Fault fault;
            if (!standin::Fault::parse(text, fault)) throw HarnessError("unknown fault " + text);
            standin_->setFault(path, fault);
        }
    }
    // Repeated on every boot, because shutdown() destroys the HTTP client and the address set on
    // it.
    if (standin_) sprout::HttpClient::getInstance()->setServerUrl(standin_->baseUrl());

    // Seeded before the application is made, so rand() calls in its constructor also repeat from
    // run to run with the same seed.
    std::srand(options_.seed);
    sprout::Director::getInstance()->reset();
    sprout::HeadlessHost::Options ho;
    ho.windowSize = options_.windowSize;
    ho.safeLeft = options_.safeLeft;
    ho.pixelScale = options_.pixelScale;
    host_ = std::make_unique<sprout::HeadlessHost>(ho);
    if (options_.render && !host_->enableRendering()) {
        shutdown();
        throw HarnessError("no renderer for headless frames (see the log)");
    }

    // A factory in the options wins over the one the game registered in its hooks.
    AppFactory factory = options_.makeApp ? options_.makeApp : gameHooks().makeApplication;
    if (!factory) {
        shutdown();
        throw HarnessError(
            "no application to boot: set HarnessOptions::makeApp or gameHooks().makeApplication");
    }
    app_ = factory();
    if (!app_) {
        shutdown();
        throw HarnessError("the application factory made no application");
    }
    // Set before the launch, so scene() already answers while the launch runs; if the launch
    // fails, shutdown() clears it again.
    booted_ = true;
    // Callbacks sent before the first command come from a Java side that was there before the
    // game launched: they reach the application once it exists, before its launch.
    deliverJavaSends();
    if (!host_->boot(app_.get())) {
        shutdown();
        throw HarnessError("the application's launch failed");
    }
}

// Takes the game down from the outside in: scenes, host, application, then the services they used.
// Only the active harness gets past the first line, so a second call, such as the destructor's
// after an explicit shutdown, does nothing.
void Harness::shutdown() {
    if (gActive != this) return;
    booted_ = false;
    fingers_.clear();
    sprout::Director::getInstance()->reset();
    // The host was given the application as a bare pointer in boot(), so it has to go before the
    // application does.
    host_.reset();
    app_.reset();
    sprout::HttpClient::destroyInstance();
    // The second reset catches what the director was handed while the host, the application and
    // the HTTP client were being destroyed; the pool is drained after it, so objects released by
    // either reset are freed too.
    sprout::Director::getInstance()->reset();
    sprout::AutoreleasePool::getInstance().drain();
    sprout::AudioEngine::end();
    audio_ = nullptr;
    sprout::JavaBridge::setBackend(nullptr);
    sprout::JavaCallbacks::clear();
    java_ = nullptr;
    sprout::KeyValueStore::destroyInstance();
    // Runs once the application and the engine's services are gone, so no game code is left that
    // could use the state being freed.
    if (gameHooks().resetProcessState) gameHooks().resetProcessState();
    auto& files = sprout::FileUtils::getInstance();
    files.setWritablePath("");
    files.setSearchPaths(gSavedFiles.searchPaths);
    files.setAssetRoot(gSavedFiles.assetRoot);
    // The sink captures `this` and must not outlive the harness. It is removed near the end so
    // that lines logged during the teardown are still recorded.
    sprout::setLogSink(nullptr);
    gActive = nullptr;
}

void Harness::restart() {
    shutdown();
    boot();
}

// ---- time ----

void Harness::advanceFrames(int frames) {
    if (!booted_) throw HarnessError("advance: the harness has not booted");
    // Each turn is one frame: queued Java callbacks go in first, so the game handles them before
    // that frame's update, and the wall clock then moves by the same length of time as the game.
    // The watcher hears true before and false after, which lets it time a frame that does not come
    // back; the callbacks fall inside that span.
    for (int i = 0; i < frames; ++i) {
        if (frameWatcher_) frameWatcher_(true);
        deliverJavaSends();
        host_->stepFrame();
        ++frames_;
        sprout::WallClock::advance(sprout::HeadlessHost::kFrameSeconds);
        if (frameWatcher_) frameWatcher_(false);
    }
}

void Harness::advanceSeconds(double seconds) {
    // The negated test also refuses NaN. The limit keeps the frame count inside an int: at 60
    // frames a second 1e7 seconds are 6e8 frames.
    if (!(seconds < 1e7))
        throw HarnessError("advance: " + std::to_string(seconds) + " seconds is out of range");
    if (seconds <= 0) return;
    // Rounds to the nearest frame but steps at least one for any positive time. At 60 frames a
    // second, 0.1 s is 6 frames and 0.001 s rounds to 0 and becomes 1.
    long n = std::lround(seconds / sprout::HeadlessHost::kFrameSeconds);
    advanceFrames(static_cast<int>(std::max(1L, n)));
}

// ---- touches ----

template <typename F>
void Harness::watched(F&& deliver) {
    // Touches and the back key run game code outside a frame, so they are bracketed for the
    // watcher just as a frame is.
    if (frameWatcher_) frameWatcher_(true);
    deliver();
    if (frameWatcher_) frameWatcher_(false);
}

// A path is resolved to the centre the node has at this moment; a node that moves afterwards does
// not take the finger with it.
sprout::Vec2 Harness::pointOf(const Where& at) const {
    if (at.point) return *at.point;
    return NodeReadings::worldCentre(&node(at.path));
}

void Harness::press(const Where& at, int finger) {
    if (!booted_) throw HarnessError("press: the harness has not booted");
    if (isDown(finger))
        throw HarnessError("press: finger " + std::to_string(finger) + " is already down");
    // Resolved before anything is recorded, so a path that finds no node throws and leaves the
    // finger up.
    sprout::Vec2 p = pointOf(at);
    fingers_[finger] = p;
    lastPoints_[finger] = p;
    watched([&] { host_->touchDown(finger, p); });
}

void Harness::move(const Where& to, int finger) {
    // No separate check for a booted harness is needed: fingers go down only through press(),
    // which demands one, and shutdown() clears them.
    if (!isDown(finger))
        throw HarnessError("move: finger " + std::to_string(finger) + " is not down");
    sprout::Vec2 p = pointOf(to);
    fingers_[finger] = p;
    lastPoints_[finger] = p;
    watched([&] { host_->touchMove(finger, p); });
}

void Harness::release(int finger) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end())
        throw HarnessError("release: finger " + std::to_string(finger) + " is not down");
    // Copied out before the erase, which makes the iterator invalid. The finger is already marked
    // as up when the game hears of it.
    sprout::Vec2 p = it->second;
    fingers_.erase(it);
    watched([&] { host_->touchUp(finger, p); });
}

void Harness::release(const Where& at, int finger) {
    if (!isDown(finger))
        throw HarnessError("release: finger " + std::to_string(finger) + " is not down");
    sprout::Vec2 p = pointOf(at);
    // The finger lifts at the new point without a move event on the way there.
    fingers_.erase(finger);
    lastPoints_[finger] = p;
    watched([&] { host_->touchUp(finger, p); });
}

// Still answers after the finger has been lifted, since release() clears fingers_ but not
// lastPoints_. Empty for a finger that has never been used.
std::optional<sprout::Vec2> Harness::lastPoint(int finger) const {
    auto it = lastPoints_.find(finger);
    if (it == lastPoints_.end()) return std::nullopt;
    return it->second;
}

// The frame in between lets the game see the finger down before it lifts, and the one after lets
// it act on the release before the caller looks at the result.
void Harness::tap(const Where& at, int finger) {
    press(at, finger);
    advanceFrames(1);
    release(finger);
    advanceFrames(1);
}

void Harness::longPress(const Where& at, double seconds, int finger) {
    press(at, finger);
    // With zero or negative seconds no frame passes here, so press and release fall between the
    // same two frames.
    advanceSeconds(seconds);
    release(finger);
    advanceFrames(1);
}

void Harness::drag(const Where& from, const Where& to, double seconds, int moves, int finger) {
    if (moves < 1) moves = 1;
    // Both ends are fixed before the press, because the node being dragged, or one that reacts to
    // the touch, may move while the drag is under way.
    sprout::Vec2 a = pointOf(from);
    sprout::Vec2 b = pointOf(to);
    long frames = std::lround(std::max(0.0, seconds) / sprout::HeadlessHost::kFrameSeconds);
    press(a, finger);
    long done = 0;
    for (int i = 1; i <= moves; ++i) {
        // Shares the frames out in whole numbers without losing any: 10 frames over 4 moves stop
        // at 2, 5, 7 and 10, so the steps are 2, 3, 2 and 3. With fewer frames than moves some
        // steps are 0 and several moves fall into one frame.
        long upTo = frames * i / moves;
        advanceFrames(static_cast<int>(upTo - done));
        done = upTo;
        // Reaches exactly 1 on the last move, so the finger is at the target before it is released
        // there.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        move(a + (b - a) * t, finger);
    }
    release(b, finger);
    advanceFrames(1);
}

void Harness::keyBack() {
    if (!booted_) throw HarnessError("key back: the harness has not booted");
    watched([&] { host_->pressBack(); });
    advanceFrames(1);
}

// ---- nodes ----

sprout::Node* Harness::scene() const {
    // Null until boot() and again after shutdown(), so lookups never reach into a director without
    // a game.
    return booted_ ? sprout::Director::getInstance()->getRunningScene() : nullptr;
}

// Reports a failure in the Lookup's error text instead of throwing; node() turns the same text
// into a HarnessError.
Lookup Harness::lookup(const std::string& path, sprout::Node* from) const {
    return findNode(from ? from : scene(), path);
}

sprout::Node* Harness::find(const std::string& path, sprout::Node* from) const {
    return lookup(path, from).node;
}

sprout::Node& Harness::node(const std::string& path, sprout::Node* from) const {
    Lookup l = lookup(path, from);
    if (!l) throw HarnessError(l.error);
    return *l.node;
}

// This and the readings that follow go through node(), so a wrong path throws instead of passing
// for "not visible" or 0.
bool Harness::isVisible(const std::string& path) const {
    return node(path).isVisible();
}
bool Harness::isShown(const std::string& path) const {
    return NodeReadings::isShown(&node(path));
}
int Harness::opacity(const std::string& path) const {
    return node(path).getOpacity();
}
sprout::Vec2 Harness::position(const std::string& path) const {
    return node(path).getPosition();
}
sprout::Vec2 Harness::worldPosition(const std::string& path) const {
    return NodeReadings::worldPosition(&node(path));
}
sprout::Vec2 Harness::worldCentre(const std::string& path) const {
    return NodeReadings::worldCentre(&node(path));
}
float Harness::scale(const std::string& path) const {
    return node(path).getScale();
}
float Harness::scaleX(const std::string& path) const {
    return node(path).getScaleX();
}
float Harness::scaleY(const std::string& path) const {
    return node(path).getScaleY();
}
float Harness::rotation(const std::string& path) const {
    return node(path).getRotation();
}
std::string Harness::picture(const std::string& path) const {
    return NodeReadings::picture(&node(path));
}
std::string Harness::text(const std::string& path) const {
    std::string out;
    if (!NodeReadings::text(&node(path), out))
        throw HarnessError("\"" + path + "\" is a " + node(path).getTypeName() +
                           ", which has no text");
    return out;
}
double Harness::percent(const std::string& path) const {
    double out = 0;
    if (!NodeReadings::percent(&node(path), out))
        throw HarnessError("\"" + path + "\" is a " + node(path).getTypeName() +
                           ", which has no percent");
    return out;
}
size_t Harness::runningActions(const std::string& path) const {
    return node(path).getNumberOfRunningActions();
}

Value Harness::read(const std::string& path, const std::string& reading) const {
    // The reading's name is checked before the node, so a misspelt reading is reported as such
    // even when the node is missing.
    if (!NodeReadings::isKnown(reading)) throw HarnessError("unknown reading \"" + reading + "\"");
    Lookup l = lookup(path);
    if (!l) {
        // The one reading for which a failed lookup is an answer and not an error.
        if (reading == "exists") return Value::of(false);
        throw HarnessError(l.error);
    }
    return NodeReadings::read(l.node, reading);
}

std::string Harness::dumpTree(const std::string& path) const {
    sprout::Node* root = scene();
    if (!root) throw HarnessError("dump: there is no running scene");
    return harness::dumpTree(path.empty() ? root : &node(path), root);
}

// ---- pictures ----

sprout::Renderer* Harness::renderer() const {
    return host_ ? host_->getRenderer() : nullptr;
}

// Throws with a different message for each cause: not booted, drawing not switched on, or a frame
// that came back empty. A caller that gets past it holds a filled picture.
void Harness::captureFrame(sprout::Image& out) {
    if (!booted_) throw HarnessError("frame: the harness has not booted");
    if (!renderer())
        throw HarnessError("frame: the harness draws no frames (HarnessOptions::render)");
    if (!host_->captureFrame(out) || out.empty())
        throw HarnessError("frame: the frame could not be read back");
}

std::vector<uint8_t> Harness::framePNG() {
    sprout::Image frame;
    captureFrame(frame);
    auto png = frame.encodePNG(false);
    if (!png) throw HarnessError("frame: PNG encoding failed");
    return *png;
}

void Harness::saveScreenshot(const std::string& path) {
    sprout::Image frame;
    captureFrame(frame);
    if (!frame.savePNG(path, false)) throw HarnessError("screenshot: cannot write " + path);
}

// ---- game ----

int Harness::screen() const {
    // A reader set on this harness wins over the game's own hook.
    if (screenReader_) return screenReader_();
    if (gameHooks().readScreen) return gameHooks().readScreen();
    throw HarnessError("screen: the game has no screen reader (gameHooks().readScreen)");
}

void Harness::showScreen(int number) {
    if (!booted_) throw HarnessError("screen: the harness has not booted");
    if (!gameHooks().showScreen)
        throw HarnessError("screen: the game cannot be sent to a screen (gameHooks().showScreen)");
    // Steps no frames: the caller has to advance time before the new screen can settle. The same
    // goes for navigate().
    gameHooks().showScreen(number);
}

void Harness::navigate(int number) {
    if (!booted_) throw HarnessError("navigate: the harness has not booted");
    if (!gameHooks().navigate)
        throw HarnessError("navigate: the game has no way to change screen (gameHooks().navigate)");
    gameHooks().navigate(number);
}

// ---- sound ----

std::vector<Harness::SoundPlay> Harness::soundsPlayed() const {
    std::vector<SoundPlay> out;
    if (!audio_) return out;
    using Kind = sprout::RecordingAudioBackend::Kind;
    // Keeps only plays that really started, in the order they were recorded. Each path is copied,
    // so the result stays valid after clearSounds().
    for (const auto& e : audio_->events()) {
        if ((e.kind == Kind::MusicPlay || e.kind == Kind::EffectPlay) && e.started)
            out.push_back({std::string(e.path), e.kind == Kind::MusicPlay, e.loop});
    }
    return out;
}

int Harness::soundCount(const std::string& file) const {
    int n = 0;
    for (const auto& s : soundsPlayed())
        if (sameSoundFile(s.file, file)) ++n;
    return n;
}

bool Harness::isSoundPlaying(const std::string& file) const {
    if (!audio_) return false;
    if (audio_->isMusicPlaying() && sameSoundFile(audio_->currentMusic(), file)) return true;
    for (const auto& [id, e] : audio_->playingEffects())
        if (sameSoundFile(e.path, file)) return true;
    return false;
}

bool Harness::isSoundLooping(const std::string& file) const {
    if (!audio_) return false;
    // When the file is the current music, its loop flag settles the answer and effects with the
    // same file are not looked at. Among effects, one looping copy is enough.
    if (audio_->isMusicPlaying() && sameSoundFile(audio_->currentMusic(), file))
        return audio_->isMusicLooping();
    for (const auto& [id, e] : audio_->playingEffects())
        if (sameSoundFile(e.path, file) && e.loop) return true;
    return false;
}

std::string Harness::currentMusic() const {
    return audio_ && audio_->isMusicPlaying() ? audio_->currentMusic() : "";
}

double Harness::musicVolume() const {
    return audio_ ? audio_->musicVolume() : 0.0;
}

void Harness::clearSounds() {
    if (audio_) audio_->clear();
}

// ---- Java ----

size_t Harness::javaCount(const std::string& method) const {
    return java_ ? java_->countOf(method) : 0;
}

std::optional<std::string> Harness::javaArgument(const std::string& method) const {
    if (!java_) return std::nullopt;
    const auto& calls = java_->calls();
    // Searches from the newest call back and passes over calls without an argument, so the result
    // is the last argument given, which need not belong to the last call.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->method == method && it->argument) return it->argument;
    return std::nullopt;
}

void Harness::applyJavaSetup() {
    if (!java_) return;
    // javaAnswer writes the same text back under a key that already exists, so nothing is inserted
    // into the map during this loop. Missing methods come second, because javaAnswer restores its
    // method and would otherwise bring a missing one back.
    for (const auto& [method, text] : options_.javaAnswers)
        javaAnswer(method, text);
    for (const std::string& method : options_.javaMissing)
        java_->removeMethod(method);
}

void Harness::javaAnswer(const std::string& method, const std::string& text) {
    options_.javaAnswers[method] = text;  // kept for a restart
    if (!java_) return;
    std::string answer = text;
    // Without the trailing slash, so that "{data}/a.txt" gets a single one. The options keep the
    // text with its placeholder, and it is filled in again on each boot.
    std::string folder = dataDir_.empty() ? "" : dataDir_.substr(0, dataDir_.size() - 1);
    // The search goes on after the inserted folder, so a folder name that itself holds "{data}" is
    // not replaced again without end. 6 is the length of the placeholder.
    for (size_t at = answer.find("{data}"); at != std::string::npos;
         at = answer.find("{data}", at + folder.size()))
        answer.replace(at, 6, folder);
    java_->setAnswer(method, answer);
    java_->restoreMethod(method);
}

// Can be called before boot(): the list in options_ is applied when the Java side is made, and is
// kept free of duplicates.
void Harness::javaMissing(const std::string& method) {
    auto& missing = options_.javaMissing;
    if (std::find(missing.begin(), missing.end(), method) == missing.end())
        missing.push_back(method);
    if (java_) java_->removeMethod(method);
}

void Harness::javaRestore(const std::string& method) {
    auto& missing = options_.javaMissing;
    missing.erase(std::remove(missing.begin(), missing.end(), method), missing.end());
    if (java_) java_->restoreMethod(method);
}

const std::vector<std::string>& Harness::javaCallbackNames() {
    static const std::vector<std::string> kNames = {"setAppList", "onBannerSuccess",
                                                    "onBannerClose", "onInterstitialSuccess",
                                                    "onInterstitialCloseComplete"};
    return kNames;
}

// Takes a script's short name or the callback's own name and gives the latter; an empty result
// means there is no such callback.
std::string Harness::javaCallbackName(const std::string& name) {
    static const std::map<std::string, std::string> kAliases = {
        {"app-list", "setAppList"},
        {"banner-loaded", "onBannerSuccess"},
        {"banner-closed", "onBannerClose"},
        {"interstitial-shown", "onInterstitialSuccess"},
        {"interstitial-closed", "onInterstitialCloseComplete"}};
    if (auto it = kAliases.find(name); it != kAliases.end()) return it->second;
    const auto& names = javaCallbackNames();
    return std::find(names.begin(), names.end(), name) != names.end() ? name : "";
}

void Harness::javaSend(const std::string& callback, const std::string& argument) {
    // The name is checked now, so the error belongs to the command that made it; the callback
    // itself waits for the start of the next frame.
    std::string name = javaCallbackName(callback);
    if (name.empty()) throw HarnessError("java-send: no callback \"" + callback + "\"");
    pendingJava_.emplace_back(name, argument);
}

void Harness::deliverJavaSends() {
    std::vector<std::pair<std::string, std::string>> sends;
    // The queue is emptied before the first call, so a callback that leads to another javaSend
    // does not change the list being walked; the new one waits for the next delivery.
    sends.swap(pendingJava_);
    for (const auto& [name, argument] : sends) {
        // The only callback that passes its argument on; the others are called without one.
        if (name == "setAppList")
            sprout::JavaCallbacks::call("APPListManager.setAppList", argument);
        if (name == "onBannerSuccess")
            sprout::JavaCallbacks::call("ADBannerManager.onBannerSuccess");
        if (name == "onBannerClose") sprout::JavaCallbacks::call("ADBannerManager.onBannerClose");
        if (name == "onInterstitialSuccess")
            sprout::JavaCallbacks::call("ADInterstialManager.onInterstitialSuccess");
        if (name == "onInterstitialCloseComplete")
            sprout::JavaCallbacks::call("ADInterstialManager.onInterstitialCloseComplete");
    }
}

std::vector<std::string> Harness::javaOrder() const {
    return java_ ? java_->methodNames() : std::vector<std::string>();
}

// ---- store ----

bool Harness::hasStoreKey(const std::string& key) const {
    return sprout::KeyValueStore::getInstance().hasKey(key);
}
std::string Harness::storeString(const std::string& key) const {
    return sprout::KeyValueStore::getInstance().getStringForKey(key);
}
int Harness::storeInt(const std::string& key) const {
    return sprout::KeyValueStore::getInstance().getIntegerForKey(key);
}
bool Harness::storeBool(const std::string& key) const {
    return sprout::KeyValueStore::getInstance().getBoolForKey(key);
}

// Takes a bool, a number or a text and throws for other kinds, unlike the store values in boot(),
// where anything that is neither bool nor number is written as text.
void Harness::storeSet(const std::string& key, const Value& value) {
    auto& store = sprout::KeyValueStore::getInstance();
    switch (value.kind) {
        case Value::Kind::Bool:
            store.setBoolForKey(key, value.flag);
            break;
        case Value::Kind::Number:
            store.setIntegerForKey(key, static_cast<int>(value.number));
            break;
        case Value::Kind::Text:
            store.setStringForKey(key, value.text);
            break;
        default:
            throw HarnessError("store-set: a bool, a whole number or a text, not " +
                               value.describe());
    }
}

// ---- clock ----

void Harness::setClock(double seconds) {
    // Stored in the options as well, since that is how the destructor knows to return to the
    // system clock. With clockSet_ true, boot() does not set the time a second time, so this also
    // works before booting.
    options_.clock = seconds;
    clockSet_ = true;
    sprout::WallClock::set(seconds);
}

// ---- waiting ----

bool Harness::waitUntil(const std::function<bool()>& holds, double maxSeconds) {
    if (!booted_) throw HarnessError("wait-until: the harness has not booted");
    // Tested before any frame is stepped, so a condition that already holds costs no game time.
    if (holds()) return true;
    // maxSeconds is game time, not real time. Even 0 or a negative limit allows one frame, so the
    // condition is tested at least twice before giving up.
    const long frames =
        std::max(1L, std::lround(std::max(0.0, maxSeconds) / sprout::HeadlessHost::kFrameSeconds));
    // One frame's length at 60 frames a second. Sleeping for it while a request is pending keeps
    // game time from outrunning real time; otherwise the frames could be used up long before the
    // answer arrives.
    const auto frameTime = std::chrono::microseconds(16667);
    for (long i = 0; i < frames; ++i) {
        // Answers of requests in flight arrive in real time, on the network's own thread.
        if (sprout::HttpClient::getInstance()->getPendingCount() > 0)
            std::this_thread::sleep_for(frameTime);
        advanceFrames(1);
        if (holds()) return true;
    }
    return false;
}

// ---- game's own state ----

bool Harness::hasGameKey(const std::string& key) const {
    std::string value;
    return gameHooks().readGameKey && gameHooks().readGameKey(key, value);
}

std::string Harness::gameKey(const std::string& key) const {
    const GameHooks& hooks = gameHooks();
    if (!hooks.readGameKey) throw HarnessError("game: the game exports no keys");
    std::string value;
    if (hooks.readGameKey(key, value)) return value;
    // The error lists the keys the game has at this moment, as they can depend on the running
    // screen.
    std::string known;
    if (hooks.listGameKeys)
        for (const GameEntry& e : hooks.listGameKeys())
            known += (known.empty() ? "" : ", ") + e.name;
    throw HarnessError("the game has no key \"" + key + "\" now (its keys: " + known + ")");
}

void Harness::runHook(const std::string& name, const std::vector<std::string>& args) {
    if (!booted_) throw HarnessError("hook: the harness has not booted");
    const GameHooks& hooks = gameHooks();
    if (!hooks.runHook) throw HarnessError("hook: the game has no hooks");
    std::string error;
    if (!hooks.runHook(name, args, error)) {
        // The usage line is looked up only after a refusal and stays empty when the game lists no
        // hook of that name.
        std::string usage;
        if (hooks.listHooks)
            for (const GameEntry& e : hooks.listHooks())
                if (e.name == name) usage = " (usage: hook " + name + " " + e.args + ")";
        throw HarnessError("hook " + name + ": " + error + usage);
    }
}

// ---- stand-in ----

size_t Harness::httpRequests(const std::string& path) const {
    // Throws instead of returning 0, so a check that no request was made cannot pass merely
    // because no server was running.
    if (!standin_) throw HarnessError("http: no stand-in server (HarnessOptions::standin)");
    return standin_->requestCount(path);
}

std::vector<std::string> Harness::httpOrder() const {
    if (!standin_) throw HarnessError("http: no stand-in server (HarnessOptions::standin)");
    return standin_->requests();
}

// ---- log ----

std::vector<std::string> Harness::logLines() const {
    std::vector<std::string> lines;
    lines.reserve(logLineEnds_.size());
    // Each line runs from the end of the one before to its own end: ends 2 and 5 over "abcde" give
    // "ab" and "cde".
    size_t from = 0;
    for (size_t end : logLineEnds_) {
        lines.emplace_back(logText_, from, end - from);
        from = end;
    }
    return lines;
}

// Counts lines that hold the fragment, not its occurrences, and searches one line at a time, so
// text that only arises where two lines meet in the buffer does not match. Views are used to avoid
// copying each line.
int Harness::logCount(const std::string& fragment) const {
    int n = 0;
    size_t from = 0;
    const std::string_view text(logText_);
    for (size_t end : logLineEnds_) {
        if (text.substr(from, end - from).find(fragment) != std::string_view::npos) ++n;
        from = end;
    }
    return n;
}

}  // namespace harness
