#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Texture.h"

namespace sprout {
class HttpClient;
class HttpResponse;
}  // namespace sprout

// One advertised app of the cross-promotion catalogue. Copies share the decoded picture.
struct APP_TYPE {
    int app_id = 0;
    std::string app_name;
    std::string app_link;
    std::string app_image;
    std::string ac_image2;
    std::string ac_image1;
    // Null until the icon has arrived (an empty picture never is stored).
    sprout::RefPtr<sprout::Texture> picture;
    bool is_recommend = false;

    // The catalogue's own bookkeeping: which record an icon answer belongs to, and how its icon
    // download is faring.
    int serial = 0;
    int iconFailures = 0;
    double iconRetryAt = 0.0;
    bool iconInFlight = false;
    bool iconGivenUp = false;

    bool hasPicture() const { return picture && picture->getPixelsWide() > 0; }
};

// The catalogue of the maker's other apps: three lists downloaded at launch (exit, new,
// popular), without the apps installed on the device and without this app itself, and their
// icons, downloaded in the background one request per step.
//
// Failed downloads wait before the next try (1 s, doubling to 60 s, with up to a quarter more
// of jitter; reset on success). A list's retries are not logged, nor a failure that repeats the
// one before it: the log shows a list's first try and each new reason it failed for. An icon
// that failed kMaxIconFailures times is given up: its slots stay hidden.
class AppManager {
  public:
    enum List { kExit = 0, kNew = 1, kPopular = 2 };
    static constexpr int kListCount = 3;

    static constexpr const char* kExitTag = "http_tuichu_app";
    static constexpr const char* kNewTag = "http_xin_app";
    static constexpr const char* kPopularTag = "http_huobao_app";
    static constexpr const char* kExitPath = "/port/api/appList?type=1";
    static constexpr const char* kNewPath = "/port/api/appList?type=2";
    static constexpr const char* kPopularPath = "/port/api/appList?type=5";
    static constexpr const char* kIconNodeName = "http_request_node";
    static constexpr float kIconStepSeconds = 0.02f;
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 60.0;
    static constexpr double kRetryJitter = 0.25;
    static constexpr int kMaxIconFailures = 4;
    // A list answer or an icon beyond this is refused as a failure.
    static constexpr size_t kMaxListBytes = 1024 * 1024;
    static constexpr size_t kMaxIconBytes = 2 * 1024 * 1024;
    // This app's own package name unless the PACKAGE_NAME setting names another.
    static constexpr const char* kDefaultPackageName = "com.example.kids.nursery";

    static AppManager* getInstance();
    // Tests and the harness only: forgets the catalogue (a new process starts empty).
    static void destroyInstance();

    void addTuiChuAppHttp();
    void addXinAppHttp();
    void addHuoBaoAppHttp();

    // Handler of the three list requests (a response the client delivered).
    void onResponseCallback(sprout::HttpClient* client, sprout::HttpResponse* response);
    // Takes in a list body (what a successful response carries). False when it is not a
    // well-formed list: an object whose "data" is an object whose "apps" is an array.
    bool takeListBody(List list, const std::string& body);

    // A list body made out: whether it is a well-formed list (and why not), the records that
    // passed the field checks, in order, and one line to log per record skipped. Touches no
    // state, so the HTTP worker runs it for every list answer (and the fuzz target on any
    // bytes); the lists' filters apply when the records are taken in.
    struct ListBody {
        // What a record's link says, found out with the record: its package name, whether it
        // is a store link, and whether an earlier store-link record has the same link.
        struct Link {
            std::string package;
            bool storeLink = false;
            bool repeat = false;
        };
        bool ok = false;
        std::string reason;
        std::vector<APP_TYPE> records;
        std::vector<Link> links;  // one per record
        std::vector<std::string> skipped;
    };
    static ListBody parseListBody(const std::string& body);

    // Icon requests of the record at `index` of the exit, new and popular list.
    void addPngHttp2(int index) { addPngHttp(kExit, index); }
    void addPngHttp(int index) { addPngHttp(kNew, index); }
    void addPngHttp3(int index) { addPngHttp(kPopular, index); }
    void addPngHttp(List list, int index);
    // One background step: asks for at most one missing icon (exit list from its end, then
    // new, then popular), skipping icons in flight, backing off or given up.
    void iconStep();

    int getNotGoodIndex();
    static bool ishadValueFromVector(const std::vector<std::string>& list, const std::string& v);
    static bool ishadValueFromVector(const std::vector<APP_TYPE>& list, const APP_TYPE& v);

    // The package name of a store link: the value of its "id" parameter up to '&' or '#'; the
    // whole link when it has none.
    static std::string packageName(const std::string& link);
    // Whether `link` is a store page (market://details?id= or the store's https details page)
    // with a well-formed package name: the only links handed to the Java side.
    static bool isStoreLink(const std::string& link);
    static std::string ownPackageName();

    // The installed-app list changed: drops the now installed apps from the loaded lists.
    void onInstalledAppsChanged();

    const std::vector<APP_TYPE>& getList(List list) const { return lists_[list]; }
    std::vector<APP_TYPE>& getTuiChuList() { return lists_[kExit]; }
    std::vector<APP_TYPE>& getXinList() { return lists_[kNew]; }
    std::vector<APP_TYPE>& getHuoBaoList() { return lists_[kPopular]; }
    bool isLoaded(List list) const { return loaded_[list]; }
    bool isAllLoaded() const { return loaded_[0] && loaded_[1] && loaded_[2]; }
    // The record of `list` with this serial, or null (it was dropped since).
    const APP_TYPE* findBySerial(List list, int serial) const;

    int getBadgePattern() const { return badgePattern_; }
    void setBadgePattern(int pattern) { badgePattern_ = pattern; }
    const std::array<int, 6>& getBottomPicks() const { return bottomPicks_; }
    void setBottomPicks(const std::array<int, 6>& picks) { bottomPicks_ = picks; }
    bool getisFirst() const { return isFirst_; }
    void setisFirst(bool first) { isFirst_ = first; }

    // Failures of a list since its last success, and the delay before the try after `failures`
    // failures in a row, without jitter (0: at once).
    int getListFailures(List list) const { return listFailures_[list]; }
    static double retryDelay(int failures);
    // The catalogue's own clock (seconds of frames since it was made).
    double now() const { return now_; }

    static const char* tagOf(List list);
    static const char* pathOf(List list);

  private:
    AppManager();
    using Parsed = ListBody;
    void sendList(List list);
    void onListFailed(List list, const std::string& reason);
    void takeParsed(List list, Parsed& parsed);
    void redrawBottomPicks();
    void startIconSteps();
    void onIconAnswer(List list, int serial, sprout::HttpResponse* response,
                      sprout::RefPtr<sprout::Texture> picture, const std::string& reason);
    void update(float dt);

    std::array<bool, kListCount> loaded_{};
    std::array<std::vector<APP_TYPE>, kListCount> lists_;
    std::array<int, kListCount> listFailures_{};
    std::array<double, kListCount> listRetryAt_{};  // < 0: no retry waiting
    std::array<bool, kListCount> listInFlight_{};
    // Each list's request, made at its first send and sent again for every retry.
    std::array<sprout::RefPtr<sprout::HttpRequest>, kListCount> listRequest_;
    int badgePattern_ = 0;
    std::array<int, 6> bottomPicks_{1, 6, 10, 20, 30, 40};
    bool isFirst_ = true;
    int nextSerial_ = 1;
    double now_ = 0.0;
    unsigned generation_ = 0;
};
