// Fuzz target for what the Java side answers: the device language, the banner height and the
// installed-app list (three lines of the input). Any answer gives a supported language, a
// sane banner offset and a list, never a crash.
#include <unistd.h>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/JavaBackend.h"
#include "engine/platform/JavaBridge.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "game/framework/OrvoData.h"
#include "game/services/LanguageManager.h"
#include "game/services/OrvoSDKManager.h"

namespace {

// Answers each string method with the fuzzed text for it; records nothing.
class Answers : public sprout::JavaBackend {
  public:
    std::string language, height;
    std::optional<std::string> callStatic(const sprout::JavaCall& call) override {
        if (call.method == "getLanguage") return language;
        if (call.method == "getBannerHeight") return height;
        return std::string();
    }
};

Answers* gAnswers = nullptr;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        sprout::setLogSink([](std::string_view) {});
        auto answers = std::make_unique<Answers>();
        gAnswers = answers.get();
        sprout::JavaBridge::setBackend(std::move(answers));
        // The language is stored; keep the store out of the way in a folder of its own.
        std::string dir = "/tmp/fuzz-java-" + std::to_string(getpid()) + "/";
        sprout::FileUtils::getInstance().setWritablePath(dir);
        return true;
    }();
    (void)ready;
    std::string_view in(reinterpret_cast<const char*>(data), size);
    size_t a = in.find('\n');
    size_t b = a == std::string_view::npos ? a : in.find('\n', a + 1);
    gAnswers->language = std::string(in.substr(0, a));
    gAnswers->height = a == std::string_view::npos
                           ? ""
                           : std::string(in.substr(a + 1, b == in.npos ? b : b - a - 1));
    std::string apps = b == std::string_view::npos ? "" : std::string(in.substr(b + 1));

    OrvoSDKManager::getLanguage();
    if (!LanguageManager::isLanguage(LanguageManager::getInstance()->getCurrentLanguage()))
        __builtin_trap();
    float height = OrvoSDKManager::getBannerHeight();
    if (!std::isfinite(height) || height < 0.f) __builtin_trap();
    OrvoSDKManager::setAppList(apps);
    for (const std::string& app : OrvoData::getInstance()->getAppList())
        if (app.find(',') != std::string::npos) __builtin_trap();
    return 0;
}
