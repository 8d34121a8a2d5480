#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace sprout {

class Sprite;

// A picture button: normal, pressed and disabled pictures (children of the item, one shown at a
// time). The content size is the normal picture's. Pressed, it shows the pressed picture; when
// that is missing or the same file as the normal one, the shown picture is tinted grey instead,
// so every press is visible.
class MenuItemImage : public MenuItem {
  public:
    static constexpr Color3B kPressTint{166, 166, 166};

    static MenuItemImage* create();
    // `disabled` "" : the normal picture is shown while disabled. Never null.
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 const std::string& disabled, Callback callback);

    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getSelectedImage() const { return pressed_; }
    Sprite* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getTypeName() const override { return "menuitemimage"; }

  protected:
    MenuItemImage() = default;

  private:
    // Swaps one of the pictures; the new sprite is named `name` ("normal", "pressed", "disabled").
    Sprite* replace(Sprite* old, const std::string& file, const char* name);
    void updateImages();

    Sprite* normal_ = nullptr;  // children
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
};

}  // namespace sprout
