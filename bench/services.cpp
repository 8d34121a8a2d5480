// Device services under load.
//
// 1. The frame step (Director::mainLoop over a scene of 1000 ticking nodes) while 100 HTTP
//    requests are kept in flight against the local stand-in server (a third of them answered
//    only after 0.5 s), against the same frame step with nothing in flight, in the same run.
//    Transfers run on the client's worker thread, so the ratio should stay near 1 (target
//    <= 1.2); completions are delivered inside the frame and counted in it.
// 2. The cost of committing a group of 15 keys to the key-value store (synced to disk).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tools/standin/StandinServer.h"

using Clock = std::chrono::steady_clock;
using namespace sprout;

namespace {

struct Stats {
    double mean = 0, median = 0, p95 = 0;
};

Stats stats(std::vector<double> v) {
    Stats s;
    if (v.empty()) return s;
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
    std::sort(v.begin(), v.end());
    s.median = v[v.size() / 2];
    s.p95 = v[v.size() * 95 / 100];
    return s;
}

constexpr int kNodes = 1000;

// A scene that does a little work every frame, like a screen of views ticking.
void buildScene() {
    Scene* scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        Node* n = Node::create();
        n->schedule([n](float dt) { n->setRotation(n->getRotation() + dt * 10.f); }, 0.f, "tick");
        scene->addChild(n);
    }
    Director::getInstance()->runWithScene(scene);
}

std::vector<double> stepFrames(int frames) {
    std::vector<double> us;
    us.reserve(size_t(frames));
    Director* d = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        auto t0 = Clock::now();
        d->mainLoop(1.f / 60.f);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        // Leave the worker time to move bytes, as a real frame's vsync wait would.
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return us;
}

}  // namespace

int main() {
    standin::StandinServer server(standin::StandinServer::Options{});
    if (!server.start()) {
        std::fprintf(stderr, "bench_services: the stand-in server did not start\n");
        return 1;
    }
    standin::Fault slow;
    standin::Fault::parse("delay:0.5", slow);
    server.setFault("/port/api/appList?type=5", slow);

    buildScene();
    HttpSettings settings;
    settings.serverUrl = server.baseUrl();
    HttpClient client(settings);  // delivers through the Director's scheduler

    const int kFrames = 1500;
    const int kInFlight = 100;
    const std::vector<std::string> paths = {
        "/icons/puppycare.png",     "/port/api/appList?type=1",    "/port/api/appList?type=5",
        "/port/api/appList?type=2", "/port/api/protocal?p_type=1", "/port/api/appList?type=5"};
    bool keepGoing = true;
    long completed = 0, failed = 0;
    std::function<void(size_t)> send = [&](size_t i) {
        auto* r = new HttpRequest();
        r->setUrl(paths[i % paths.size()]);
        r->setTag("bench" + std::to_string(i));
        r->setResponseCallback([&, i](HttpClient*, HttpResponse* resp) {
            ++completed;
            if (!resp->isSucceed()) ++failed;
            if (keepGoing) send(i + kInFlight);
        });
        client.send(r);
        r->release();
    };

    stepFrames(120);  // warm up
    std::vector<double> idle = stepFrames(kFrames);

    for (size_t i = 0; i < size_t(kInFlight); ++i)
        send(i);
    std::vector<double> busy = stepFrames(kFrames);
    size_t inFlightAtEnd = client.getPendingCount();
    keepGoing = false;
    while (client.getPendingCount() > 0)
        stepFrames(1);

    // Idle again, to see that the run did not drift.
    std::vector<double> idle2 = stepFrames(kFrames);
    idle.insert(idle.end(), idle2.begin(), idle2.end());

    Stats si = stats(idle), sb = stats(busy);

    // Store: commit a group of 15 keys.
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "bench-services-store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<double> commitMs;
    {
        KeyValueStore store((dir / "store.sqlite").string());
        for (int round = 0; round < 200; ++round) {
            auto t0 = Clock::now();
            store.beginGroup();
            for (int k = 0; k < 5; ++k) {
                store.setIntegerForKey("trophy" + std::to_string(k) + "_x", round * 3 + k);
                store.setIntegerForKey("trophy" + std::to_string(k) + "_y", round * 5 + k);
                store.setBoolForKey("trophy" + std::to_string(k) + "_open", (round + k) % 2);
            }
            store.commitGroup();
            commitMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    fs::remove_all(dir);
    Stats sc = stats(commitMs);

    std::printf("idle frame: mean %.2f us, median %.2f us, p95 %.2f us (%zu frames)\n", si.mean,
                si.median, si.p95, idle.size());
    std::printf(
        "busy frame: mean %.2f us, median %.2f us, p95 %.2f us (%zu frames), "
        "%ld responses (%ld failed), %zu in flight at the end\n",
        sb.mean, sb.median, sb.p95, busy.size(), completed, failed, inFlightAtEnd);
    std::printf("store group of 15 keys: mean %.3f ms, median %.3f ms, p95 %.3f ms\n", sc.mean,
                sc.median, sc.p95);
    std::printf("services_frame_added_us: %.2f\n", sb.mean - si.mean);
    std::printf("services_idle_frame_us: %.2f\n", si.mean);
    std::printf("services_busy_frame_us: %.2f\n", sb.mean);
    std::printf("services_frame_ratio: %.3f\n", sb.mean / si.mean);
    std::printf("services_frame_ratio_median: %.3f\n", sb.median / si.median);
    std::printf("services_http_responses: %ld\n", completed);
    std::printf("store_group15_commit_ms: %.3f\n", sc.mean);
    std::printf("store_group15_commit_median_ms: %.3f\n", sc.median);
    Director::getInstance()->reset();
    return 0;
}
