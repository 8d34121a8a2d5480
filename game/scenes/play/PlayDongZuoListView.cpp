/*
 * Builds the panel of moves, slides it in and passes the player's choices to the PlayView that is
 * its parent. A chosen icon finds the scene through its list and hands over its number, while the
 * confirm button makes the scene compare the moves and then removes the list. Both paths depend on
 * the list being a direct child of PlayView; under another parent the casts give null and the
 * scene is not called.
 */
#include "game/scenes/play/PlayDongZuoListView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/actions/MoveTo.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/play/PlayView.h"

PlayDongZuoListView* PlayDongZuoListView::create() {
    return createHelper(new (std::nothrow) PlayDongZuoListView());
}

void PlayDongZuoListView::onRun() {
    sprout::Node* ui = OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_RIGHT_BOTTOM,
                                                                  SCALE_SMALL, true);
    setUINode(ui);
    addChild(ui);
    // The start offset is scaled like the layout, so the slide covers the same share of the panel
    // at each screen size.
    setPosition(kSlideIn * ui->getScaleX(), 0.f);
    runAction(sprout::MoveTo::create(0.5f, sprout::Vec2(0.f, 0.f)));
    addList();
}

void PlayDongZuoListView::addList() {
    std::vector<OrvoListIconView*> icons;
    for (int n = 1; n <= PlayView::kMoves; ++n) {
        PlayDongZuoListIconView* icon = PlayDongZuoListIconView::create();
        // A failed icon is left out, and the others keep their numbers because n does not depend
        // on the vector's size.
        if (!icon) continue;
        icon->setIconNum(n);
        icon->setListView(this);
        icon->setName("dongzuo_ui" + std::to_string(n));  // named after its picture
        icon->addFile("1/2/dongzuo_ui" + std::to_string(n) + ".png", 1.f);
        icon->retain();
        icons.push_back(icon);
    }
    setIsDroped(true);
    addIconView(&icons, LIST_VERTICAL);
    onRunEndSlideStart();
}

bool PlayDongZuoListView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    sprout::Node* ui = getUINode();
    sprout::Node* sure = ui ? ui->getChildByName("sure") : nullptr;
    if (!getIsClose() && getIsClickNode(sure, touch->getLocation())) {
        // The list goes from inside its own handler: it stays alive until the handler is done.
        sprout::RefPtr<PlayDongZuoListView> keep(this);
        // Set before the scene is called, so a second touch on the button fails the test above.
        setIsClose(true);
        OrvoSoundManager::getInstance()->onPlayEffect("doudou.mp3");
        // Must come before removeFromParent, because the scene is found through getParent.
        if (auto* scene = dynamic_cast<PlayView*>(getParent())) scene->onDecodeDongZuo();
        removeFromParent();
        return false;
    }
    return OrvoListView::onTouchBegan(touch, event);
}

PlayDongZuoListIconView* PlayDongZuoListIconView::create() {
    return createHelper(new (std::nothrow) PlayDongZuoListIconView());
}

void PlayDongZuoListIconView::onClick() {
    auto* list = getListView();
    auto* scene = list ? dynamic_cast<PlayView*>(list->getParent()) : nullptr;
    if (scene) scene->addDongZuo1(getIconNum());
}
