// Fuzz target for the cross-promotion catalogue's list answers: any body is made out (JSON, the
// types of the object, the array and every field) and taken in as each of the three lists by a
// fresh catalogue, as the game does with an answer, never a crash. What is kept holds only
// store links with a package name, never this app, never an installed app, never one link
// twice, and the popular picks stay within the popular list.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/framework/OrvoData.h"
#include "game/services/AppManager.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// An installed app of the fixture lists, so the installed filter has something to drop.
constexpr const char* kInstalled = "com.example.kids.littlechef";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        std::string dir = "/tmp/fuzz-catalogue-" + std::to_string(getpid()) + "/";
        sprout::FileUtils::getInstance().setWritablePath(dir);
        OrvoData::getInstance()->setAppList({kInstalled});
        return true;
    }();
    (void)ready;
    const std::string body(reinterpret_cast<const char*>(data), size);

    // The input as a link of its own: a store link always names a well-formed package.
    const std::string named = AppManager::packageName(body);
    if (AppManager::isStoreLink(body))
        check(!named.empty() && named != body &&
              named.find_first_of("&#=?/ ") == std::string::npos);

    const AppManager::ListBody parsed = AppManager::parseListBody(body);
    check(parsed.ok != !parsed.reason.empty());
    if (!parsed.ok) check(parsed.records.empty() && parsed.skipped.empty());
    check(parsed.links.size() == parsed.records.size());
    std::set<std::string> storeLinks;
    for (size_t i = 0; i < parsed.records.size(); ++i) {
        const APP_TYPE& app = parsed.records[i];
        const AppManager::ListBody::Link& link = parsed.links[i];
        const std::string package = AppManager::packageName(app.app_link);
        check(link.package == package && package.size() <= app.app_link.size());
        check(link.storeLink == AppManager::isStoreLink(app.app_link));
        if (link.storeLink) {
            check(!package.empty() && package != app.app_link);
            check(package.find_first_of("&#=?/ ") == std::string::npos);
            check(link.repeat == !storeLinks.insert(app.app_link).second);
        } else {
            check(!link.repeat);
        }
    }

    // The game's own path: the same answer for each list of a catalogue that starts empty.
    AppManager::destroyInstance();
    AppManager* apps = AppManager::getInstance();
    const std::string self = AppManager::ownPackageName();
    for (int l = 0; l < AppManager::kListCount; ++l) {
        const auto list = static_cast<AppManager::List>(l);
        check(apps->takeListBody(list, body) == parsed.ok);
        check(apps->isLoaded(list) == parsed.ok);
        std::set<std::string> links;
        for (const APP_TYPE& app : apps->getList(list)) {
            check(AppManager::isStoreLink(app.app_link));
            const std::string package = AppManager::packageName(app.app_link);
            check(package != self && package != kInstalled);
            check(links.insert(app.app_link).second);
            check(apps->findBySerial(list, app.serial) == &app);
        }
    }
    const int popular = static_cast<int>(apps->getList(AppManager::kPopular).size());
    if (popular > 0) {
        for (int pick : apps->getBottomPicks())
            check(pick >= 0 && pick < std::max(popular, 6));
    }
    // An installed-app list that arrives later filters again.
    apps->onInstalledAppsChanged();
    AppManager::destroyInstance();
    return 0;
}
