/*
 * Brings in the tool each step needs and follows it while the player drags it. onChangeStep hides
 * all the tools and flies one in; the onToolDrop methods then run from press to release. Chalk and
 * scissors reach the marks of the current line in order, with the marks' opacity as the record of
 * progress. Needle and thread go to their places on the machine, where opacity 255 means put in.
 * The release decides whether the work goes on or the line starts over.
 */
#include "game/scenes/makeclothes/MakeClothesToolView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/makeclothes/MakeClothesFengRenJiView.h"

namespace {

constexpr const char* kAppearSound = "daojuchuxian.mp3";
// Node names in the layout; the drop methods compare against the same names to tell the tools
// apart.
constexpr const char* kTools[] = {"fenbi", "jiandao", "zhen", "xian"};

}  // namespace

MakeClothesToolView* MakeClothesToolView::create() {
    return createHelper(new (std::nothrow) MakeClothesToolView());
}

void MakeClothesToolView::onRun() {
    loadUINode(kLayoutFile, ALIGN_CENTER_BOTTOM, SCALE_SMALL);
    for (const char* name : kTools) {
        if (sprout::Node* tool = getTool(name)) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
}

MakeClothesView* MakeClothesToolView::getScene() {
    return dynamic_cast<MakeClothesView*>(getParent());
}

// A missing level on the way down gives null, which the callers treat as nothing to show.
sprout::Node* MakeClothesToolView::getTool(const std::string& name) {
    sprout::Node* ui = getUINode();
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    sprout::Node* group = tools ? tools->getChildByName("tool1") : nullptr;
    return group ? group->getChildByName(name) : nullptr;
}

// Hiding every tool first leaves at most one on screen, and none in a step without a tool, such as
// sewing. The four cuts share the scissors, which fly in again on each call.
void MakeClothesToolView::onChangeStep(MAKECLOTHES_STEP step) {
    for (const char* name : kTools) {
        if (sprout::Node* tool = getTool(name)) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
    switch (step) {
        case MAKECLOTHES_STEP_CHALK:
            addFenBi();
            break;
        case MAKECLOTHES_STEP_CUT1:
        case MAKECLOTHES_STEP_CUT2:
        case MAKECLOTHES_STEP_CUT3:
        case MAKECLOTHES_STEP_CUT4:
            addJiaoDao();
            break;
        case MAKECLOTHES_STEP_NEEDLE:
            addZhen();
            break;
        case MAKECLOTHES_STEP_THREAD:
            addXian();
            break;
        default:
            break;
    }
}

void MakeClothesToolView::addFenBi() {
    addTool("fenbi");
}
void MakeClothesToolView::addJiaoDao() {
    addTool("jiandao");
}
void MakeClothesToolView::addZhen() {
    addTool("zhen");
}
void MakeClothesToolView::addXian() {
    addTool("xian");
}

void MakeClothesToolView::addTool(const std::string& name) {
    OrvoSoundManager::getInstance()->onPlayEffect(kAppearSound);
    sprout::Node* tool = getTool(name);
    if (!tool) return;
    // Where it rests: its place in the layout (a tool still flying in from an earlier call
    // would otherwise be sent to the mirror of a point on its way).
    sprout::Vec2 home = tool->getPosition();
    // The recorded place must match in group, name and tag; without such a record the current
    // position serves as home.
    for (const TOOLPOSITION& record : getToolPositions())
        if (record.isOf("tool1", name) && record.tag == tool->getTag()) home = record.position;
    tool->stopAllActions();
    tool->setRotation(0.f);
    tool->setVisible(true);
    tool->setOpacity(255);
    // Starts at the mirror image of home across x = 0: a tool that rests at x = 200 flies in from
    // x = -200 at the same height.
    tool->setPosition(-home.x, home.y);
    tool->runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kFlyInSeconds, home)),
        sprout::CallFunc::create([tool] { OrvoEffectManager::getInstance()->playShake(tool); })));
}

// Accepts the press only for the tool that belongs to the current step; any other press starts no
// drag.
bool MakeClothesToolView::onToolDropBegan(sprout::Touch* touch) {
    MakeClothesView* scene = getScene();
    sprout::Node* pressed = getClickNode();
    if (!scene || !pressed) return false;
    const MAKECLOTHES_STEP step = scene->getStep();
    const std::string& name = pressed->getName();
    if (step == MAKECLOTHES_STEP_CHALK && name == "fenbi") {
        setDropNode(pressed);
        onDropBegin(touch, kChalkHeld, false, false);
    } else if (step >= MAKECLOTHES_STEP_CUT1 && step <= MAKECLOTHES_STEP_CUT4 &&
               name == "jiandao") {
        setDropNode(pressed);
        onDropBegin(touch, kScissorsHeld, false, false);
    } else if ((step == MAKECLOTHES_STEP_NEEDLE && name == "zhen") ||
               (step == MAKECLOTHES_STEP_THREAD && name == "xian")) {
        setDropNode(pressed);
        onDropBegin(touch, "", false, false);
        // Needle and thread have no line of marks to prepare, so they leave before the code below.
        return true;
    } else {
        return false;
    }
    // The first mark of the line is the next to reach (a line without marks has none).
    sprout::Node* flag = scene->getCurrentMarks();
    if (flag && !flag->getChildren().empty())
        MakeClothesView::setMarkNext(flag->getChildren().front());
    return true;
}

void MakeClothesToolView::onToolDropMoved(sprout::Touch* touch) {
    MakeClothesView* scene = getScene();
    sprout::Node* dropped = getDropNode();
    // placeOnMachine hides the dragged view once the part is in, so this check keeps later moves
    // of the same drag from placing it again.
    if (scene && dropped && getDropingView() && getDropingView()->isVisible()) {
        const std::string& name = dropped->getName();
        if (name == "fenbi") {
            traceMark(scene->getCurrentMarks(), getDropWorkPoint(touch, kChalkFx, kChalkFy), true);
        } else if (name == "jiandao") {
            traceMark(scene->getCurrentMarks(), getDropWorkPoint(touch, kScissorsFx, kScissorsFy),
                      false);
        } else if (name == "zhen" || name == "xian") {
            placeOnMachine(name, getDropWorkPoint(touch, kSewingFx, kSewingFy));
        }
    }
    onDropMove(touch);
}

// Reaches at most one mark per call. The reached marks at the front are counted to find the next
// one, k. With five marks and the first three reached, k is 3: the chalk shows segment 2, mark 4
// becomes the next, and as it is the last, mark 0 is hidden.
void MakeClothesToolView::traceMark(sprout::Node* flag, const sprout::Vec2& point, bool chalk) {
    if (!flag) return;
    const std::vector<sprout::Node*>& marks = flag->getChildren();
    size_t k = 0;
    while (k < marks.size() && marks[k]->getOpacity() == MakeClothesView::kMarkReached)
        ++k;
    if (k == marks.size()) return;
    // Only the first pending mark counts: the marks are reached in order.
    sprout::Node* mark = marks[k];
    if (!getIsClickNodeRect(mark, point, kMarkReach)) return;
    OrvoEffectManager::getInstance()->addDressUpPar(mark);
    MakeClothesView::setMarkReached(mark);
    // The first mark only starts the line and has no segment. The check also keeps k - 1 from
    // wrapping round, as size_t is unsigned.
    if (chalk && k > 0) {
        // Segment k - 1 joins mark k - 1 and mark k; a layout with fewer segments shows none.
        sprout::Node* line = flag->getParent();
        sprout::Node* segments = line ? line->getChildByName("xian") : nullptr;
        if (segments && k - 1 < segments->getChildren().size())
            segments->getChildren()[k - 1]->setVisible(true);
    }
    if (k + 1 < marks.size()) {
        // Hiding the first mark below changes its visibility, not its opacity, so the count above
        // still takes it as reached.
        MakeClothesView::setMarkNext(marks[k + 1]);
        // The last mark closes the line where the first one lies: the first makes way for it.
        if (k + 1 == marks.size() - 1) marks.front()->setVisible(false);
    }
}

// Needs a drag under way: the dragged view and the drop node are used without a null check, and
// onToolDropMoved tests both before calling. The opacity of 255 set on the place is what
// onToolDropEnded reads at the release.
void MakeClothesToolView::placeOnMachine(const std::string& target, const sprout::Vec2& point) {
    MakeClothesView* scene = getScene();
    MakeClothesFengRenJiView* machine = scene ? scene->getFengRenJiView() : nullptr;
    sprout::Node* place = machine ? machine->getPlace(target) : nullptr;
    if (!place || !getIsClickNode(place, point)) return;
    getDropingView()->setVisible(false);
    getDropNode()->setOpacity(0);
    place->setOpacity(255);
    OrvoEffectManager::getInstance()->playToFlatToInit(place, 1.f, 1.f);
    OrvoEffectManager::getInstance()->addDressUpPar(place);
}

void MakeClothesToolView::onToolDropEnded(sprout::Touch* touch) {
    MakeClothesView* scene = getScene();
    sprout::Node* dropped = getDropNode();
    if (!dropped) return;
    // A step change runs the scene's code while this method still has onDropEnd to call, so a
    // reference keeps the view alive until then.
    sprout::RefPtr<MakeClothesToolView> keep(this);
    const std::string name = dropped->getName();
    if (scene && (name == "fenbi" || name == "jiandao")) {
        sprout::Node* flag = scene->getCurrentMarks();
        const bool done = MakeClothesView::isLineDone(flag);
        if (name == "fenbi") {
            // The line is judged only here, at the release; reaching the last mark during the drag
            // does not change the step.
            if (done) {
                scene->onChangeStep(MAKECLOTHES_STEP_CUT1);
            } else {
                // Start over: every segment drawn so far goes, every mark is pending again.
                sprout::Node* line = flag ? flag->getParent() : nullptr;
                if (sprout::Node* segments = line ? line->getChildByName("xian") : nullptr)
                    for (sprout::Node* segment : segments->getChildren())
                        segment->setVisible(false);
                MakeClothesView::resetMarks(flag);
            }
        } else if (done) {
            // The scissors do not set the next step themselves: the tool is hidden and the scene's
            // cutting action takes over.
            if (getDropingView()) getDropingView()->setVisible(false);
            dropped->setOpacity(0);
            scene->addJianDaoAction();
        } else {
            // An unfinished cut only needs its marks reset, since traceMark shows segments for the
            // chalk alone.
            MakeClothesView::resetMarks(flag);
        }
    } else if (scene && (name == "zhen" || name == "xian")) {
        MakeClothesFengRenJiView* machine = scene->getFengRenJiView();
        sprout::Node* place = machine ? machine->getPlace(name) : nullptr;
        // A needle in place leads to the thread step and a thread in place to sewing. A part
        // released anywhere else leaves the step as it is, so the player can try again.
        if (place && place->getOpacity() == 255)
            scene->onChangeStep(name == "zhen" ? MAKECLOTHES_STEP_THREAD : MAKECLOTHES_STEP_SEW);
    }
    // Reached from every branch above, so the drag is closed whether or not the step changed.
    onDropEnd(touch);
}
