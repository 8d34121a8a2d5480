/*
 * Runs a scene as a chain of numbered steps in which two babies are fed, given things and then
 * play an imitation game. onChangeStep is the hub: it stores the step, tells the tool panel and
 * starts what belongs to the step, while timed callbacks, taps, pickers and script hooks lead back
 * into it. A baby of the layout is hidden while an animation plays in its place and shown again
 * afterwards. The opacity of a place doubles as its state, which the tap handlers read. In the
 * game, addDongZuo1 and addDongZuo2 set the two moves that onDecodeDongZuo compares.
 */
#include "game/scenes/play/PlayView.h"

#include <cstdlib>
#include <new>
#include <sstream>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/app/OrvoEffectLayer.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/play/PlayDongZuoListView.h"
#include "game/scenes/play/PlayNaiZuiView.h"
#include "game/scenes/play/PlayToolView.h"
#include "game/scenes/play/PlayWaWaView.h"

namespace {

// How long the activity animations play before the scene moves on.
constexpr float kEatSeconds = 2.4f;
// Nothing here asks an animation for its length: the delay alone decides when the scene goes on,
// so a changed animation may need its number changed too.
constexpr float kDrinkSeconds = 2.5f;
constexpr float kJoySeconds = 2.f;
constexpr float kFirstStepDelay = 1.5f;
// The time until the girl's turn opens; the boy's animation loops on after it.
constexpr float kBoyMoveSeconds = 1.f;
// Used for both outcomes of a round: the wait before the next round and the wait before a retry.
constexpr float kVerdictSeconds = 2.f;
// The pending start of step 2, stopped when a script jumps to a step.
constexpr int kFirstStepTag = 2101;
// Opacity states of the places to fill.
constexpr uint8_t kFilled = 255;
// One below kFilled: the eye sees no difference, but the test for kFilled fails, so a pressed item
// cannot be pressed again.
constexpr uint8_t kTouched = 254;
// Almost invisible, and also different from kFilled, so an empty place does not react to taps.
constexpr uint8_t kToFill = 1;

// The eyelid node covers the eye, so hiding it opens the eye. One cycle lasts open + 0.1 seconds:
// with 1.8 the lid is hidden for 1.8 s and shown for 0.1 s, again and again.
void blink(sprout::Node* eyelid, float open) {
    if (!eyelid) return;
    eyelid->runAction(sprout::RepeatForever::create(
        sprout::Sequence::create(sprout::Hide::create(), sprout::DelayTime::create(open),
                                 sprout::Show::create(), sprout::DelayTime::create(0.1f))));
}

// Accepts null, so callers can pass the result of getNode directly even if the layout lacks that
// child.
void setShown(sprout::Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

// Walks down one name at a time: "nv/naiping" looks for "nv" under the start node, then for
// "naiping" under that. The first name not found ends the walk with null, and a null start gives
// null as well.
sprout::Node* childPath(sprout::Node* from, const std::string& path) {
    std::stringstream parts(path);
    std::string name;
    sprout::Node* node = from;
    while (node && std::getline(parts, name, '/'))
        node = node->getChildByName(name);
    return node;
}

}  // namespace

PlayView* PlayView::create() {
    return createHelper(new (std::nothrow) PlayView());
}

// Animations added to the UI node are reached the same way once they have a name, as in
// "jinaiping_animate1/nv/naiping".
sprout::Node* PlayView::getNode(const std::string& path) {
    return childPath(getUINode(), path);
}

// Returns at once and calls fn later, so fn must capture by value whatever it needs from the
// caller, such as the round or the next step.
void PlayView::after(float seconds, const std::function<void()>& fn) {
    runAction(
        sprout::Sequence::create(sprout::DelayTime::create(seconds), sprout::CallFunc::create(fn)));
}

void PlayView::onRun() {
    // Has to come first: the getNode calls below search the UI node that this layout provides.
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);

    for (const char* baby : {"nv", "nan"}) {
        const std::string b = baby;
        for (const char* part : {"xiangfa", "canzha", "naizei", "bukaixin"})
            setShown(getNode(b + "/" + part), false);
        for (const char* place : {"naiping", "naizui", "pintu", "wanju"})
            if (sprout::Node* n = getNode(b + "/" + place)) n->setOpacity(kToFill);
    }
    if (sprout::Node* doll = getNode("wawa")) doll->setOpacity(kToFill);
    // The "par" children are hidden separately from their figures, because the figures appear when
    // the babies are tapped and their "par" not before PLAY_STEP_END.
    for (const char* hidden :
         {"zhan_nv", "zhan_nan", "zhan_nv/par", "zhan_nan/par", "zhan_nv_par", "jindu"})
        setShown(getNode(hidden), false);
    onEye();

    toolView_ = PlayToolView::create();
    if (toolView_) addChild(toolView_);

    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(false);
    // The view begins in PLAY_STEP_START, which has no action of its own; this delayed call sets
    // the chain going.
    sprout::Action* start = runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kFirstStepDelay),
        sprout::CallFunc::create([this] { onChangeStep(PLAY_STEP_XIANGFA_NV); })));
    start->setTag(kFirstStepTag);

    addScriptHooks();
}

void PlayView::addScriptHooks() {
    OrvoScriptHooks::addKey(
        "step", "the play scene's step (1-38)",
        [this] { return OrvoScriptHooks::text(static_cast<int>(step_)); }, this);
    OrvoScriptHooks::addKey(
        "play.move.boy", "the move the boy shows in the imitation game (1-8; 0 before the first)",
        [this] { return OrvoScriptHooks::text(boyMove_); }, this);
    OrvoScriptHooks::addKey(
        "play.move.girl", "the girl's move picked in this round (1-8; 0 none yet)",
        [this] { return OrvoScriptHooks::text(girlMove_); }, this);
    OrvoScriptHooks::addHook(
        "play.step", "N", "enters step N of the play scene at once (the steps before are skipped)",
        [this](const std::vector<std::string>& args) -> std::string {
            // A wrong count of arguments becomes 0, and atoi also gives 0 for text without a
            // leading number, so both fail the range check below.
            int n = args.size() == 1 ? std::atoi(args[0].c_str()) : 0;
            if (n < PLAY_STEP_START || n > PLAY_STEP_END) return "takes one step number, 1-38";
            // Without this, a jump made in the first 1.5 seconds would be undone when the pending
            // start enters step 2.
            stopActionByTag(kFirstStepTag);
            onChangeStep(static_cast<PLAY_STEP>(n));
            return "";
        },
        this);
    OrvoScriptHooks::addHook(
        "play.seed", "N",
        "seeds rand() now, so the boy's moves that follow are the same on every run",
        [](const std::vector<std::string>& args) -> std::string {
            // Only digits pass, which keeps out the sign and leading blanks that strtoul would
            // accept.
            if (args.size() != 1 || args[0].empty() ||
                args[0].find_first_not_of("0123456789") != std::string::npos)
                return "takes one whole number";
            srand(static_cast<unsigned>(std::strtoul(args[0].c_str(), nullptr, 10)));
            return "";
        },
        this);
}

void PlayView::onEye() {
    // The two cycles last 1.9 and 2.1 seconds, so the babies do not keep blinking together.
    blink(getNode("nv/yanpi"), 1.8f);
    blink(getNode("nan/yanpi"), 2.0f);
}

// ---- steps ----

void PlayView::onChangeStep(PLAY_STEP step) {
    // Keeps a step's animations and pickers from being started twice when the same step is
    // requested again.
    if (step == step_) return;
    // Stored before the switch, because the branches depend on it: addDongZuo2 derives the next
    // step from step_, and addXiangFa1 and addXiangFa2 call this method again from inside it.
    step_ = step;
    // The panel hears of a step before the scene acts on it, so nested changes reach it in order:
    // for step 2 it is told 2, then addXiangFa1 enters step 3 and it is told 3.
    if (step != PLAY_STEP_END && toolView_) toolView_->onChangeStep(step);
    OrvoHeadManager* hints = OrvoHeadManager::getInstance();
    switch (step) {
        case PLAY_STEP_XIANGFA_NV:
            addXiangFa1();
            break;
        case PLAY_STEP_CHI_NV:
            addPingGuoAction1();
            break;
        case PLAY_STEP_XIANGFA_NAN:
            addXiangFa2();
            break;
        case PLAY_STEP_CHI_NAN:
            addPingGuoAction2();
            break;
        case PLAY_STEP_ZHIJIN:
        case PLAY_STEP_MAOJIN:
            // Empties the bar for the step that begins; whether the bar is visible is decided by
            // addJinDu and removeJinDu.
            setJinDuPercent(0.f);
            break;
        case PLAY_STEP_HE_NAI:
            addNaiPingAction();
            break;
        case PLAY_STEP_NAIPING_QU:
            hints->addClickHead(getNode("nv/naiping"), HEAD_CENTER, "");
            break;
        case PLAY_STEP_WAWA:
            setShown(getNode("nv/bukaixin"), false);
            setShown(getNode("nan/bukaixin"), false);
            break;
        case PLAY_STEP_WAWA_XUAN:
            // No pointer is kept: the picker reports its choice through addWaWa and ends the step
            // itself by entering PLAY_STEP_NAIZUI_NV.
            if (PlayWaWaView* picker = PlayWaWaView::create()) addChild(picker);
            break;
        case PLAY_STEP_NAIZUI_NV_XUAN:
        case PLAY_STEP_NAIZUI_NAN_XUAN:
            if (PlayNaiZuiView* picker = PlayNaiZuiView::create()) addChild(picker);
            break;
        case PLAY_STEP_XI_NAIZUI:
            addNaiZuiAction();
            break;
        case PLAY_STEP_NAIZUI_QU:
            hints->addClickHead(getNode("nv/naizui"), HEAD_CENTER, "");
            break;
        case PLAY_STEP_PINTU_NV_HAO:
            addPinTuAction1();
            break;
        case PLAY_STEP_PINTU_NAN_HAO:
            addPinTuAction2();
            break;
        case PLAY_STEP_WANJU_NV:
            setShown(getNode("nv/pintu"), false);
            setShown(getNode("nan/pintu"), false);
            break;
        case PLAY_STEP_WANJU_NV_WAN:
            addWanJuAction1();
            break;
        case PLAY_STEP_WANJU_NAN_WAN:
            addWanJuAction2();
            break;
        case PLAY_STEP_DIAN_NAN:
            hints->addClickHead(getNode("nan/ren"), HEAD_CENTER, "");
            break;
        case PLAY_STEP_DIAN_NV:
            hints->addClickHead(getNode("nv/ren"), HEAD_CENTER, "");
            // The imitation game is next (the tap on the boy brought this step): his moves are
            // built now, as its later rounds start on timed steps.
            for (int n = 1; n <= kMoves; ++n)
                if (!boyMoves_[n - 1]) boyMoves_[n - 1] = makeBoyMove(n);
            break;
        case PLAY_STEP_DONGZUO_NAN_1:
        case PLAY_STEP_DONGZUO_NAN_2:
        case PLAY_STEP_DONGZUO_NAN_3:
            addDongZuo2();
            break;
        case PLAY_STEP_DONGZUO_NV_1:
        case PLAY_STEP_DONGZUO_NV_2:
        case PLAY_STEP_DONGZUO_NV_3:
            if (PlayDongZuoListView* list = PlayDongZuoListView::create()) addChild(list);
            break;
        case PLAY_STEP_END:
            // The last move animations would otherwise stand in the same scene as the figures
            // shown again below, which addDongZuo1 and addDongZuo2 had hidden.
            if (sprout::Node* ui = getUINode()) {
                ui->removeChildByName(kGirlMoveName);
                ui->removeChildByName(kBoyMoveName);
            }
            for (const char* shown : {"zhan_nv", "zhan_nan", "zhan_nv/par", "zhan_nan/par"})
                setShown(getNode(shown), true);
            StepEndView::celebrateSceneEnd(this);
            break;
        // Steps without a case, such as PLAY_STEP_PINGGUO_NV, just store the step and inform the
        // tool panel.
        default:
            break;
    }
}

void PlayView::popXiangFa(const char* baby) {
    sprout::Node* bubble = getNode(std::string(baby) + "/xiangfa");
    if (!bubble) return;
    bubble->setVisible(true);
    // Starts from nothing so that the growth to full size is seen; the back-out easing overshoots
    // 1 slightly before settling.
    bubble->setScale(0.f);
    bubble->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.3f, 1.f)));
}

void PlayView::addXiangFa1() {
    // The thought step is passed through at once: the scene is already in the apple step when the
    // bubble pops up.
    onChangeStep(PLAY_STEP_PINGGUO_NV);
    popXiangFa("nv");
}

void PlayView::addXiangFa2() {
    onChangeStep(PLAY_STEP_PINGGUO_NAN);
    popXiangFa("nan");
}

// ---- animations ----

sprout::Node* PlayView::addAnimation(const std::string& file, bool loop, sprout::Node* hidden) {
    sprout::Node* ui = getUINode();
    if (!ui) return nullptr;
    sprout::Node* anim =
        OrvoReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, loop);
    if (!anim) return nullptr;
    ui->addChild(anim);
    setShown(hidden, false);
    return anim;
}

void PlayView::addPingGuoAction1() {
    OrvoSoundManager::getInstance()->onPlayEffect("chipingguo.mp3");
    // Switched off on the bubble itself: hiding "nv" does not change the flags of its children, so
    // the bubble would return together with her.
    setShown(getNode("nv/xiangfa"), false);
    sprout::RefPtr<sprout::Node> anim(
        addAnimation("1_chipingguo_nv_animate.csb", false, getNode("nv")));
    // The captured RefPtr keeps the animation alive until the callback runs, even if something
    // else has taken it out of the UI node by then.
    after(kEatSeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        // This enters two steps in a row: PLAY_STEP_XIANGFA_NAN calls addXiangFa2, which goes
        // straight on to PLAY_STEP_PINGGUO_NAN.
        onChangeStep(PLAY_STEP_XIANGFA_NAN);
        setShown(getNode("nv"), true);
        setShown(getNode("nv/canzha"), true);
    });
}

void PlayView::addPingGuoAction2() {
    OrvoSoundManager::getInstance()->onPlayEffect("chipingguo.mp3");
    setShown(getNode("nan/xiangfa"), false);
    sprout::RefPtr<sprout::Node> anim(
        addAnimation("1_chipingguo_nan_animate.csb", false, getNode("nan")));
    after(kEatSeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        onChangeStep(PLAY_STEP_ZHIJIN);
        setShown(getNode("nan"), true);
        setShown(getNode("nan/canzha"), true);
    });
}

void PlayView::addNaiPingAction() {
    OrvoSoundManager::getInstance()->onPlayEffect("jinaiping.mp3");
    // The names matter: onTouchBegan finds the bottles through them and takeBottle removes the
    // animations by them.
    if (sprout::Node* a = addAnimation("1_jinaiping_animate1.csb", false, getNode("nv")))
        a->setName("jinaiping_animate1");
    if (sprout::Node* a = addAnimation("1_jinaiping_animate2.csb", false, getNode("nan")))
        a->setName("jinaiping_animate2");
    // The animations stay until their bottles are tapped away.
    after(kDrinkSeconds, [this] { onChangeStep(PLAY_STEP_NAIPING_QU); });
}

void PlayView::addNaiZuiAction() {
    OrvoSoundManager::getInstance()->onPlayEffect("xinaizui.mp3");
    for (const char* baby : {"nv", "nan"}) {
        sprout::Node* pacifier = getNode(std::string(baby) + "/naizui");
        if (!pacifier) continue;
        // Ends whatever still runs on the pacifier, so that no other action competes with the
        // pulse for its scale.
        pacifier->stopAllActions();
        sprout::Sequence* pulse = sprout::Sequence::create(
            sprout::ScaleTo::create(0.5f, 1.2f), sprout::ScaleTo::create(0.5f, 0.8f),
            sprout::ScaleTo::create(0.5f, 1.2f), sprout::ScaleTo::create(0.5f, 1.f));
        // Both pulses last 4 x 0.5 = 2 seconds, so one step change at the end of the boy's is
        // enough for the pair.
        if (std::string(baby) == "nan") {
            pacifier->runAction(sprout::Sequence::create(
                pulse, sprout::CallFunc::create([this] { onChangeStep(PLAY_STEP_NAIZUI_QU); })));
        } else {
            pacifier->runAction(pulse);
        }
    }
}

void PlayView::addPinTuAction1() {
    // A looping animation has no end of its own; the callback after kJoySeconds takes it away.
    sprout::RefPtr<sprout::Node> anim(addAnimation("1_pintu_nv_animate.csb", true, getNode("nv")));
    after(kJoySeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        onChangeStep(PLAY_STEP_PINTU_NAN);
        setShown(getNode("nv"), true);
    });
}

void PlayView::addPinTuAction2() {
    sprout::RefPtr<sprout::Node> anim(
        addAnimation("1_pintu_nan_animate.csb", true, getNode("nan")));
    after(kJoySeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        onChangeStep(PLAY_STEP_WANJU_NV);
        setShown(getNode("nan"), true);
    });
}

void PlayView::addWanJuAction1() {
    OrvoSoundManager::getInstance()->onPlayEffect("yaowanju.mp3");
    sprout::RefPtr<sprout::Node> anim(addAnimation("1_wanju_nv_animate.csb", false, getNode("nv")));
    after(kJoySeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        onChangeStep(PLAY_STEP_WANJU_NAN);
        setShown(getNode("nv"), true);
        setShown(getNode("nv/bukaixin"), false);
    });
}

void PlayView::addWanJuAction2() {
    OrvoSoundManager::getInstance()->onPlayEffect("yaowanju.mp3");
    sprout::RefPtr<sprout::Node> anim(
        addAnimation("1_wanju_nan_animate.csb", false, getNode("nan")));
    after(kJoySeconds, [this, anim] {
        if (anim) anim->removeFromParent();
        // The boy is made visible before the step changes, as PLAY_STEP_DIAN_NAN at once puts its
        // tap hint on "nan/ren" inside him.
        setShown(getNode("nan"), true);
        setShown(getNode("nan/bukaixin"), false);
        onChangeStep(PLAY_STEP_DIAN_NAN);
    });
}

// ---- chosen items ----

namespace {
void putPicture(sprout::Node* node, const std::string& file) {
    // The cast gives null both for a missing node and for one that is not a sprite, so neither
    // gets a picture or an effect.
    auto* sprite = dynamic_cast<sprout::Sprite*>(node);
    if (!sprite) return;
    sprite->setTexture(file);
    OrvoEffectManager::getInstance()->addDressUpPar(sprite);
}
}  // namespace

void PlayView::addWaWa(int number) {
    // The number becomes part of the file name: 3 loads "1/1/wanju3.png".
    putPicture(getNode("wawa"), "1/1/wanju" + std::to_string(number) + ".png");
}

void PlayView::addNaiZui1(int number) {
    putPicture(getNode("nv/naizui"), "1/1/naizui" + std::to_string(number) + ".png");
}

void PlayView::addNaiZui2(int number) {
    putPicture(getNode("nan/naizui"), "1/1/naizui" + std::to_string(number) + ".png");
}

// ---- the imitation game ----

void PlayView::addDongZuo1(int number) {
    sprout::Node* ui = getUINode();
    // Numbers outside 1 to 8 are refused before anything changes, so the current pick and its
    // animation stay.
    if (!ui || number < 1 || number > kMoves) return;
    // The girl may try several moves in a round; removing the earlier one by name leaves a single
    // animation, and the last pick counts.
    ui->removeChildByName(kGirlMoveName);
    girlMove_ = number;
    setShown(getNode("zhan_nv"), false);
    sprout::Node* anim = OrvoReaderManager::getActionNodeFromStudio(
        "1_dongzuo_nv_" + std::to_string(number) + "_animate.csb", ALIGN_NONE, SCALE_NONE, true);
    ui->addChild(anim);
    // Searched from the animation, which has its own "nv" inside, and not from the UI node. It
    // stays hidden until onDecodeDongZuo finds a wrong move.
    setShown(childPath(anim, "nv/bukaixin"), false);
    anim->setName(kGirlMoveName);
}

// The node comes back without a parent, so the caller must either hold it, as boyMoves_ does, or
// add it to the scene.
sprout::Node* PlayView::makeBoyMove(int number) {
    sprout::Node* move = OrvoReaderManager::getActionNodeFromStudio(
        "1_dongzuo_nan_" + std::to_string(number) + "_animate.csb", ALIGN_NONE, SCALE_NONE, true);
    // Named when built: a round that shows a prebuilt move copies no name.
    if (move) move->setName(kBoyMoveName);
    return move;
}

void PlayView::addDongZuo2() {
    sprout::Node* ui = getUINode();
    if (!ui) return;
    static const std::string boyMoveName(kBoyMoveName);
    ui->removeChildByName(boyMoveName);
    // A new round: an earlier pick of the girl's does not count for it.
    girlMove_ = 0;
    // Gives 1 to 8: if rand() returns 17, 17 % 8 is 1 and the move is 2, taken from slot 1 below.
    // The same move may come up twice running.
    boyMove_ = rand() % kMoves + 1;
    setShown(getNode("zhan_nan"), false);
    // Taking the node out of its slot hands the reference to `built`, which keeps it alive until
    // addChild; at the end of the method the scene alone holds it.
    sprout::RefPtr<sprout::Node> built = std::move(boyMoves_[boyMove_ - 1]);
    sprout::Node* anim = built ? built.get() : makeBoyMove(boyMove_);
    ui->addChild(anim);
    setShown(childPath(anim, "nan/bukaixin"), false);
    anim->setName(boyMoveName);
    // Each boy step is followed by the girl step of the same round, for example 32 by 33. The
    // value is fixed now, so the callback does not depend on step_ later.
    const PLAY_STEP next = static_cast<PLAY_STEP>(step_ + 1);
    after(kBoyMoveSeconds, [this, next] { onChangeStep(next); });
}

void PlayView::onDecodeDongZuo() {
    // Remembered because the verdict acts two seconds later and must refer to the round that was
    // judged.
    const PLAY_STEP round = step_;
    // Zero means no pick, and boyMove_ is zero too before the first round, so equality alone could
    // accept two missing moves.
    if (girlMove_ != 0 && girlMove_ == boyMove_) {
        if (OrvoEffectLayer* effects = OrvoEffectLayer::getInstance())
            effects->addParticle("maoxin.plist", getNode("zhan_nv_par"));
        OrvoSoundManager::getInstance()->onPlayEffect("xiao.mp3");
        after(kVerdictSeconds, [this, round] {
            switch (round) {
                case PLAY_STEP_DONGZUO_NV_1:
                    setJinDuPercent(33.f);
                    onChangeStep(PLAY_STEP_DONGZUO_NAN_2);
                    break;
                case PLAY_STEP_DONGZUO_NV_2:
                    setJinDuPercent(66.f);
                    onChangeStep(PLAY_STEP_DONGZUO_NAN_3);
                    break;
                case PLAY_STEP_DONGZUO_NV_3:
                    setJinDuPercent(100.f);
                    // The bar shrinks away on its own action while PLAY_STEP_END already begins.
                    removeJinDu();
                    onChangeStep(PLAY_STEP_END);
                    break;
                // A call outside the girl's three steps still plays the sound but leads to no new
                // step.
                default:
                    break;
            }
        });
        return;
    }
    // A wrong move, or none picked in this round: the girl is sad and the boy shows a new move.
    OrvoSoundManager::getInstance()->onPlayEffect("ku.mp3");
    // The path starts with the name given in addDongZuo1, as the face belongs to the girl's move
    // animation. If no such animation is on stage, nothing is shown.
    setShown(getNode(std::string(kGirlMoveName) + "/nv/bukaixin"), true);
    after(kVerdictSeconds, [this, round] {
        // Going one step back repeats the same round: 35 returns to 34, where addDongZuo2 draws a
        // new move and clears the girl's pick. The bar keeps its value.
        if (round == PLAY_STEP_DONGZUO_NV_1 || round == PLAY_STEP_DONGZUO_NV_2 ||
            round == PLAY_STEP_DONGZUO_NV_3)
            onChangeStep(static_cast<PLAY_STEP>(round - 1));
    });
}

// ---- the progress bar ----

void PlayView::setJinDuPercent(float percent) {
    // Does nothing if the node is missing or is not a loading bar.
    if (auto* bar = dynamic_cast<sprout::LoadingBar*>(getNode("jindu/pro")))
        bar->setPercent(percent);
}

void PlayView::addJinDu() {
    sprout::Node* bar = getNode("jindu");
    if (!bar) return;
    bar->setVisible(true);
    // Stops a shrink started by removeJinDu, which would otherwise pull the scale towards 0 while
    // this grows it.
    bar->stopAllActions();
    bar->setScale(0.f);
    bar->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(0.5f, 1.f)));
}

void PlayView::removeJinDu() {
    sprout::Node* bar = getNode("jindu");
    if (!bar) return;
    bar->stopAllActions();
    // The bar ends at scale 0 but stays flagged visible; addJinDu sets both again when the bar is
    // needed.
    bar->runAction(sprout::EaseBackIn::create(sprout::ScaleTo::create(0.5f, 0.f)));
}

// ---- taps ----

bool PlayView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // One claimed touch at a time: a second finger (on the other bottle, say) leaves the press
    // in progress alone, and its release does not act.
    if (holdsClaimedTouch()) return false;
    // Clears the node of an earlier press, so that a touch that hits nothing leaves no old target
    // behind.
    setClickNode(nullptr);
    const sprout::Vec2& at = touch->getLocation();
    sprout::Node* clicked = nullptr;
    switch (step_) {
        case PLAY_STEP_NAIPING_QU:
            // An animation already removed has no bottle any more.
            for (const char* bottle :
                 {"jinaiping_animate1/nv/naiping", "jinaiping_animate2/nan/naiping"}) {
                sprout::Node* n = getNode(bottle);
                // The opacity test leaves out a bottle that was already pressed and is marked
                // kTouched.
                if (n && n->getOpacity() == kFilled && getIsClickNode(n, at)) {
                    clicked = n;
                    break;
                }
            }
            break;
        case PLAY_STEP_NAIZUI_QU:
            for (const char* pacifier : {"nv/naizui", "nan/naizui"}) {
                sprout::Node* n = getNode(pacifier);
                if (n && n->getOpacity() == kFilled && getIsClickNode(n, at)) {
                    clicked = n;
                    break;
                }
            }
            break;
        case PLAY_STEP_DIAN_NAN:
            if (getIsClickNode(getNode("nan/ren"), at)) clicked = getNode("nan/ren");
            break;
        case PLAY_STEP_DIAN_NV:
            if (getIsClickNode(getNode("nv/ren"), at)) clicked = getNode("nv/ren");
            break;
        default:
            break;
    }
    if (!clicked) return false;
    // The hint goes as soon as a proper target is pressed; a miss returns above and leaves it in
    // place.
    OrvoHeadManager::getInstance()->removeClickHead(MOVEHEAD_REMOVE);
    if (step_ == PLAY_STEP_NAIPING_QU || step_ == PLAY_STEP_NAIZUI_QU)
        clicked->setOpacity(kTouched);
    return claimTouch(touch, clicked);
}

void PlayView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // From here the node alone decides: where the finger is lifted is not checked, so a press that
    // hit its target counts.
    sprout::Node* clicked = releaseTouch(touch);
    setClickNode(nullptr);
    if (!clicked) return;
    switch (step_) {
        case PLAY_STEP_NAIPING_QU:
            takeBottle(clicked);
            break;
        case PLAY_STEP_NAIZUI_QU:
            takePacifier(clicked);
            break;
        case PLAY_STEP_DIAN_NAN:
            // The seated figure is exchanged for "zhan_nan", which the imitation game later
            // replaces with move animations.
            setShown(getNode("nan"), false);
            setShown(getNode("zhan_nan"), true);
            onChangeStep(PLAY_STEP_DIAN_NV);
            break;
        case PLAY_STEP_DIAN_NV:
            setShown(getNode("nv"), false);
            setShown(getNode("zhan_nv"), true);
            // Shown now because onDecodeDongZuo uses this node as the place for the particles of a
            // right answer.
            setShown(getNode("zhan_nv_par"), true);
            // Emptied before it appears, so the game does not open with a fill left from an
            // earlier step.
            setJinDuPercent(0.f);
            addJinDu();
            onChangeStep(PLAY_STEP_DONGZUO_NAN_1);
            break;
        default:
            break;
    }
}

void PlayView::takeBottle(sprout::Node* bottle) {
    sprout::Node* ui = getUINode();
    if (!ui || !bottle->getParent()) return;
    // The bottle flies away from where it is seen: its place in the animation, through world
    // space, in the UI node.
    const sprout::Vec2 world = bottle->getParent()->convertToWorldSpace(bottle->getPosition());
    if (sprout::Sprite* flying = sprout::Sprite::create("1/1/dh8.png")) {
        flying->setName("dh8");
        // Parent space to world to UI space: the flying copy starts exactly over the bottle
        // although the two have different parents.
        flying->setPosition(ui->convertToNodeSpace(world));
        flying->setRotation(bottle->getRotation());
        ui->addChild(flying, 10);
        flying->runAction(sprout::Sequence::create(
            sprout::MoveBy::create(0.5f, sprout::Vec2(1024.f, 0.f)), sprout::RemoveSelf::create()));
    }
    // Decided before the animation is removed below, since the path no longer leads to the bottle
    // after that.
    const bool girl = bottle == getNode("jinaiping_animate1/nv/naiping");
    const std::string baby = girl ? "nv" : "nan";
    setShown(getNode(baby), true);
    setShown(getNode(baby + "/naizei"), true);
    // The baby returns with the bottle that was placed in the layout, so that one is hidden too.
    setShown(getNode(baby + "/naiping"), false);
    ui->removeChildByName(girl ? "jinaiping_animate1" : "jinaiping_animate2");
    sprout::Node* nv = getNode("nv");
    sprout::Node* nan = getNode("nan");
    // addNaiPingAction hid both babies and each release brings one back. After the first bottle
    // one is still hidden and the step stays; after the second both are visible and the towel step
    // begins.
    if (nv && nan && nv->isVisible() && nan->isVisible()) onChangeStep(PLAY_STEP_MAOJIN);
}

void PlayView::takePacifier(sprout::Node* pacifier) {
    // Unlike the bottle, the pacifier is a node of the layout itself, so it moves away and is
    // hidden, not removed.
    pacifier->runAction(sprout::Sequence::create(
        sprout::MoveBy::create(0.5f, sprout::Vec2(512.f, 0.f)), sprout::Hide::create()));
    sprout::Node* nv = getNode("nv/naizui");
    sprout::Node* nan = getNode("nan/naizui");
    // Opacity is tested, not visibility, because the hiding comes half a second later. After the
    // first tap the values are 254 and 255 and the step stays; after the second both are 254 and
    // the puzzle begins. A missing node counts as taken.
    if ((!nv || nv->getOpacity() != kFilled) && (!nan || nan->getOpacity() != kFilled))
        onChangeStep(PLAY_STEP_PINTU_NV);
}
