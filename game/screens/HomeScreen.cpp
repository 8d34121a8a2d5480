// The home screen's half of its row in the screen table.
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoScreenTable.h"
#include "game/framework/OrvoStage.h"
#include "game/screens/HomeView.h"
#include "game/services/MoreGamesView.h"
#include "game/services/YinSiZhengCeManager.h"

void addHomeScreen(OrvoScreenRow& row) {
    row.createView = [] { return HomeView::create(); };
    // Home's own layouts, then those and the pictures of the buttons it adds (more games, rating,
    // support, policy, rewards), so the curtain loads them and the creating frame does not.
    row.layouts = {HomeView::kBackgroundFile,  HomeView::kLayoutFile,
                   MoreGamesView::kLayoutFile, "rateus/rateus_heng.csb",
                   "kefu/kefu_heng_btn.csb",   "yinsizhengce/yinsizhengce_hengping.csb"};
    row.pictures = {"zhuyi.png",
                    "reward_btn/trophy.png",
                    "reward_btn/collection.png",
                    "reward_btn/achievement.png",
                    "reward_btn/daily.png",
                    MoreGamesView::kButtonPicture};
    for (int n = 1; n <= MoreGamesView::kPictureCount; ++n)
        row.pictures.push_back(MoreGamesView::pictureFile(n));
    row.onEntry = [] {
        OrvoData* data = OrvoData::getInstance();
        if (!data->getFirstHome()) {
            // The policy text is fetched once per run, when home is first reached.
            YinSiZhengCeManager::getInstance()->addYinSiHttp();
            data->setFirstHome(true);
        }
        OrvoStage::addScreenStar();
    };
    // Back home from the map the daily reward is offered first; closed, the more-games
    // button has slid in and its teaser shows an app.
    row.tourStops = {{"home-moregames", "wait 1.6\ntap DailyView/daily/daily/close\nwait 1",
                      "Home: more games, with an app peeking out"}};
}
