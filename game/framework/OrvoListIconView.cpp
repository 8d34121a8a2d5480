/*
 * Holds the data of one list entry and builds its look from pictures. addFile() stores the file
 * name, may name the node, and lets the first picture fix the content size from which OrvoListView
 * measures its cells; onClickEffect() later tints the children it finds by name. Both read the
 * entry through virtual getters, so an override changes what they do.
 */
#include "game/framework/OrvoListIconView.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoRewardHooks.h"

OrvoListIconView* OrvoListIconView::create() {
    return createHelper(new (std::nothrow) OrvoListIconView());
}

void OrvoListIconView::onClick(sprout::Vec2 location) {}
void OrvoListIconView::onClick() {}

int OrvoListIconView::getIconNum() {
    return iconNum_;
}
void OrvoListIconView::setIconNum(int number) {
    iconNum_ = number;
    setTag(number);  // scripts find an icon by its number: "list/#3"
}
int OrvoListIconView::getIconStyle() {
    return iconStyle_;
}
void OrvoListIconView::setIconStyle(int style) {
    iconStyle_ = style;
}
sprout::Node* OrvoListIconView::getListView() {
    return listView_;
}
void OrvoListIconView::setListView(sprout::Node* list) {
    listView_ = list;
}
bool OrvoListIconView::getIsClickEffect() {
    return isClickEffect_;
}
void OrvoListIconView::setIsClickEffect(bool on) {
    isClickEffect_ = on;
}
std::string OrvoListIconView::getFileName() {
    return fileName_;
}
void OrvoListIconView::setFileName(std::string file) {
    fileName_ = std::move(file);
}
std::string OrvoListIconView::getIconName() {
    return iconName_;
}
void OrvoListIconView::setIconName(std::string name) {
    iconName_ = std::move(name);
}

void OrvoListIconView::addFile(std::string file, float scale) {
    setFileName(file);
    // Named after its picture: "2/1/yupao3.png" -> "yupao3" (unless the scene named it: a
    // name given by the class, "...IconView", does not count).
    const std::string& name = getName();
    const std::string byClass = "IconView";
    if (name.empty() ||
        (name.size() >= byClass.size() &&
         name.compare(name.size() - byClass.size(), byClass.size(), byClass) == 0)) {
        size_t slash = file.find_last_of('/');
        std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
        // Without a dot, find_last_of gives npos and substr keeps the whole base name.
        setName(base.substr(0, base.find_last_of('.')));
    }
    sprout::Sprite* picture = sprout::Sprite::create(file);
    // Runs before addChild(), so the new picture cannot be mistaken for an earlier one. Later
    // pictures skip this block, stay unnamed here and leave the size alone.
    if (!getChildByName("icon") && !getChildByName("icon_bg")) {
        setAnchorPoint(sprout::Vec2(0.5f, 0.5f));
        picture->setName("icon");
        const sprout::Size& size = picture->getContentSize();
        // A 100 by 50 picture at scale 0.5 gives an icon of 64 by 32.
        setContentSize(sprout::Size(size.width * 1.28f * scale, size.height * 1.28f * scale));
    }
    addChild(picture);
    picture->setScale(scale);
    const sprout::Size& own = getContentSize();
    // Uses the icon's size, not the picture's, so further pictures are centred on the area the
    // first one set.
    picture->setPosition(own.width / 2.f, own.height / 2.f);
    // Items the achievement ladder still holds back would get their lock badge here; the
    // ladder has no levels, so none is held back.
    if (OrvoRewardHooks::isItemLocked(getIconName(), getIconNum())) {
        sprout::log("OrvoListIconView: \"%s\" %d is held back by the achievement level",
                    getIconName().c_str(), getIconNum());
    }
}

void OrvoListIconView::onClickEffect(bool chosen) {
    if (!getIsClickEffect()) return;
    // White undoes the grey of an earlier choice, so the list can call this on all its icons after
    // each choice. Names without a child are skipped.
    const sprout::Color3B tint = chosen ? sprout::Color3B::gray() : sprout::Color3B::white();
    for (const char* name : {"icon_bg", "icon", "icon1", "icon2"}) {
        if (sprout::Node* child = getChildByName(name)) child->setColor(tint);
    }
}
