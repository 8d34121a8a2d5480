#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "game/framework/OrvoDropView.h"

class OrvoListIconView;

// Base of the dress-up and show screens: both babies of "5.csb" dressed from the shared game
// state (OrvoData's dress indices), and the flight of a picked list icon onto a baby.
//
// Each builder dresses one slot. With an icon, the icon's picture flies from `from` (world
// point) to the slot and the slot is rebuilt with a sparkle when it lands; without one the slot
// is rebuilt at once: emptied, then one sprite of the worn picture (prefix + index + ".png")
// centred in it, nothing for an index below 1. The two dress builders hide the baby's bathrobe
// when a dress is worn.
class SaveFaceView : public OrvoDropView {
  public:
    static constexpr const char* kBackgroundFile = "5_bj.csb";
    static constexpr const char* kLayoutFile = "5.csb";
    // One turn of the spin (0.15 s to 180°, 0.15 s to 360°), run twice during the 0.6 s move.
    static constexpr float kHalfTurnSeconds = 0.15f;
    static constexpr int kSpins = 2;
    static constexpr float kFlightSeconds = 0.6f;
    // Name of a flying icon in the effect layer.
    static constexpr const char* kFlightName = "dressup_flight";

    // The girl's slots.
    void addTouFa(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addLianYiQun(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addXieZi(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addShouChi(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    // The one toy slot in front of both babies.
    void addWanJu(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    // The boy's slots.
    void addTouFaNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addLianYiQunNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addXieZiNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);
    void addShouChiNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from);

    // The flight of a picked icon: its picture spins twice while it moves in 0.6 s from `from`
    // to the slot, then the builder of `categoryKey` ("toufa", "lianyiqun_nan", ...) rebuilds
    // the slot with the sparkle and the flying picture goes.
    void addListIcon(sprout::Node* slot, OrvoListIconView* icon, sprout::Vec2 from,
                     std::string categoryKey);

    // Every slot from the game state, without effect: the girl's dress, hair, shoes, hand-held
    // item and the toy, then the boy's dress, hair, shoes and hand-held item.
    void addAllSlots();
    // The bathrobes chosen in the bath on both babies ("2/1/yupao" + number + ".png"), each
    // stretched over its baby.
    void addYuPao();
    // Both babies blink for 0.1 s, the girl every 1.9 s and the boy every 2.1 s.
    void onEye();

    // Pieces of "5.csb" ("nv", "nan", "wanju"), and a baby's slot ("nv", "toufa").
    sprout::Node* getBaby(const char* name);
    sprout::Node* getSlot(const char* baby, const char* slot);
    sprout::Node* getToySlot();

  protected:
    SaveFaceView() = default;

    // Loads "5_bj.csb" (centred, covering) and "5.csb" (centred, fitting) and adds both.
    void addLayouts();

  private:
    void dressSlot(sprout::Node* slot, int index, const char* prefix, bool withEffect,
                   OrvoListIconView* icon, const sprout::Vec2& from, const char* key,
                   const char* baby);
    void callBuilder(const std::string& categoryKey);
};
