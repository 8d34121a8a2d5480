// App-shell figures, headless on the generated artwork:
//   - cold start: a new process, from its start to its first drawn frame (the logo);
//   - the frame in which a screen change creates the new screen, against the median frame of
//     the change (the curtain must not stutter);
//   - resident memory after 1,000 screen changes against after 10.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoMainLayer.h"
#include "game/framework/OrvoScreenManager.h"
#include "tests/support/doubles/RecordingAudioBackend.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string makeDataDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "nursery-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    // A later launch: consent was given, so the game goes straight to the logo.
    sprout::KeyValueStore store(pattern + "/store.sqlite");
    store.setBoolForKey("yinsi_agree", true);
    return pattern;
}

void prepareGame(const std::string& dataDir) {
    sprout::FileUtils::getInstance().setAssetRoot(NURSERY_ASSET_DIR);
    sprout::FileUtils::getInstance().setWritablePath(dataDir);
    sprout::setLogSink([](std::string_view) {});
}

long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// ---- cold start ------------------------------------------------------------------------------

// The child: boots the game as the desktop host would, draws one frame, reports and exits.
int coldChild(const char* dataDir) {
    auto start = Clock::now();
    prepareGame(dataDir);
    installGameApplicationInitHook();
    sprout::HeadlessHost host({});
    if (!host.enableRendering()) return 3;
    if (!host.boot()) return 4;
    host.stepFrame();
    std::printf("%.3f\n", msSince(start));
    std::fflush(stdout);
    std::_Exit(0);  // as a killed app: no orderly teardown in the measured process
}

// ---- screen changes --------------------------------------------------------------------------

const CURRENTSCENE kScreens[] = {
    SCENE_LOGO,       SCENE_HOME,        SCENE_MAP,     SCENE_PLAY, SCENE_BATHE, SCENE_REPAIR_NV,
    SCENE_REPAIR_NAN, SCENE_MAKECLOTHES, SCENE_DRESSUP, SCENE_SHOW, SCENE_TROPHY};

// One change with the curtain, frame by frame: the cost of the frame in which the new screen
// was created and the median of the change's frames. Each frame is read back (one pixel), so
// its cost includes the drawing, not only handing it to the driver.
struct ChangeCost {
    double createMs = 0;
    double medianMs = 0;
    int createFrame = -1;
};

size_t musicStarts(const sprout::RecordingAudioBackend* audio) {
    size_t n = 0;
    for (const auto& e : audio->events())
        if (e.kind == sprout::RecordingAudioBackend::Kind::MusicPlay) ++n;
    return n;
}

void drawnFrame(sprout::HeadlessHost& host) {
    host.stepFrame();
    if (sprout::Renderer* renderer = host.getRenderer()) {
        sprout::Image pixel;
        renderer->readPixels(pixel, sprout::Rect(0, 0, 1, 1));
    }
}

ChangeCost timeChange(sprout::HeadlessHost& host, const sprout::RecordingAudioBackend* audio,
                      CURRENTSCENE scene) {
    OrvoMainLayer* main = OrvoMainLayer::getInstance();
    OrvoScreenManager::getInstance()->changeScene(scene, true);
    std::vector<double> frames;
    ChangeCost cost;
    // The screen is created in the frame in which its music starts or its view arrives.
    for (int i = 0; i < 170; ++i) {
        sprout::Node* viewBefore = main->getUINode();
        size_t musicBefore = musicStarts(audio);
        auto t = Clock::now();
        drawnFrame(host);
        double ms = msSince(t);
        frames.push_back(ms);
        if (cost.createFrame < 0 &&
            (main->getUINode() != viewBefore || musicStarts(audio) != musicBefore)) {
            cost.createFrame = i;
            cost.createMs = ms;
        }
    }
    cost.medianMs = median(frames);
    return cost;
}

// The memory child: 1,000 screen changes without drawing; prints the resident size after 10
// and after 1,000.
int memoryChild(const char* dataDir) {
    prepareGame(dataDir);
    sprout::AudioEngine::getInstance()->setBackend(std::make_unique<sprout::SilentAudioBackend>());
    GameApplication app;
    sprout::HeadlessHost host({});
    host.boot(&app);
    host.stepSeconds(3.2);
    const CURRENTSCENE round[] = {
        SCENE_MAP,         SCENE_PLAY,    SCENE_BATHE, SCENE_REPAIR_NV, SCENE_REPAIR_NAN,
        SCENE_MAKECLOTHES, SCENE_DRESSUP, SCENE_SHOW,  SCENE_TROPHY,    SCENE_HOME};
    long rss10 = 0;
    for (int change = 1; change <= 1000; ++change) {
        OrvoScreenManager::getInstance()->changeScene(round[change % 10], true);
        host.stepSeconds(2.7);
        if (change == 10) rss10 = residentKb();
    }
    std::printf("%ld %ld\n", rss10, residentKb());
    std::fflush(stdout);
    std::_Exit(0);
}

// Runs this program again with `flag` and returns what it printed.
std::string runChild(const char* self, const char* flag, const std::string& dataDir,
                     double* wallMs = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string arg0 = self, arg1 = flag, arg2 = dataDir;
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    pid_t pid = 0;
    auto start = Clock::now();
    int rc = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[256];
        ssize_t got;
        while ((got = read(fds[0], buf, sizeof buf)) > 0) {
            if (out.empty() && wallMs) *wallMs = msSince(start);
            out.append(buf, static_cast<size_t>(got));
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && !std::strcmp(argv[1], "--cold-child")) return coldChild(argv[2]);
    if (argc >= 3 && !std::strcmp(argv[1], "--memory-child")) return memoryChild(argv[2]);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::error_code ec;

    // Cold start, five fresh processes on the same stored state.
    std::string coldDir = makeDataDir();
    std::vector<double> wall, inside;
    for (int i = 0; i < 5; ++i) {
        double ms = -1;
        std::string out = runChild("/proc/self/exe", "--cold-child", coldDir, &ms);
        if (out.empty() || ms < 0) continue;
        wall.push_back(ms);
        inside.push_back(std::atof(out.c_str()));
    }
    std::filesystem::remove_all(coldDir, ec);

    // Memory, in a process of its own that draws nothing.
    std::string memoryDir = makeDataDir();
    long rss10 = 0, rss1000 = 0;
    std::string memory = runChild("/proc/self/exe", "--memory-child", memoryDir);
    std::sscanf(memory.c_str(), "%ld %ld", &rss10, &rss1000);
    std::filesystem::remove_all(memoryDir, ec);

    // Screen changes in this process, drawn.
    std::string dataDir = makeDataDir();
    prepareGame(dataDir);
    auto recording = std::make_unique<sprout::RecordingAudioBackend>();
    const sprout::RecordingAudioBackend* audio = recording.get();
    sprout::AudioEngine::getInstance()->setBackend(std::move(recording));
    GameApplication app;
    sprout::HeadlessHost host({});
    bool drawn = host.enableRendering();
    host.boot(&app);
    host.stepSeconds(3.2);  // the logo, then home

    // Two rounds: the first decodes each screen's pictures, the second finds them purged again
    // (every change drops the textures no longer in use).
    double worstCreate = 0, worstRatio = 0, worstRepeat = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (CURRENTSCENE scene : kScreens) {
            // From a game screen, so that every change goes through (no gate on home or logo).
            timeChange(host, audio, SCENE_PLAY);
            ChangeCost cost = timeChange(host, audio, scene);
            double ratio = cost.medianMs > 0 ? cost.createMs / cost.medianMs : 0;
            std::printf(
                "%s visit, screen %2d: created in frame %d, %.3f ms; median frame %.3f ms; "
                "ratio %.2f\n",
                pass ? "repeat" : "first", static_cast<int>(scene), cost.createFrame, cost.createMs,
                cost.medianMs, ratio);
            worstCreate = std::max(worstCreate, cost.createMs);
            worstRatio = std::max(worstRatio, ratio);
            if (pass) worstRepeat = std::max(worstRepeat, cost.createMs);
        }
    }
    sprout::Director::getInstance()->reset();
    sprout::AutoreleasePool::getInstance().drain();
    std::filesystem::remove_all(dataDir, ec);

    std::printf("\n(%s, %zu cold starts)\n", drawn ? "drawn" : "not drawn", wall.size());
    std::printf("shell_cold_start_ms: %.1f\n", median(wall));
    std::printf("shell_cold_start_in_process_ms: %.1f\n", median(inside));
    std::printf("shell_screen_create_frame_ms_max: %.3f\n", worstCreate);
    std::printf("shell_screen_create_frame_budgets: %.3f\n", worstCreate / (1000.0 / 60.0));
    std::printf("shell_screen_create_frame_ms_max_repeat_visit: %.3f\n", worstRepeat);
    std::printf("shell_screen_create_vs_median_max: %.2f\n", worstRatio);
    std::printf("shell_rss_after_10_changes_kb: %ld\n", rss10);
    std::printf("shell_rss_after_1000_changes_kb: %ld\n", rss1000);
    std::printf("shell_rss_1000_vs_10: %.3f\n", rss10 > 0 ? double(rss1000) / double(rss10) : 0);
    return 0;
}
