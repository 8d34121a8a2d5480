/*
 * Fills the item strip of the dress-up scene for one category at a time. onAddList makes an icon
 * for number 0, the clear icon, and for each item, gives each its picture, style and owning list,
 * and hands them over together to slide in. The icons later use that list to reach the scene.
 */
#include "game/scenes/dressup/DressUpListView.h"

#include <new>
#include <string>
#include <vector>

#include "game/framework/OrvoReaderManager.h"
#include "game/scenes/dressup/DressUpListIconView.h"

DressUpListView* DressUpListView::create() {
    return createHelper(new (std::nothrow) DressUpListView());
}

void DressUpListView::onRun() {
    loadUINode(DressUpView::kListFile, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, kScreenDesign);
}

// The clear icon is not counted. The counts must agree with the numbered pictures that getIconFile
// names; a value outside the enum gives 0.
int DressUpListView::getItemCount(DRESSUP_LIST list) {
    switch (list) {
        case DRESSUP_LIST_TOUFA:
        case DRESSUP_LIST_XIEZI:
        case DRESSUP_LIST_SHOUCHI:
        case DRESSUP_LIST_WANJU:
            return 10;
        case DRESSUP_LIST_YIFU:
            return 4;
    }
    return 0;
}

// Number 0 gives the same picture for every list. Otherwise the number follows the stem: shoes
// with 3 give "5/2/xie_ui3.png".
std::string DressUpListView::getIconFile(DRESSUP_LIST list, int number) {
    if (number == 0) return "clear.png";
    const char* stem = "";
    switch (list) {
        case DRESSUP_LIST_TOUFA:
            stem = "5/2/tppufa_ui";
            break;
        case DRESSUP_LIST_YIFU:
            stem = "5/2/yifu_ui";
            break;
        case DRESSUP_LIST_XIEZI:
            stem = "5/2/xie_ui";
            break;
        case DRESSUP_LIST_SHOUCHI:
            stem = "5/2/shouli_ui";
            break;
        case DRESSUP_LIST_WANJU:
            stem = "5/2/wawa_u";
            break;
    }
    return stem + std::to_string(number) + ".png";
}

void DressUpListView::onAddList(DRESSUP_LIST list) {
    std::vector<OrvoListIconView*> icons;
    const int count = getItemCount(list);
    // The bound is inclusive because 0 is the clear icon: a count of 4 makes five icons, 0 to 4.
    for (int number = 0; number <= count; ++number) {
        DressUpListIconView* icon = DressUpListIconView::create();
        if (!icon) continue;
        icon->setIconNum(number);
        icon->setIconStyle(list);
        icon->setListView(this);
        const std::string file = getIconFile(list, number);
        // Named after its picture, as every list icon: "tppufa_ui3" (the kit names only
        // unnamed icons, and a view starts with its class name).
        const size_t slash = file.find_last_of('/');
        // "5/2/xie_ui3.png" becomes "xie_ui3.png" here and "xie_ui3" below. "clear.png" has no
        // slash, so it is taken from position 0.
        const std::string stem = file.substr(slash == std::string::npos ? 0 : slash + 1);
        icon->setName(stem.substr(0, stem.rfind('.')));
        icon->addFile(file, 1.f);
        icon->retain();  // handed to addIconView
        icons.push_back(icon);
    }
    setIsDroped(true);
    // Two icons are the least that offer a choice. A list with no items yields just the clear
    // icon, and the strip is hidden instead.
    if (icons.size() >= 2) {
        addIconView(&icons, LIST_VERTICAL);
        onListVisible(true);
        onRunEndSlideStart();
    } else {
        // These icons were not handed over, so the retain made for addIconView is undone here.
        for (OrvoListIconView* icon : icons)
            icon->release();
        setVisible(false);
    }
}
