/*
 * Runs the tool panel of the bath: a step change slides in the matching tool, and dragging that
 * tool works on nodes of the parent BatheView. Progress is kept in the opacity of those nodes, so
 * stain, foam, bubbles, drops and robes remember how far they are between drags. A drag passes
 * through began, moved and ended: began checks the tool against the current step, moved changes
 * the opacities, and ended reads them to advance the step or open a chooser.
 */
#include "game/scenes/bathe/BatheToolView.h"

#include <cstdlib>
#include <new>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/bathe/BatheWanJuView.h"
#include "game/scenes/bathe/BatheYuPaoView.h"

namespace {

// One tool of the panel: when it may be dragged, what is held, and where it works.
struct ToolRule {
    const char* name;
    BATHE_STEP step;
    BATHE_STEP otherStep;  // a second step that uses it, or the same step
    const char* held;      // the picture held while dragging; empty: a copy of the tool
    float fx, fy;          // the working point, in the held picture's shown size
};

// The mop and the bathrobe serve two steps; the other rows repeat their one step, so the check in
// onToolDropBegan can compare both fields without a special case.
const ToolRule kTools[] = {
    {"tuoba", BATHE_MOP, BATHE_MOP_AGAIN, "", -0.25f, -0.1f},
    {"paopaoye", BATHE_FOAM, BATHE_FOAM, "2/1/dh7.png", -0.3f, 0.3f},
    {"muyulu", BATHE_SOAP, BATHE_SOAP, "2/1/dh5.png", -0.3f, 0.3f},
    {"xifaye", BATHE_SHAMPOO, BATHE_SHAMPOO, "2/1/dh1.png", -0.3f, 0.3f},
    {"wanju", BATHE_TOY, BATHE_TOY, "", 0.3f, 0.3f},
    {"maojin", BATHE_DRY, BATHE_DRY, "", -0.3f, 0.3f},
    {"yupao", BATHE_ROBE_FIRST, BATHE_ROBE_SECOND, "", 0.3f, 0.3f},
};

// Matches by node name, so a renamed tool in the layout must be renamed here too. A node without a
// row gives null, and its drag is refused.
const ToolRule* ruleFor(const sprout::Node* tool) {
    if (!tool) return nullptr;
    for (const ToolRule& rule : kTools)
        if (tool->getName() == rule.name) return &rule;
    return nullptr;
}

bool is(const sprout::Node* node, const char* name) {
    return node && node->getName() == name;
}

// A missing node reads as 0. That counts as finished for things that are wiped away and as
// unfinished for things that must reach 255.
uint8_t opacityOf(sprout::Node* node) {
    return node ? node->getOpacity() : 0;
}

}  // namespace

BatheToolView* BatheToolView::create() {
    return createHelper(new (std::nothrow) BatheToolView());
}

float BatheToolView::bubbleScale(int random) {
    return static_cast<float>(random % 5 + 1) / 10.f + 0.6f;
}

// 510 is two sets of drops at full opacity, 255 each. Both untouched give 0, one dried gives 255 /
// 510 = 50 percent, and both dried give 100.
float BatheToolView::dryingPercent(int girlDrops, int boyDrops) {
    return static_cast<float>(510 - girlDrops - boyDrops) / 510.f * 100.f;
}

// Whole points from 0 up to one less than the truncated extent: an extent of 120.7 and a random
// 250 give 250 % 120 = 10. The check below also prevents a division by zero.
float BatheToolView::randomInside(float extent, int random) {
    const int whole = static_cast<int>(extent);
    // A foam picture under one point wide leaves no room: the particle goes on the edge.
    if (whole < 1) return 0.f;
    return static_cast<float>(random % whole);
}

// Null while the panel is not a child of a BatheView. The drag handlers test this once, and the
// on...Moved helpers then use the result unchecked, so call those through onToolDropMoved.
BatheView* BatheToolView::getScene() {
    return dynamic_cast<BatheView*>(getParent());
}

sprout::Node* BatheToolView::getTool(const char* name) {
    for (sprout::Node* group : getToolGroups()) {
        if (group->getName() != "tool1") continue;
        if (sprout::Node* tool = group->getChildByName(name)) return tool;
    }
    return nullptr;
}

void BatheToolView::onRun() {
    loadUINode(kLayoutFile, ALIGN_LEFT_BOTTOM, SCALE_SMALL);
    for (sprout::Node* group : getToolGroups()) {
        if (group->getName() != "tool1") continue;
        for (sprout::Node* tool : group->getChildren()) {
            // The tools start hidden; a later onChangeStep brings in the one that is needed.
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
}

void BatheToolView::onChangeStep(BATHE_STEP step) {
    // Clears the whole group first, so a tool from the previous step cannot linger. Steps without
    // a case below leave the panel empty.
    for (sprout::Node* group : getToolGroups()) {
        if (group->getName() != "tool1") continue;
        for (sprout::Node* tool : group->getChildren()) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
    switch (step) {
        case BATHE_MOP:
        case BATHE_MOP_AGAIN:
            addTuoBa();
            break;
        case BATHE_FOAM:
            addPaoPaoYe();
            break;
        case BATHE_SOAP:
            addMuYuLu();
            break;
        case BATHE_SHAMPOO:
            addXiFaYe();
            break;
        case BATHE_TOY:
            addWanJu();
            break;
        case BATHE_DRY:
            addMaoJin();
            break;
        case BATHE_ROBE_FIRST:
        case BATHE_ROBE_SECOND:
            addYuPao();
            break;
        default:
            break;
    }
}

void BatheToolView::addTool(const char* name) {
    OrvoSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    sprout::Node* tool = getTool(name);
    if (!tool) return;
    // Undoes the hiding in onChangeStep and the zero opacity that marks a used-up tool.
    tool->setVisible(true);
    tool->setOpacity(255);
    // Its place in the layout (an entrance cut short must not shift it).
    sprout::Vec2 home = tool->getPosition();
    // The tag is compared as well as the name, so tools that share a name keep their own places.
    // With no matching record the current position is used.
    for (const TOOLPOSITION& record : getToolPositions()) {
        if (record.isOf("tool1", name) && record.tag == tool->getTag()) {
            home = record.position;
            break;
        }
    }
    // Starts mirrored across the panel's left edge: a home of (80, 200) starts at (-80, 200).
    tool->setPosition(-home.x, home.y);
    // An entrance still running would compete with the new one for the position.
    tool->stopAllActions();
    tool->runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, home)),
        sprout::CallFunc::create([tool] { OrvoEffectManager::getInstance()->playShake(tool); })));
}

void BatheToolView::addTuoBa() {
    addTool("tuoba");
}
void BatheToolView::addPaoPaoYe() {
    addTool("paopaoye");
}
void BatheToolView::addMuYuLu() {
    addTool("muyulu");
}
void BatheToolView::addXiFaYe() {
    addTool("xifaye");
}
void BatheToolView::addWanJu() {
    addTool("wanju");
}
void BatheToolView::addMaoJin() {
    addTool("maojin");
}
void BatheToolView::addYuPao() {
    addTool("yupao");
}

// Returning false refuses the drag. The checks come before any state changes, so a refused touch
// leaves the previous drag's fields alone.
bool BatheToolView::onToolDropBegan(sprout::Touch* touch) {
    BatheView* scene = getScene();
    sprout::Node* tool = getClickNode();
    const ToolRule* rule = ruleFor(tool);
    if (!scene || !rule) return false;
    if (scene->getStep() != rule->step && scene->getStep() != rule->otherStep) return false;
    setDropNode(tool);
    // Forgets the robe of an earlier drag; otherwise a drag that places nothing could open the
    // chooser again.
    robePlaced_ = false;
    onDropBegin(touch, rule->held, false, false);
    // The drying bar exists for the length of a towel drag; onToolDropEnded removes it.
    if (is(tool, "maojin")) scene->addJinDu();
    return true;
}

void BatheToolView::onToolDropMoved(sprout::Touch* touch) {
    sprout::Node* tool = getDropNode();
    sprout::Sprite* copy = getDropingView();
    const ToolRule* rule = ruleFor(tool);
    // A hidden copy does no more work. The toy and the robe rely on this: they hide the copy once
    // placed, so the rest of the drag has no effect.
    if (tool && copy && copy->isVisible() && rule && getScene()) {
        const sprout::Vec2 point = getDropWorkPoint(touch, rule->fx, rule->fy);
        if (is(tool, "tuoba")) {
            onMopMoved(point);
        } else if (is(tool, "paopaoye")) {
            onFoamMoved(point);
        } else if (is(tool, "muyulu")) {
            onBubblesMoved(point, "yugang/paopao");
        } else if (is(tool, "xifaye")) {
            onBubblesMoved(point, "yugang/paopao_tou");
        } else if (is(tool, "wanju")) {
            onToyMoved(point);
        } else if (is(tool, "maojin")) {
            onTowelMoved(point);
        } else if (is(tool, "yupao")) {
            onRobeMoved(point);
        }
    }
    onDropMove(touch);
}

void BatheToolView::onMopMoved(const sprout::Vec2& point) {
    sprout::Node* stain = getScene()->getSceneNode("shuizi");
    if (!getIsClickNode(stain, point)) return;
    // Subtracts only while more than kStep is left, since the unsigned opacity would wrap below 0.
    // A remainder equal to kStep goes to the other branch and ends at exactly 0, the value
    // onToolDropEnded looks for.
    if (stain->getOpacity() > kStep) {
        stain->setOpacity(static_cast<uint8_t>(stain->getOpacity() - kStep));
    } else {
        stain->setOpacity(0);
        getDropNode()->setOpacity(0);  // the mop is used up
        OrvoEffectManager::getInstance()->addDressUpPar(stain);
    }
    onPlayEffect("shua.mp3");
}

void BatheToolView::onFoamMoved(const sprout::Vec2& point) {
    sprout::Node* foam = getScene()->getSceneNode("yugang/paomo");
    // Full foam ignores further pouring, so the finishing burst plays once.
    if (!foam || !foam->getParent() || foam->getOpacity() == 255) return;
    // Only pouring above the foam line fills the tub with foam.
    if (foam->getPositionY() > foam->getParent()->convertToNodeSpace(point).y) return;
    // The foam's position is in its parent's coordinates, so the touch point is converted to the
    // same space before the heights are compared.
    onPlayEffect("sapaopao.mp3");
    // The sum must fit in 8 bits, so kStep may be at most 6: 249 + 6 = 255. From 250 on the value
    // is set to 255 directly, which is what the end of the drag tests for.
    if (foam->getOpacity() < 250) {
        foam->setOpacity(static_cast<uint8_t>(foam->getOpacity() + kStep));
    } else {
        foam->setOpacity(255);
        getDropNode()->setOpacity(0);  // the gel is used up
        OrvoEffectManager::getInstance()->addDressUpPar(foam);
    }
    // About one move in three adds a particle effect. It becomes a child of the foam, so x and y
    // are measured inside the foam picture.
    if (rand() % 3 == 0) {
        if (sprout::ParticleSystem* bubbles = sprout::ParticleSystem::create("paopaofei.plist")) {
            const sprout::Size& size = foam->getContentSize();
            const float x = randomInside(size.width, rand());
            const float y = randomInside(size.height, rand());
            bubbles->setPosition(x, y);
            foam->addChild(bubbles);
        }
    }
}

void BatheToolView::onBubblesMoved(const sprout::Vec2& point, const char* holderPath) {
    sprout::Node* holder = getScene()->getSceneNode(holderPath);
    if (!holder) return;
    for (sprout::Node* bubble : holder->getChildren()) {
        // An opacity of 0 or 1 means not yet lathered. onToolDropEnded uses the same limit, so
        // change both together.
        if (bubble->getOpacity() >= 2 || !getIsClickNodeRect(bubble, point, BatheView::kBubbleHit))
            continue;
        // Set to full at once while the size grows over half a second, so the bubble already
        // counts as done and later moves do not restart it.
        bubble->setOpacity(255);
        bubble->setScale(0.f);
        bubble->runAction(sprout::ScaleTo::create(0.5f, bubbleScale(rand())));
        OrvoSoundManager::getInstance()->onPlayEffect("doudou.mp3");
        if (bubble->getName() == "paopao") {
            if (sprout::ParticleSystem* fly = sprout::ParticleSystem::create("paopaofei.plist")) {
                const sprout::Size& size = bubble->getContentSize();
                fly->setPosition(size.width / 2.f, size.height / 2.f);
                bubble->addChild(fly);
            }
        }
    }
}

void BatheToolView::onToyMoved(const sprout::Vec2& point) {
    sprout::Node* toy = getScene()->getSceneNode("yugang/wanju");
    if (!getIsClickNode(toy, point)) return;
    // Three changes end the toy's part of the drag: the tool is used up, the hidden copy stops
    // further moves, and the toy's full opacity tells onToolDropEnded to open the chooser.
    getDropNode()->setOpacity(0);
    getDropingView()->setVisible(false);
    toy->setOpacity(255);
    OrvoEffectManager::getInstance()->addDressUpPar(toy);
}

void BatheToolView::onTowelMoved(const sprout::Vec2& point) {
    BatheView* scene = getScene();
    sprout::Node* girl = scene->getSceneNode("nv_zhan/shuidi");
    sprout::Node* boy = scene->getSceneNode("nan_zhan/shuidi");
    // Both babies are tested on each move, so one stroke can dry both where the point hits both.
    // Drops already at 0 are skipped and do not repeat their burst.
    for (sprout::Node* drops : {girl, boy}) {
        if (!drops || drops->getOpacity() == 0 || !getIsClickNode(drops, point)) continue;
        if (drops->getOpacity() > kStep) {
            drops->setOpacity(static_cast<uint8_t>(drops->getOpacity() - kStep));
        } else {
            drops->setOpacity(0);
            OrvoEffectManager::getInstance()->addDressUpPar(drops);
        }
        onPlayEffect("shua.mp3");
    }
    if (auto* bar = dynamic_cast<sprout::LoadingBar*>(scene->getSceneNode("jindu/pro"))) {
        // A missing set of drops counts as dry.
        bar->setPercent(dryingPercent(opacityOf(girl), opacityOf(boy)));
    }
}

void BatheToolView::onRobeMoved(const sprout::Vec2& point) {
    BatheView* scene = getScene();
    for (const char* path : {"nv_zhan/yupao", "nan_zhan/yupao"}) {
        sprout::Node* robe = scene->getSceneNode(path);
        // A robe already at full opacity is being worn and is passed over, so the second drag can
        // only dress the other baby.
        if (!robe || robe->getOpacity() == 255 || !getIsClickNode(robe, point)) continue;
        // Remembered until the drag ends, when the chooser is told which robe to change.
        robeTarget_ = robe;
        robePlaced_ = true;
        getDropNode()->setOpacity(0);
        getDropingView()->setVisible(false);
        robe->setOpacity(255);
        OrvoEffectManager::getInstance()->addDressUpPar(robe);
        // One robe per drag: the chooser that follows is for this baby.
        break;
    }
}

// Decides by what the drag left behind. Unfinished work keeps its opacity and the step stays the
// same, so another drag can carry on from there.
void BatheToolView::onToolDropEnded(sprout::Touch* touch) {
    sprout::Node* tool = getDropNode();
    if (!tool) return;
    // Holds a reference until the method returns, because the step changes below run scene code
    // and onDropEnd is still called on this view afterwards.
    sprout::RefPtr<BatheToolView> keep(this);
    BatheView* scene = getScene();
    if (scene) {
        // Read once before any change: the two mop tests compare this saved value, so moving on to
        // BATHE_FOAM cannot also trigger the second one.
        const BATHE_STEP step = scene->getStep();
        if (is(tool, "tuoba")) {
            // The extra existence test is needed because opacityOf gives 0 for a missing stain,
            // which would otherwise pass as mopped.
            if (opacityOf(scene->getSceneNode("shuizi")) == 0 && scene->getSceneNode("shuizi")) {
                if (step == BATHE_MOP) scene->onChangeStep(BATHE_FOAM);
                if (step == BATHE_MOP_AGAIN) scene->onChangeStep(BATHE_DONE);
            }
        } else if (is(tool, "paopaoye")) {
            if (opacityOf(scene->getSceneNode("yugang/paomo")) == 255)
                scene->onChangeStep(BATHE_BABIES_IN);
        } else if (is(tool, "muyulu") || is(tool, "xifaye")) {
            const bool body = is(tool, "muyulu");
            // Stays true when the holder is missing or has no bubbles, and the step then advances.
            bool all = true;
            if (sprout::Node* holder =
                    scene->getSceneNode(body ? "yugang/paopao" : "yugang/paopao_tou")) {
                for (sprout::Node* bubble : holder->getChildren())
                    if (bubble->getOpacity() <= 1) all = false;
            }
            if (all) scene->onChangeStep(body ? BATHE_RINSE_BODY : BATHE_RINSE_HAIR);
        } else if (is(tool, "wanju")) {
            if (opacityOf(scene->getSceneNode("yugang/wanju")) == 255) {
                // The step is not changed here; the drag ends with the chooser open.
                if (BatheWanJuView* chooser = BatheWanJuView::create()) scene->addChild(chooser);
            }
        } else if (is(tool, "maojin")) {
            // The bar goes even if drops remain; the next towel drag brings it back.
            scene->removeJinDu();
            if (opacityOf(scene->getSceneNode("nv_zhan/shuidi")) == 0 &&
                opacityOf(scene->getSceneNode("nan_zhan/shuidi")) == 0)
                scene->onChangeStep(BATHE_ROBE_FIRST);
        } else if (is(tool, "yupao")) {
            // The first robe step needs one robe on and the second needs both. If one robe is on
            // and a new drag misses, robePlaced_ is still false and no chooser opens.
            const bool girl = opacityOf(scene->getSceneNode("nv_zhan/yupao")) == 255;
            const bool boy = opacityOf(scene->getSceneNode("nan_zhan/yupao")) == 255;
            // The chooser is for the robe this drag put on.
            const bool open = robePlaced_ && (step == BATHE_ROBE_FIRST    ? (girl || boy)
                                              : step == BATHE_ROBE_SECOND ? (girl && boy)
                                                                          : false);
            if (open) {
                if (BatheYuPaoView* chooser = BatheYuPaoView::create()) {
                    // The target is set before the chooser joins the scene, so it is known from
                    // the start.
                    chooser->setNode(robeTarget_);
                    scene->addChild(chooser);
                }
            }
        }
    }
    // Comes last because the branches above still depend on the drag's state; it also runs when
    // the panel has no scene.
    onDropEnd(touch);
}
