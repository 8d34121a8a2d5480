/*
 * Fills the strip of decorations and slides it in. onAddList combines each row of kKinds with the
 * numbers from 1 to kPerKind and hands the finished icons to the inherited list code.
 */
#include "game/scenes/makeclothes/MakeClothesRenListView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "game/scenes/makeclothes/MakeClothesRenListIconView.h"

namespace {

constexpr int kPerKind = 6;

struct Kind {
    MAKECLOTHES_DECORATION style;
    const char* iconName;
    const char* picture;  // + n + ".png"
};
// The order of the rows is the order in the strip. The second row with number 3 loads
// "4/2/tietu_ui3.png", so raising kPerKind needs more pictures for each kind.
constexpr Kind kKinds[] = {
    {MAKECLOTHES_KOUZI, "icon_make_clothes_kouzi", "4/2/kouzi_ui"},
    {MAKECLOTHES_TIETU, "icon_make_clothes_tietu", "4/2/tietu_ui"},
    {MAKECLOTHES_BAOSHI, "icon_make_clothes_baoshi", "4/2/baoshi_ui"},
};

}  // namespace

MakeClothesRenListView* MakeClothesRenListView::create() {
    return createHelper(new (std::nothrow) MakeClothesRenListView());
}

void MakeClothesRenListView::onRun() {
    sprout::Node* ui = loadUINode(kLayoutFile, ALIGN_RIGHT_BOTTOM, SCALE_SMALL);
    // The starting offset follows the layout's scale: at an x scale of 0.5 the strip starts 100
    // points to the right and slides to 0.
    setPosition(kSlideFrom * ui->getScaleX(), 0.f);
    runAction(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, sprout::Vec2(0.f, 0.f))));
    onAddList();
}

void MakeClothesRenListView::onAddList() {
    std::vector<OrvoListIconView*> icons;
    for (const Kind& kind : kKinds) {
        for (int n = 1; n <= kPerKind; ++n) {
            MakeClothesRenListIconView* icon = MakeClothesRenListIconView::create();
            if (!icon) continue;
            icon->setIconName(kind.iconName);
            icon->setIconNum(n);
            icon->setIconStyle(kind.style);
            icon->setListView(this);
            icon->addFile(std::string(kind.picture) + std::to_string(n) + ".png", 1.f);
            icon->retain();
            icons.push_back(icon);
        }
    }
    setIsDroped(true);
    addIconView(&icons, LIST_VERTICAL);
    onListVisible(true);
    onRunEndSlideStart();
}
