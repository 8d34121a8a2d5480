/*
 * Downloads three lists of apps, filters them, and then fetches their icons one by one. sendList()
 * issues a list request whose body is parsed on the HTTP worker by parseListBody(); takeParsed()
 * then files the records on the frame side. Once all three lists are loaded, a repeating action
 * calls iconStep(), and each answer finds its record again by serial in onIconAnswer(). Failures
 * set a retry time on the clock that update() advances: update() resends lists, iconStep() resends
 * icons. Callbacks check the instance's generation first, because a request can outlast the
 * instance that sent it.
 */
#include "game/services/AppManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <string_view>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoProcessState.h"
#include "game/services/OrvoSDKManager.h"

namespace {
AppManager* gManager = nullptr;
// Lives outside the instance so that each new AppManager gets a number of its own, even if it
// lands at the address of a deleted one.
unsigned gGeneration = 0;

// Indexed by List, so the order must follow that enum.
const char* const kIconPrefix[AppManager::kListCount] = {"tuichu_", "xin_", "huobao_"};

bool isPackageChar(char c) {
    // The cast matters: isalnum() on a negative char is undefined, and bytes above 127 are
    // negative where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// "a.b.c": two or more parts, each starting with a letter, of letters, digits and '_'.
bool isPackageName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    int parts = 0;
    size_t at = 0;
    // The <= lets a trailing dot be seen as an empty part: for "a.b." the last turn starts at 4,
    // finds end == at and fails. For "a.b" the position jumps to 4, past the size of 3, and the
    // loop ends with two parts.
    while (at <= name.size()) {
        size_t end = name.find('.', at);
        if (end == std::string::npos) end = name.size();
        if (end == at || !std::isalpha(static_cast<unsigned char>(name[at]))) return false;
        for (size_t i = at; i < end; ++i)
            if (!isPackageChar(name[i])) return false;
        ++parts;
        at = end + 1;
    }
    return parts >= 2;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWith(const std::string& text, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

double jittered(double delay) {
    // Adding 1.0 keeps the fraction below 1 and the sum in floating point, where RAND_MAX + 1
    // could overflow an int. A delay of 4 s becomes 4 s up to just under 5 s.
    return delay * (1.0 + AppManager::kRetryJitter * (std::rand() / (RAND_MAX + 1.0)));
}
}  // namespace

AppManager::ListBody AppManager::parseListBody(const std::string& body) {
    ListBody out;
    const sprout::JsonDocument doc = sprout::JsonDocument::parse(body);
    if (!doc.ok()) {
        out.reason = "app list is not JSON";
        return out;
    }
    const sprout::JsonValue root = doc.root();
    const sprout::JsonValue data = root["data"];
    const sprout::JsonValue apps = data["apps"];
    if (!root.isObject() || !data.isObject() || !apps.isArray()) {
        out.reason = "app list has no data.apps array";
        return out;
    }
    // The list counts as good from here on: bad entries are only skipped, and an empty array is a
    // valid list.
    out.ok = true;
    static const char* const kStrings[] = {"app_name", "app_link", "app_image", "ac_image2",
                                           "ac_image1"};
    for (size_t i = 0; i < apps.size(); ++i) {
        const sprout::JsonValue entry = apps[i];
        std::string bad;
        if (!entry.isObject()) {
            bad = "not an object";
        } else {
            for (const char* key : kStrings)
                if (!entry[key].isString()) {
                    bad = std::string(key) + " missing or not a string";
                    break;
                }
            const sprout::JsonValue id = entry["app_id"];
            const sprout::JsonValue rec = entry["is_recommend"];
            // app_id and is_recommend may be absent, in which case they become 0 and false below;
            // a value of the wrong type still rejects the entry.
            if (bad.empty() && id.exists() && !id.isInt()) bad = "app_id not a whole number";
            if (bad.empty() && rec.exists() && !rec.isNumber() && !rec.isBool())
                bad = "is_recommend not a number or a boolean";
        }
        if (!bad.empty()) {
            out.skipped.push_back("app list entry " + std::to_string(i) + " skipped: " + bad);
            continue;
        }
        APP_TYPE app;
        app.app_id = entry["app_id"].asInt(0);
        app.app_name = entry["app_name"].asString();
        app.app_link = entry["app_link"].asString();
        app.app_image = entry["app_image"].asString();
        app.ac_image2 = entry["ac_image2"].asString();
        app.ac_image1 = entry["ac_image1"].asString();
        const sprout::JsonValue rec = entry["is_recommend"];
        app.is_recommend = rec.isBool() ? rec.asBool() : rec.asDouble(0) != 0;
        out.records.push_back(std::move(app));
    }
    // The link checks depend on the link alone, so they are made here, off the frame.
    std::set<std::string_view> storeLinks;
    // storeLinks holds views into the app_link strings of out.records, so that vector must not
    // grow or be reordered while the set is in use. links runs parallel to it, index for index.
    out.links.resize(out.records.size());
    for (size_t i = 0; i < out.records.size(); ++i) {
        const std::string& link = out.records[i].app_link;
        ListBody::Link& checked = out.links[i];
        checked.package = packageName(link);
        checked.storeLink = isStoreLink(link);
        // insert() reports false for a link already in the set: for A, B, A the flags are false,
        // false, true. Other links are left out, as takeParsed() drops them anyway.
        if (checked.storeLink) checked.repeat = !storeLinks.insert(link).second;
    }
    return out;
}

AppManager* AppManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("AppManager", &AppManager::destroyInstance);
    if (!gManager) gManager = new (std::nothrow) AppManager();
    return gManager;
}

// The scheduled update captures the instance, so it is removed before the delete. Requests still
// under way are not cancelled; their callbacks find gManager null or a different generation and
// return.
void AppManager::destroyInstance() {
    if (!gManager) return;
    if (sprout::Director* director = sprout::Director::getInstance())
        director->getScheduler()->unscheduleAllForTarget(gManager);
    delete gManager;
    gManager = nullptr;
}

AppManager::AppManager() {
    generation_ = ++gGeneration;
    badgePattern_ = std::rand() % 6;
    // The zeros the array starts with would count as retries already due, and the first update()
    // would send all three lists unasked.
    listRetryAt_.fill(-1.0);
    sprout::Director::getInstance()->getScheduler()->scheduleUpdate(
        this, 0, false, [this](float dt) { update(dt); });
}

const char* AppManager::tagOf(List list) {
    switch (list) {
        case kExit:
            return kExitTag;
        case kNew:
            return kNewTag;
        default:
            return kPopularTag;
    }
}

const char* AppManager::pathOf(List list) {
    switch (list) {
        case kExit:
            return kExitPath;
        case kNew:
            return kNewPath;
        default:
            return kPopularPath;
    }
}

// Doubles from 1 s: 1, 2, 4, 8, 16, 32, then 64 cut to 60 at the seventh failure. The loop stops
// once the limit is reached, so a large count neither overflows nor costs time.
double AppManager::retryDelay(int failures) {
    if (failures <= 0) return 0.0;
    double delay = kFirstRetrySeconds;
    for (int i = 1; i < failures && delay < kMaxRetrySeconds; ++i)
        delay *= 2.0;
    return std::min(delay, kMaxRetrySeconds);
}

std::string AppManager::ownPackageName() {
    return sprout::ProgramIdentity::setting("PACKAGE_NAME").value_or(kDefaultPackageName);
}

// Looks at the start of each query parameter only, so "pid=" does not pass for "id=", and stops at
// '#'. In "details?hl=en&id=a.b&x=1" the second parameter starts at 14 and ends at 20, which gives
// the three characters "a.b".
std::string AppManager::packageName(const std::string& link) {
    const size_t query = link.find('?');
    if (query != std::string::npos) {
        size_t last = link.find('#', query);
        if (last == std::string::npos) last = link.size();
        for (size_t at = query + 1; at < last;) {
            size_t end = link.find('&', at);
            if (end == std::string::npos || end > last) end = last;
            if (link.compare(at, 3, "id=") == 0) return link.substr(at + 3, end - at - 3);
            at = end + 1;
        }
    }
    // No id parameter: what follows the first '=' up to the next parameter, else the link.
    const size_t equals = link.find('=');
    if (equals == std::string::npos) return link;
    const size_t end = link.find_first_of("&#", equals + 1);
    return link.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
}

bool AppManager::isStoreLink(const std::string& link) {
    const bool market = startsWith(link, "market://details?");
    const bool web = startsWith(link, "https://play.google.com/store/apps/details?");
    if (!market && !web) return false;
    // Refuses blanks, control characters, quotes and backslashes anywhere in the link. The cast
    // keeps bytes above 127 from comparing as negative and so as control characters.
    for (char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\') return false;
    const std::string name = packageName(link);
    return name != link && isPackageName(name);
}

bool AppManager::ishadValueFromVector(const std::vector<std::string>& list, const std::string& v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Two records are the same app when their links are equal; name, id and images play no part.
bool AppManager::ishadValueFromVector(const std::vector<APP_TYPE>& list, const APP_TYPE& v) {
    return std::any_of(list.begin(), list.end(),
                       [&](const APP_TYPE& a) { return a.app_link == v.app_link; });
}

void AppManager::addTuiChuAppHttp() {
    sendList(kExit);
}
void AppManager::addXinAppHttp() {
    sendList(kNew);
}
void AppManager::addHuoBaoAppHttp() {
    sendList(kPopular);
}

void AppManager::sendList(List list) {
    // Holds each list to one try at a time, which the result shared between its tries depends on.
    // A loaded list is not fetched again.
    if (listInFlight_[list] || loaded_[list]) return;
    // Clears the due time, or update() would keep finding the retry due once this try has failed
    // to stay in flight.
    listRetryAt_[list] = -1.0;
    if (!listRequest_[list]) {
        auto* request = new (std::nothrow) sprout::HttpRequest();
        if (!request) return;
        request->setUrl(pathOf(list));
        request->setRequestType(sprout::HttpRequest::Type::Get);
        request->setTag(tagOf(list));
        request->setMaxResponseBytes(kMaxListBytes);
        // Nothing waits on a list within milliseconds; as a background request it also leaves
        // the HTTP worker looking for work on its own, so the first icon request wakes nobody.
        request->setBackground(true);
        // Parsing runs on the client's worker thread; the frame only files the records. One
        // try of a list is in flight at a time, so its tries share the result.
        auto parsed = std::make_shared<Parsed>();
        // Returns true even for a malformed list: the verdict travels in parsed->ok, and
        // takeParsed() turns it into a failure with a retry.
        request->setBodyProcessor([parsed](std::vector<uint8_t>& body, std::string&) {
            *parsed = parseListBody(std::string(body.begin(), body.end()));
            body.clear();
            return true;
        });
        const unsigned generation = generation_;
        request->setResponseCallback(
            [parsed, list, generation](sprout::HttpClient* client, sprout::HttpResponse* response) {
                // The request may come back after destroyInstance(), or after a new instance has
                // been made; neither may receive this answer.
                if (!gManager || gManager->generation_ != generation) return;
                if (!response || !response->isSucceed()) {
                    gManager->onResponseCallback(client, response);
                    return;
                }
                // A successful answer is taken from parsed, since the processor has emptied the
                // body. The flag is cleared first so that a retry set by takeParsed() is not
                // refused by sendList().
                gManager->listInFlight_[list] = false;
                gManager->takeParsed(list, *parsed);
            });
        listRequest_[list] = request;
        // listRequest_ keeps its own reference for the retries; this gives up the one from new.
        request->release();
    }
    listInFlight_[list] = true;
    // A retry is not logged: the failure before it was, and its own outcome will be if new.
    if (listFailures_[list] == 0) sprout::log("app list request %s", pathOf(list));
    sprout::HttpClient::getInstance()->send(listRequest_[list].get());
}

// Recognises the list by the request's tag and ignores an unknown one. Requests made by sendList()
// come here only when they fail; a success delivered here is parsed from its raw body.
void AppManager::onResponseCallback(sprout::HttpClient*, sprout::HttpResponse* response) {
    if (!response) return;
    sprout::HttpRequest* request = response->getHttpRequest();
    if (!request) return;
    int found = -1;
    for (int i = 0; i < kListCount; ++i)
        if (request->getTag() == tagOf(static_cast<List>(i))) found = i;
    if (found < 0) return;
    const List list = static_cast<List>(found);
    listInFlight_[list] = false;
    if (!response->isSucceed()) {
        onListFailed(list, response->getErrorBuffer());
        return;
    }
    takeListBody(list, response->getResponseDataString());
}

// The result tells whether the body was well formed, so it is true even when the list was loaded
// already and the records are ignored.
bool AppManager::takeListBody(List list, const std::string& body) {
    Parsed parsed = parseListBody(body);
    const bool ok = parsed.ok;
    takeParsed(list, parsed);
    return ok;
}

void AppManager::onListFailed(List list, const std::string& reason) {
    sprout::log("http fail: %s", reason.c_str());
    ++listFailures_[list];
    // Only notes when to try again; update() does the sending. A third failure in a row at clock
    // 10 is due between 14 and 15.
    listRetryAt_[list] = now_ + jittered(retryDelay(listFailures_[list]));
}

// Files one parsed list. Each record must pass the filters in turn: not this app, not installed, a
// store link, not a repeat. The survivors get serials and are packed to the front before they move
// into lists_.
void AppManager::takeParsed(List list, Parsed& parsed) {
    if (loaded_[list]) return;
    if (!parsed.ok) {
        onListFailed(list, parsed.reason);
        return;
    }
    listFailures_[list] = 0;
    for (const std::string& line : parsed.skipped)
        sprout::log("%s", line.c_str());
    const std::vector<std::string> installed = OrvoData::getInstance()->getAppList();
    const std::string own = ownPackageName();
    // Filters the records in place, then moves them in whole (the list is empty until loaded).
    std::vector<APP_TYPE>& taken = parsed.records;
    size_t kept = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
        APP_TYPE& app = taken[i];
        const ListBody::Link& link = parsed.links[i];
        // This app's own entry is not shown, but its recommend flag is still passed on.
        if (link.package == own) {
            OrvoSDKManager::setSelfRecommend(app.is_recommend);
            continue;
        }
        if (ishadValueFromVector(installed, link.package)) continue;
        if (!link.storeLink) {
            sprout::log("app list entry %s skipped: not a store link", app.app_name.c_str());
            continue;
        }
        // A repeated link: the record with its first occurrence is kept already (the same
        // link has the same package name, so the filters above treated both alike).
        if (link.repeat) continue;
        // Serials run on across all three lists and start at 1, which leaves 0 free to mean no
        // record.
        app.serial = nextSerial_++;
        // Skips moving a record onto itself. With records 1 and 3 of five dropped, 2 moves to 1
        // and 4 to 2, and the resize to 3 cuts off the moved-from rest.
        if (kept != i) taken[kept] = std::move(app);
        ++kept;
    }
    taken.resize(kept);
    std::vector<APP_TYPE>& records = lists_[list];
    if (records.empty()) {
        records = std::move(taken);
    } else {
        // The list getters hand out mutable lists, so records may be there already; those stay,
        // and only links not yet present are added.
        for (APP_TYPE& app : taken)
            if (!ishadValueFromVector(records, app)) records.push_back(std::move(app));
    }
    loaded_[list] = true;
    sprout::log("app list %s loaded: %zu apps", tagOf(list), records.size());
    if (list == kPopular) redrawBottomPicks();
    // Whichever list arrives last starts the icon downloads.
    if (isAllLoaded()) startIconSteps();
}

void AppManager::redrawBottomPicks() {
    const int size = static_cast<int>(lists_[kPopular].size());
    bottomPicks_[0] = std::rand() % 6;
    // With no popular apps the picks keep their values: no page shows them.
    if (size == 0) return;
    for (int i = 1; i < 6; ++i)
        bottomPicks_[i] = std::rand() % size;
    // Beyond 14 apps the picks are also kept at least 2 apart. Six such picks need a span of only
    // 11 indexes, so a valid set exists and the redrawing can end. The sorting in
    // getNotGoodIndex() leaves them in ascending order.
    if (size > 14) {
        for (int bad = getNotGoodIndex(); bad != 666; bad = getNotGoodIndex())
            bottomPicks_[bad] = std::rand() % size;
    }
}

// Sorts the picks, then names the first one too close to its neighbour: 3, 3 gives the index of
// the first, 3, 4 that of the second. 666 means that none is left to redraw; real indexes stop at
// 5.
int AppManager::getNotGoodIndex() {
    std::sort(bottomPicks_.begin(), bottomPicks_.end());
    for (int i = 0; i + 1 < 6; ++i) {
        if (bottomPicks_[i + 1] - bottomPicks_[i] < 2)
            return bottomPicks_[i] == bottomPicks_[i + 1] ? i : i + 1;
    }
    return 666;
}

void AppManager::startIconSteps() {
    sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene();
    // The named node marks a scene that already has its icon steps, so a second action is not
    // added.
    if (!scene || scene->getChildByName(kIconNodeName)) return;
    sprout::Node* node = sprout::Node::create();
    node->setName(kIconNodeName);
    scene->addChild(node);
    node->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::DelayTime::create(kIconStepSeconds), sprout::CallFunc::create([] {
            // Goes through gManager and not a captured pointer, because the node belongs to the
            // scene and can outlive the catalogue.
            if (gManager) gManager->iconStep();
        }))));
}

void AppManager::iconStep() {
    for (int l = 0; l < kListCount; ++l) {
        const std::vector<APP_TYPE>& records = lists_[l];
        // The size is cast before the subtraction, so an empty list starts at -1 and is passed
        // over; in size_t it would wrap around.
        for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
            const APP_TYPE& app = records[i];
            if (app.hasPicture() || app.iconInFlight || app.iconGivenUp) continue;
            // A fresh record has a retry time of 0 and is asked for at once.
            if (app.iconRetryAt > now_) continue;
            addPngHttp(static_cast<List>(l), i);
            return;
        }
    }
}

void AppManager::addPngHttp(List list, int index) {
    std::vector<APP_TYPE>& records = lists_[list];
    if (index < 0 || index >= static_cast<int>(records.size())) return;
    APP_TYPE& app = records[index];
    // Repeats the checks of iconStep(), since callers can also reach this directly with an index.
    // Back-off is not checked here, so such a call may ask early.
    if (app.hasPicture() || app.iconInFlight || app.iconGivenUp) return;
    auto* request = new (std::nothrow) sprout::HttpRequest();
    if (!request) return;
    request->setUrl(app.app_image);
    request->setRequestType(sprout::HttpRequest::Type::Get);
    request->setTag(kIconPrefix[list] + app.app_name);
    request->setMaxResponseBytes(kMaxIconBytes);
    // Icons stream in one per step: a few milliseconds of start latency each are nothing, and
    // the step then costs no wake-up of the HTTP worker.
    request->setBackground(true);
    // Decoding and premultiplying run on the worker thread; the frame only hands the pixels to
    // a texture.
    auto image = std::make_shared<sprout::Image>();
    // Copied for the worker thread, which must not read a record the frame may move or erase.
    const std::string name = app.app_image;
    request->setBodyProcessor([image, name](std::vector<uint8_t>& body, std::string& error) {
        if (!image->initWithBytes(body, name) || image->empty()) {
            error = "icon is not a picture: " + name;
            return false;
        }
        // Must happen before the texture is made, as createWithPremultipliedImage() below takes
        // pixels already multiplied by alpha.
        sprout::Image::premultiply(image->getPixels());
        body.clear();
        return true;
    });
    const unsigned generation = generation_;
    // The answer is matched by serial because indexes and addresses shift when installed apps are
    // dropped from the list.
    const int serial = app.serial;
    request->setResponseCallback(
        [image, list, serial, generation](sprout::HttpClient*, sprout::HttpResponse* response) {
            if (!gManager || gManager->generation_ != generation) return;
            sprout::RefPtr<sprout::Texture> picture;
            std::string reason;
            if (response && response->isSucceed() && !image->empty()) {
                picture = sprout::Texture::createWithPremultipliedImage(std::move(*image), "icon");
            } else {
                reason = response ? response->getErrorBuffer() : "no response";
            }
            gManager->onIconAnswer(list, serial, response, picture, reason);
        });
    app.iconInFlight = true;
    sprout::HttpClient::getInstance()->send(request);
    request->release();
}

void AppManager::onIconAnswer(List list, int serial, sprout::HttpResponse*,
                              sprout::RefPtr<sprout::Texture> picture, const std::string& reason) {
    APP_TYPE* app = nullptr;
    for (APP_TYPE& a : lists_[list])
        if (a.serial == serial) app = &a;
    if (!app) return;  // dropped since (installed meanwhile)
    app->iconInFlight = false;
    // An empty texture counts as a failure, so a stored picture has a real size.
    if (picture && picture->getPixelsWide() > 0 && picture->getPixelsHigh() > 0) {
        app->picture = picture;
        app->iconFailures = 0;
        sprout::log("http png success");
        return;
    }
    sprout::log("http fail: %s", reason.c_str());
    ++app->iconFailures;
    // The first three failures wait about 1, 2 and 4 s before the next try; the fourth ends the
    // tries, as both iconStep() and addPngHttp() pass over a record given up.
    if (app->iconFailures >= kMaxIconFailures) {
        app->iconGivenUp = true;
        sprout::log("icon of %s given up after %d failures", app->app_name.c_str(),
                    app->iconFailures);
        return;
    }
    app->iconRetryAt = now_ + jittered(retryDelay(app->iconFailures));
}

// The pointer leads into the list and is good only until that list changes, so keep the serial
// across frames and look the record up again.
const APP_TYPE* AppManager::findBySerial(List list, int serial) const {
    for (const APP_TYPE& a : lists_[list])
        if (a.serial == serial) return &a;
    return nullptr;
}

// Only removes records: an app taken off the device later is not brought back here. An icon answer
// for a dropped record finds no serial and is ignored.
void AppManager::onInstalledAppsChanged() {
    const std::vector<std::string> installed = OrvoData::getInstance()->getAppList();
    for (int l = 0; l < kListCount; ++l) {
        std::vector<APP_TYPE>& records = lists_[l];
        const size_t before = records.size();
        records.erase(std::remove_if(records.begin(), records.end(),
                                     [&](const APP_TYPE& a) {
                                         return ishadValueFromVector(installed,
                                                                     packageName(a.app_link));
                                     }),
                      records.end());
        // The picks were drawn for the old size and could point past the end of the shorter list.
        if (l == kPopular && records.size() != before && loaded_[l]) redrawBottomPicks();
    }
}

void AppManager::update(float dt) {
    // The clock adds up frame times, so retry waits stand still while no frames run.
    now_ += dt;
    for (int l = 0; l < kListCount; ++l) {
        // Negative means no retry is waiting. sendList() resets the time, so each due retry is
        // sent once.
        if (listRetryAt_[l] >= 0.0 && listRetryAt_[l] <= now_) sendList(static_cast<List>(l));
    }
}
