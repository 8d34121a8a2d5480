/*
 * Drives the clothes-making screen as a state machine in which onChangeStep is the only writer of
 * step_. Each change records the step, informs the tool panel, then swaps the layout nodes or
 * child views the step needs. A cut runs from addJianDaoAction through the scissors' action
 * sequence to onJianDaoFinished, which calls onChangeStep for the next step. skipToStep walks the
 * same transitions but sets the result of each step directly, and startCut enters the normal cut
 * path. The flag cutting_ spans an automatic cut and pairs the start of the looping sound with its
 * stop.
 */
#include "game/scenes/makeclothes/MakeClothesView.h"

#include <new>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Sprite.h"
#include "game/app/OrvoButtonLayer.h"
#include "game/framework/OrvoScriptHooks.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/makeclothes/MakeClothesFengRenJiView.h"
#include "game/scenes/makeclothes/MakeClothesRenView.h"
#include "game/scenes/makeclothes/MakeClothesToolView.h"

namespace {

constexpr const char* kCutSound = "jiandao.mp3";
constexpr const char* kScissorsOpen = "4/3/dh2.png";
constexpr const char* kScissorsClosed = "4/3/dh3.png";
constexpr float kScissorsFrameSeconds = 0.2f;
constexpr int kToolPanelZ = 10;

// Accepts a null parent, so lookups can be nested and a node absent from the layout gives null at
// the end of the chain.
sprout::Node* child(sprout::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

MakeClothesView* MakeClothesView::create() {
    return createHelper(new (std::nothrow) MakeClothesView());
}

MakeClothesView::~MakeClothesView() = default;

void MakeClothesView::onRun() {
    loadBackgroundAndLayout(kBackgroundFile, kLayoutFile);
    sprout::Node* ui = getUINode();

    toolView_ = MakeClothesToolView::create();
    if (toolView_) addChild(toolView_, kToolPanelZ);

    // The chalk marks and segments start hidden from the player, whatever the layout file has set.
    // Marks get opacity 1 rather than setVisible(false), because the opacity is also their state.
    if (sprout::Node* outline = child(ui, "huaxian")) {
        if (sprout::Node* flag = child(outline, "flag"))
            for (sprout::Node* mark : flag->getChildren())
                mark->setOpacity(kMarkPending);
        if (sprout::Node* segments = child(outline, "xian"))
            for (sprout::Node* segment : segments->getChildren())
                segment->setVisible(false);
    }
    // Only one cut line is shown at a time, so all four start hidden and onChangeStep reveals them
    // in turn. A line missing from the layout is skipped.
    for (int line = 1; line <= 4; ++line) {
        sprout::Node* cut = child(ui, "jiandao" + std::to_string(line));
        if (!cut) continue;
        cut->setVisible(false);
        if (sprout::Node* flag = child(cut, "flag"))
            for (sprout::Node* mark : flag->getChildren())
                mark->setOpacity(kMarkPending);
    }

    if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(false);
    addScriptHooks();
    // The delay runs as an action on this view itself, which is what lets skipToStep cancel it
    // with stopAllActions.
    runAction(sprout::Sequence::create(
        sprout::DelayTime::create(kStartDelay),
        sprout::CallFunc::create([this] { onChangeStep(MAKECLOTHES_STEP_CHALK); })));
}

void MakeClothesView::onExit() {
    // Leaving mid-cut: the scissors' loop must not outlive the screen.
    if (cutting_) {
        cutting_ = false;
        OrvoSoundManager::getInstance()->onStopLoopEffect(kCutSound);
    }
    OrvoBaseView::onExit();
}

// Callers must pass steps in forward order: only a repeat of the current step is filtered out
// here, while the test for an earlier step is in skipToStep. The filter matters because entering a
// step has one-time effects, such as creating the machine or lifting the cloth.
void MakeClothesView::onChangeStep(MAKECLOTHES_STEP step) {
    if (step == step_) return;
    // Stored before the panel is told, so that getCurrentLine and getCurrentMarks already answer
    // for the new step when the panel asks.
    step_ = step;
    if (step == MAKECLOTHES_STEP_DECORATE) {
        if (OrvoButtonLayer* bar = OrvoButtonLayer::getInstance()) bar->setNextVisible(true);
    }
    if (toolView_) toolView_->onChangeStep(step);

    sprout::Node* ui = getUINode();
    auto show = [ui](const char* name, bool visible) {
        if (sprout::Node* node = child(ui, name)) node->setVisible(visible);
    };
    switch (step) {
        case MAKECLOTHES_STEP_CUT1:
            // Only the marks and the hint go; the outline node itself stays visible, so the chalk
            // segments can still be seen while cutting.
            if (sprout::Node* outline = child(ui, "huaxian")) {
                if (sprout::Node* flag = child(outline, "flag")) flag->setVisible(false);
                if (sprout::Node* hint = child(outline, "tishi")) hint->setVisible(false);
            }
            show("jiandao1", true);
            break;
        case MAKECLOTHES_STEP_CUT2:
            show("jiandao1", false);
            show("jiandao2", true);
            break;
        case MAKECLOTHES_STEP_CUT3:
            if (ui) {
                // The move is relative and scaled: with a y scale of 0.5 the cloth rises 150 * 0.5
                // = 75. Running it twice would lift the cloth twice.
                ui->runAction(sprout::MoveBy::create(
                    kLiftSeconds, sprout::Vec2(0.f, kLiftPoints * ui->getScaleY())));
            }
            show("jiandao2", false);
            show("jiandao3", true);
            break;
        case MAKECLOTHES_STEP_CUT4:
            show("jiandao3", false);
            show("jiandao4", true);
            break;
        case MAKECLOTHES_STEP_NEEDLE:
            show("jiandao4", false);
            // Hides the cloth with everything under the UI node. The machine is added to this view
            // instead, so it stays visible.
            if (ui) ui->setVisible(false);
            fengRenJi_ = MakeClothesFengRenJiView::create();
            if (fengRenJi_) addChild(fengRenJi_.get());
            break;
        case MAKECLOTHES_STEP_DECORATE:
            // The machine removes itself right after this; forget it now.
            fengRenJi_.reset();
            if (MakeClothesRenView* fitting = MakeClothesRenView::create()) addChild(fitting);
            break;
        default:
            break;
    }
}

sprout::Node* MakeClothesView::getCurrentLine() {
    sprout::Node* ui = getUINode();
    if (step_ == MAKECLOTHES_STEP_CHALK) return child(ui, "huaxian");
    // The enum value minus 2 is the line number: CUT1 is 3 and gives "jiandao1", CUT4 is 6 and
    // gives "jiandao4".
    if (step_ >= MAKECLOTHES_STEP_CUT1 && step_ <= MAKECLOTHES_STEP_CUT4)
        return child(ui, "jiandao" + std::to_string(step_ - 2));
    return nullptr;
}

sprout::Node* MakeClothesView::getCurrentMarks() {
    return child(getCurrentLine(), "flag");
}

// Makes the mark pulse 150 to 200 and back, one second per round. The old actions are stopped
// first so that two pulses never fight over one opacity. The range stays below 255, so isLineDone
// cannot take a pulsing mark for a reached one.
void MakeClothesView::setMarkNext(sprout::Node* mark) {
    if (!mark) return;
    mark->stopAllActions();
    mark->setOpacity(kMarkNextLow);
    mark->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::FadeTo::create(0.5f, kMarkNextHigh), sprout::FadeTo::create(0.5f, kMarkNextLow))));
}

void MakeClothesView::setMarkReached(sprout::Node* mark) {
    if (!mark) return;
    // A pulse left running would overwrite the 255 on its next update, and isLineDone would then
    // see the mark as not reached.
    mark->stopAllActions();
    mark->setOpacity(kMarkReached);
    if (auto* sprite = dynamic_cast<sprout::Sprite*>(mark)) sprite->setTexture(kMarkReachedPicture);
}

// No mark pulses after this; a caller that wants one shown as next has to call setMarkNext again.
void MakeClothesView::resetMarks(sprout::Node* flag) {
    if (!flag) return;
    for (sprout::Node* mark : flag->getChildren()) {
        mark->stopAllActions();
        mark->setVisible(true);
        if (auto* sprite = dynamic_cast<sprout::Sprite*>(mark)) sprite->setTexture(kMarkPicture);
        mark->setOpacity(kMarkPending);
    }
}

// A missing or empty flag counts as done, so a line without marks cannot hold up the game.
bool MakeClothesView::isLineDone(sprout::Node* flag) {
    if (!flag) return true;
    for (sprout::Node* mark : flag->getChildren())
        if (mark->getOpacity() != kMarkReached) return false;
    return true;
}

// Expects step_ to be one of the four cut steps, since both the marks and the follow-up step are
// derived from it.
void MakeClothesView::addJianDaoAction() {
    sprout::Node* ui = getUINode();
    sprout::Node* flag = getCurrentMarks();
    const std::vector<sprout::Node*> marks =
        flag ? flag->getChildren() : std::vector<sprout::Node*>{};
    if (!ui || marks.empty()) {
        // Nothing to follow: the cut is over at once.
        onJianDaoFinished(nullptr);
        return;
    }
    sprout::Sprite* scissors = sprout::Sprite::create(kScissorsOpen);
    scissors->setName(kCutScissorsName);
    // The anchor is the picture's top left corner, so that corner, not the centre, travels over
    // the marks.
    scissors->setAnchorPoint(sprout::Vec2(0.f, 1.f));
    ui->addChild(scissors);
    // This endless open-and-close loop runs beside the movement below and ends only when the
    // sprite is removed. One round takes two frames of 0.2 s, or 0.4 s.
    scissors->runAction(sprout::RepeatForever::create(sprout::Animate::create(
        sprout::Animation::create({kScissorsClosed, kScissorsOpen}, kScissorsFrameSeconds))));
    // From here on the flag and the sound belong together: onJianDaoFinished ends both, or onExit
    // does if the screen closes first.
    cutting_ = true;
    OrvoSoundManager::getInstance()->onPlayLoopEffect(kCutSound);

    // The marks are children of the line's "flag", which the layout may have moved: follow
    // them through world space into the UI node, where the scissors live.
    std::vector<sprout::FiniteTimeAction*> steps;
    for (sprout::Node* mark : marks) {
        sprout::Vec2 at = ui->convertToNodeSpace(flag->convertToWorldSpace(mark->getPosition()));
        // The sprite is placed on the first mark and then also gets a move to it, so it stays
        // there for the first 0.3 s. A line of five marks takes 5 * 0.3 = 1.5 s in all.
        if (steps.empty()) scissors->setPosition(at);
        steps.push_back(sprout::MoveTo::create(kCutSecondsPerMark, at));
    }
    // Comes last in the sequence, so the step changes only after the final mark has been reached.
    steps.push_back(sprout::CallFunc::create([this, scissors] { onJianDaoFinished(scissors); }));
    scissors->runAction(sprout::Sequence::create(steps));
}

void MakeClothesView::onJianDaoFinished(sprout::Node* scissors) {
    if (cutting_) {
        cutting_ = false;
        OrvoSoundManager::getInstance()->onStopLoopEffect(kCutSound);
    }
    struct Cut {
        const char* piece;
        float direction;
        MAKECLOTHES_STEP next;
    };
    // The default keeps the current step as the next one. Outside the cut steps no piece moves,
    // and onChangeStep returns at once.
    Cut cut{nullptr, 0.f, step_};
    switch (step_) {
        case MAKECLOTHES_STEP_CUT1:
            // Pieces leave on alternating sides: -1 sends "bu2" 1024 to the left, and the next
            // line's +1 sends "bu3" to the right. skipToStep repeats this pattern with its
            // odd/even test, so the two must be changed together.
            cut = {"bu2", -1.f, MAKECLOTHES_STEP_CUT2};
            break;
        case MAKECLOTHES_STEP_CUT2:
            cut = {"bu3", 1.f, MAKECLOTHES_STEP_CUT3};
            break;
        case MAKECLOTHES_STEP_CUT3:
            cut = {"bu4", -1.f, MAKECLOTHES_STEP_CUT4};
            break;
        case MAKECLOTHES_STEP_CUT4:
            cut = {"bu5", 1.f, MAKECLOTHES_STEP_NEEDLE};
            break;
        default:
            break;
    }
    if (cut.piece) {
        if (sprout::Node* piece = child(getUINode(), cut.piece)) {
            piece->runAction(sprout::Sequence::create(
                sprout::MoveBy::create(kPieceSlideSeconds,
                                       sprout::Vec2(cut.direction * kPieceSlide, 0.f)),
                sprout::Hide::create()));
        }
    }
    // The sprite goes first: its own action is what called us.
    if (scissors) scissors->removeFromParent();
    onChangeStep(cut.next);
}

void MakeClothesView::addScriptHooks() {
    OrvoScriptHooks::addKey(
        "step", "the clothes-making step (1-10)",
        [this] { return OrvoScriptHooks::text(static_cast<int>(step_)); }, this);
    OrvoScriptHooks::addKey(
        "makeclothes.cutting", "an automatic cut is running",
        [this] { return OrvoScriptHooks::text(cutting_); }, this);
    OrvoScriptHooks::addHook(
        "makeclothes.step", "STEP",
        "plays out the clothes-making steps before STEP (2-10) at once and enters it",
        [this](const std::vector<std::string>& args) -> std::string {
            if (args.size() != 1) return "takes one step number, 2-10";
            int target = 0;
            // std::stoi throws both for text that is not a number and for a value too large for
            // int; either case ends in the usage message.
            try {
                target = std::stoi(args[0]);
            } catch (...) {
                return "takes one step number, 2-10";
            }
            // Checked while still an int, so only values from 2 to 10 are ever cast to the enum.
            if (target < MAKECLOTHES_STEP_CHALK || target > MAKECLOTHES_STEP_DECORATE)
                return "takes one step number, 2-10";
            return skipToStep(static_cast<MAKECLOTHES_STEP>(target));
        },
        this);
    OrvoScriptHooks::addHook(
        "makeclothes.cut", "", "starts the automatic cut of the current line (steps 3-6)",
        [this](const std::vector<std::string>& args) -> std::string {
            if (!args.empty()) return "takes no arguments";
            return startCut();
        },
        this);
}

// Returns an empty string on success and otherwise the reason for refusing. All the checks come
// before the first change, so a refused call leaves the marks and the tool as they were.
std::string MakeClothesView::startCut() {
    if (step_ < MAKECLOTHES_STEP_CUT1 || step_ > MAKECLOTHES_STEP_CUT4) return "no line to cut now";
    if (cutting_) return "a cut is running";
    if (toolView_ && toolView_->getDropNode()) return "a tool is held";
    if (sprout::Node* flag = getCurrentMarks())
        for (sprout::Node* mark : flag->getChildren())
            setMarkReached(mark);
    if (toolView_)
        if (sprout::Node* scissors = toolView_->getTool("jiandao")) scissors->setOpacity(0);
    addJianDaoAction();
    return "";
}

// Plays one step per turn of the loop until step_ equals the target. Asking for the current step
// skips the loop and succeeds. The two refusals are tested again on each turn, so a refusal after
// the first turn leaves the scene in the step it has reached.
std::string MakeClothesView::skipToStep(MAKECLOTHES_STEP target) {
    if (target < step_) return "the scene is past that step";
    while (step_ < target) {
        if (cutting_) return "a cut is running";
        if (toolView_ && toolView_->getDropNode()) return "a tool is held";
        sprout::Node* ui = getUINode();
        switch (step_) {
            case MAKECLOTHES_STEP_START:
                // Without this the pending callback would fire later and put the scene back to the
                // chalk step.
                stopAllActions();  // the delayed start
                onChangeStep(MAKECLOTHES_STEP_CHALK);
                break;
            case MAKECLOTHES_STEP_CHALK: {
                sprout::Node* flag = getCurrentMarks();
                if (flag)
                    for (sprout::Node* mark : flag->getChildren())
                        setMarkReached(mark);
                // The outline stays on view during the cuts, so its segments must look drawn even
                // though nobody traced them.
                if (sprout::Node* segments = child(child(ui, "huaxian"), "xian"))
                    for (sprout::Node* segment : segments->getChildren())
                        segment->setVisible(true);
                onChangeStep(MAKECLOTHES_STEP_CUT1);
                break;
            }
            case MAKECLOTHES_STEP_CUT1:
            case MAKECLOTHES_STEP_CUT2:
            case MAKECLOTHES_STEP_CUT3:
            case MAKECLOTHES_STEP_CUT4: {
                if (sprout::Node* flag = getCurrentMarks())
                    for (sprout::Node* mark : flag->getChildren())
                        setMarkReached(mark);
                // In step 5 the line is 3 and the piece "bu4"; 3 is odd, so it goes left, as in
                // onJianDaoFinished.
                const int line = step_ - 2;
                if (sprout::Node* piece = child(ui, "bu" + std::to_string(line + 1))) {
                    piece->stopAllActions();
                    piece->setPositionX(piece->getPositionX() +
                                        (line % 2 ? -kPieceSlide : kPieceSlide));
                    piece->setVisible(false);
                }
                onChangeStep(static_cast<MAKECLOTHES_STEP>(step_ + 1));
                break;
            }
            case MAKECLOTHES_STEP_NEEDLE:
            case MAKECLOTHES_STEP_THREAD:
                // Full opacity on the machine's own place node stands for the part having been put
                // in.
                if (fengRenJi_) {
                    const char* place = step_ == MAKECLOTHES_STEP_NEEDLE ? "zhen" : "xian";
                    if (sprout::Node* node = fengRenJi_->getPlace(place)) node->setOpacity(255);
                }
                onChangeStep(static_cast<MAKECLOTHES_STEP>(step_ + 1));
                break;
            case MAKECLOTHES_STEP_SEW: {
                // Entering DECORATE resets fengRenJi_, so this local reference keeps the machine
                // alive until it has been taken off the screen below.
                sprout::RefPtr<MakeClothesFengRenJiView> machine = fengRenJi_;
                if (machine) machine->sewAll();
                onChangeStep(MAKECLOTHES_STEP_DECORATE);
                if (machine) machine->removeFromParent();
                break;
            }
            default:
                return "";
        }
    }
    return "";
}
