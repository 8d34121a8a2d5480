/*
 * Brings in the tool the scene's step asks for, follows its drag over the babies and moves the
 * scene on. onChangeStep() shows the tool, onToolDropBegan() accepts only the one stepTool()
 * names, onToolDropMoved() tests the target, and onToolDropEnded() does what waits for the
 * release. Apples and the two toys change the step while the finger is still down; the other tools
 * act on release. A hidden drag copy means the tool was placed, and the opacity of the scene's
 * nodes records how far wiping has come.
 */
#include "game/scenes/play/PlayToolView.h"

#include <algorithm>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoHeadManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/play/PlayPinTuView.h"

namespace {

// Where the held tool works, relative to the finger, times the copy's shown size.
constexpr float kWorkX = -0.3f;
constexpr float kWorkY = 0.3f;
// Opacity taken off per move by the napkin (crumbs) and the towel (milk stains).
constexpr int kNapkinWipe = 20;
constexpr int kTowelWipe = 5;
// Two fully opaque marks, one per baby.
constexpr float kWipeTotal = 510.f;
// Side of the square that counts as touching the puzzle's place.
constexpr float kPuzzleReach = 200.f;
// getTool() and the search for a tool's home look in this group only, while hiding goes through
// all tool groups.
constexpr const char* kGroup = "tool1";

bool isStep(PLAY_STEP step, std::initializer_list<PLAY_STEP> steps) {
    for (PLAY_STEP s : steps)
        if (s == step) return true;
    return false;
}

}  // namespace

PlayToolView* PlayToolView::create() {
    return createHelper(new (std::nothrow) PlayToolView());
}

PlayView* PlayToolView::getPlayView() {
    return dynamic_cast<PlayView*>(getParent());
}

// Walks from the layout through "tool" and the group to the name; a missing level gives null.
sprout::Node* PlayToolView::getTool(const std::string& name) {
    sprout::Node* ui = getUINode();
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    sprout::Node* group = tools ? tools->getChildByName(kGroup) : nullptr;
    return group ? group->getChildByName(name) : nullptr;
}

void PlayToolView::onRun() {
    sprout::Node* layout = OrvoReaderManager::getActionNodeFromStudio(
        kLayoutFile, ALIGN_RIGHT_BOTTOM, SCALE_SMALL, true);
    setUINode(layout);
    addChild(layout);
    // Tools start both invisible and at opacity 0, and bringIn() undoes both.
    for (sprout::Node* group : getToolGroups())
        for (sprout::Node* tool : group->getChildren()) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
}

// The scene must already be at `step`: the apple, bottle, pacifier and puzzle branches read the
// baby from the scene, not from the argument, and bringIn() stores the scene's step for the hint.
// A step without a tool leaves the panel empty.
void PlayToolView::onChangeStep(PLAY_STEP step) {
    for (sprout::Node* group : getToolGroups())
        for (sprout::Node* tool : group->getChildren()) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    switch (step) {
        case PLAY_STEP_PINGGUO_NV:
        case PLAY_STEP_PINGGUO_NAN:
            addPingGuo();
            break;
        case PLAY_STEP_ZHIJIN:
            addZhiJin();
            break;
        case PLAY_STEP_NAIPING_NV:
        case PLAY_STEP_NAIPING_NAN:
            addNaiPing();
            break;
        case PLAY_STEP_MAOJIN:
            addMaoJin();
            break;
        case PLAY_STEP_WAWA:
            addWaWa();
            break;
        case PLAY_STEP_NAIZUI_NV:
        case PLAY_STEP_NAIZUI_NAN:
            addNaiZui();
            break;
        case PLAY_STEP_PINTU_NV:
        case PLAY_STEP_PINTU_NAN:
            addPinTu();
            break;
        case PLAY_STEP_WANJU_NV:
            addWanJu1();
            break;
        case PLAY_STEP_WANJU_NAN:
            addWanJu2();
            break;
        default:
            break;
    }
}

void PlayToolView::bringIn(const std::string& name, const std::string& hintPath) {
    sprout::Node* tool = getTool(name);
    PlayView* scene = getPlayView();
    if (!tool) return;
    OrvoSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    // A tool may come twice: its wobble and an unfinished slide stop first, and it always
    // slides to the place the layout gave it.
    tool->stopAllActions();
    // Only a fallback for a tool without a record: after an interrupted slide this is some point
    // on the way, not the home place.
    sprout::Vec2 home = tool->getPosition();
    for (const TOOLPOSITION& record : getToolPositions())
        if (record.isOf(kGroup, name) && record.tag == tool->getTag()) {
            home = record.position;
            // A wobble stopped halfway can leave the tool tilted, so the rotation is restored as
            // well.
            tool->setRotation(record.rotation);
        }
    // Only x is moved out, so the slide is level, from x 1124 to the home x.
    tool->setPosition(kBringInX, home.y);
    tool->setVisible(true);
    tool->setOpacity(255);
    const PLAY_STEP step = scene ? scene->getStep() : PLAY_STEP_START;
    // The hint waits here, not in the call (which then needs no allocation of its own).
    PendingHint* pending = nullptr;
    // An entry left by an interrupted slide is reused, which keeps one entry per tool and replaces
    // the old target and step.
    for (PendingHint& p : pendingHints_)
        if (p.tool == tool) pending = &p;
    if (!pending) pending = &pendingHints_.emplace_back();
    pending->tool = tool;
    pending->hintPath = hintPath;
    pending->step = step;
    // The tool runs the action itself, so the callback needs no more than the tool's pointer.
    // Hiding the tool does not stop the slide: it still ends in onBroughtIn(), which then compares
    // the steps.
    tool->runAction(
        sprout::Sequence::create(sprout::EaseBackOut::create(sprout::MoveTo::create(0.5f, home)),
                                 sprout::CallFunc::create([tool] { onBroughtIn(tool); })));
}

void PlayToolView::onBroughtIn(sprout::Node* tool) {
    OrvoEffectManager::getInstance()->playShake(tool);
    // The panel the tool is in (a tool running its slide is alive; its panel is found up its
    // parents while both are in the scene).
    PlayToolView* panel = nullptr;
    for (sprout::Node* n = tool->getParent(); n && !panel; n = n->getParent())
        panel = dynamic_cast<PlayToolView*>(n);
    if (!panel) return;
    auto it = std::find_if(panel->pendingHints_.begin(), panel->pendingHints_.end(),
                           [tool](const PendingHint& p) { return p.tool == tool; });
    if (it == panel->pendingHints_.end()) return;
    // The entry is taken out before the checks, so it is gone even when no hint is shown.
    const PendingHint pending = std::move(*it);
    panel->pendingHints_.erase(it);
    PlayView* view = panel->getPlayView();
    // No hint once the step is over (the tool was used during its slide).
    if (pending.hintPath.empty() || !view || view->getStep() != pending.step) return;
    if (sprout::Node* target = view->getNode(pending.hintPath))
        OrvoHeadManager::getInstance()->addMoveHead(tool, target, "");
}

// The hint leads to the baby whose turn it is, the girl when there is no scene; the bottle, the
// pacifier and the puzzle follow the same pattern.
void PlayToolView::addPingGuo() {
    PlayView* scene = getPlayView();
    bool boy = scene && scene->getStep() == PLAY_STEP_PINGGUO_NAN;
    bringIn("pingguo", boy ? "nan/ren" : "nv/ren");
}
// An empty path means no drag hint, so this tool only slides in and wobbles.
void PlayToolView::addZhiJin() {
    bringIn("zhijin", "");
}
void PlayToolView::addNaiPing() {
    PlayView* scene = getPlayView();
    bool boy = scene && scene->getStep() == PLAY_STEP_NAIPING_NAN;
    bringIn("naiping", boy ? "nan/naiping" : "nv/naiping");
}
void PlayToolView::addMaoJin() {
    bringIn("maojin", "");
}
void PlayToolView::addWaWa() {
    bringIn("wawa", "wawa");
}
void PlayToolView::addNaiZui() {
    PlayView* scene = getPlayView();
    bool boy = scene && scene->getStep() == PLAY_STEP_NAIZUI_NAN;
    bringIn("naizui", boy ? "nan/naizui" : "nv/naizui");
}
void PlayToolView::addPinTu() {
    PlayView* scene = getPlayView();
    bool boy = scene && scene->getStep() == PLAY_STEP_PINTU_NAN;
    bringIn("pintu", boy ? "nan/pintu" : "nv/pintu");
}
void PlayToolView::addWanJu1() {
    bringIn("wanju1", "nv/wanju");
}
void PlayToolView::addWanJu2() {
    bringIn("wanju2", "nan/wanju");
}

// Must agree with the switch in onChangeStep(): a step listed only there would show a tool that
// cannot be dragged.
std::string PlayToolView::stepTool() const {
    auto* scene = dynamic_cast<PlayView*>(getParent());
    if (!scene) return "";
    switch (scene->getStep()) {
        case PLAY_STEP_PINGGUO_NV:
        case PLAY_STEP_PINGGUO_NAN:
            return "pingguo";
        case PLAY_STEP_ZHIJIN:
            return "zhijin";
        case PLAY_STEP_NAIPING_NV:
        case PLAY_STEP_NAIPING_NAN:
            return "naiping";
        case PLAY_STEP_MAOJIN:
            return "maojin";
        case PLAY_STEP_WAWA:
            return "wawa";
        case PLAY_STEP_NAIZUI_NV:
        case PLAY_STEP_NAIZUI_NAN:
            return "naizui";
        case PLAY_STEP_PINTU_NV:
        case PLAY_STEP_PINTU_NAN:
            return "pintu";
        case PLAY_STEP_WANJU_NV:
            return "wanju1";
        case PLAY_STEP_WANJU_NAN:
            return "wanju2";
        default:
            return "";
    }
}

// Refuses the drag when there is no tool, no scene, no tool for this step or a tool of another
// step.
bool PlayToolView::onToolDropBegan(sprout::Touch* touch) {
    sprout::Node* tool = getClickNode();
    PlayView* scene = getPlayView();
    const std::string wanted = stepTool();
    if (!tool || !scene || wanted.empty() || tool->getName() != wanted) return false;
    const bool wipes = wanted == "zhijin" || wanted == "maojin";
    if (!wipes) OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_HIDE);
    setDropNode(tool);
    onDropBegin(touch, "", false, false);
    // The progress display stays for one wiping drag; onToolDropEnded() removes it at each
    // release.
    if (wipes) scene->addJinDu();
    return true;
}

// Takes off a fixed amount per call, not per distance. From 255, the napkin's 20 leaves 15 after
// twelve calls and the thirteenth clears the mark; the towel's 5 needs 51. The last call sets
// exactly 0, which keeps the unsigned value from wrapping and is what onToolDropEnded() looks for.
void PlayToolView::wipe(sprout::Node* target, int amount) {
    const int opacity = target->getOpacity();
    if (opacity > amount) {
        target->setOpacity(static_cast<uint8_t>(opacity - amount));
    } else {
        target->setOpacity(0);
        OrvoEffectManager::getInstance()->addDressUpPar(target);
    }
    onPlayEffect("shua.mp3");
}

// Needs a scene, which onToolDropMoved() has checked. A missing mark counts as wiped. With one
// mark at 255 and the other at 155, 410 is left and the display shows (510 - 410) / 510, about
// 19.6 percent.
void PlayToolView::updateWipeProgress(const char* part) {
    PlayView* scene = getPlayView();
    sprout::Node* girl = scene->getNode(std::string("nv/") + part);
    sprout::Node* boy = scene->getNode(std::string("nan/") + part);
    const float left = (girl ? girl->getOpacity() : 0) + (boy ? boy->getOpacity() : 0);
    scene->setJinDuPercent((kWipeTotal - left) / kWipeTotal * 100.f);
}

// Needs a held tool and its copy. The step is not changed here: the hidden copy carries the result
// to onToolDropEnded().
void PlayToolView::place(sprout::Node* target, bool sparkle) {
    OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
    getDropNode()->setOpacity(0);
    getDropingView()->setVisible(false);
    target->setOpacity(255);
    if (sparkle) OrvoEffectManager::getInstance()->addDressUpPar(target);
}

void PlayToolView::onToolDropMoved(sprout::Touch* touch) {
    // Step changes run scene code in the middle of this method; the reference keeps the panel
    // alive up to the last call.
    sprout::RefPtr<PlayToolView> keep(this);
    PlayView* scene = getPlayView();
    sprout::Node* tool = getDropNode();
    sprout::Sprite* copy = getDropingView();
    // Once the copy is hidden, later moves of the same drag skip the targets, so an apple or a toy
    // changes the step only once per drag.
    if (scene && tool && copy && copy->isVisible()) {
        const sprout::Vec2 at = getDropWorkPoint(touch, kWorkX, kWorkY);
        const std::string name = tool->getName();
        const PLAY_STEP step = scene->getStep();
        // Only tools shared by both babies with a step for each need this; the wiping tools work
        // on both babies, and each toy has its own name.
        const bool boy = isStep(step, {PLAY_STEP_PINGGUO_NAN, PLAY_STEP_NAIPING_NAN,
                                       PLAY_STEP_NAIZUI_NAN, PLAY_STEP_PINTU_NAN});
        const std::string baby = boy ? "nan" : "nv";
        if (name == "pingguo") {
            sprout::Node* figure = scene->getNode(baby);
            // Every child named "ren" is tried, not just the first one, and a hit on one of them
            // is enough.
            sprout::Node* hit = nullptr;
            if (figure)
                for (sprout::Node* child : figure->getChildren())
                    if (child->getName() == "ren" && getIsClickNode(child, at)) {
                        hit = child;
                        break;
                    }
            if (hit) {
                OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
                // The step changes during the drag, so onToolDropEnded() has no branch for the
                // apple.
                scene->onChangeStep(boy ? PLAY_STEP_CHI_NAN : PLAY_STEP_CHI_NV);
                tool->setOpacity(0);
                copy->setVisible(false);
            }
        } else if (name == "zhijin" || name == "maojin") {
            const char* part = name == "zhijin" ? "canzha" : "naizei";
            const int amount = name == "zhijin" ? kNapkinWipe : kTowelWipe;
            // Both babies' marks are tested at each move, so they can be wiped in either order
            // within one drag; the copy stays visible and goes on wiping.
            for (const char* b : {"nv", "nan"}) {
                sprout::Node* mark = scene->getNode(std::string(b) + "/" + part);
                if (getIsClickNode(mark, at)) wipe(mark, amount);
            }
            updateWipeProgress(part);
        } else if (name == "naiping" || name == "naizui") {
            sprout::Node* target = scene->getNode(baby + "/" + name);
            if (getIsClickNode(target, at)) place(target, true);
        } else if (name == "wawa") {
            sprout::Node* target = scene->getNode("wawa");
            if (getIsClickNode(target, at)) place(target, true);
        } else if (name == "pintu") {
            sprout::Node* target = scene->getNode(baby + "/pintu");
            // The puzzle's place is tested with a square of side 200 instead of the plain node
            // test, and it gets no sparkle because the pop-up follows on release.
            if (getIsClickNodeRect(target, at, kPuzzleReach)) place(target, false);
        } else if (name == "wanju1" || name == "wanju2") {
            const bool second = name == "wanju2";
            sprout::Node* target = scene->getNode(second ? "nan/wanju" : "nv/wanju");
            if (getIsClickNode(target, at)) {
                OrvoHeadManager::getInstance()->removeMoveHead(MOVEHEAD_REMOVE);
                scene->onChangeStep(second ? PLAY_STEP_WANJU_NAN_WAN : PLAY_STEP_WANJU_NV_WAN);
                tool->setOpacity(0);
                copy->setVisible(false);
            }
        }
    }
    // Runs for a placed tool too, as the drag lasts until the finger lifts.
    onDropMove(touch);
}

void PlayToolView::onToolDropEnded(sprout::Touch* touch) {
    // The step changes below run scene code before onDropEnd() is reached; the reference keeps the
    // panel alive until then.
    sprout::RefPtr<PlayToolView> keep(this);
    sprout::Node* tool = getDropNode();
    PlayView* scene = getPlayView();
    if (!tool) return;
    sprout::Sprite* copy = getDropingView();
    // Read before onDropEnd() finishes the drag, while the copy still tells whether the tool was
    // placed.
    const bool placed = copy && !copy->isVisible();
    const std::string name = tool->getName();
    if (scene) {
        const PLAY_STEP step = scene->getStep();
        // A baby without the mark counts as done. A mark at opacity 5 does not, so the step waits
        // for another wipe.
        auto bothGone = [scene](const char* part) {
            sprout::Node* girl = scene->getNode(std::string("nv/") + part);
            sprout::Node* boy = scene->getNode(std::string("nan/") + part);
            return (!girl || girl->getOpacity() == 0) && (!boy || boy->getOpacity() == 0);
        };
        if (name == "zhijin") {
            scene->removeJinDu();
            // If a mark remains, the step stays and the marks keep their opacity, so the next drag
            // goes on from there.
            if (bothGone("canzha")) scene->onChangeStep(PLAY_STEP_NAIPING_NV);
        } else if (name == "maojin") {
            scene->removeJinDu();
            if (bothGone("naizei")) scene->onChangeStep(PLAY_STEP_WAWA);
        } else if (placed && name == "naiping") {
            // The first bottle leads to the boy's turn, the second to the drinking step.
            if (step == PLAY_STEP_NAIPING_NAN)
                scene->onChangeStep(PLAY_STEP_HE_NAI);
            else if (step == PLAY_STEP_NAIPING_NV)
                scene->onChangeStep(PLAY_STEP_NAIPING_NAN);
        } else if (placed && name == "wawa") {
            scene->onChangeStep(PLAY_STEP_WAWA_XUAN);
        } else if (placed && name == "naizui") {
            // Each pacifier leads to its own choosing step, so the boy's turn does not follow
            // directly from here.
            if (step == PLAY_STEP_NAIZUI_NAN)
                scene->onChangeStep(PLAY_STEP_NAIZUI_NAN_XUAN);
            else if (step == PLAY_STEP_NAIZUI_NV)
                scene->onChangeStep(PLAY_STEP_NAIZUI_NV_XUAN);
        } else if (placed && name == "pintu") {
            // The step stays the same while the puzzle is open; its list changes it after the last
            // piece.
            if (PlayPinTuView* puzzle = PlayPinTuView::create())
                scene->addSUINode(puzzle, ADD_UI_POP);
        }
    }
    // Ends the drag whether or not the tool was placed; only the return for a missing tool skips
    // it.
    onDropEnd(touch);
}
