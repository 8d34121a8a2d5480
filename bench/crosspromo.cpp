// The cross-promotion catalogue under load.
//
// 1. The frame step (a scene of 1000 ticking nodes) while the catalogue downloads its three
//    lists and every icon from the local stand-in (parsing and decoding on the HTTP worker, the
//    textures made in the frame), again and again, against the same frame with nothing to do
//    (target <= 1.1).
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

    const int kFrames = 1500;
    frames(120);
    std::vector<double> idle = frames(kFrames);
    int catalogues = 0;
    restartCatalogue();
    std::vector<double> busy = frames(kFrames, [&] {
        if (complete()) {
            ++catalogues;
            restartCatalogue();
        }
    });
    AppManager::destroyInstance();
    while (HttpClient::getInstance()->getPendingCount() > 0)
        frames(1);
    std::vector<double> idle2 = frames(kFrames);
    idle.insert(idle.end(), idle2.begin(), idle2.end());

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
    std::printf("catalogue frame: mean %.2f us (%zu frames), %d catalogues completed\n", mb,
                busy.size(), catalogues);
    std::printf("services_frame_ratio_catalogue: %.3f\n", mb / mi);
    std::printf("catalogues_per_busy_run: %d\n", catalogues);
    std::printf("offline_requests_per_minute: %zu\n", requests);
    std::printf("log lines: %zu\n", logLines);
    setLogSink(nullptr);
    HttpClient::destroyInstance();
    Director::getInstance()->reset();
    return 0;
}
