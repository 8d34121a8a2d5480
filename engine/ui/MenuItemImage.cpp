/*
 * Shows a menu item as up to three child sprites, for the normal, pressed and disabled states,
 * with one visible at most. Each setter swaps its sprite through replace(), and every picture or
 * state change ends in updateImages(), which chooses the sprite from the base class's flags.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace sprout {

MenuItemImage* MenuItemImage::create() {
    return createHelper(new MenuItemImage());
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     Callback callback) {
    return create(normal, pressed, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed,
                                     const std::string& disabled, Callback callback) {
    MenuItemImage* item = create();
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

// An empty file name only removes the old sprite and gives null, so callers must store the result
// over their old pointer.
Sprite* MenuItemImage::replace(Sprite* old, const std::string& file, const char* name) {
    if (old) old->removeFromParent();
    if (file.empty()) return nullptr;
    Sprite* s = Sprite::create(file);
    s->setAnchorPoint(Vec2(0, 0));
    s->setName(name);
    addChild(s);
    return s;
}

void MenuItemImage::setNormalImage(const std::string& file) {
    normal_ = replace(normal_, file, "normal");
    // Only the normal picture sets the tappable size; without one the item has zero size and is
    // never hit.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    updateImages();
}

void MenuItemImage::setSelectedImage(const std::string& file) {
    pressed_ = replace(pressed_, file, "pressed");
    updateImages();
}

void MenuItemImage::setDisabledImage(const std::string& file) {
    disabled_ = replace(disabled_, file, "disabled");
    updateImages();
}

void MenuItemImage::selected() {
    // The base flag must change first, because updateImages() reads it.
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::updateImages() {
    Sprite* shown = normal_;
    bool tint = false;
    // Disabled wins over pressed; without a disabled picture the normal one stays, untinted.
    if (!isEnabled()) {
        if (disabled_) shown = disabled_;
    } else if (isSelected()) {
        // With "a.png" as both normal and pressed, swapping would show no change, so the normal
        // sprite is tinted instead.
        bool samePicture =
            !pressed_ || (normal_ && pressed_->getTextureFile() == normal_->getTextureFile());
        if (pressed_ && !samePicture) {
            shown = pressed_;
        } else {
            tint = true;
        }
    }
    for (Sprite* s : {normal_, pressed_, disabled_}) {
        if (!s) continue;
        s->setVisible(s == shown);
        // Resetting to white clears the tint left by an earlier press.
        s->setColor(s == shown && tint ? kPressTint : Color3B::white());
    }
}

}  // namespace sprout
