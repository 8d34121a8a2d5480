// Activity figures: the whole game booted headless through the harness, on the generated artwork.
//   - creation: every activity screen of the screen table entered through the loading curtain,
//     twice, drawn (the shell benchmark's window): the largest frame of the loading and creation,
//     and of the whole change;
//   - busy: every tour stop of every activity played at 2340 × 1080, each stop's moment then
//     drawn and timed against one window-filling quad (frames alternate); the operator new calls
//     of those frames and of the steady, untouched frames after them; texture memory;
//   - memory: resident size after every screen was visited 100 times against after the shell;
//   - the playthrough script, every frame timed, drawn into a 2340 × 1080 frame.
// Each part runs in a process of its own (the engine's state is process-wide, and resident
// memory must start clean). Drawing at the phone size is slow on a software GL, so the busy
// part plays the stops undrawn and draws only the measured frames, and the playthrough draws
// one frame in kPlaythroughDrawEvery.
#include <dlfcn.h>
#include <execinfo.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "game/app/GameApplication.h"
#include "game/app/OrvoScreenRows.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoStage.h"
#include "tools/harness/Harness.h"
#include "tools/harness/ScriptRunner.h"

// ---- operator new, counted per thread (the game runs on the main thread) ----------------------

namespace {
thread_local unsigned long long tAllocs = 0;
// NURSERY_BENCH_ALLOC_TRACE=1: the call stacks of the allocations of the busy part's steady
// frames are gathered and the most frequent printed (to find what allocates).
bool gTrace = false;
thread_local bool tInTrace = false;
std::map<std::string, int>* gStacks = nullptr;
std::string gTraceLabel;  // the stop whose frames are traced

void traceAllocation() {
    if (!gTrace || tInTrace || !gStacks) return;
    tInTrace = true;
    void* frames[14];
    int n = backtrace(frames, 14);
    std::string key = gTraceLabel + ":";
    for (int i = 1; i < n; ++i) {
        Dl_info info;
        if (dladdr(frames[i], &info) && info.dli_fname) {
            char buf[64];
            std::snprintf(buf, sizeof buf, " %s+0x%lx",
                          std::strrchr(info.dli_fname, '/') ? std::strrchr(info.dli_fname, '/') + 1
                                                            : info.dli_fname,
                          static_cast<unsigned long>(static_cast<char*>(frames[i]) -
                                                     static_cast<char*>(info.dli_fbase)));
            key += buf;
        }
    }
    ++(*gStacks)[key];
    tInTrace = false;
}
}  // namespace

void* operator new(std::size_t n) {
    ++tAllocs;
    traceAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    ++tAllocs;
    traceAllocation();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++tAllocs;
    traceAllocation();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++tAllocs;
    traceAllocation();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++tAllocs;
    traceAllocation();
    size_t al = static_cast<size_t>(a);
    if (void* p = std::aligned_alloc(al, (n + al - 1) / al * al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
// The replaced deletes free what the replaced news took from malloc; GCC, seeing them inlined
// into delete expressions, takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBudgetMs = 1000.0 / 60.0;
const sprout::Size kPhone(2340, 1080);
// Frames of each tour stop's moment that are timed, with as many quad frames between them.
constexpr int kStopFrames = 12;
// Untouched frames after each stop whose allocations are counted (undrawn), after a second
// in which the stop's last touch and what it set off (sparkles, a sound) settle.
constexpr int kSettleFrames = 60;
constexpr int kSteadyFrames = 60;
// The playthrough draws one frame in this many (all are updated and timed).
constexpr unsigned kPlaythroughDrawEvery = 8;
constexpr int kVisits = 100;
// The loading curtain fades in over the screen it hides for half a second.
constexpr unsigned long long kCurtainFadeFrames = 30;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

long residentKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    int n = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    return n == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The game's hooks for the harness, as the test fixture and the desktop program set them.
void setUpGame() {
    harness::GameHooks& hooks = harness::gameHooks();
    hooks.makeApplication = [] { return std::make_unique<GameApplication>(); };
    hooks.readScreen = [] {
        return static_cast<int>(OrvoScreenManager::getInstance()->getCurrentScene());
    };
    hooks.resetProcessState = [] { resetGameProcessState(); };
    hooks.showScreen = [](int number) {
        OrvoScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(number), false);
    };
    hooks.navigate = [](int number) {
        OrvoScreenManager::getInstance()->changeScene(static_cast<CURRENTSCENE>(number), true);
    };
    OrvoScriptHooks::exportTo(hooks);
    sprout::FileUtils::getInstance().setAssetRoot(NURSERY_ASSET_DIR);
}

// The rows filled by registerScreenRows() (the application registers them again at launch).
std::vector<const OrvoScreenRow*> tableRows() {
    static bool registered = false;
    if (!registered) {
        registerScreenRows();
        registered = true;
    }
    return OrvoScreenTable::getInstance()->getRows();
}

// The activities: the screens a map step opens, and the screens their next leads to (the boy's
// repair) other than the map.
std::vector<const OrvoScreenRow*> activityRows() {
    std::vector<const OrvoScreenRow*> rows = tableRows(), out;
    auto isActivity = [&rows](const OrvoScreenRow* r) {
        if (r->mapStep > 0) return true;
        for (const OrvoScreenRow* other : rows)
            if (other->mapStep > 0 && other->next == r->scene && r->scene != SCENE_MAP) return true;
        return false;
    };
    // NURSERY_BENCH_SCREEN=NAME: that activity alone (while looking into one screen).
    const char* only = std::getenv("NURSERY_BENCH_SCREEN");
    for (const OrvoScreenRow* r : rows)
        if (isActivity(r) && (!only || !*only || r->name == only)) out.push_back(r);
    return out;
}

std::string rowName(CURRENTSCENE scene) {
    const OrvoScreenRow* row = OrvoScreenTable::getInstance()->getRow(scene);
    return row ? row->name : std::to_string(static_cast<int>(scene));
}

// ---- drawing ---------------------------------------------------------------------------------

// The director's draw hook, timed, with the frame read back (one pixel) so that it is complete
// before the clock stops. Off: frames are updated only.
struct Drawing {
    sprout::Renderer* renderer = nullptr;
    bool on = true;
    double lastMs = 0;
    unsigned long long allocs = 0;  // operator new calls inside drawFrame and present
    unsigned drawCalls = 0;
};
Drawing gDrawing;

void readOnePixel(sprout::Renderer* r) {
    sprout::Image one;
    r->readPixels(one, sprout::Rect(0, 0, 1, 1));
}

void installDrawHook(sprout::Renderer* renderer) {
    gDrawing.renderer = renderer;
    sprout::Director::getInstance()->setDrawHook([](sprout::Scene* scene) {
        gDrawing.lastMs = 0;
        if (!gDrawing.on || !gDrawing.renderer) return;
        sprout::Renderer* r = gDrawing.renderer;
        auto t = Clock::now();
        unsigned long long a = tAllocs;
        r->drawFrame(scene);
        r->present();
        gDrawing.allocs += tAllocs - a;
        readOnePixel(r);
        gDrawing.lastMs = msSince(t);
        gDrawing.drawCalls = r->getLastFrameStats().drawCalls;
    });
}

// One window-filling textured quad (a picture of half the window's size, scaled 2×, as the
// drawing benchmark's).
class OneQuad {
  public:
    explicit OneQuad(const sprout::Size& window) {
        const int w = static_cast<int>(window.width / 2), h = static_cast<int>(window.height / 2);
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(80 * (0.6f + 0.4f * y / h));
                p[1] = 140, p[2] = 220, p[3] = 255;
            }
        texture_ =
            sprout::Texture::createWithImage(sprout::Image(w, h, std::move(px)), "bench:quad");
        texture_->retain();
        scene_ = sprout::Scene::create();
        scene_->retain();
        auto* bg = sprout::Sprite::createWithTexture(texture_);
        bg->setPosition(window.width / 2, window.height / 2);
        bg->setScale(2.f);
        scene_->addChild(bg);
    }
    ~OneQuad() {
        scene_->release();
        texture_->release();
    }
    // One frame of the quad alone, drawn as the game's frames are; its cost in ms.
    double frame(sprout::Renderer* r) const {
        auto t = Clock::now();
        r->drawFrame(scene_);
        r->present();
        readOnePixel(r);
        return msSince(t);
    }

  private:
    sprout::Texture* texture_ = nullptr;
    sprout::Scene* scene_ = nullptr;
};

// ---- what is on screen -----------------------------------------------------------------------

struct Census {
    int nodes = 0;  // shown
    size_t particles = 0;
    size_t actions = 0;
};

void countShown(sprout::Node* n, Census& c) {
    if (!n || !n->isVisible()) return;
    ++c.nodes;
    if (auto* ps = dynamic_cast<sprout::ParticleSystem*>(n)) c.particles += ps->getParticleCount();
    for (sprout::Node* child : n->getChildren())
        countShown(child, c);
}

Census census() {
    Census c;
    sprout::Director* d = sprout::Director::getInstance();
    countShown(d->getRunningScene(), c);
    c.actions = d->getActionManager()->getNumberOfRunningActions();
    return c;
}

// ---- children --------------------------------------------------------------------------------

// Runs this program again with `flag` and returns what it printed on its standard output.
std::string runChild(const char* flag) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string arg0 = "/proc/self/exe", arg1 = flag;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, arg0.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t got;
        while ((got = read(fds[0], buf, sizeof buf)) > 0)
            out.append(buf, static_cast<size_t>(got));
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            std::fprintf(stderr, "bench_activities: %s ended with status %d\n", flag, status);
    }
    close(fds[0]);
    return out;
}

// Children print "NAME: VALUE" figures and free lines; the parent copies them through and picks
// figures it combines.
double figure(const std::string& out, const std::string& name) {
    std::istringstream in(out);
    std::string line;
    const std::string key = name + ": ";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size());
    return 0;
}

std::string figureText(const std::string& out, const std::string& name) {
    std::istringstream in(out);
    std::string line;
    const std::string key = name + ": ";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return line.substr(key.size());
    return "";
}

void finish() {
    std::fflush(stdout);
    std::_Exit(0);  // no orderly teardown: the figures are out
}

// ---- creation: the largest frame of each activity's change -----------------------------------
// Two figures: the frames in which the screen is loaded and created (from the moment the curtain
// hides the old screen, through the prefetch, the creation and the curtain's dissolve, until the
// curtain is gone), and every frame of the change, the curtain's half-second fade over the old
// screen included (that one is drawing bound: two window-filling pictures cross-fade).

int createChild() {
    setUpGame();
    harness::HarnessOptions options;
    options.render = true;
    options.store.push_back({"yinsi_agree", harness::Value::of(true)});
    harness::Harness h(options);
    h.boot();
    installDrawHook(h.renderer());
    h.advanceSeconds(3.2);  // the logo, then home
    double worst = 0, worstChange = 0;
    std::string worstName, worstChangeName;
    for (int pass = 0; pass < 2; ++pass) {
        for (const OrvoScreenRow* row : activityRows()) {
            h.navigate(row->scene);
            double frameMax = 0, updateMax = 0, changeMax = 0;
            bool hidden = false;  // the curtain's backdrop covers the old screen
            // NURSERY_BENCH_FRAMES=1: every frame of the change, then 30 of the screen alone.
            const bool frames = std::getenv("NURSERY_BENCH_FRAMES") != nullptr;
            // Until the curtain is gone (at most 2.8 s, a change's length).
            for (int i = 0; i < 170 && (i < 60 || h.exists("LoadingView")); ++i) {
                auto t = Clock::now();
                h.advanceFrames(1);
                double ms = msSince(t);
                changeMax = std::max(changeMax, ms);
                if (hidden) {
                    frameMax = std::max(frameMax, ms);
                    updateMax = std::max(updateMax, ms - gDrawing.lastMs);
                }
                if (frames)
                    std::printf("  frame %3d total %7.3f update %7.3f draw %7.3f%s\n", i, ms,
                                ms - gDrawing.lastMs, gDrawing.lastMs, hidden ? "" : " (fade)");
                // Counted from the frame after the one that drew the backdrop opaque.
                if (!hidden && h.exists("LoadingView/logo_bj") &&
                    h.opacity("LoadingView/logo_bj") == 255)
                    hidden = true;
            }
            if (frames) {
                for (int i = 0; i < 30; ++i) {
                    auto t = Clock::now();
                    h.advanceFrames(1);
                    double ms = msSince(t);
                    std::printf("  after %3d total %7.3f update %7.3f draw %7.3f\n", i, ms,
                                ms - gDrawing.lastMs, gDrawing.lastMs);
                }
            } else {
                h.advanceFrames(30);
            }
            std::printf(
                "%s visit of %-12s largest frame loading and creating %7.3f ms (%.2f budgets), "
                "largest update %7.3f ms; of the whole change %7.3f ms (%.2f budgets)\n",
                pass ? "repeat" : "first ", row->name.c_str(), frameMax, frameMax / kBudgetMs,
                updateMax, changeMax, changeMax / kBudgetMs);
            if (frameMax > worst) worst = frameMax, worstName = row->name;
            if (changeMax > worstChange) worstChange = changeMax, worstChangeName = row->name;
        }
    }
    std::printf("activity_screen_change_frame_budgets: %.3f %s\n", worstChange / kBudgetMs,
                worstChangeName.c_str());
    std::printf("activity_screen_create_frame_ms_max: %.3f %s\n", worst, worstName.c_str());
    std::printf("activity_screen_create_frame_budgets: %.3f %s\n", worst / kBudgetMs,
                worstName.c_str());
    finish();
    return 0;
}

// ---- busy: each tour stop's moment at the phone size -----------------------------------------

struct StopFigures {
    std::string screen, stop;
    double gameMs = 0, quadMs = 0, updateMs = 0;
    Census seen;
    unsigned drawCalls = 0;
    double drawAllocsPerFrame = 0, steadyAllocsPerFrame = 0;
    size_t textureBytes = 0;
};

int busyChild() {
    setUpGame();
    std::vector<StopFigures> stops;
    // Each stop is played in a game booted afresh (so nothing of an earlier stop, a pop-up or a
    // celebration, is drawn with it). A stop that goes on from the one before it (closes what that
    // one opened) fails alone; it is then played after that one, as the tour plays them.
    // Names and scripts are copied: the application registers the rows again when it launches.
    struct Planned {
        std::string screen, stop, script, before;
    };
    std::vector<std::pair<std::string, std::string>> plan;
    std::vector<Planned> planned;
    for (const OrvoScreenRow* row : activityRows()) {
        const std::string go = "screen " + std::to_string(row->scene) + "\n";
        std::string before;
        for (const OrvoTourStop& stop : row->tourStops) {
            std::string lines = stop.script;
            if (!lines.empty() && lines.back() != '\n') lines += "\n";
            planned.push_back({row->name, stop.name, go + lines, before});
            plan.emplace_back(row->name, stop.name);
            before = go + lines;
        }
    }

    std::unique_ptr<sprout::Renderer> renderer;
    std::unique_ptr<OneQuad> quad;
    harness::HarnessOptions options;
    options.store.push_back({"yinsi_agree", harness::Value::of(true)});
    options.makeApp = [&] {
        renderer = sprout::Renderer::createHeadless(kPhone);
        if (renderer) {
            renderer->attachToDirector();
            installDrawHook(renderer.get());
            quad = std::make_unique<OneQuad>(kPhone);
        }
        gDrawing.on = false;
        return harness::gameHooks().makeApplication();
    };
    harness::ScriptRunner runner(options);
    if (const char* trace = std::getenv("NURSERY_BENCH_ALLOC_TRACE"); trace && *trace == '1')
        gStacks = new std::map<std::string, int>();

    harness::GameHooks& hooks = harness::gameHooks();
    auto gameHook = hooks.runHook;
    hooks.runHook = [&](const std::string& name, const std::vector<std::string>& args,
                        std::string& error) {
        if (name != "bench.stop") return gameHook && gameHook(name, args, error);
        harness::Harness* h = runner.harness();
        if (!h || !renderer || args.empty()) return false;
        StopFigures f;
        f.screen = plan[std::stoul(args[0])].first;
        f.stop = plan[std::stoul(args[0])].second;
        f.seen = census();
        gDrawing.on = true;
        h->advanceFrames(2);  // pictures first drawn here are uploaded
        std::vector<double> game, one, update;
        gDrawing.allocs = 0;
        for (int i = 0; i < kStopFrames; ++i) {
            auto t = Clock::now();
            h->advanceFrames(1);
            game.push_back(msSince(t));
            update.push_back(game.back() - gDrawing.lastMs);
            one.push_back(quad->frame(renderer.get()));
        }
        f.drawCalls = gDrawing.drawCalls;
        f.drawAllocsPerFrame = static_cast<double>(gDrawing.allocs) / kStopFrames;
        gDrawing.on = false;
        // Steady: the stop's last touch and what it set off have had a second.
        h->advanceFrames(kSettleFrames);
        if (gStacks) gTraceLabel = f.screen + "/" + f.stop;  // outside the counted frames
        unsigned long long a = tAllocs;
        gTrace = gStacks != nullptr;
        h->advanceFrames(kSteadyFrames);
        gTrace = false;
        f.steadyAllocsPerFrame = static_cast<double>(tAllocs - a) / kSteadyFrames;
        f.gameMs = median(game);
        f.quadMs = median(one);
        f.updateMs = median(update);
        // The stops jump between screens without the curtain's purge: what this screen holds.
        sprout::Director::getInstance()->purgeCachedData();
        f.textureBytes = sprout::Texture::getTotalMemoryBytes();
        stops.push_back(f);
        return true;
    };

    const std::string prelude = "seed 1\nsize 2340x1080\nwait 3.2\n";
    for (size_t i = 0; i < planned.size(); ++i) {
        const Planned& p = planned[i];
        const std::string measure = "hook bench.stop " + std::to_string(i) + "\n";
        std::ostringstream out, err;
        int rc = runner.runText(prelude + p.script + measure, p.screen + " " + p.stop, out, err);
        if (rc != harness::ScriptRunner::kPassed && !p.before.empty()) {
            err.str("");
            rc = runner.runText(prelude + p.before + p.script + measure, p.screen + " " + p.stop,
                                out, err);
        }
        if (rc != harness::ScriptRunner::kPassed)
            std::fprintf(stderr, "bench_activities: a stop did not run:\n%s\n", err.str().c_str());
    }

    if (gStacks) {
        std::vector<std::pair<int, std::string>> byCount;
        for (const auto& [stack, count] : *gStacks)
            byCount.emplace_back(count, stack);
        std::sort(byCount.rbegin(), byCount.rend());
        for (size_t i = 0; i < byCount.size() && i < 60; ++i)
            std::fprintf(stderr, "allocations %d %s\n", byCount[i].first,
                         byCount[i].second.c_str());
    }
    // Per stop, then the worst of each screen.
    std::map<std::string, const StopFigures*> worstOf;
    std::map<std::string, double> steadyOf, drawAllocsOf;
    std::map<std::string, std::string> steadyStopOf;
    std::vector<std::string> order;
    for (const StopFigures& f : stops) {
        double ratio = f.quadMs > 0 ? f.gameMs / f.quadMs : 0;
        std::printf(
            "stop %-12s %-22s %7.3f ms (update %.3f) vs quad %7.3f ms: %.2f; %3u draw calls, %4d "
            "nodes, %4zu particles, %4zu actions; allocs/frame drawn %.1f, steady %.2f; textures "
            "%.1f MiB\n",
            f.screen.c_str(), f.stop.c_str(), f.gameMs, f.updateMs, f.quadMs, ratio, f.drawCalls,
            f.seen.nodes, f.seen.particles, f.seen.actions, f.drawAllocsPerFrame,
            f.steadyAllocsPerFrame, f.textureBytes / 1048576.0);
        auto it = worstOf.find(f.screen);
        if (it == worstOf.end()) order.push_back(f.screen);
        if (it == worstOf.end() || ratio > it->second->gameMs / it->second->quadMs)
            worstOf[f.screen] = &f;
        if (f.steadyAllocsPerFrame >= steadyOf[f.screen]) {
            steadyOf[f.screen] = f.steadyAllocsPerFrame;
            steadyStopOf[f.screen] = f.stop;
        }
        drawAllocsOf[f.screen] = std::max(drawAllocsOf[f.screen], f.drawAllocsPerFrame);
    }
    double worstRatio = 0, worstAllocs = 0, worstDrawAllocs = 0;
    size_t worstTextures = 0;
    std::string worstScreen, worstAllocScreen, worstTextureScreen;
    for (const std::string& screen : order) {
        const StopFigures* f = worstOf[screen];
        double ratio = f->gameMs / f->quadMs;
        std::printf(
            "busiest moment of %-12s %-22s %.2f × one quad; allocs per steady frame (worst stop) "
            "%.2f, per drawn frame %.1f\n",
            screen.c_str(), f->stop.c_str(), ratio, steadyOf[screen], drawAllocsOf[screen]);
        if (ratio > worstRatio) worstRatio = ratio, worstScreen = screen + " " + f->stop;
        if (steadyOf[screen] > worstAllocs || worstAllocScreen.empty())
            worstAllocs = steadyOf[screen], worstAllocScreen = screen + " " + steadyStopOf[screen];
        worstDrawAllocs = std::max(worstDrawAllocs, drawAllocsOf[screen]);
    }
    for (const StopFigures& f : stops)
        if (f.textureBytes > worstTextures)
            worstTextures = f.textureBytes, worstTextureScreen = f.screen + " " + f.stop;
    std::printf("activity_stops_measured: %zu of %zu\n", stops.size(), plan.size());
    std::printf("activity_busy_vs_one_quad_ratio: %.2f %s\n", worstRatio, worstScreen.c_str());
    std::printf("activity_allocs_per_frame: %.2f %s\n", worstAllocs, worstAllocScreen.c_str());
    // Inside drawFrame: the engine's drawing and the GL driver's own (a software GL compiles
    // shaders with LLVM, which allocates), so apart from the figure above.
    std::printf("activity_draw_allocs_per_frame: %.2f\n", worstDrawAllocs);
    std::printf("activity_stop_texture_bytes_max: %zu %s\n", worstTextures,
                worstTextureScreen.c_str());
    finish();
    return 0;
}

// ---- memory: every screen 100 times against the shell alone ----------------------------------

int memoryChild() {
    setUpGame();
    harness::HarnessOptions options;
    options.store.push_back({"yinsi_agree", harness::Value::of(true)});
    harness::Harness h(options);
    h.boot();
    h.advanceSeconds(3.2);  // the logo, then home
    // The shell alone: home and the map, back and forth.
    for (int i = 0; i < 10; ++i) {
        h.navigate(i % 2 ? SCENE_HOME : SCENE_MAP);
        h.advanceSeconds(2.8);
    }
    sprout::AutoreleasePool::getInstance().drain();
    const long shellKb = residentKb();
    std::vector<CURRENTSCENE> round;
    for (const OrvoScreenRow* row : tableRows())
        if (row->scene != SCENE_LOGO && row->scene != SCENE_HOME) round.push_back(row->scene);
    round.push_back(SCENE_HOME);
    std::map<int, size_t> textures;
    for (int visit = 0; visit < kVisits; ++visit)
        for (CURRENTSCENE scene : round) {
            h.navigate(scene);
            h.advanceSeconds(2.8);
            size_t& bytes = textures[scene];
            bytes = std::max(bytes, sprout::Texture::getTotalMemoryBytes());
        }
    sprout::AutoreleasePool::getInstance().drain();
    const long allKb = residentKb();
    size_t worst = 0;
    std::string worstName;
    for (const auto& [scene, bytes] : textures) {
        std::printf("textures on %-12s %.2f MiB\n",
                    rowName(static_cast<CURRENTSCENE>(scene)).c_str(), bytes / 1048576.0);
        if (bytes > worst) worst = bytes, worstName = rowName(static_cast<CURRENTSCENE>(scene));
    }
    std::printf("activity_rss_shell_kb: %ld\n", shellKb);
    std::printf("activity_rss_all_scenes_kb: %ld\n", allKb);
    std::printf("activity_rss_all_scenes_vs_shell: %.3f\n",
                shellKb > 0 ? static_cast<double>(allKb) / static_cast<double>(shellKb) : 0);
    std::printf("activity_entry_texture_bytes_max: %zu %s\n", worst, worstName.c_str());
    finish();
    return 0;
}

// ---- the playthrough -------------------------------------------------------------------------

int playthroughChild() {
    setUpGame();
    const std::string path = std::string(NURSERY_SOURCE_DIR) + "/tests/playthrough/playthrough.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();

    std::unique_ptr<sprout::Renderer> renderer;
    std::unique_ptr<OneQuad> quad;
    std::vector<double> drawn, updates, one;
    std::map<int, std::vector<double>> drawnOn;  // by screen
    struct Where {
        double ms;
        int screen;
        bool curtain;
        bool fadingIn;  // the curtain's first half second: its fade over the old screen
        unsigned long long frame;
    };
    std::vector<Where> drawnWhere;
    harness::ScriptRunner* runnerPtr = nullptr;
    harness::HarnessOptions options;
    // The script's touches are written for its own window (1024 × 768 points): the game runs
    // there, and its frames are drawn into 2340 × 1080 pixels.
    options.makeApp = [&] {
        renderer = sprout::Renderer::createHeadless(kPhone);
        if (renderer) {
            renderer->setPointSize(sprout::Director::getInstance()->getWinSize());
            renderer->attachToDirector();
            installDrawHook(renderer.get());
            quad = std::make_unique<OneQuad>(renderer->getPointSize());
        }
        harness::Harness* h = runnerPtr->harness();
        auto start = std::make_shared<Clock::time_point>();
        auto frames = std::make_shared<unsigned long long>(0);
        // The frame the curtain came in (0: none up).
        auto curtainSince = std::make_shared<unsigned long long>(0);
        h->setFrameWatcher([h, start, frames, curtainSince, &drawn, &drawnOn, &drawnWhere, &updates,
                            &one, &renderer, &quad](bool starting) {
            if (starting) {
                *frames = h->framesRun();
                gDrawing.on = *frames % kPlaythroughDrawEvery == 0;
                *start = Clock::now();
                return;
            }
            if (h->framesRun() == *frames) return;  // a touch, not a frame
            double ms = msSince(*start);
            const bool curtain = h->exists("LoadingView");
            if (!curtain) *curtainSince = 0;
            if (curtain && !*curtainSince) *curtainSince = h->framesRun();
            updates.push_back(ms - gDrawing.lastMs);
            if (!gDrawing.on) return;
            drawn.push_back(ms);
            drawnOn[h->screen()].push_back(ms);
            drawnWhere.push_back({ms, h->screen(), curtain,
                                  curtain && h->framesRun() - *curtainSince < kCurtainFadeFrames,
                                  h->framesRun()});
            if (drawn.size() % 10 == 0 && quad) one.push_back(quad->frame(renderer.get()));
        });
        return harness::gameHooks().makeApplication();
    };
    harness::ScriptRunner runner(options);
    runnerPtr = &runner;
    runner.setScriptPath(path);
    std::ostringstream out, err;
    auto t = Clock::now();
    int rc = runner.runText(text.str(), "playthrough.txt", out, err);
    double wall = msSince(t) / 1000.0;
    if (rc != harness::ScriptRunner::kPassed)
        std::fprintf(stderr, "bench_activities: the playthrough failed:\n%s\n", err.str().c_str());
    sprout::Size pixels = renderer ? renderer->getOutputPixelSize() : sprout::Size();
    double p99 = percentile(drawn, 99), quadMs = median(one);
    std::printf(
        "playthrough: %s, %zu frames (%zu drawn into %.0f × %.0f) in %.1f s; drawn frame median "
        "%.3f ms, p99 %.3f ms, max %.3f ms; update p99 %.3f ms, max %.3f ms; one quad %.3f ms\n",
        rc == harness::ScriptRunner::kPassed ? "passed" : "FAILED", updates.size(), drawn.size(),
        pixels.width, pixels.height, wall, median(drawn), p99,
        drawn.empty() ? 0 : *std::max_element(drawn.begin(), drawn.end()), percentile(updates, 99),
        updates.empty() ? 0 : *std::max_element(updates.begin(), updates.end()), quadMs);
    for (const auto& [screen, ms] : drawnOn)
        std::printf("playthrough on %-12s %5zu drawn frames, median %7.3f ms, p99 %7.3f ms\n",
                    rowName(static_cast<CURRENTSCENE>(screen)).c_str(), ms.size(), median(ms),
                    percentile(ms, 99));
    // The frames at or over the 99th percentile: where they were, and whether the curtain was up.
    // (A change names the screen it goes to at once: a curtain's fade is counted there.)
    int curtained = 0, fading = 0, over = 0;
    std::map<int, int> overOn;
    for (const Where& w : drawnWhere)
        if (w.ms >= p99) ++over, curtained += w.curtain, fading += w.fadingIn, ++overOn[w.screen];
    std::printf(
        "playthrough frames at or over p99: %d, %d under the loading curtain (%d while it fades in "
        "over the screen it hides);",
        over, curtained, fading);
    for (const auto& [screen, n] : overOn)
        std::printf(" %s %d", rowName(static_cast<CURRENTSCENE>(screen)).c_str(), n);
    std::printf("\n");
    std::printf("playthrough_frame_p99_ms: %.3f\n", p99);
    std::printf("playthrough_frame_p99_vs_one_quad: %.2f\n", quadMs > 0 ? p99 / quadMs : 0);
    finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (argc >= 2) {
        if (!std::strcmp(argv[1], "--create-child")) return createChild();
        if (!std::strcmp(argv[1], "--busy-child")) return busyChild();
        if (!std::strcmp(argv[1], "--memory-child")) return memoryChild();
        if (!std::strcmp(argv[1], "--playthrough-child")) return playthroughChild();
    }
    // One part after the other, so that their timings do not meet.
    std::string results;
    const char* parts[] = {"--create-child", "--busy-child", "--memory-child",
                           "--playthrough-child"};
    for (const char* part : parts) {
        if (argc >= 2 && std::strcmp(argv[1], "--only") == 0 && argc >= 3 &&
            std::strstr(part, argv[2]) == nullptr)
            continue;
        std::string out = runChild(part);
        std::fputs(out.c_str(), stdout);
        std::fflush(stdout);
        results += out;
    }
    // Texture memory: the largest of any screen, on entry (memory part) or at a tour stop.
    double entry = figure(results, "activity_entry_texture_bytes_max");
    double stop = figure(results, "activity_stop_texture_bytes_max");
    if (entry > 0 || stop > 0) {
        bool atStop = stop > entry;
        std::string where = figureText(results, atStop ? "activity_stop_texture_bytes_max"
                                                       : "activity_entry_texture_bytes_max");
        size_t space = where.find(' ');
        std::printf("activity_texture_bytes_max: %.0f%s\n", std::max(entry, stop),
                    space == std::string::npos ? "" : where.substr(space).c_str());
        std::printf("activity_texture_mib_max: %.2f\n", std::max(entry, stop) / 1048576.0);
    }
    return 0;
}
