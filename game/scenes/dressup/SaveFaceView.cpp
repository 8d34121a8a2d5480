/*
 * Draws both babies from the indices in OrvoData and animates a picked icon on its way to a slot.
 * The public builders each choose a slot, an index and a key and pass them to dressSlot, which
 * either starts a flight or rebuilds the slot at once. When a flight lands, its key leads through
 * callBuilder to the same builder, this time without an icon. What is shown thus comes from the
 * game state at landing, so callers store the new index before they call a builder.
 */
#include "game/scenes/dressup/SaveFaceView.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoDesignSize.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoListIconView.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoStage.h"

namespace {

constexpr const char* kGirl = "nv";
constexpr const char* kBoy = "nan";

// Forever: eyes open for `open` seconds, closed for 0.1 s.
void blink(sprout::Node* eyelid, float open) {
    if (!eyelid) return;
    // A second call restarts the blinking instead of running two loops on one eyelid.
    eyelid->stopAllActions();
    eyelid->runAction(sprout::RepeatForever::create(
        sprout::Sequence::create(sprout::Hide::create(), sprout::DelayTime::create(open),
                                 sprout::Show::create(), sprout::DelayTime::create(0.1f))));
}

// The bathrobe `number` on `robe`. The robe picture is drawn as the robe alone, at the size the
// bath's standing babies wear it, so it keeps its own size where the layout puts the robe.
void putOnRobe(sprout::Node* robe, int number) {
    // The cast also yields null for a null node, so a missing robe is skipped like one that is not
    // a sprite.
    auto* sprite = dynamic_cast<sprout::Sprite*>(robe);
    if (!sprite) return;
    sprite->setTexture("2/1/yupao" + std::to_string(number) + ".png");
}

}  // namespace

void SaveFaceView::addLayouts() {
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);
}

// Null until the layout is loaded or when it has no such child; the callers pass that null on and
// do nothing.
sprout::Node* SaveFaceView::getBaby(const char* name) {
    return getUINode() ? getUINode()->getChildByName(name) : nullptr;
}

sprout::Node* SaveFaceView::getSlot(const char* baby, const char* slot) {
    sprout::Node* b = getBaby(baby);
    return b ? b->getChildByName(slot) : nullptr;
}

// The toy hangs directly under the layout's root, beside the babies, so the lookup for babies
// finds it.
sprout::Node* SaveFaceView::getToySlot() {
    return getBaby("wanju");
}

// The one place where a slot changes. `prefix` and `index` name the worn picture, `key` tells a
// flight which builder to call on landing, and `robeOf` names the baby whose bathrobe a dress
// covers, or is null for the other slots.
void SaveFaceView::dressSlot(sprout::Node* slot, int index, const char* prefix, bool withEffect,
                             OrvoListIconView* icon, const sprout::Vec2& from, const char* key,
                             const char* robeOf) {
    if (!slot) return;
    // With an icon nothing changes yet: the old item stays on and `index` is not used, as the
    // landing reads it afresh.
    if (icon) {
        addListIcon(slot, icon, from, key);
        return;
    }
    // Emptied before the index is checked, so that 0 takes the old item off and a new item never
    // lies over the old one.
    slot->removeAllChildren();
    if (index < 1) return;
    // Reached just for an index of 1 or more, so an empty dress slot leaves the robe as it is.
    if (robeOf) {
        if (sprout::Node* robe = getSlot(robeOf, "yupao")) robe->setVisible(false);
    }
    sprout::Sprite* worn = sprout::Sprite::create(prefix + std::to_string(index) + ".png");
    if (!worn) return;
    // Named after its picture ("toufa3"), so scripts can tell what a baby wears.
    const std::string stem = prefix;
    // "5/1/toufa" with 3 gives "toufa3". Without a slash, npos + 1 wraps to 0 and the whole prefix
    // is kept.
    worn->setName(stem.substr(stem.find_last_of('/') + 1) + std::to_string(index));
    // Half the slot's size is its middle in its own coordinates: (50, 30) for a slot of 100 by 60.
    const sprout::Size size = slot->getContentSize();
    worn->setPosition(size.width * 0.5f, size.height * 0.5f);
    slot->addChild(worn);
    if (withEffect) OrvoEffectManager::getInstance()->addDressUpPar(slot);
}

void SaveFaceView::addTouFa(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kGirl, "toufa"), OrvoData::getInstance()->getDressTouFa(), "5/1/toufa",
              withEffect, icon, from, "toufa", nullptr);
}

// Naming the girl as the last argument hides her robe under the dress; the hair, shoes and
// hand-held builders pass null there.
void SaveFaceView::addLianYiQun(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kGirl, "yifu"), OrvoData::getInstance()->getDressLianYiQun(), "5/1/yifu",
              withEffect, icon, from, "lianyiqun", kGirl);
}

void SaveFaceView::addXieZi(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kGirl, "xie"), OrvoData::getInstance()->getDressXieZi(), "5/1/xie",
              withEffect, icon, from, "xiezi", nullptr);
}

void SaveFaceView::addShouChi(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kGirl, "shouchi"), OrvoData::getInstance()->getDressShouChi(), "5/1/shouchi",
              withEffect, icon, from, "shouchi", nullptr);
}

void SaveFaceView::addWanJu(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getToySlot(), OrvoData::getInstance()->getDressWanJu(), "5/1/wanju", withEffect, icon,
              from, "wanju", nullptr);
}

// The boy's builders use the same picture prefixes as the girl's but his own indices, and their
// keys end in "_nan" so that a landing finds his slot again.
void SaveFaceView::addTouFaNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kBoy, "toufa"), OrvoData::getInstance()->getDressTouFaNan(), "5/1/toufa",
              withEffect, icon, from, "toufa_nan", nullptr);
}

void SaveFaceView::addLianYiQunNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kBoy, "yifu"), OrvoData::getInstance()->getDressLianYiQunNan(), "5/1/yifu",
              withEffect, icon, from, "lianyiqun_nan", kBoy);
}

void SaveFaceView::addXieZiNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kBoy, "xie"), OrvoData::getInstance()->getDressXieZiNan(), "5/1/xie",
              withEffect, icon, from, "xiezi_nan", nullptr);
}

void SaveFaceView::addShouChiNan(bool withEffect, OrvoListIconView* icon, sprout::Vec2 from) {
    dressSlot(getSlot(kBoy, "shouchi"), OrvoData::getInstance()->getDressShouChiNan(),
              "5/1/shouchi", withEffect, icon, from, "shouchi_nan", nullptr);
}

// Rebuilds a landed slot. The null icon is what ends the round trip, since passing an icon would
// start another flight. Each key must equal the one its builder passes to dressSlot; an unknown
// key does nothing, and the flown item would not appear.
void SaveFaceView::callBuilder(const std::string& key) {
    const sprout::Vec2 none;
    if (key == "toufa")
        addTouFa(true, nullptr, none);
    else if (key == "lianyiqun")
        addLianYiQun(true, nullptr, none);
    else if (key == "xiezi")
        addXieZi(true, nullptr, none);
    else if (key == "shouchi")
        addShouChi(true, nullptr, none);
    else if (key == "wanju")
        addWanJu(true, nullptr, none);
    else if (key == "toufa_nan")
        addTouFaNan(true, nullptr, none);
    else if (key == "lianyiqun_nan")
        addLianYiQunNan(true, nullptr, none);
    else if (key == "xiezi_nan")
        addXieZiNan(true, nullptr, none);
    else if (key == "shouchi_nan")
        addShouChiNan(true, nullptr, none);
}

void SaveFaceView::addListIcon(sprout::Node* slot, OrvoListIconView* icon, sprout::Vec2 from,
                               std::string categoryKey) {
    sprout::Node* effects = OrvoStage::getEffectLayer();
    // Without a slot, an icon, an effect layer or a parent for the slot there is no flight, and
    // the slot stays as it was, since the rebuild belongs to the landing.
    if (!slot || !icon || !effects || !slot->getParent()) return;
    sprout::Sprite* flying = sprout::Sprite::create(icon->getFileName());
    if (!flying) return;
    flying->setName(kFlightName);
    // `from` is a world point, while a child's position is relative to the effect layer.
    flying->setPosition(effects->convertToNodeSpace(from));
    flying->setScale(OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign));
    effects->addChild(flying);

    // A plain pointer is enough, because the action that uses it runs on this very sprite.
    sprout::Node* spinning = flying;
    // The turn is split into two halves, and the reset to 0 lets the next turn start from the same
    // angle as the first. Two turns of 0.15 + 0.15 s take 0.6 s, the same as the move, so a change
    // to one duration calls for a change to the other.
    auto* spin = sprout::Repeat::create(
        sprout::Sequence::create(
            sprout::RotateTo::create(kHalfTurnSeconds, 180.f),
            sprout::RotateTo::create(kHalfTurnSeconds, 360.f),
            sprout::CallFunc::create([spinning] { spinning->setRotation(0.f); })),
        kSpins);
    // The slot's position is taken from its parent's space through world space into the effect
    // layer. This happens once, at the start, so a slot that moves during the flight is not
    // followed.
    const sprout::Vec2 target =
        effects->convertToNodeSpace(slot->getParent()->convertToWorldSpace(slot->getPosition()));
    // The landing rebuilds the slot from the game state, so of two flights to one slot the
    // later pick shows whichever lands last. The view is kept alive until then.
    sprout::RefPtr<SaveFaceView> self(this);
    // The order matters: the slot is rebuilt once the picture has arrived, and just then is the
    // flying copy hidden and removed. The key is captured by value because the callback runs after
    // this method has returned.
    auto* land = sprout::Sequence::create(
        sprout::MoveTo::create(kFlightSeconds, target),
        sprout::CallFunc::create([self, categoryKey] { self->callBuilder(categoryKey); }),
        sprout::Hide::create(), sprout::RemoveSelf::create());
    flying->runAction(sprout::Spawn::create(spin, land));
}

void SaveFaceView::addAllSlots() {
    // A placeholder: the start point is read just for flights, and none of these calls has an
    // icon.
    const sprout::Vec2 none;
    addLianYiQun(false, nullptr, none);
    addTouFa(false, nullptr, none);
    addXieZi(false, nullptr, none);
    addShouChi(false, nullptr, none);
    addWanJu(false, nullptr, none);
    addLianYiQunNan(false, nullptr, none);
    addTouFaNan(false, nullptr, none);
    addXieZiNan(false, nullptr, none);
    addShouChiNan(false, nullptr, none);
}

// Changes the robe pictures but not their visibility, so a robe hidden under a dress stays hidden.
void SaveFaceView::addYuPao() {
    OrvoData* data = OrvoData::getInstance();
    putOnRobe(getSlot(kGirl, "yupao"), data->getYuPao());
    putOnRobe(getSlot(kBoy, "yupao"), data->getYuPaoNan());
}

// The eyelid pictures are hidden while the eyes are open. The two open times differ, so the babies
// don't keep blinking in step.
void SaveFaceView::onEye() {
    blink(getSlot(kGirl, "yanpi"), 1.8f);
    blink(getSlot(kBoy, "yanpi"), 2.0f);
}
