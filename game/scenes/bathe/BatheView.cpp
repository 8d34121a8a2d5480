/*
 * Runs the bath as a chain of steps kept in step_. onChangeStep enters a step, hands it to the
 * tool panel and starts the scene's own hint or animation; a touch release or the callback at the
 * end of an animation then calls onChangeStep with the next one. What has been done so far lives
 * in the opacity of the layout's nodes, which the touch handlers write and the release handlers
 * read to decide whether a step is complete. Nodes are found by path on every use, so the layout
 * has to be loaded before anything else touches the scene. onJumpToStep skips the play and writes
 * those opacities directly.
 */
#include "game/scenes/bathe/BatheView.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/input/Touch.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/framework/OrvoData.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/bathe/BatheToolView.h"
#include "game/scenes/bathe/BatheWanJuView.h"
#include "game/scenes/bathe/BatheYuPaoView.h"

namespace {

// Tag of the stain's fade-in, so that stopping the water can end it.
constexpr int kStainFadeTag = 5101;

void setOpacityOf(sprout::Node* node, uint8_t opacity) {
    if (node) node->setOpacity(opacity);
}

// A missing node reads as 0, so it counts as not filled wherever an opacity is compared with 255.
uint8_t opacityOf(sprout::Node* node) {
    return node ? node->getOpacity() : 0;
}

}  // namespace

BatheView* BatheView::create() {
    return createHelper(new (std::nothrow) BatheView());
}

// Walks down one name at a time from the UI node. For "yugang/kaiguan/par" the names start at 0, 7
// and 15; the first name without a match makes the result null and ends the walk.
sprout::Node* BatheView::getSceneNode(const std::string& path) {
    sprout::Node* node = getUINode();
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t end = path.find('/', start);
        // The last name has no slash after it. Ending it at size() puts start at size() + 1, which
        // stops the loop.
        if (end == std::string::npos) end = path.size();
        node = node->getChildByName(path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

void BatheView::onRun() {
    loadUIBgNode(kBackgroundFile);
    // The content plays its own timeline (the floating bubbles) for the life of the scene.
    sprout::Node* layout =
        OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_CENTER, SCALE_SMALL, true);
    // Has to come before the first getSceneNode call, because the path lookup starts at this node.
    setUINode(layout);
    addChild(layout);

    toolView_ = BatheToolView::create();
    if (toolView_) addChild(toolView_);

    setInitialState();
    registerScriptHooks();
    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(false);
    onEye();
    // The delay runs on the scene itself, so stopAllActions in onJumpToStep cancels it. Left
    // running after an early jump, it would pull the scene back to step 2.
    runAction(
        sprout::Sequence::create(sprout::DelayTime::create(kStartDelay),
                                 sprout::CallFunc::create([this] { onChangeStep(BATHE_TAP_ON); })));
}

// Also runs on every jump, before the results of the skipped steps are written over it.
void BatheView::setInitialState() {
    for (const char* water : {"yugang/shui1", "yugang/shui2"}) {
        // Flattens the water to no height; addShuiAction later grows it to full scale.
        if (sprout::Node* node = getSceneNode(water)) node->setScaleY(0.f);
    }
    for (const char* path : {"yugang/paomo", "yugang/nan", "yugang/nv", "yugang/wanju", "shuizi",
                             "nan_zhan", "nv_zhan", "nan_zhan/yupao", "nv_zhan/yupao"}) {
        setOpacityOf(getSceneNode(path), 1);
    }
    // Foam is tracked bubble by bubble, so the children are set and the holder keeps its own
    // opacity. A bubble at 255 is foam still to be rinsed.
    for (const char* holder : {"yugang/paopao", "yugang/paopao_tou"}) {
        if (sprout::Node* node = getSceneNode(holder)) {
            for (sprout::Node* bubble : node->getChildren())
                bubble->setOpacity(1);
        }
    }
    for (const char* path : {"yugang/kaiguan/par", "shuiliu", "nan", "nv", "jindu"}) {
        if (sprout::Node* node = getSceneNode(path)) node->setVisible(false);
    }
}

void BatheView::registerScriptHooks() {
    OrvoScriptHooks::addKey(
        "step", "the bath's step (1-19)", [this] { return OrvoScriptHooks::text(step_); }, this);
    struct Amount {
        const char* key;
        const char* help;
        const char* path;
    };
    const Amount amounts[] = {
        {"bath.stain", "water on the floor, 0-255", "shuizi"},
        {"bath.foam", "foam in the tub, 1-255", "yugang/paomo"},
        {"bath.drops.girl", "water drops on the girl after the bath, 0-255", "nv_zhan/shuidi"},
        {"bath.drops.boy", "water drops on the boy after the bath, 0-255", "nan_zhan/shuidi"},
    };
    for (const Amount& a : amounts) {
        // The callback outlives this loop, so it captures its own copy of the path and not the
        // loop's `a`.
        const std::string path = a.path;
        OrvoScriptHooks::addKey(
            a.key, a.help,
            [this, path] {
                return OrvoScriptHooks::text(static_cast<int>(opacityOf(getSceneNode(path))));
            },
            this);
    }
    OrvoScriptHooks::addHook(
        "bath.step", "STEP",
        "puts the bath in the state its steps before STEP leave and enters STEP (2-19)",
        [this](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 1) return "takes one step number";
            char* end = nullptr;
            const long step = std::strtol(args[0].c_str(), &end, 10);
            // strtol leaves `end` at the first character it did not read, so "12x" is refused. An
            // empty argument gives 0 and an overflowing one the limit of long, and both fail the
            // range test, which has to pass before the cast to the enum.
            if (!end || *end || step < BATHE_TAP_ON || step > BATHE_DONE)
                return "the step is a number from 2 to 19";
            onJumpToStep(static_cast<BATHE_STEP>(step));
            return "";
        },
        this);
}

// Builds the state in three stages: stop what the current step has running, go back to the initial
// state, then write the result of every step before the target. A jump to step 10, for example,
// gives full water, a stain of 40, tub foam and both tub babies at 255, and body bubbles back at
// 1. A step that leaves a new lasting result needs a line here too.
void BatheView::onJumpToStep(BATHE_STEP step) {
    OrvoSoundManager::getInstance()->onStopAllLoopEffect();
    OrvoHeadManager::getInstance()->removeClickHead(MOVEHEAD_REMOVE);
    OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
    stopAllActions();  // the first step's timer
    // The choosers are collected first and removed afterwards, because removing a child changes
    // the list that the loop is walking.
    std::vector<sprout::Node*> choosers;
    for (sprout::Node* child : getChildren()) {
        if (dynamic_cast<BatheWanJuView*>(child) || dynamic_cast<BatheYuPaoView*>(child))
            choosers.push_back(child);
    }
    for (sprout::Node* chooser : choosers)
        chooser->removeFromParent();
    setInitialState();

    // True only for steps strictly before the target: in a jump to step 9, done(BATHE_RINSE_BODY)
    // is false, as the rinsing is still to be played.
    const auto done = [step](BATHE_STEP before) { return step > before; };
    auto set = [this](const char* path, uint8_t opacity) {
        setOpacityOf(getSceneNode(path), opacity);
    };
    auto bubbles = [this](const char* holder, uint8_t opacity) {
        if (sprout::Node* node = getSceneNode(holder)) {
            for (sprout::Node* bubble : node->getChildren()) {
                // A rinse fade still running would overwrite the opacity set on the next line.
                bubble->stopAllActions();
                bubble->setOpacity(opacity);
                bubble->setScale(1.f);
            }
        }
    };
    for (const char* water : {"yugang/shui1", "yugang/shui2"}) {
        if (sprout::Node* node = getSceneNode(water)) {
            // For the front water this also drops the pending callbacks of addShuiAction, which
            // would otherwise enter step 4 or start the spill after the jump.
            node->stopAllActions();
            node->setScaleY(done(BATHE_FILLING) ? 1.f : 0.f);
        }
    }
    // A jump to step 4 leaves this false and the stain at 1, and no fill sequence is running to
    // start a spill. Releasing the switch then leads to step 6, not to the mop.
    overflowBegun_ = step == BATHE_MOP;
    if (step == BATHE_FILLING || step == BATHE_TAP_OFF) {
        // The water is running.
        if (sprout::Node* water = getSceneNode("yugang/kaiguan/par")) water->setVisible(true);
        OrvoSoundManager::getInstance()->onPlayLoopEffect(kShowerSound);
    }
    // The floor: wet for the mop, dried by it, wetted again by the shower, dried at the end.
    set("shuizi", step == BATHE_MOP        ? 255
                  : step >= BATHE_DONE     ? 0
                  : done(BATHE_RINSE_BODY) ? 40
                  : done(BATHE_MOP)        ? 0
                                           : 1);
    if (done(BATHE_FOAM)) set("yugang/paomo", 255);
    // The babies who walked in stay visible at opacity 0, just as onBabyMoved leaves them after a
    // drop; their counterparts in the tub carry the 255.
    if (done(BATHE_BABIES_IN)) {
        for (const char* baby : {"nv", "nan"}) {
            if (sprout::Node* node = getSceneNode(baby)) {
                node->setVisible(true);
                node->setOpacity(0);
            }
        }
        set("yugang/nv", 255);
        set("yugang/nan", 255);
    }
    // The foam is on between soaping and rinsing: a jump to step 9 gives 255, a jump to step 10
    // gives 1.
    if (done(BATHE_SOAP)) bubbles("yugang/paopao", done(BATHE_RINSE_BODY) ? 1 : 255);
    if (done(BATHE_SHAMPOO)) bubbles("yugang/paopao_tou", done(BATHE_RINSE_HAIR) ? 1 : 255);
    if (done(BATHE_TOY)) set("yugang/wanju", 255);
    if (done(BATHE_BABIES_OUT)) {
        set("yugang/nv", 0);
        set("yugang/nan", 0);
        set("nv_zhan", 255);
        set("nan_zhan", 255);
    }
    if (done(BATHE_DRY)) {
        set("nv_zhan/shuidi", 0);
        set("nan_zhan/shuidi", 0);
    }
    // A jump puts the first robe on the girl and the second on the boy, with the pictures
    // currently chosen in OrvoData.
    if (done(BATHE_ROBE_FIRST)) {
        set("nv_zhan/yupao", 255);
        addYuPao1();
    }
    if (done(BATHE_ROBE_SECOND)) {
        set("nan_zhan/yupao", 255);
        addYuPao2();
    }
    // Matches the Hide that ends the walk in addBaoBaoChuAction.
    if (done(BATHE_LEAVE)) {
        for (const char* baby : {"nv_zhan", "nan_zhan"}) {
            if (sprout::Node* node = getSceneNode(baby)) node->setVisible(false);
        }
    }
    // onChangeStep ignores the step it is already in. Pretending to be one step earlier lets a
    // jump to the current step enter it again.
    step_ = static_cast<BATHE_STEP>(step - 1);
    onChangeStep(step);
}

// A shown lid is a closed eye. The girl's cycle lasts 1.8 + 0.1 = 1.9 s and the boy's 2.0 + 0.1 =
// 2.1 s, so her lids first close at 1.8 s and 3.7 s, his at 2.0 s and 4.1 s. Each baby has three
// copies in the layout, and all of them blink so that a swap between copies does not show.
void BatheView::onEye() {
    struct Lid {
        const char* path;
        float open;
    };
    const Lid lids[] = {{"nv/yanpi", kGirlBlink},        {"nv_zhan/yanpi", kGirlBlink},
                        {"yugang/nv/yanpi", kGirlBlink}, {"nan/yanpi", kBoyBlink},
                        {"nan_zhan/yanpi", kBoyBlink},   {"yugang/nan/yanpi", kBoyBlink}};
    for (const Lid& lid : lids) {
        sprout::Node* node = getSceneNode(lid.path);
        if (!node) continue;
        node->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
            sprout::Hide::create(), sprout::DelayTime::create(lid.open), sprout::Show::create(),
            sprout::DelayTime::create(kBlinkShut))));
    }
}

void BatheView::onChangeStep(BATHE_STEP step) {
    if (step == step_) return;
    // Set before the work below, because that work can change the step again: without a girl node,
    // addBaoBaoChuAction enters BATHE_MOP_AGAIN at once.
    step_ = step;
    if (step == BATHE_DONE) {
        StepEndView::celebrateSceneEnd(this);
        return;
    }
    if (toolView_) toolView_->onChangeStep(step);
    OrvoHeadManager* heads = OrvoHeadManager::getInstance();
    switch (step) {
        case BATHE_TAP_ON:
        case BATHE_TAP_OFF:
            if (sprout::Node* tap = getSceneNode("yugang/kaiguan"))
                heads->addClickHead(tap, HEAD_CENTER, "");
            break;
        case BATHE_FILLING:
            addShuiAction();
            break;
        case BATHE_BABIES_IN:
            addBaoBaoAction();
            break;
        case BATHE_RINSE_BODY:
            addShowerHint("yugang/paopao");
            break;
        case BATHE_RINSE_HAIR:
            addShowerHint("yugang/paopao_tou");
            break;
        // The hint shows the way for the girl only, but onTouchBegan lets the player lift either
        // baby first.
        case BATHE_BABIES_OUT: {
            sprout::Node* girl = getSceneNode("yugang/nv");
            sprout::Node* place = getSceneNode("nv_zhan/shenti");
            if (girl && place) heads->addMoveHead(girl, place, "");
            break;
        }
        case BATHE_DRY:
            // Only the filling is reset here; the bar around it stays hidden until addJinDu shows
            // it.
            if (auto* bar = dynamic_cast<sprout::LoadingBar*>(getSceneNode("jindu/pro")))
                bar->setPercent(0.f);
            break;
        case BATHE_LEAVE:
            addBaoBaoChuAction();
            break;
        // The mop, foam, soap, shampoo, toy and robe steps need nothing more from the scene, since
        // the panel was given the step above.
        default:
            break;
    }
}

void BatheView::addShowerHint(const char* holder) {
    sprout::Node* shower = getSceneNode("yugang/pentou");
    sprout::Node* bubbles = getSceneNode(holder);
    // An empty holder has no bubble to point at: no hint (the step ends on the next release).
    if (!shower || !bubbles || bubbles->getChildren().empty()) return;
    OrvoHeadManager::getInstance()->addMoveHead(shower, bubbles->getChildren().front(), "");
}

// The sequence on the front water is also the clock for steps 3 and 4. Step 4 begins after 2 s and
// the spill after 3 s, so the player has one second to press the switch and keep the floor dry.
// The back water only grows along with it and triggers nothing.
void BatheView::addShuiAction() {
    if (sprout::Node* back = getSceneNode("yugang/shui1"))
        back->runAction(sprout::ScaleTo::create(kFillSeconds, 1.f));
    sprout::Node* front = getSceneNode("yugang/shui2");
    if (!front) return;
    front->runAction(
        sprout::Sequence::create(sprout::ScaleTo::create(kFillSeconds, 1.f),
                                 sprout::CallFunc::create([this] { onChangeStep(BATHE_TAP_OFF); }),
                                 sprout::DelayTime::create(kOverflowDelay),
                                 sprout::CallFunc::create([this] { onOverflow(); })));
}

void BatheView::onOverflow() {
    // Recorded apart from the stain, whose opacity is still somewhere between 1 and 255 during the
    // half second of fading. onSwitchReleased relies on this flag to treat such a floor as wet.
    overflowBegun_ = true;
    OrvoSoundManager::getInstance()->onPlayLoopEffect(kOverflowSound);
    if (sprout::Node* spill = getSceneNode("shuiliu")) {
        spill->setVisible(true);
        spill->setOpacity(0);
        spill->runAction(sprout::FadeTo::create(kOverflowFade, 255));
    }
    if (sprout::Node* stain = getSceneNode("shuizi")) {
        sprout::Action* fade = sprout::FadeTo::create(kOverflowFade, 255);
        fade->setTag(kStainFadeTag);
        stain->runAction(fade);
    }
}

void BatheView::addBaoBaoAction() {
    OrvoSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    if (sprout::Node* boy = getSceneNode("nan")) {
        // The layout position is read before the node is moved, so that the slide ends there. The
        // start is its mirror image: a home at x = 300 starts at x = -300.
        const sprout::Vec2 home = boy->getPosition();
        boy->setVisible(true);
        boy->setPositionX(-home.x);
        boy->runAction(sprout::EaseBackOut::create(sprout::MoveTo::create(1.f, home)));
    }
    if (sprout::Node* girl = getSceneNode("nv")) {
        const sprout::Vec2 home = girl->getPosition();
        girl->setVisible(true);
        girl->setPositionX(-home.x);
        // The girl arrives after 0.5 s and the boy after 1 s; the move hint waits for the girl's
        // arrival.
        girl->runAction(sprout::Sequence::create(
            sprout::EaseBackOut::create(sprout::MoveTo::create(0.5f, home)),
            sprout::CallFunc::create([this] {
                sprout::Node* from = getSceneNode("nv");
                sprout::Node* to = getSceneNode("yugang/nv");
                if (from && to) OrvoHeadManager::getInstance()->addMoveHead(from, to, "");
            })));
    }
}

void BatheView::addBaoBaoChuAction() {
    OrvoSoundManager::getInstance()->onPlayEffect("xiao.mp3");
    if (sprout::Node* boy = getSceneNode("nan_zhan")) {
        boy->runAction(
            sprout::Sequence::create(sprout::EaseBackIn::create(sprout::MoveTo::create(
                                         0.5f, boy->getPosition() + sprout::Vec2(kWalkOff, 0.f))),
                                     sprout::Hide::create()));
    }
    sprout::Node* girl = getSceneNode("nv_zhan");
    // The step change hangs on the girl's walk, so without her the scene would stay in step 17.
    if (!girl) {
        onChangeStep(BATHE_MOP_AGAIN);
        return;
    }
    // Her walk takes 1 s against the boy's 0.5 s, so he is already hidden when the last mopping
    // begins.
    girl->runAction(sprout::Sequence::create(
        sprout::EaseBackIn::create(
            sprout::MoveTo::create(1.f, girl->getPosition() + sprout::Vec2(kWalkOff, 0.f))),
        sprout::Hide::create(),
        sprout::CallFunc::create([this] { onChangeStep(BATHE_MOP_AGAIN); })));
}

// Changes the picture only; 3 gives "2/1/wanju3.png". The opacity that marks the toy as given is
// separate, and a jump past step 12 sets it without choosing a picture.
void BatheView::addWanJu(int number) {
    auto* toy = dynamic_cast<sprout::Sprite*>(getSceneNode("yugang/wanju"));
    if (!toy) return;
    toy->setTexture("2/1/wanju" + std::to_string(number) + ".png");
    OrvoEffectManager::getInstance()->addDressUpPar(toy);
}

// Like addYuPao2, this swaps the picture and leaves the opacity alone. The girl's and the boy's
// choices are stored separately in OrvoData.
void BatheView::addYuPao1() {
    auto* robe = dynamic_cast<sprout::Sprite*>(getSceneNode("nv_zhan/yupao"));
    if (!robe) return;
    robe->setTexture("2/1/yupao" + std::to_string(OrvoData::getInstance()->getYuPao()) + ".png");
    OrvoEffectManager::getInstance()->addDressUpPar(robe);
}

void BatheView::addYuPao2() {
    auto* robe = dynamic_cast<sprout::Sprite*>(getSceneNode("nan_zhan/yupao"));
    if (!robe) return;
    robe->setTexture("2/1/yupao" + std::to_string(OrvoData::getInstance()->getYuPaoNan()) + ".png");
    OrvoEffectManager::getInstance()->addDressUpPar(robe);
}

void BatheView::addJinDu() {
    sprout::Node* bar = getSceneNode("jindu");
    if (!bar) return;
    bar->setVisible(true);
    // Ends a shrink still running from removeJinDu, which would otherwise work against the growth
    // started below.
    bar->stopAllActions();
    bar->setScale(0.f);
    bar->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, 1.f)));
}

void BatheView::removeJinDu() {
    sprout::Node* bar = getSceneNode("jindu");
    if (!bar) return;
    bar->stopAllActions();
    bar->runAction(sprout::EaseBackIn::create(sprout::ScaleTo::create(0.5f, 0.f)));
    bar->setVisible(false);
}

// ----- touches ---------------------------------------------------------------------------------

bool BatheView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // One touch at a time: a second finger never takes over the switch, a baby or the shower.
    if (holdsClaimedTouch() || !touch || getIsClose()) return false;
    const sprout::Vec2 at = touch->getLocation();
    setClickNode(nullptr);
    OrvoHeadManager* heads = OrvoHeadManager::getInstance();

    if (step_ == BATHE_TAP_ON || step_ == BATHE_TAP_OFF) {
        sprout::Node* tap = getSceneNode("yugang/kaiguan");
        if (!getIsClickNode(tap, at)) return false;
        // In step 4 this cancels a spill that has not begun yet.
        if (sprout::Node* front = getSceneNode("yugang/shui2")) front->stopAllActions();
        heads->removeClickHead(MOVEHEAD_REMOVE);
        // The press itself changes no step. onTouchEnded gets the tap back from releaseTouch and
        // switches the water there.
        return claimTouch(touch, tap);
    }

    if (step_ == BATHE_BABIES_IN || step_ == BATHE_BABIES_OUT) {
        const bool in = step_ == BATHE_BABIES_IN;
        // The boy is tested first, so he is the one picked up where the two overlap.
        for (const char* path : {in ? "nan" : "yugang/nan", in ? "nv" : "yugang/nv"}) {
            sprout::Node* baby = getSceneNode(path);
            if (!getIsClickNode(baby, at)) continue;
            heads->removeMoveHead(MOVEHEAD_REMOVE);
            setDropNode(baby);
            onDropBegin(touch, "", false, false);
            claimTouch(touch, baby);
            setClickNode(nullptr);  // a drag, not a press
            return true;
        }
        return false;
    }

    if (step_ == BATHE_RINSE_BODY || step_ == BATHE_RINSE_HAIR) {
        sprout::Node* shower = getSceneNode("yugang/pentou");
        if (!getIsClickNode(shower, at)) return false;
        heads->removeMoveHead(MOVEHEAD_REMOVE);
        setDropNode(shower);
        onDropBegin(touch, "2/1/dh4.png", false, false);
        if (sprout::Sprite* copy = getDropingView()) {
            // The finger holds the copy at 33% of its width and 62% of its height.
            copy->setAnchorPoint(sprout::Vec2(0.33f, 0.62f));
            if (sprout::ParticleSystem* spray = sprout::ParticleSystem::create("pentou2.plist")) {
                const sprout::Size& size = copy->getContentSize();
                spray->setPosition(0.74f * size.width, 0.82f * size.height);
                // As a child of the copy, the spray moves along with the drag.
                copy->addChild(spray);
            }
        }
        // Plays for as long as the shower is held; onShowerReleased stops it.
        OrvoSoundManager::getInstance()->onPlayLoopEffect(kShowerSound);
        claimTouch(touch, shower);
        setClickNode(nullptr);
        return true;
    }
    return false;
}

void BatheView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    if (!isClaimedTouch(touch)) return;
    sprout::Node* drop = getDropNode();
    if (!drop) return;
    sprout::Sprite* copy = getDropingView();
    // onBabyMoved hides the copy once the baby is in place, so the rest of the same drag cannot
    // place it a second time.
    if (copy && copy->isVisible()) {
        if (drop == getSceneNode("yugang/pentou")) {
            onShowerMoved(touch);
        } else {
            onBabyMoved(touch);
        }
    }
    onDropMove(touch);
}

// Places a baby during the drag, as soon as the finger is over its target; the step itself changes
// only on release. The table pairs each baby with its own place, so the girl dragged onto the
// boy's place has no effect.
void BatheView::onBabyMoved(sprout::Touch* touch) {
    sprout::Node* drop = getDropNode();
    const sprout::Vec2 at = touch->getLocation();
    struct Move {
        BATHE_STEP step;
        const char* from;
        const char* target;  // hit by the touch location itself
        const char* shown;   // what becomes opaque
    };
    const Move moves[] = {
        {BATHE_BABIES_IN, "nv", "yugang/nv", "yugang/nv"},
        {BATHE_BABIES_IN, "nan", "yugang/nan", "yugang/nan"},
        {BATHE_BABIES_OUT, "yugang/nv", "nv_zhan/shenti", "nv_zhan"},
        {BATHE_BABIES_OUT, "yugang/nan", "nan_zhan/shenti", "nan_zhan"},
    };
    for (const Move& m : moves) {
        if (m.step != step_ || drop != getSceneNode(m.from)) continue;
        if (!getIsClickNode(getSceneNode(m.target), at)) continue;
        // The baby changes places by swapping nodes: the one picked up turns transparent and its
        // counterpart goes from 1 to 255, the value onBabyReleased looks for.
        drop->setOpacity(0);
        if (sprout::Sprite* copy = getDropingView()) copy->setVisible(false);
        sprout::Node* shown = getSceneNode(m.shown);
        setOpacityOf(shown, 255);
        if (shown) OrvoEffectManager::getInstance()->playToFlatToInit(shown, 1.f, 1.f);
    }
}

// Needs a dragged copy, which onTouchMoved checks before the call.
void BatheView::onShowerMoved(sprout::Touch* touch) {
    sprout::Sprite* copy = getDropingView();
    // The effect works at the spray, not under the finger. With a copy 200 wide at scale 1 the
    // grip is at 66 and the reach adds 80, which gives 146, close to the spray at 0.74 * 200 =
    // 148.
    const sprout::Vec2 point =
        touch->getLocation() +
        sprout::Vec2(kShowerReach * copy->getContentSize().width * copy->getScaleX(), 0.f);
    // Showering wets the floor again.
    if (sprout::Node* stain = getSceneNode("shuizi")) {
        // Each move adds one, whether or not it hits a bubble. Without the limit, 255 + 1 would
        // wrap to 0 in a uint8_t and the floor would suddenly be dry.
        if (stain->getOpacity() < 255)
            stain->setOpacity(static_cast<uint8_t>(stain->getOpacity() + 1));
    }
    sprout::Node* holder =
        getSceneNode(step_ == BATHE_RINSE_BODY ? "yugang/paopao" : "yugang/paopao_tou");
    if (!holder) return;
    for (sprout::Node* bubble : holder->getChildren()) {
        if (bubble->getOpacity() != 255 || !getIsClickNodeRect(bubble, point, kBubbleHit)) continue;
        // Takes the bubble out of the 255 state at once. Further moves during the fade then skip
        // it, and onShowerReleased already counts it as rinsed.
        bubble->setOpacity(254);
        bubble->stopAllActions();
        // Read before the drift starts, since both the drift and the return are measured from it.
        const sprout::Vec2 home = bubble->getPosition();
        bubble->runAction(
            sprout::Spawn::create(sprout::FadeTo::create(0.5f, 1),
                                  sprout::MoveTo::create(0.5f, home - sprout::Vec2(0.f, 50.f))));
        // Runs beside the fade and outlasts it: the drift of 50 points down ends at 0.5 s, and at
        // 0.6 s the bubble, by then at opacity 1, is put back where it can be used again.
        bubble->runAction(
            sprout::Sequence::create(sprout::DelayTime::create(0.6f), sprout::Place::create(home)));
        if (bubble->getName() == "paopao") bubble->removeAllChildren();
    }
}

void BatheView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* pressed = releaseTouch(touch);
    if (!pressed) return;
    // The switch is a press without a drag, so it returns before onDropEnd.
    if (pressed == getSceneNode("yugang/kaiguan")) {
        onSwitchReleased();
        return;
    }
    if (!getDropNode()) return;
    if (getDropNode() == getSceneNode("yugang/pentou")) {
        onShowerReleased();
    } else {
        onBabyReleased();
    }
    onDropEnd(touch);
}

// Handles both presses of the switch. The first starts the water loop, which goes on through steps
// 3 and 4 until the second press stops it.
void BatheView::onSwitchReleased() {
    setClickNode(nullptr);
    OrvoSoundManager* sounds = OrvoSoundManager::getInstance();
    sprout::Node* water = getSceneNode("yugang/kaiguan/par");
    if (step_ == BATHE_TAP_ON) {
        sounds->onPlayLoopEffect(kShowerSound);
        if (water) water->setVisible(true);
        onChangeStep(BATHE_FILLING);
        return;
    }
    // A jump between press and release can have changed the step; the switch then does nothing.
    if (step_ != BATHE_TAP_OFF) return;
    sounds->onStopLoopEffect(kOverflowSound);
    sounds->onStopLoopEffect(kShowerSound);
    if (water) water->setVisible(false);
    if (sprout::Node* spill = getSceneNode("shuiliu")) {
        spill->stopAllActions();
        spill->runAction(
            sprout::Sequence::create(sprout::FadeTo::create(0.5f, 0), sprout::Hide::create()));
    }
    // A stain still fading in would otherwise go on darkening a floor the scene counted as dry:
    // once the spill has begun the floor is wet.
    sprout::Node* stain = getSceneNode("shuizi");
    if (stain) {
        stain->stopAllActionsByTag(kStainFadeTag);
        if (overflowBegun_) stain->setOpacity(255);
    }
    // Chooses between two ways on. Pressed before the spill, the stain is still at 1 and the foam
    // comes next; pressed after it, the stain was just set to 255 and the floor has to be mopped
    // first. A missing stain counts as dry.
    onChangeStep(opacityOf(stain) == 255 ? BATHE_MOP : BATHE_FOAM);
}

// The step ends only when both babies are at 255 in the new place, so releasing after the first
// one leaves it open for the second.
void BatheView::onBabyReleased() {
    OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
    if (step_ == BATHE_BABIES_IN) {
        if (opacityOf(getSceneNode("yugang/nan")) == 255 &&
            opacityOf(getSceneNode("yugang/nv")) == 255)
            onChangeStep(BATHE_SOAP);
    } else if (step_ == BATHE_BABIES_OUT) {
        if (opacityOf(getSceneNode("nan_zhan")) == 255 && opacityOf(getSceneNode("nv_zhan")) == 255)
            onChangeStep(BATHE_DRY);
    }
}

void BatheView::onShowerReleased() {
    // Comes before the step checks, so the loop also stops when the release changes no step.
    OrvoSoundManager::getInstance()->onStopLoopEffect(kShowerSound);
    const bool body = step_ == BATHE_RINSE_BODY;
    if (!body && step_ != BATHE_RINSE_HAIR) return;
    sprout::Node* holder = getSceneNode(body ? "yugang/paopao" : "yugang/paopao_tou");
    if (holder) {
        // A single bubble still at 255 keeps the step open for another drag, while one that is
        // still fading counts as rinsed. An empty or missing holder ends the step straight away.
        for (sprout::Node* bubble : holder->getChildren())
            if (bubble->getOpacity() == 255) return;
    }
    onChangeStep(body ? BATHE_SHAMPOO : BATHE_TOY);
}
