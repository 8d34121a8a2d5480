// The game's own script keys and hooks (the shared state, the shell, the rewards), registered
// by the application at launch. The registry itself is the framework's (OrvoScriptHooks).
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemImage.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoUiLayer.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"
#include "game/rewards/AchievementManager.h"
#include "game/rewards/AchievementOpenView.h"
#include "game/rewards/CollectionManager.h"
#include "game/rewards/CollectionView.h"
#include "game/rewards/DailyManager.h"
#include "game/rewards/DailyView.h"
#include "game/rewards/TrophyManager.h"
#include "game/services/LanguageManager.h"

namespace {

bool gGameKeysRegistered = false;

// A whole number argument of a hook.
bool wholeArgument(const std::vector<std::string>& args, size_t i, int& out) {
    if (i >= args.size() || args[i].empty()) return false;
    char* end = nullptr;
    long v = std::strtol(args[i].c_str(), &end, 10);
    if (*end || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Keys of the shared state, one per field that one screen hands to another.
void addDataKeys() {
    using D = OrvoData;
    struct IntField {
        const char* name;
        int32_t (D::*get)();
        const char* help;
    };
    static const IntField kInts[] = {
        {"bath.robe.girl", &D::getYuPao, "the girl's bathrobe number (picture 2/1/yupaoN.png)"},
        {"bath.robe.boy", &D::getYuPaoNan, "the boy's bathrobe number"},
        {"clothes.button", &D::getKouZi, "the button sewn on in clothes making"},
        {"clothes.gem", &D::getBaoShi, "the gem sewn on in clothes making"},
        {"clothes.sticker", &D::getTieTu, "the sticker applied in clothes making"},
        {"dress.girl.hair", &D::getDressTouFa, "the girl's hair style (below 1: none chosen)"},
        {"dress.girl.dress", &D::getDressLianYiQun, "the girl's dress"},
        {"dress.girl.shoes", &D::getDressXieZi, "the girl's shoes"},
        {"dress.girl.hand", &D::getDressShouChi, "the girl's hand-held item"},
        {"dress.toy", &D::getDressWanJu, "the toy both babies share"},
        {"dress.boy.hair", &D::getDressTouFaNan, "the boy's hair style"},
        {"dress.boy.outfit", &D::getDressLianYiQunNan, "the boy's outfit"},
        {"dress.boy.shoes", &D::getDressXieZiNan, "the boy's shoes"},
        {"dress.boy.hand", &D::getDressShouChiNan, "the boy's hand-held item"},
    };
    for (const IntField& f : kInts) {
        auto get = f.get;
        OrvoScriptHooks::addKey(f.name, f.help, [get] {
            return OrvoScriptHooks::text(static_cast<int>((OrvoData::getInstance()->*get)()));
        });
    }
    struct BoolField {
        const char* name;
        bool (D::*get)();
        const char* help;
    };
    static const BoolField kBools[] = {
        {"banner.loaded", &D::getBannerSuccess, "a banner advertisement has loaded"},
        {"banner.visible", &D::getBannerVisible, "the banner is shown"},
        {"banner.closed", &D::getBannerClose, "the player closed the banner on this screen"},
        {"home.reached", &D::getFirstHome, "the home screen has been reached in this run"},
    };
    for (const BoolField& f : kBools) {
        auto get = f.get;
        OrvoScriptHooks::addKey(f.name, f.help, [get] {
            return OrvoScriptHooks::text((OrvoData::getInstance()->*get)());
        });
    }
    OrvoScriptHooks::addKey("apps.installed", "the installed sibling apps, joined with \",\"", [] {
        return OrvoScriptHooks::text(OrvoData::getInstance()->getAppList());
    });
}

// Pop-ups live in the UI layer; the exit dialog and the more-games pages in the scene itself.
int openPopUps() {
    int n = 0;
    if (OrvoUiLayer* ui = OrvoUiLayer::getInstance()) n += static_cast<int>(ui->getChildrenCount());
    if (sprout::Scene* scene = sprout::Director::getInstance()->getRunningScene())
        for (sprout::Node* child : scene->getChildren())
            if (child->getName() == "tuichu_view" || child->getName() == "app_view") ++n;
    return n;
}

void addShellKeys() {
    OrvoScriptHooks::addKey("screen", "the current screen number (CURRENTSCENE)", [] {
        return OrvoScriptHooks::text(
            static_cast<int>(OrvoScreenManager::getInstance()->getCurrentScene()));
    });
    OrvoScriptHooks::addKey("popup.open",
                            "a pop-up (or the exit dialog, a more-games page) is open",
                            [] { return OrvoScriptHooks::text(openPopUps() > 0); });
    OrvoScriptHooks::addKey("popup.count", "pop-ups open (exit dialog and more-games pages count)",
                            [] { return OrvoScriptHooks::text(openPopUps()); });
    OrvoScriptHooks::addKey("sound.on", "the sound switch", [] {
        return OrvoScriptHooks::text(OrvoSoundManager::getInstance()->getSoundFlag());
    });
    OrvoScriptHooks::addKey("language", "the language number (1 Chinese, 2 English, ...)", [] {
        return OrvoScriptHooks::text(
            static_cast<int>(LanguageManager::getInstance()->getCurrentLanguage()));
    });
    OrvoScriptHooks::addKey("achievement.points", "the achievement points", [] {
        return OrvoScriptHooks::text(
            static_cast<int>(AchievementManager::getInstance()->getAchievementNum()));
    });
    OrvoScriptHooks::addKey("daily.time", "the date of the last daily reward, yyyymmdd (0: never)",
                            [] {
                                return OrvoScriptHooks::text(
                                    static_cast<int>(DailyManager::getInstance()->getDailyTime()));
                            });
    OrvoScriptHooks::addKey(
        "daily.won", "the daily rewards won, as day numbers joined with \",\"", [] {
            std::vector<std::string> won;
            for (const DAILY_TYPE& d : DailyManager::getInstance()->getDailyList())
                if (d.open) won.push_back(std::to_string(d.day));
            return OrvoScriptHooks::text(won);
        });
    OrvoScriptHooks::addKey("bar.next", "the next button is shown", [] {
        OrvoButtonLayer* bar = OrvoButtonLayer::getInstance();
        return OrvoScriptHooks::text(bar && bar->isVisible() && bar->getNextItem() &&
                                     bar->getNextItem()->isVisible());
    });
}

void addShellHooks() {
    OrvoScriptHooks::addHook(
        "daily", "[DAY]",
        "decides the daily reward for today (the clock's date, or DAY 1-31 of this month)",
        [](const std::vector<std::string>& args) -> std::string {
            if (args.empty()) {
                DailyManager::getInstance()->onOpenDailyView();
                return "";
            }
            int day = 0;
            if (args.size() > 1 || !wholeArgument(args, 0, day) || day < 1 || day > 31)
                return "takes one day of the month, 1 to 31";
            DailyManager::getInstance()->onOpenDailyView(day);
            return "";
        });
    OrvoScriptHooks::addHook("trophy", "ID", "wins trophy ID (and saves every trophy)",
                             [](const std::vector<std::string>& args) -> std::string {
                                 int id = 0;
                                 if (args.size() != 1 || !wholeArgument(args, 0, id))
                                     return "takes one trophy number";
                                 TrophyManager::getInstance()->onOpenTrophy(id);
                                 return "";
                             });
    OrvoScriptHooks::addHook(
        "reward", "medals|album|calendar|medal ID",
        "opens the medals screen, the card album or the calendar, or celebrates medal ID now",
        [](const std::vector<std::string>& args) -> std::string {
            OrvoBaseView* popups = OrvoStage::getPopupLayer();
            if (args.empty() || !popups) return "takes medals, album, calendar or medal ID";
            if (args[0] == "medals" && args.size() == 1) {
                AchievementManager::getInstance()->showAchievementView(1);
            } else if (args[0] == "album" && args.size() == 1) {
                if (CollectionView* album = CollectionView::create()) popups->addChild(album);
            } else if (args[0] == "calendar" && args.size() == 1) {
                if (DailyView* calendar = DailyView::create())
                    popups->addSUINode(calendar, ADD_UI_POP);
            } else if (args[0] == "medal" && args.size() == 2) {
                int id = 0;
                if (!wholeArgument(args, 1, id)) return "medal takes a medal number";
                if (AchievementOpenView* open = AchievementOpenView::create()) {
                    popups->addChild(open);
                    open->setAchievementOpen(id, 0, 0);
                }
            } else {
                return "takes medals, album, calendar or medal ID";
            }
            return "";
        });
    OrvoScriptHooks::addHook("collection", "", "opens the next collection card",
                             [](const std::vector<std::string>& args) -> std::string {
                                 if (!args.empty()) return "takes no arguments";
                                 CollectionManager::getInstance()->openNextCollect();
                                 return "";
                             });
    OrvoScriptHooks::addHook("next", "show|hide",
                             "shows (sparkle and chime) or hides the bar's next button",
                             [](const std::vector<std::string>& args) -> std::string {
                                 if (args.size() != 1 || (args[0] != "show" && args[0] != "hide"))
                                     return "takes show or hide";
                                 OrvoButtonLayer* bar = OrvoButtonLayer::getInstance();
                                 if (!bar) return "there is no button bar";
                                 bar->setNextVisible(args[0] == "show");
                                 return "";
                             });
}

}  // namespace

void OrvoScriptHooks::registerGameKeys() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoScriptHooks", &OrvoScriptHooks::clear);
    // Registered after the registry itself, so a restart clears the registry and this flag.
    [[maybe_unused]] static const bool flagRegistered =
        OrvoProcessState::add("OrvoScriptHooks.gameKeys", [] { gGameKeysRegistered = false; });
    if (gGameKeysRegistered) return;
    gGameKeysRegistered = true;
    addDataKeys();
    addShellKeys();
    addShellHooks();
}
