#include "game/services/LanguageManager.h"

#include <new>

#include "engine/base/Log.h"
#include "game/framework/OrvoLocalManager.h"
#include "game/framework/OrvoProcessState.h"
#include "game/services/OrvoSDKManager.h"

namespace {
LanguageManager* gLanguageManager = nullptr;
}

LanguageManager* LanguageManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("LanguageManager", &LanguageManager::destroyInstance);
    if (!gLanguageManager) gLanguageManager = new (std::nothrow) LanguageManager();
    return gLanguageManager;
}

void LanguageManager::destroyInstance() {
    delete gLanguageManager;
    gLanguageManager = nullptr;
}

void LanguageManager::setCurrentLanguage(LANGUAGE_TYPE language) {
    if (language != LANGUAGE_NONE && !isLanguage(language)) {
        sprout::log("language: stored value %d is not a language; asking the device again",
                    static_cast<int>(language));
        language = LANGUAGE_NONE;
    }
    if (language == LANGUAGE_NONE) {
        // The platform calls back with a language of the table (it falls back to English for
        // answers it cannot use), or not at all when it cannot be asked.
        OrvoSDKManager::getLanguage();
        return;
    }
    currentLanguage_ = language;
    OrvoLocalManager::getInstance()->onWriteLocal_Language();
}
