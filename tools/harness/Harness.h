#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "tools/harness/GameHooks.h"
#include "tools/harness/NodePath.h"
#include "tools/harness/Value.h"

namespace sprout {
class Application;
class HeadlessHost;
class Image;
class JavaTestHost;
class Node;
class RecordingAudioBackend;
class Renderer;
}  // namespace sprout

namespace standin {
class StandinServer;
}

namespace harness {

// A step the harness could not take (a path that does not resolve, a boot that failed). The
// message says what was missing; GoogleTest shows it when a test lets it escape.
class HarnessError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct HarnessOptions {
    sprout::Size windowSize{1024, 768};
    float safeLeft = 0.f;  // left inset of the safe area, in points
    unsigned seed = 1;     // for srand, before the application starts
    // The data folder (store, pictures). Empty: a fresh temporary folder, removed with the
    // harness. A given folder is kept (restart tests, scripts that look at it afterwards).
    std::string dataDir;
    // Start a local stand-in for the maker's servers and point HTTP at it.
    bool standin = false;
    // App-list variant of the stand-in (a folder under its fixtures' "variants"; "" default).
    std::string standinVariant = "";
    // Faults of the stand-in (path, fault as "status500", "hang"...) set before the launch.
    std::vector<std::pair<std::string, std::string>> standinFaults = {};
    // Draw every frame with a headless renderer (needed for screenshots).
    bool render = false;
    // Pixels per point of that drawing (at most 1): the monkey draws on fewer pixels, since the
    // software rasteriser's cost is the pixels it fills, not the drawing code it exercises.
    float pixelScale = 1.f;
    // Copy the game's log lines to standard error as well as keeping them.
    bool echoLog = false;
    // The application to run. Empty: gameHooks().makeApplication.
    AppFactory makeApp;

    // Set up before the game starts (a script's settings):
    // answers of the Java side by method, and methods that are missing there;
    std::map<std::string, std::string> javaAnswers;
    std::vector<std::string> javaMissing;
    // native callbacks sent by the Java side before launch: delivered once the application
    // exists, before its launch (see javaSend);
    std::vector<std::pair<std::string, std::string>> javaSends;
    // values the store holds at launch (written to the data folder's store before the game);
    struct StoreValue {
        std::string key;
        Value value;  // a bool, a whole number or a text
    };
    std::vector<StoreValue> store;
    // what the wall clock reads at launch (seconds since the epoch; it then advances with the
    // frames). Empty: the system clock.
    std::optional<double> clock;
};

// Boots an application headless and drives it: time, touches and keys in, readings out.
//
//   harness::Harness h({.windowSize = {2340, 1080}, .safeLeft = 80});
//   h.boot();
//   h.advanceSeconds(1.5);
//   EXPECT_TRUE(h.isShown("yugang/paomo"));
//
// Paths are NodePath strings, resolved from the running scene unless a start node is given.
// Methods that need a node throw HarnessError naming the first missing step.
class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- life ----
    // Prepares the data folder, sound recording, the stand-in and rand(), then launches the
    // application. Throws HarnessError when it cannot.
    void boot();
    bool isBooted() const { return booted_; }
    // Ends the application and the engine's shared state (store, HTTP, sound, scene).
    void shutdown();
    // shutdown() then boot() on the same data folder, like quitting and starting the game again.
    void restart();

    const HarnessOptions& options() const { return options_; }
    // With a trailing '/'.
    const std::string& dataDir() const { return dataDir_; }
    sprout::Application* application() const { return app_.get(); }

    // ---- time (fixed 1/60 s frames) ----
    void advanceFrames(int frames);
    // Whole frames covering `seconds` (at least one for any positive time).
    void advanceSeconds(double seconds);
    unsigned long long framesRun() const { return frames_; }
    // Called around every frame and every delivered touch or key (true before, false after):
    // the monkey's hang watch.
    void setFrameWatcher(std::function<void(bool starting)> watcher) {
        frameWatcher_ = std::move(watcher);
    }

    // ---- touches and keys ----
    // Where a touch lands: a world point, or the world centre of the node at a path.
    struct Where {
        Where(const char* p) : path(p) {}             // NOLINT: implicit by design
        Where(std::string p) : path(std::move(p)) {}  // NOLINT
        Where(const sprout::Vec2& p) : point(p) {}    // NOLINT
        std::string path;
        std::optional<sprout::Vec2> point;
    };
    // The world point a Where stands for (throws for a path that does not resolve).
    sprout::Vec2 pointOf(const Where& at) const;
    // Each delivers at once; no frame runs.
    void press(const Where& at, int finger = 0);
    void move(const Where& to, int finger = 0);
    // Lifts the finger where it is (throws when it is not down).
    void release(int finger = 0);
    void release(const Where& at, int finger = 0);
    bool isDown(int finger = 0) const { return fingers_.count(finger) > 0; }
    // Where the finger last touched (down, moved or lifted); empty before its first touch.
    std::optional<sprout::Vec2> lastPoint(int finger = 0) const;
    // press, one frame, release, one frame.
    void tap(const Where& at, int finger = 0);
    // press, `seconds` of frames, release, one frame.
    void longPress(const Where& at, double seconds = 1.0, int finger = 0);
    // press at `from`; `moves` moves spaced evenly along the line, the frames of `seconds`
    // spread between them (the last move lands on `to`); release at `to`; one frame.
    void drag(const Where& from, const Where& to, double seconds = 0.3, int moves = 10,
              int finger = 0);
    // Press and release of the back key, then one frame.
    void keyBack();

    // ---- finding nodes ----
    // The running scene (null before boot or when the game runs none).
    sprout::Node* scene() const;
    Lookup lookup(const std::string& path, sprout::Node* from = nullptr) const;
    // Null when the path does not resolve.
    sprout::Node* find(const std::string& path, sprout::Node* from = nullptr) const;
    // Throws HarnessError when the path does not resolve.
    sprout::Node& node(const std::string& path, sprout::Node* from = nullptr) const;

    // ---- readings of nodes (throw when the node is missing, except exists) ----
    bool exists(const std::string& path) const { return find(path) != nullptr; }
    bool isVisible(const std::string& path) const;
    // Visible, and so is every ancestor.
    bool isShown(const std::string& path) const;
    int opacity(const std::string& path) const;
    sprout::Vec2 position(const std::string& path) const;
    sprout::Vec2 worldPosition(const std::string& path) const;
    // Centre of the node's content box in world points: where tap(path) lands.
    sprout::Vec2 worldCentre(const std::string& path) const;
    float scale(const std::string& path) const;
    float scaleX(const std::string& path) const;
    float scaleY(const std::string& path) const;
    float rotation(const std::string& path) const;
    std::string picture(const std::string& path) const;
    // Throw when the node has no text (percent).
    std::string text(const std::string& path) const;
    double percent(const std::string& path) const;
    size_t runningActions(const std::string& path) const;
    // Any reading by name (see NodeReadings); Value::none() when the node lacks it. A missing
    // node reads exists=false and throws for anything else.
    Value read(const std::string& path, const std::string& reading) const;
    // The running scene (or the node at `path`) as JSON.
    std::string dumpTree(const std::string& path = "") const;

    // ---- frames as pictures ----
    // Draws the current frame and writes it as PNG (RGB). Needs options().render; throws when it
    // cannot.
    void saveScreenshot(const std::string& path);
    // The current frame: RGBA pixels (rows from the top), or PNG bytes. Throw without rendering.
    void captureFrame(sprout::Image& out);
    std::vector<uint8_t> framePNG();
    sprout::Renderer* renderer() const;

    // ---- game readings ----
    // The game's screen number; throws when no screen reader is set.
    int screen() const;
    bool hasScreenReader() const {
        return static_cast<bool>(screenReader_) || static_cast<bool>(gameHooks().readScreen);
    }
    // Goes straight to screen `number` through gameHooks().showScreen (no frame runs); throws
    // when the game has no such hook.
    void showScreen(int number);
    // Goes to screen `number` as a tap on the map would: through the curtain
    // (gameHooks().navigate; no frame runs).
    void navigate(int number);
    // Overrides gameHooks().readScreen for this harness.
    void setScreenReader(std::function<int()> reader) { screenReader_ = std::move(reader); }

    // ---- sound (the recording backend) ----
    struct SoundPlay {
        std::string file;  // as resolved
        bool music = false;
        bool loop = false;
    };
    // Music and effects started since boot (or clearSounds), in order.
    std::vector<SoundPlay> soundsPlayed() const;
    // Starts of `file` (matched by its name: "click_btn.mp3" matches ".../sound/click_btn.mp3").
    int soundCount(const std::string& file) const;
    // True when `file` is sounding now (music or an effect) and it loops.
    bool isSoundLooping(const std::string& file) const;
    bool isSoundPlaying(const std::string& file) const;
    // The music playing now ("" when none).
    std::string currentMusic() const;
    // The music volume, 0-1.
    double musicVolume() const;
    void clearSounds();
    sprout::RecordingAudioBackend* audio() const { return audio_; }

    // ---- the Java side (the scriptable test host) ----
    sprout::JavaTestHost* java() const { return java_; }
    // Calls of `method` since boot (found or not).
    size_t javaCount(const std::string& method) const;
    // The argument of the last call of `method` that had one.
    std::optional<std::string> javaArgument(const std::string& method) const;

    // Answers `method` with `text` from now on ("{data}" in it stands for the data folder,
    // without its trailing '/'); makes a method missing or present again.
    void javaAnswer(const std::string& method, const std::string& text);
    void javaMissing(const std::string& method);
    void javaRestore(const std::string& method);
    // Queues a native callback of the Java side (setAppList with its text, onBannerSuccess,
    // onBannerClose, onInterstitialSuccess, onInterstitialCloseComplete, or one of the short
    // names banner-loaded, banner-closed, interstitial-shown, interstitial-closed, app-list); it
    // is delivered on the main thread at the start of the next frame, as the real side's would
    // be (before boot: once the application exists, before its launch). Throws for an unknown
    // callback.
    void javaSend(const std::string& callback, const std::string& argument = "");
    // The callbacks javaSend knows, by their Java method names, and the canonical name of one
    // (empty when unknown).
    static const std::vector<std::string>& javaCallbackNames();
    static std::string javaCallbackName(const std::string& nameOrAlias);
    // Java methods called since boot, in order.
    std::vector<std::string> javaOrder() const;

    // ---- the store ----
    bool hasStoreKey(const std::string& key) const;
    std::string storeString(const std::string& key) const;
    int storeInt(const std::string& key) const;
    bool storeBool(const std::string& key) const;
    // Stores a bool, a whole number or a text as such (other kinds throw).
    void storeSet(const std::string& key, const Value& value);

    // ---- the wall clock (the one the game's date-dependent code reads) ----
    // Sets it to `seconds` since the epoch; it then advances with every frame.
    void setClock(double seconds);

    // ---- waiting ----
    // Runs frames until `holds` returns true (checked before the first frame and after each),
    // at most `maxSeconds` of game time. Between frames, while HTTP requests are in flight, real
    // time passes (up to one frame's worth) so their answers can arrive. True when it held.
    bool waitUntil(const std::function<bool()>& holds, double maxSeconds);

    // ---- the game's own state and entry points (gameHooks()) ----
    // Throws when the game exports no such key.
    std::string gameKey(const std::string& key) const;
    bool hasGameKey(const std::string& key) const;
    // Throws when the game has no such hook or the hook refused the arguments.
    void runHook(const std::string& name, const std::vector<std::string>& args);

    // ---- the stand-in server (when options().standin) ----
    standin::StandinServer* standin() const { return standin_.get(); }
    // Requests the stand-in received for `path` (a path, or a path with its query).
    size_t httpRequests(const std::string& path) const;
    // Every request the stand-in received (path and query), in order.
    std::vector<std::string> httpOrder() const;

    // ---- log ----
    // The game's log lines since boot (or the last clearLog), in order.
    std::vector<std::string> logLines() const;
    // Lines containing `fragment`.
    int logCount(const std::string& fragment) const;
    void clearLog() {
        logText_.clear();
        logLineEnds_.clear();
    }

  private:
    void prepareDataDir();
    // Runs `deliver` (input to the game) under the frame watcher.
    template <typename F>
    void watched(F&& deliver);
    Value readNode(const std::string& path, const std::string& reading) const;
    void deliverJavaSends();
    void applyJavaSetup();

    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
    std::unique_ptr<sprout::Application> app_;
    std::unique_ptr<sprout::HeadlessHost> host_;
    std::unique_ptr<standin::StandinServer> standin_;
    sprout::RecordingAudioBackend* audio_ = nullptr;
    sprout::JavaTestHost* java_ = nullptr;
    std::function<int()> screenReader_;
    std::function<void(bool)> frameWatcher_;
    std::map<int, sprout::Vec2> fingers_;
    std::map<int, sprout::Vec2> lastPoints_;
    // The log's lines one after another, and where each ends: kept in buffers reserved at boot,
    // so a line logged costs the game no allocation (benchmarks count the game's).
    std::string logText_;
    std::vector<size_t> logLineEnds_;
    unsigned long long frames_ = 0;
    std::vector<std::pair<std::string, std::string>> pendingJava_;
    bool clockSet_ = false;
};

}  // namespace harness
