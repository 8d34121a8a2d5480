/*
 * Plays the Java side of the game on the desktop. callStatic checks and records each call, then
 * changes the banner or overlay state, answers a question or works on picture files. Delays run
 * down in update(), which needs a call each frame, and taps arrive through handleTap; both can
 * send callbacks to the native side, as can callStatic itself. The picture methods share the last
 * path handed out, so getSDPictures has to come first and the file has to be written before it is
 * saved or mailed.
 */
#include "desktop/JavaDesktopHost.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaCallbacks.h"
#include "engine/scene/Scheduler.h"

namespace fs = std::filesystem;

namespace desktop {

using namespace sprout;

namespace {

// The helper class's methods and their signatures.
const std::map<std::string, std::string>& helperMethods() {
    // callStatic refuses a name that is missing here or has another signature, so a method handled
    // there must also be listed here.
    static const std::map<std::string, std::string> methods = {
        {"showBanner", JavaBridge::kVoidSignature},
        {"hideBanner", JavaBridge::kVoidSignature},
        {"getBannerHeight", JavaBridge::kStringResultSignature},
        {"showInterstitial", JavaBridge::kVoidSignature},
        {"showSplash", JavaBridge::kVoidSignature},
        {"onAllInit", JavaBridge::kVoidSignature},
        {"onExit", JavaBridge::kVoidSignature},
        {"getLanguage", JavaBridge::kStringResultSignature},
        {"showCommon", JavaBridge::kVoidSignature},
        {"onCommon", JavaBridge::kVoidSignature},
        {"onApp", JavaBridge::kStringArgumentSignature},
        {"onDownApp", JavaBridge::kStringArgumentSignature},
        {"getSDPictures", JavaBridge::kStringResultSignature},
        {"savePrintScreen", JavaBridge::kVoidSignature},
        {"sendEmailPrintScreen", JavaBridge::kVoidSignature},
    };
    return methods;
}

// Treats a variable that is set but empty like one that is not set. The pointer belongs to the
// environment and is not to be freed.
const char* envOr(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Encodes three bytes as four characters, with '=' for missing bytes, and ends each line with
// CRLF. The single byte "M" (0x4D) gives indexes 19 and 16, hence "TQ==" and a line break; empty
// input gives an empty string.
std::string base64(const std::string& data) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three, two for the line break after every 57
    // bytes, and some room for the last break.
    out.reserve((data.size() + 2) / 3 * 4 + data.size() / 57 * 2 + 4);
    size_t lineChars = 0;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t n = static_cast<uint8_t>(data[i]) << 16;
        if (i + 1 < data.size()) n |= static_cast<uint8_t>(data[i + 1]) << 8;
        if (i + 2 < data.size()) n |= static_cast<uint8_t>(data[i + 2]);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += i + 1 < data.size() ? table[(n >> 6) & 63] : '=';
        out += i + 2 < data.size() ? table[n & 63] : '=';
        lineChars += 4;
        // 76 characters is the longest line MIME allows for base64: 19 groups, or 57 bytes.
        if (lineChars >= 76) {
            out += "\r\n";
            lineChars = 0;
        }
    }
    // Ends a short last line, so the boundary mailPicture appends starts on a line of its own. A
    // full last line already has its break.
    if (lineChars) out += "\r\n";
    return out;
}

// Local time. The result must fit in 64 bytes with its terminator, so keep the formats short.
std::string stamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

}  // namespace

JavaDesktopHost::Settings JavaDesktopHost::Settings::fromEnvironment(Settings s) {
    if (const char* v = envOr("NURSERY_BANNER_HEIGHT")) s.bannerHeight = v;
    if (const char* v = envOr("NURSERY_BANNER_DELAY")) {
        std::string d = v;
        char* end = nullptr;
        double seconds = std::strtod(v, &end);
        // "never" becomes -1, which callStatic reads as no loading at all. Otherwise strtod needs
        // a number at the start, and a negative one is ignored with a log line, keeping the base
        // setting.
        if (d == "never") {
            s.bannerLoadDelay = -1.f;
        } else if (end != v && seconds >= 0) {
            s.bannerLoadDelay = static_cast<float>(seconds);
        } else {
            sprout::log("desktop: ignoring NURSERY_BANNER_DELAY=\"%s\" (seconds or never)", v);
        }
    }
    if (const char* v = envOr("NURSERY_LANGUAGE")) s.language = v;
    // Plain getenv, unlike its neighbours: an empty value counts here and clears the list.
    if (const char* v = std::getenv("NURSERY_INSTALLED_APPS")) s.installedApps = v;
    if (const char* v = envOr("NURSERY_PICTURES_DIR")) s.picturesDir = v;
    if (const char* v = envOr("NURSERY_GALLERY_DIR")) s.galleryDir = v;
    if (const char* v = envOr("NURSERY_MAIL_DIR")) s.mailDir = v;
    return s;
}

JavaDesktopHost::Settings JavaDesktopHost::Settings::fromEnvironment() {
    return fromEnvironment(Settings());
}

JavaDesktopHost::JavaDesktopHost(Settings settings) : settings_(std::move(settings)) {}

JavaDesktopHost::~JavaDesktopHost() {
    // The scheduler's callback captures `this`, so it must be removed before the object goes. The
    // scheduler is not owned and must still exist at this point unless detach() was called
    // earlier.
    detach();
}

// Detaches first, so the host is never registered with two schedulers; null just leaves it
// detached.
void JavaDesktopHost::attach(Scheduler* scheduler) {
    detach();
    scheduler_ = scheduler;
    if (scheduler_) scheduler_->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

void JavaDesktopHost::detach() {
    if (scheduler_) scheduler_->unscheduleUpdate(this);
    scheduler_ = nullptr;
}

// Uses only the leading letters, in lower case: "zh_CN.UTF-8" becomes "zh" and gives "1", while
// "C" matches nothing and gives "2". Both "id" and "in", the older code, stand for Indonesian.
std::string JavaDesktopHost::languageForLocale(const std::string& locale) {
    std::string lang;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::map<std::string, std::string> numbers = {
        {"zh", "1"}, {"en", "2"}, {"ar", "3"}, {"pt", "4"},  {"es", "5"},  {"vi", "6"}, {"id", "7"},
        {"in", "7"}, {"ru", "8"}, {"fr", "9"}, {"ko", "10"}, {"ja", "11"}, {"th", "12"}};
    auto it = numbers.find(lang);
    return it == numbers.end() ? "2" : it->second;
}

std::string JavaDesktopHost::picturesDir() const {
    // A folder set explicitly is used as it is; appFolder is added only to the bases worked out
    // below.
    if (!settings_.picturesDir.empty()) return settings_.picturesDir;
    std::string base;
    if (const char* x = envOr("XDG_PICTURES_DIR")) {
        base = x;
    } else if (const char* home = envOr("HOME")) {
        base = std::string(home) + "/Pictures";
    } else {
        base = fs::temp_directory_path().string();
    }
    return base + "/" + settings_.appFolder;
}

std::string JavaDesktopHost::galleryDir() const {
    return settings_.galleryDir.empty() ? picturesDir() + "/gallery" : settings_.galleryDir;
}

std::string JavaDesktopHost::mailDir() const {
    return settings_.mailDir.empty() ? picturesDir() + "/mail" : settings_.mailDir;
}

float JavaDesktopHost::bannerHeightPoints() const {
    // Text with no leading number counts as 0 and negatives are raised to 0, while getBannerHeight
    // still answers with the raw text.
    return static_cast<float>(std::max(0, std::atoi(settings_.bannerHeight.c_str())));
}

Rect JavaDesktopHost::bannerRect(const Size& window) const {
    return Rect(0.f, 0.f, window.width, bannerHeightPoints());
}

Rect JavaDesktopHost::bannerCloseButtonRect(const Size& window) const {
    float h = bannerHeightPoints();
    // The button shrinks with a strip lower than 24 points. For a 1024-point window and a height
    // of 50, it is 24 square at x 996, y 13.
    float side = std::min(24.f, h);
    return Rect(window.width - side - 4.f, (h - side) / 2.f, side, side);
}

// An empty optional means there is no such method; an empty string is the answer of a method that
// returns nothing.
std::optional<std::string> JavaDesktopHost::callStatic(const JavaCall& call) {
    auto known = helperMethods().find(call.method);
    bool found = call.className == JavaBridge::kHelperClass && known != helperMethods().end() &&
                 known->second == call.signature;
    // Recorded before the check, so calls() also shows the refused ones, with `found` false.
    calls_.push_back({call.method, call.argument, found});
    if (!found) {
        sprout::log("desktop: no Java method %s.%s %s", call.className.c_str(), call.method.c_str(),
                    call.signature.c_str());
        return std::nullopt;
    }
    const std::string& m = call.method;
    if (m == "showBanner") {
        bannerWanted_ = true;
        // A repeated showBanner while loading does not restart the delay. Even a delay of 0 is
        // reported from the next update(), not from inside this call.
        if (!bannerLoaded_ && bannerLoadLeft_ < 0.f && settings_.bannerLoadDelay >= 0.f) {
            bannerLoadLeft_ = settings_.bannerLoadDelay;
        }
    } else if (m == "hideBanner") {
        // Leaves the loaded state and a running delay alone, so a later showBanner can show a
        // loaded banner at once, with no new callback.
        bannerWanted_ = false;
    } else if (m == "getBannerHeight") {
        return settings_.bannerHeight;
    } else if (m == "showInterstitial") {
        // The overlay is up before the callback runs, and the callback runs before this call
        // returns.
        showOverlay(Overlay::Interstitial);
        JavaCallbacks::call("ADInterstialManager.onInterstitialSuccess");
    } else if (m == "showSplash") {
        showOverlay(Overlay::Splash);
    } else if (m == "getLanguage") {
        if (!settings_.language.empty()) return settings_.language;
        std::string locale = settings_.locale;
        // The locale setting wins; after it the first variable that is not empty decides.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (!locale.empty()) break;
            if (const char* v = envOr(name)) locale = v;
        }
        return languageForLocale(locale);
    } else if (m == "onExit") {
        sprout::log("desktop: onExit: ending the program");
        // Set before the handler runs, so the handler already sees it; without a handler the flag
        // can still be polled.
        quitRequested_ = true;
        if (quitHandler_) quitHandler_();
    } else if (m == "onApp" || m == "onDownApp") {
        std::string line = m + " " + call.argument.value_or("");
        sprout::log("desktop: %s", line.c_str());
        storeLinks_.push_back(line);
    } else if (m == "showCommon" || m == "onCommon" || m == "onAllInit") {
        sprout::log("desktop: %s", m.c_str());
    } else if (m == "getSDPictures") {
        return newPicturePath();
    } else if (m == "savePrintScreen") {
        savePicture();
    } else if (m == "sendEmailPrintScreen") {
        mailPicture();
    }
    return std::string();
}

void JavaDesktopHost::start() {
    // Set before the callback, so an update() made from within it would not start a second time.
    started_ = true;
    JavaCallbacks::call("APPListManager.setAppList", settings_.installedApps);
}

void JavaDesktopHost::update(float dt) {
    if (!started_) start();
    if (bannerLoadLeft_ >= 0.f) {
        bannerLoadLeft_ -= dt;
        // The small tolerance absorbs float rounding: 0.5 seconds in steps of 1/60 ends on the
        // 30th frame instead of slipping to the next.
        if (bannerLoadLeft_ <= 1e-6f) {
            // State is settled before the callback, so a showBanner made from it finds the banner
            // loaded and starts no new delay.
            bannerLoadLeft_ = -1.f;
            bannerLoaded_ = true;
            JavaCallbacks::call("ADBannerManager.onBannerSuccess");
        }
    }
    if (overlay_ != Overlay::None) {
        overlayLeft_ -= dt;
        if (overlayLeft_ <= 1e-6f) closeOverlay();
    }
}

void JavaDesktopHost::showOverlay(Overlay overlay) {
    // Only one overlay is up at a time; an interstitial being replaced still reports its close
    // first.
    if (overlay_ != Overlay::None) closeOverlay();
    overlay_ = overlay;
    overlayLeft_ = settings_.overlaySeconds;
}

void JavaDesktopHost::closeOverlay() {
    // Cleared before the callback, so an overlay opened from it is not wiped afterwards. A splash
    // closes without a report.
    Overlay was = overlay_;
    overlay_ = Overlay::None;
    overlayLeft_ = 0.f;
    if (was == Overlay::Interstitial)
        JavaCallbacks::call("ADInterstialManager.onInterstitialCloseComplete");
}

bool JavaDesktopHost::handleTap(const Vec2& point, const Size& window) {
    // An overlay covers the window, so it takes a tap at any point before the banner is
    // considered.
    if (overlay_ != Overlay::None) {
        closeOverlay();
        return true;
    }
    if (!isBannerShown()) return false;
    if (bannerCloseButtonRect(window).containsPoint(point)) {
        // Clearing both makes the next showBanner load again after the delay, unlike hideBanner.
        bannerWanted_ = false;
        bannerLoaded_ = false;
        JavaCallbacks::call("ADBannerManager.onBannerClose");
        return true;
    }
    // Elsewhere on the strip the tap does nothing, but it is still kept from the game.
    return bannerRect(window).containsPoint(point);
}

void JavaDesktopHost::draw(const Size& window) const {
    if (drawHook_) drawHook_(*this, window);
}

// Only chooses a name and makes the folder; the caller writes the file. Returns an empty string,
// and keeps the previous path, when the folder cannot be made.
std::string JavaDesktopHost::newPicturePath() {
    std::string dir = picturesDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        sprout::log("desktop: cannot create the pictures folder \"%s\"", dir.c_str());
        return std::string();
    }
    std::string path;
    // The counter grows on each try, so names differ even within one second. It restarts with each
    // host, hence the check for existing files.
    do {
        path = dir + "/picture-" + stamp("%Y%m%d-%H%M%S") + "-" + std::to_string(++pictureSerial_) +
               ".png";
    } while (fs::exists(path, ec));
    lastPicture_ = path;
    return path;
}

void JavaDesktopHost::savePicture() {
    std::error_code ec;
    // The path is remembered before anything is written to it, so the file itself has to be
    // checked.
    if (lastPicture_.empty() || !fs::is_regular_file(lastPicture_, ec)) {
        sprout::log("desktop: savePrintScreen: no picture at \"%s\"", lastPicture_.c_str());
        return;
    }
    std::string dir = galleryDir();
    fs::create_directories(dir, ec);
    std::string target = dir + "/" + fs::path(lastPicture_).filename().string();
    // Saving the same picture again replaces its copy but lists it once more. A folder that could
    // not be created shows up here as a failed copy.
    fs::copy_file(lastPicture_, target, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        sprout::log("desktop: savePrintScreen: copy to \"%s\" failed: %s", target.c_str(),
                    ec.message().c_str());
        return;
    }
    gallery_.push_back(target);
    sprout::log("desktop: picture saved to the gallery: %s", target.c_str());
}

void JavaDesktopHost::mailPicture() {
    std::ifstream in(lastPicture_, std::ios::binary);
    if (lastPicture_.empty() || !in) {
        sprout::log("desktop: sendEmailPrintScreen: no picture at \"%s\"", lastPicture_.c_str());
        return;
    }
    std::string picture((std::istreambuf_iterator<char>(in)), {});
    std::string dir = mailDir();
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string name = fs::path(lastPicture_).filename().string();
    // Named after the picture, so mailing the same one again replaces its draft.
    std::string target = dir + "/" + fs::path(lastPicture_).stem().string() + ".eml";
    // '_' is not a base64 character, so the encoded picture cannot contain the boundary.
    const std::string boundary = "=_sprout_" + std::to_string(pictureSerial_) + "_boundary";
    std::ostringstream mail;
    // X-Unsent asks mail programs that know it to open the message as a draft, and the recipient
    // is left blank. Mail lines end with CRLF, and an empty line separates headers from content,
    // both for the message and for each part.
    mail << "X-Unsent: 1\r\n"
         << "To: \r\n"
         << "Subject: " << settings_.mailSubject << "\r\n"
         << "Date: " << stamp("%a, %d %b %Y %H:%M:%S %z") << "\r\n"
         << "MIME-Version: 1.0\r\n"
         << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n"
         << "\r\n"
         << "--" << boundary << "\r\n"
         << "Content-Type: text/plain; charset=utf-8\r\n"
         << "\r\n"
         << settings_.mailSubject << "\r\n"
         << "\r\n"
         << "--" << boundary << "\r\n"
         << "Content-Type: image/png; name=\"" << name << "\"\r\n"
         << "Content-Transfer-Encoding: base64\r\n"
         << "Content-Disposition: attachment; filename=\"" << name << "\"\r\n"
         << "\r\n"
         << base64(picture) << "--" << boundary << "--\r\n";
    // Binary mode keeps the CRLF endings exactly as built.
    std::ofstream out(target, std::ios::binary);
    out << mail.str();
    if (!out) {
        sprout::log("desktop: sendEmailPrintScreen: cannot write \"%s\"", target.c_str());
        return;
    }
    drafts_.push_back(target);
    sprout::log("desktop: e-mail draft written: %s", target.c_str());
}

}  // namespace desktop
