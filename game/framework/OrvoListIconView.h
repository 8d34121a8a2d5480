#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Vec2.h"
#include "game/framework/OrvoBaseView.h"

// One icon of an item list (OrvoListView). The scene's icon class overrides onClick(), which
// the list calls when the item is chosen by a tap or by a pull-out released anywhere.
//
// Children by name: "icon" (the picture added by addFile); "icon_bg", "icon1" and "icon2" are
// tinted with it when present.
class OrvoListIconView : public OrvoBaseView {
  public:
    static OrvoListIconView* create();

    // Both do nothing here.
    virtual void onClick(sprout::Vec2 location);
    virtual void onClick();
    // Which item (a negative number cannot be pulled out of the list).
    virtual int getIconNum();
    virtual void setIconNum(int number);
    // Which category the item belongs to (set by the scene).
    virtual int getIconStyle();
    virtual void setIconStyle(int style);
    // The list the icon belongs to (not owned).
    virtual sprout::Node* getListView();
    virtual void setListView(sprout::Node* list);
    // Whether the icon is tinted when chosen.
    virtual bool getIsClickEffect();
    virtual void setIsClickEffect(bool on);
    virtual std::string getFileName();
    virtual void setFileName(std::string file);
    virtual std::string getIconName();
    virtual void setIconName(std::string name);

    // Adds the picture `file` scaled by `scale` at the centre. The first picture (when there is
    // no "icon" or "icon_bg" yet) is named "icon", centres the icon's anchor and sizes the icon
    // to 1.28 times the scaled picture.
    void addFile(std::string file, float scale);
    // Grey for the chosen item, white for the others (when the click effect is on).
    void onClickEffect(bool chosen);

  protected:
    OrvoListIconView() = default;

  private:
    int32_t iconNum_ = 0;
    int32_t iconStyle_ = 0;
    sprout::Node* listView_ = nullptr;
    bool isClickEffect_ = true;
    std::string fileName_;
    std::string iconName_;
};
