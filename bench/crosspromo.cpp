// The cross-promotion catalogue under load.
//
// 1. The frame step (a scene of 1000 ticking nodes) while the catalogue downloads its three
//    lists and every icon from the local stand-in (parsing and decoding on the HTTP worker, the
//    textures made in the frame), against the same frame with nothing to do (target <= 1.1).
//    The catalogue is loaded afresh kLoads times; each load (from its requests to its last
//    icon) is timed against a run of as many idle frames right after it, once the HTTP worker
//    has gone quiet again, so that the load of the shared machine weighs on both alike. Only
//    the frame step is timed: starting and checking the catalogue happen between frames.
// 2. The requests the catalogue sends in one minute of frames with the server down (the
//    connection refused at once): the backoff keeps them few (target <= 20).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/services/AppManager.h"
#include "tools/standin/StandinServer.h"

using Clock = std::chrono::steady_clock;
using namespace sprout;

namespace {

double mean(const std::vector<double>& v) {
    return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

void buildScene() {
    Scene* scene = Scene::create();
    for (int i = 0; i < 1000; ++i) {
        Node* n = Node::create();
        n->schedule([n](float dt) { n->setRotation(n->getRotation() + dt * 10.f); }, 0.f, "tick");
        scene->addChild(n);
    }
    Director::getInstance()->runWithScene(scene);
}

double frame() {
    auto t0 = Clock::now();
    Director::getInstance()->mainLoop(1.f / 60.f);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Frames of a real device: the frame, then the rest of the 1/60 s (here 1 ms) to vsync.
std::vector<double> frames(int n, const std::function<void()>& between = {}) {
    std::vector<double> us;
    for (int i = 0; i < n; ++i) {
        us.push_back(frame());
        if (between) between();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return us;
}

bool complete() {
    AppManager* apps = AppManager::getInstance();
    if (!apps->isAllLoaded()) return false;
    for (int l = 0; l < AppManager::kListCount; ++l)
        for (const APP_TYPE& a : apps->getList(static_cast<AppManager::List>(l)))
            if (!a.hasPicture() && !a.iconGivenUp) return false;
    return true;
}

void restartCatalogue() {
    AppManager::destroyInstance();
    if (Node* old =
            Director::getInstance()->getRunningScene()->getChildByName(AppManager::kIconNodeName))
        old->removeFromParent();
    AppManager* apps = AppManager::getInstance();
    apps->addXinAppHttp();
    apps->addHuoBaoAppHttp();
    apps->addTuiChuAppHttp();
}

}  // namespace

int main() {
    // Log lines go to the system log on a device; here they are only counted.
    size_t logLines = 0;
    setLogSink([&](std::string_view) { ++logLines; });
    standin::StandinServer server(standin::StandinServer::Options{});
    if (!server.start()) {
        std::fprintf(stderr, "bench_crosspromo: the stand-in server did not start\n");
        return 1;
    }
    buildScene();
    HttpClient::getInstance()->setServerUrl(server.baseUrl());

    const int kLoads = 12;
    const int kMaxLoadFrames = 2000;
    frames(120);
    std::vector<double> idle, busy;
    int catalogues = 0;
    size_t wakeUps = 0;
    for (int load = 0; load < kLoads; ++load) {
        const size_t wakeUpsBefore = HttpClient::getInstance()->getWakeUpCount();
        restartCatalogue();
        bool done = false;
        std::vector<double> run;
        while (!done && run.size() < size_t(kMaxLoadFrames)) {
            std::vector<double> one = frames(1, [&] { done = complete(); });
            run.push_back(one.front());
        }
        if (done) ++catalogues;
        wakeUps += HttpClient::getInstance()->getWakeUpCount() - wakeUpsBefore;
        busy.insert(busy.end(), run.begin(), run.end());
        AppManager::destroyInstance();
        while (HttpClient::getInstance()->getPendingCount() > 0)
            frames(1);
        // The worker looks for background requests on its own for a while after the last;
        // after that sleep the first frames run slow (cold caches, a lower clock), so a few
        // untimed ones come first.
        std::this_thread::sleep_for(
            std::chrono::milliseconds(HttpClient::kBackgroundWindowMs + 50));
        frames(60);
        std::vector<double> rest = frames(int(run.size()));
        idle.insert(idle.end(), rest.begin(), rest.end());
    }

    // Server down: every request is refused at once.
    const int port = server.port();
    server.stop();
    HttpClient::getInstance()->setServerUrl("http://127.0.0.1:" + std::to_string(port));
    size_t requests = 0;
    HttpClient::getInstance()->setObserver([&](const HttpResponse&) { ++requests; });
    restartCatalogue();
    frames(60 * 60);
    requests += HttpClient::getInstance()->getPendingCount();
    HttpClient::getInstance()->setObserver(nullptr);
    AppManager::destroyInstance();

    const double mi = mean(idle), mb = mean(busy);
    std::printf("idle frame: mean %.2f us (%zu frames)\n", mi, idle.size());
    std::printf("catalogue frame: mean %.2f us (%zu frames), %d of %d catalogues completed\n", mb,
                busy.size(), catalogues, kLoads);
    std::printf("worker wake-ups per catalogue: %.1f\n", double(wakeUps) / kLoads);
    std::printf("services_frame_ratio_catalogue: %.3f\n", mb / mi);
    std::printf("catalogues_per_busy_run: %d\n", catalogues);
    std::printf("offline_requests_per_minute: %zu\n", requests);
    std::printf("log lines: %zu\n", logLines);
    setLogSink(nullptr);
    HttpClient::destroyInstance();
    Director::getInstance()->reset();
    return 0;
}
