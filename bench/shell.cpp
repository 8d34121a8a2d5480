// App-shell figures, headless on the generated artwork:
//   - cold start: a new process, from its start to its first drawn frame (the logo);
//   - the frame in which a screen change creates the new screen, against the median frame of
//     the change (the curtain must not stutter), over several rounds of every screen: per
//     screen the median of its rounds, the headline the worst screen; the spread of the rounds
//     and where the worst frame's time goes (update and creation, drawing, read-back: headless
//     frames are rasterised by Mesa's software renderer on the calling thread, and the
//     read-back waits for it), and the game thread's own part of the frame alone;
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
struct FrameParts {
    double updateMs = 0;  // scheduler, actions and the pool: where a screen is created
    double drawMs = 0;    // the scene drawn and presented
    double readMs = 0;    // the one-pixel read-back that waits for the drawing
};

struct ChangeCost {
    double createMs = 0;
    double medianMs = 0;
    int createFrame = -1;
    FrameParts createParts;
};

// The drawing of the frame being stepped, timed by the draw hook.
double gDrawMs = 0;

size_t musicStarts(const sprout::RecordingAudioBackend* audio) {
    size_t n = 0;
    for (const auto& e : audio->events())
        if (e.kind == sprout::RecordingAudioBackend::Kind::MusicPlay) ++n;
    return n;
}

// Times the drawing apart from the rest of the frame (the hook does what the renderer's own
// hook does).
void timeDrawing(sprout::HeadlessHost& host) {
    sprout::Renderer* renderer = host.getRenderer();
    if (!renderer) return;
    sprout::Director::getInstance()->setDrawHook([renderer](sprout::Scene* scene) {
        auto t = Clock::now();
        renderer->drawFrame(scene);
        renderer->present();
        gDrawMs += msSince(t);
    });
}

FrameParts drawnFrame(sprout::HeadlessHost& host) {
    FrameParts parts;
    gDrawMs = 0;
    auto t = Clock::now();
    host.stepFrame();
    double stepMs = msSince(t);
    parts.drawMs = gDrawMs;
    parts.updateMs = stepMs - gDrawMs;
    if (sprout::Renderer* renderer = host.getRenderer()) {
        t = Clock::now();
        sprout::Image pixel;
        renderer->readPixels(pixel, sprout::Rect(0, 0, 1, 1));
        parts.readMs = msSince(t);
    }
    return parts;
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
        FrameParts parts = drawnFrame(host);
        double ms = msSince(t);
        frames.push_back(ms);
        // (The old view goes earlier, when the curtain has closed: no view is not a new one.)
        sprout::Node* view = main->getUINode();
        if (cost.createFrame < 0 &&
            ((view && view != viewBefore) || musicStarts(audio) != musicBefore)) {
            cost.createFrame = i;
            cost.createMs = ms;
            cost.createParts = parts;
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

    // Rounds over every screen: the first decodes each screen's pictures, the later ones find
    // them purged again (every change drops the textures no longer in use). One frame on a
    // shared machine can be slow for reasons of its own, so each screen's figure is the median
    // of its rounds and the spread is printed beside it.
    timeDrawing(host);
    constexpr int kRounds = 4;
    std::vector<std::vector<ChangeCost>> costs(std::size(kScreens));
    double worstCreate = 0, worstRatio = 0, worstRepeat = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (size_t s = 0; s < std::size(kScreens); ++s) {
            // From a game screen, so that every change goes through (no gate on home or logo);
            // that change is not drawn, it only sets the start.
            sprout::Director::getInstance()->setDrawHook(nullptr);
            timeChange(host, audio, SCENE_PLAY);
            timeDrawing(host);
            ChangeCost cost = timeChange(host, audio, kScreens[s]);
            double ratio = cost.medianMs > 0 ? cost.createMs / cost.medianMs : 0;
            std::printf(
                "round %d, screen %2d: created in frame %d, %.3f ms (update %.3f, draw %.3f, "
                "read-back %.3f); median frame %.3f ms; ratio %.2f\n",
                round, static_cast<int>(kScreens[s]), cost.createFrame, cost.createMs,
                cost.createParts.updateMs, cost.createParts.drawMs, cost.createParts.readMs,
                cost.medianMs, ratio);
            costs[s].push_back(cost);
            worstCreate = std::max(worstCreate, cost.createMs);
            worstRatio = std::max(worstRatio, ratio);
            if (round) worstRepeat = std::max(worstRepeat, cost.createMs);
        }
    }
    // Per screen: the median of its rounds; the headline is the worst screen. Beside it, the
    // game thread's own part of the frame (update and drawing handed to the driver, without
    // the wait for the software rasteriser), worst screen by that measure.
    size_t worstScreen = 0, worstOwnScreen = 0;
    double worstMedian = 0, worstOwn = 0;
    for (size_t s = 0; s < costs.size(); ++s) {
        std::vector<double> ms, own;
        for (const ChangeCost& c : costs[s]) {
            ms.push_back(c.createMs);
            own.push_back(c.createParts.updateMs + c.createParts.drawMs);
        }
        if (median(ms) > worstMedian) {
            worstMedian = median(ms);
            worstScreen = s;
        }
        if (median(own) > worstOwn) {
            worstOwn = median(own);
            worstOwnScreen = s;
        }
    }
    double spreadLo = 1e9, spreadHi = 0;
    FrameParts parts;  // the medians of the worst screen's parts
    {
        std::vector<double> update, draw, read;
        for (const ChangeCost& c : costs[worstScreen]) {
            spreadLo = std::min(spreadLo, c.createMs);
            spreadHi = std::max(spreadHi, c.createMs);
            update.push_back(c.createParts.updateMs);
            draw.push_back(c.createParts.drawMs);
            read.push_back(c.createParts.readMs);
        }
        parts = {median(update), median(draw), median(read)};
    }
    const double budget = 1000.0 / 60.0;
    sprout::Director::getInstance()->reset();
    sprout::AutoreleasePool::getInstance().drain();
    std::filesystem::remove_all(dataDir, ec);

    std::printf("\n(%s, %zu cold starts)\n", drawn ? "drawn" : "not drawn", wall.size());
    std::printf("shell_cold_start_ms: %.1f\n", median(wall));
    std::printf("shell_cold_start_in_process_ms: %.1f\n", median(inside));
    std::printf("(%d rounds; per screen the median of its rounds, the worst screen %d)\n", kRounds,
                static_cast<int>(kScreens[worstScreen]));
    std::printf("shell_screen_create_frame_ms: %.3f\n", worstMedian);
    std::printf("shell_screen_create_frame_budgets: %.3f\n", worstMedian / budget);
    std::printf("shell_screen_create_frame_budgets_spread: %.3f %.3f\n", spreadLo / budget,
                spreadHi / budget);
    std::printf("shell_screen_create_frame_game_thread_budgets: %.3f (screen %d)\n",
                worstOwn / budget, static_cast<int>(kScreens[worstOwnScreen]));
    std::printf("shell_screen_create_frame_update_ms: %.3f\n", parts.updateMs);
    std::printf("shell_screen_create_frame_draw_ms: %.3f\n", parts.drawMs);
    std::printf("shell_screen_create_frame_readback_ms: %.3f\n", parts.readMs);
    std::printf("shell_screen_create_frame_ms_max: %.3f\n", worstCreate);
    std::printf("shell_screen_create_frame_ms_max_repeat_visit: %.3f\n", worstRepeat);
    std::printf("shell_screen_create_vs_median_max: %.2f\n", worstRatio);
    std::printf("shell_rss_after_10_changes_kb: %ld\n", rss10);
    std::printf("shell_rss_after_1000_changes_kb: %ld\n", rss1000);
    std::printf("shell_rss_1000_vs_10: %.3f\n", rss10 > 0 ? double(rss1000) / double(rss10) : 0);
    return 0;
}
