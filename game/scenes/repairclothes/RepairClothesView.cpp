/*
 * Runs the clothes repair from the dirty outfit to the closing celebration. The outfit's nodes
 * hold the progress in their opacity and visibility, and step_ holds the step on show. The tasks
 * up to the sewing end by changing their nodes and calling onNextOpenStep, which finds the first
 * unfinished task with getOpenStep and enters it through onChangeStep; that tells the tool panel
 * and puts up hands and hint marks. Touches on the tear and the broken button are handled here,
 * tool drags in the panel, and the two pop-ups report back through addRepeairPoBu and
 * addRepeairNiuKou.
 */
#include "game/scenes/repairclothes/RepairClothesView.h"

#include <cstdlib>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/ui/LoadingBar.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/scenes/StepEndView.h"
#include "game/scenes/repairclothes/RepairClothesBuTieView.h"
#include "game/scenes/repairclothes/RepairClothesNiuKouView.h"
#include "game/scenes/repairclothes/RepairClothesPoBuView.h"
#include "game/scenes/repairclothes/RepairClothesToolView.h"

namespace {

// The places still to fill are nearly invisible but can be hit.
constexpr uint8_t kPlaceOpacity = 1;
// The broken button once it has been touched: it cannot be taken twice.
constexpr uint8_t kTakenOpacity = 254;
constexpr float kJinDuSeconds = 0.5f;
// The hint marks turn once every two seconds.
constexpr float kHintHalfTurnSeconds = 1.f;

}  // namespace

RepairClothesView* RepairClothesView::create() {
    return createHelper(new (std::nothrow) RepairClothesView());
}

const char* RepairClothesView::outfitFile() {
    return OrvoScreenManager::getInstance()->getCurrentScene() == SCENE_REPAIR_NAN ? kBoyFile
                                                                                   : kGirlFile;
}

// Walks the path one child at a time: "jindu/pro" looks up "jindu" under the UI node, then "pro"
// under that. Gives null as soon as a name is missing, so callers have to test the result.
sprout::Node* RepairClothesView::getPart(const std::string& path) {
    sprout::Node* node = getUINode();
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        node = node->getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

void RepairClothesView::onRun() {
    loadBackgroundAndLayout(kBackgroundFile, outfitFile());

    if (sprout::Node* button = getPart("niukou")) {
        button->setOpacity(kPlaceOpacity);
        // getOpenStep takes a visible "xian1" as the sign that the button is sewn on, so without
        // this the sewing step would be passed over.
        if (sprout::Node* thread = button->getChildByName("xian1")) thread->setVisible(false);
        if (sprout::Node* thread = button->getChildByName("xian2")) thread->setVisible(false);
    }
    if (sprout::Node* patch = getPart("butie")) patch->setOpacity(kPlaceOpacity);
    if (sprout::Node* bar = getPart("jindu")) bar->setVisible(false);
    if (sprout::Node* hints = getPart("tishi")) {
        for (sprout::Node* hint : hints->getChildren()) {
            hint->setVisible(false);
            // The marks already turn while hidden, so onChangeStep has only to show them. The
            // reset to 0 gives each round the same starting angle.
            hint->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
                sprout::RotateTo::create(kHintHalfTurnSeconds, 180.f),
                sprout::RotateTo::create(kHintHalfTurnSeconds, 360.f),
                sprout::CallFunc::create([hint] { hint->setRotation(0.f); }))));
        }
    }

    // Added before the first step starts, because onChangeStep passes the step on to it.
    toolView_ = RepairClothesToolView::create();
    if (toolView_) addChild(toolView_);

    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(false);
    addScriptHooks();
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kStartDelay),
                                       sprout::CallFunc::create([this] { onNextOpenStep(); })));
}

void RepairClothesView::onChangeStep(REPAIRCLOTHES_STEP step) {
    // Entering the same step twice would repeat the tool's entry and the pointing hand.
    if (step == step_) return;
    step_ = step;
    if (step == REPAIRCLOTHES_END) {
        StepEndView::celebrateSceneEnd(this);
        return;
    }
    if (toolView_) toolView_->onChangeStep(step);
    OrvoHeadManager* heads = OrvoHeadManager::getInstance();
    switch (step) {
        case REPAIRCLOTHES_PENSHUI:
            // Emptied on entering the step and not at each drag, so the bar keeps its level when
            // the player lets go of the gun and sprays on.
            if (auto* bar = dynamic_cast<sprout::LoadingBar*>(getPart("jindu/pro")))
                bar->setPercent(0.f);
            break;
        case REPAIRCLOTHES_POBU:
            if (sprout::Node* tear = getPart("pobu")) heads->addClickHead(tear, HEAD_CENTER, "");
            if (sprout::Node* hint = getPart("tishi/tishi_pobu")) hint->setVisible(true);
            break;
        case REPAIRCLOTHES_NIUKOU_PO:
            if (sprout::Node* broken = getPart("niukou_po"))
                heads->addClickHead(broken, HEAD_CENTER, "");
            break;
        case REPAIRCLOTHES_NIUKOU:
            if (sprout::Node* hint = getPart("tishi/tishi_niukou")) hint->setVisible(true);
            break;
        case REPAIRCLOTHES_BUTIE:
            if (sprout::Node* hint = getPart("tishi/tishi_butie")) hint->setVisible(true);
            break;
        default:
            break;
    }
}

// Reads the step from the outfit itself, testing the tasks in playing order and returning the
// first that is not done. Dirt at 0, the tear hidden and the broken button at 255 give step 4. The
// result is never REPAIRCLOTHES_END: the patch step is the last answer, and the end has to be
// entered through onChangeStep directly.
REPAIRCLOTHES_STEP RepairClothesView::getOpenStep() {
    // A piece the layout lacks counts as done, so it never holds the scene.
    sprout::Node* dirt = getPart("hui");
    if (dirt && dirt->getOpacity() != 0) return REPAIRCLOTHES_PENSHUI;
    sprout::Node* tear = getPart("pobu");
    if (tear && tear->isVisible()) return REPAIRCLOTHES_POBU;
    sprout::Node* broken = getPart("niukou_po");
    // A touched button is at 254 or fading, so it already counts as gone.
    if (broken && broken->getOpacity() == 255) return REPAIRCLOTHES_NIUKOU_PO;
    sprout::Node* thread = getPart("niukou/xian1");
    if (thread && !thread->isVisible()) return REPAIRCLOTHES_NIUKOU;
    return REPAIRCLOTHES_BUTIE;
}

void RepairClothesView::onNextOpenStep() {
    REPAIRCLOTHES_STEP open = getOpenStep();
    // Only moves forward: with step 5 on show and still open nothing happens, and tasks already
    // finished are passed over.
    if (open > step_ && step_ != REPAIRCLOTHES_END) onChangeStep(open);
}

// Leaves kStepDelay for the closing effects. The open step is worked out when the delay is over,
// not when it starts.
void RepairClothesView::onNextOpenStepLater() {
    runAction(sprout::Sequence::create(sprout::DelayTime::create(kStepDelay),
                                       sprout::CallFunc::create([this] { onNextOpenStep(); })));
}

bool RepairClothesView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    // One claimed touch at a time: a second finger does not overwrite the press in progress.
    if (holdsClaimedTouch()) return false;
    const sprout::Vec2 at = touch->getLocation();
    OrvoHeadManager* heads = OrvoHeadManager::getInstance();
    sprout::Node* tear = getPart("pobu");
    sprout::Node* broken = getPart("niukou_po");
    // The current step is not tested. A tear patched while dirt is left does not change the step;
    // when the spraying ends, getOpenStep goes straight on to the broken button.
    if (getIsClickNode(tear, at)) {
        heads->removeClickHead(MOVEHEAD_REMOVE);
        return claimTouch(touch, tear);
    }
    if (broken && broken->getOpacity() == 255 && getIsClickNode(broken, at)) {
        heads->removeClickHead(MOVEHEAD_REMOVE);
        // Lowered on the press itself, so that a second press during the fall fails the test
        // above.
        broken->setOpacity(kTakenOpacity);
        return claimTouch(touch, broken);
    }
    return false;
}

void RepairClothesView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    (void)event;
    sprout::Node* clicked = releaseTouch(touch);
    if (!clicked) return;
    if (clicked == getPart("pobu")) {
        if (sprout::Node* hint = getPart("tishi/tishi_pobu")) hint->setVisible(false);
        // One patching task at a time.
        for (sprout::Node* child : getChildren())
            if (dynamic_cast<RepairClothesPoBuView*>(child)) return;
        addSUINode(RepairClothesPoBuView::create(), ADD_UI_POP);
    } else if (clicked == getPart("niukou_po")) {
        // Fall and fade last kStepDelay, the same as the wait for the next step, so the new button
        // arrives as the old one is gone.
        clicked->runAction(sprout::Spawn::create(
            sprout::MoveBy::create(kStepDelay, sprout::Vec2(0.f, -kBrokenButtonDrop)),
            sprout::FadeTo::create(kStepDelay, 0)));
        onNextOpenStepLater();
    }
}

void RepairClothesView::addRepeairPoBu() {
    if (sprout::Node* tear = getPart("pobu")) {
        // The hidden tear is what tells getOpenStep that the patching is done.
        tear->setVisible(false);
        OrvoEffectManager::getInstance()->addDressUpPar(tear);
    }
    // The sewn cloth shows where the tear was.
    if (sprout::Node* mended = getPart("pobu_bu")) mended->setVisible(true);
    onNextOpenStepLater();
}

void RepairClothesView::addRepeairNiuKou() {
    // The threads, not the button, mark the sewing as done; the button became opaque when it was
    // dropped on its place.
    if (sprout::Node* thread = getPart("niukou/xian1")) thread->setVisible(true);
    if (sprout::Node* thread = getPart("niukou/xian2")) thread->setVisible(true);
    if (sprout::Node* button = getPart("niukou"))
        OrvoEffectManager::getInstance()->addDressUpPar(button);
    onNextOpenStepLater();
}

void RepairClothesView::addBuTie(int number) {
    auto* patch = dynamic_cast<sprout::Sprite*>(getPart("butie"));
    if (!patch) return;
    const std::string file = "3/butie" + std::to_string(number) + ".png";
    // A number without a picture keeps the patch that is sewn on.
    if (!sprout::FileUtils::getInstance().isFileExist(file)) {
        sprout::log("RepairClothesView: no patch picture %s; the patch stays", file.c_str());
        return;
    }
    // The picture is swapped on the one patch sprite, so a later pick replaces an earlier one;
    // number 4 loads "3/butie4.png".
    patch->setTexture(file);
    OrvoEffectManager::getInstance()->addDressUpPar(patch);
}

void RepairClothesView::addJinDu() {
    sprout::Node* bar = getPart("jindu");
    if (!bar) return;
    bar->setVisible(true);
    // A shrink left over from removeJinDu would pull against the new growth if the player grabs
    // the gun again within half a second.
    bar->stopAllActions();
    bar->setScale(0.f);
    bar->runAction(sprout::EaseBackOut::create(sprout::ScaleTo::create(kJinDuSeconds, 1.f)));
}

void RepairClothesView::removeJinDu() {
    sprout::Node* bar = getPart("jindu");
    if (!bar) return;
    bar->stopAllActions();
    bar->runAction(sprout::EaseBackIn::create(sprout::ScaleTo::create(kJinDuSeconds, 0.f)));
    bar->setVisible(false);
}

namespace {
// Looks at direct children only; a class derived from T matches too.
template <typename T>
T* firstChild(sprout::Node* parent) {
    for (sprout::Node* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child)) return t;
    return nullptr;
}
}  // namespace

// The keys work out their text when asked, from the current state. The lambdas that capture this
// are valid only while the view lives.
void RepairClothesView::addScriptHooks() {
    OrvoScriptHooks::addKey(
        "step", "the clothes repair's step (1-7)",
        [this] { return OrvoScriptHooks::text(static_cast<int>(step_)); }, this);
    OrvoScriptHooks::addKey(
        "repair.outfit", "whose outfit is mended: nv (the girl) or nan (the boy)",
        [] {
            const bool boy =
                OrvoScreenManager::getInstance()->getCurrentScene() == SCENE_REPAIR_NAN;
            return std::string(boy ? "nan" : "nv");
        },
        this);
    OrvoScriptHooks::addKey(
        "repair.dirt", "the dirt left on the outfit, 0-255",
        [this] {
            sprout::Node* dirt = getPart("hui");
            // An outfit without a dirt layer reports 0, in line with getOpenStep, which treats a
            // missing layer as clean.
            return OrvoScriptHooks::text(dirt ? static_cast<int>(dirt->getOpacity()) : 0);
        },
        this);
    OrvoScriptHooks::addKey(
        "repair.task", "the open task: pobu (patching), niukou (sewing), butie (patches) or none",
        [this] {
            if (firstChild<RepairClothesPoBuView>(this)) return std::string("pobu");
            if (firstChild<RepairClothesNiuKouView>(this)) return std::string("niukou");
            if (firstChild<RepairClothesBuTieView>(this)) return std::string("butie");
            return std::string("none");
        },
        this);
    // A shortcut for the tour's pictures of later steps; a player does each task with the tools.
    OrvoScriptHooks::addHook(
        "repair.step", "STEP",
        "finishes every task before STEP (3-7) as the player leaves it, then enters STEP",
        [this](const std::vector<std::string>& args) -> std::string {
            int target = 0;
            // atoi gives 0 for text that is not a number, so that and a wrong argument count both
            // end in the range error below.
            if (args.size() == 1) target = std::atoi(args[0].c_str());
            if (target < REPAIRCLOTHES_POBU || target > REPAIRCLOTHES_END)
                return "takes one step number, 3-7";
            if (target <= step_) return "the scene is already at step " + std::to_string(step_);
            // A pop-up finishing later would report a task that the jump had already closed.
            if (firstChild<RepairClothesPoBuView>(this) ||
                firstChild<RepairClothesNiuKouView>(this))
                return "a task is open";
            finishTasksBefore(static_cast<REPAIRCLOTHES_STEP>(target));
            // Entered directly and not through onNextOpenStep, because for STEP 7 getOpenStep
            // would still answer 6.
            onChangeStep(static_cast<REPAIRCLOTHES_STEP>(target));
            return "";
        },
        this);
}

// Sets the nodes the way getOpenStep reads them, so the two must be changed together. Each test is
// strict: STEP 5 clears the dirt, hides the tear and removes the broken button, but leaves the new
// button and its threads alone, so the sewing is still open.
void RepairClothesView::finishTasksBefore(REPAIRCLOTHES_STEP step) {
    auto show = [this](const char* path, bool visible) {
        if (sprout::Node* node = getPart(path)) node->setVisible(visible);
    };
    auto fill = [this](const char* path, uint8_t opacity) {
        if (sprout::Node* node = getPart(path)) node->setOpacity(opacity);
    };
    if (step > REPAIRCLOTHES_PENSHUI) fill("hui", 0);
    if (step > REPAIRCLOTHES_POBU) {
        show("pobu", false);
        show("pobu_bu", true);
        show("tishi/tishi_pobu", false);
    }
    if (step > REPAIRCLOTHES_NIUKOU_PO) fill("niukou_po", 0);
    if (step > REPAIRCLOTHES_NIUKOU) {
        fill("niukou", 255);
        show("niukou/xian1", true);
        show("niukou/xian2", true);
        show("tishi/tishi_niukou", false);
    }
    // Holds for STEP 7 only. addBuTie is not called, so the patch keeps the picture it has.
    if (step > REPAIRCLOTHES_BUTIE) {
        fill("butie", 255);
        show("tishi/tishi_butie", false);
    }
}
