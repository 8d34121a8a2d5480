/*
 * Shows the tool of the current step and turns its drags into changes on the outfit. The scene
 * calls onChangeStep, which hides the tools and slides the right one in; the drag handlers then
 * check the step, test the held copy against a part of the scene and change that part's opacity.
 * That opacity is the shared state: on release it decides whether the spraying is over, the sewing
 * pop-up opens or the patch chooser appears. The handlers reach the scene through the parent, so
 * the view has to be a child of RepairClothesView for the drags to work.
 */
#include "game/scenes/repairclothes/RepairClothesToolView.h"

#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LoadingBar.h"
#include "game/framework/OrvoEffectManager.h"
#include "game/framework/OrvoReaderManager.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/repairclothes/RepairClothesBuTieView.h"
#include "game/scenes/repairclothes/RepairClothesNiuKouView.h"

namespace {

constexpr const char* kSprayGun = "penshuiqiang";
// The button and patch names serve twice: for the tool in this panel and for its place on the
// outfit.
constexpr const char* kButton = "niukou";
constexpr const char* kPatch = "butie";
constexpr const char* kSpraySound = "pentou.mp3";
constexpr const char* kSprayParticle = "pentou.plist";
// Where the mist leaves the held spray gun, as fractions of the copy's size.
constexpr float kMistX = 0.08f;
constexpr float kMistY = 0.62f;
constexpr float kSlideSeconds = 0.5f;

// The tools sit two levels down, under "tool"/"tool1"; null if either is missing.
sprout::Node* toolGroup(sprout::Node* ui) {
    sprout::Node* tools = ui ? ui->getChildByName("tool") : nullptr;
    return tools ? tools->getChildByName("tool1") : nullptr;
}

}  // namespace

RepairClothesToolView* RepairClothesToolView::create() {
    return createHelper(new (std::nothrow) RepairClothesToolView());
}

RepairClothesView* RepairClothesToolView::getScene() {
    return dynamic_cast<RepairClothesView*>(getParent());
}

sprout::Node* RepairClothesToolView::getTool(const std::string& name) {
    sprout::Node* group = toolGroup(getUINode());
    return group ? group->getChildByName(name) : nullptr;
}

void RepairClothesToolView::onRun() {
    sprout::Node* panel = OrvoReaderManager::getActionNodeFromStudio(kLayoutFile, ALIGN_LEFT_BOTTOM,
                                                                     SCALE_SMALL, true);
    setUINode(panel);
    addChild(panel);
    if (sprout::Node* group = toolGroup(panel)) {
        for (sprout::Node* tool : group->getChildren()) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
}

void RepairClothesToolView::onChangeStep(REPAIRCLOTHES_STEP step) {
    // Cleared first, so the previous step's tool goes even when the new step has none, as with the
    // tear and the broken button, which are touched on the outfit itself.
    if (sprout::Node* group = toolGroup(getUINode())) {
        for (sprout::Node* tool : group->getChildren()) {
            tool->setVisible(false);
            tool->setOpacity(0);
        }
    }
    switch (step) {
        case REPAIRCLOTHES_PENSHUI:
            addPenShuiQiang();
            break;
        case REPAIRCLOTHES_NIUKOU:
            addNiuKou();
            break;
        case REPAIRCLOTHES_BUTIE:
            addBuTie();
            break;
        default:
            break;
    }
}

void RepairClothesToolView::addPenShuiQiang() {
    bringIn(kSprayGun);
}
void RepairClothesToolView::addNiuKou() {
    bringIn(kButton);
}
void RepairClothesToolView::addBuTie() {
    bringIn(kPatch);
}

void RepairClothesToolView::bringIn(const std::string& name) {
    sprout::Node* tool = getTool(name);
    if (!tool) return;
    OrvoSoundManager::getInstance()->onPlayEffect("daojuchuxian.mp3");
    tool->setVisible(true);
    // Hiding changed both the visibility and the opacity, so both are restored.
    tool->setOpacity(255);
    // Read before the tool is mirrored, since the slide ends here: a home x of 90 starts at -90.
    const sprout::Vec2 home = tool->getPosition();
    tool->setPosition(-home.x, home.y);
    tool->stopAllActions();
    tool->runAction(sprout::Sequence::create(
        sprout::EaseBackOut::create(sprout::MoveTo::create(kSlideSeconds, home)),
        sprout::CallFunc::create([tool] { OrvoEffectManager::getInstance()->playShake(tool); })));
}

// Takes the drag only when tool and step match, for example "niukou" in step 5; the same tool in
// step 6 gives false before onDropBegin is reached.
bool RepairClothesToolView::onToolDropBegan(sprout::Touch* touch) {
    RepairClothesView* scene = getScene();
    sprout::Node* tool = getClickNode();
    if (!scene || !tool) return false;
    const REPAIRCLOTHES_STEP step = scene->getStep();
    const std::string& name = tool->getName();
    const bool spray = step == REPAIRCLOTHES_PENSHUI && name == kSprayGun;
    const bool piece = (step == REPAIRCLOTHES_NIUKOU && name == kButton) ||
                       (step == REPAIRCLOTHES_BUTIE && name == kPatch);
    if (!spray && !piece) return false;
    setDropNode(tool);
    onDropBegin(touch, "", false, false);
    // The bar, the mist and the looping sound start here. onToolDropEnded takes the bar away and
    // stops the sound, so the two methods must be changed together.
    if (spray) {
        scene->addJinDu();
        if (sprout::Sprite* copy = getDropingView()) {
            if (sprout::ParticleSystem* mist = sprout::ParticleSystem::create(kSprayParticle)) {
                // The mist is a child of the copy and so moves with it; on a 200 by 100 copy it
                // sits at (16, 62).
                const sprout::Size& size = copy->getContentSize();
                mist->setPosition(kMistX * size.width, kMistY * size.height);
                copy->addChild(mist, -1);
            }
        }
        OrvoSoundManager::getInstance()->onPlayLoopEffect(kSpraySound);
    }
    return true;
}

void RepairClothesToolView::onToolDropMoved(sprout::Touch* touch) {
    RepairClothesView* scene = getScene();
    sprout::Node* tool = getDropNode();
    sprout::Sprite* copy = getDropingView();
    if (scene && tool && copy && copy->isVisible()) {
        OrvoEffectManager* effects = OrvoEffectManager::getInstance();
        if (tool->getName() == kSprayGun) {
            sprout::Node* dirt = scene->getPart("hui");
            if (getIsClickNode(dirt, getDropWorkPoint(touch, kSprayX, kSprayY))) {
                // The opacity is unsigned and must not be taken below 0. From 255 the hits give
                // 253, 251 and so on down to 1 at the 127th, and the 128th takes the else branch
                // to 0.
                if (dirt->getOpacity() > kSprayStep) {
                    dirt->setOpacity(static_cast<uint8_t>(dirt->getOpacity() - kSprayStep));
                } else {
                    dirt->setOpacity(0);
                    effects->addDressUpPar(dirt);
                }
                // The bar shows the share removed: dirt at 51 gives 204 / 255, or 80 percent.
                if (auto* bar = dynamic_cast<sprout::LoadingBar*>(scene->getPart("jindu/pro")))
                    bar->setPercent((255.f - dirt->getOpacity()) / 255.f * 100.f);
            }
        } else {
            const bool button = tool->getName() == kButton;
            sprout::Node* target = scene->getPart(button ? kButton : kPatch);
            if (getIsClickNode(target, getDropWorkPoint(touch, kPieceX, kPieceY))) {
                // The hidden copy fails the visibility test on later moves, so a piece is placed
                // once per drag.
                copy->setVisible(false);
                tool->setOpacity(0);
                if (sprout::Node* hint =
                        scene->getPart(button ? "tishi/tishi_niukou" : "tishi/tishi_butie"))
                    hint->setVisible(false);
                // 255 marks the place as filled; onToolDropEnded reads it.
                target->setOpacity(255);
                effects->playToFlatToInit(target, 1.f, 1.f);
                effects->addDressUpPar(target);
            }
        }
    }
    onDropMove(touch);
}

void RepairClothesToolView::onToolDropEnded(sprout::Touch* touch) {
    RepairClothesView* scene = getScene();
    sprout::Node* tool = getDropNode();
    if (!tool) return;
    if (scene) {
        const std::string& name = tool->getName();
        if (name == kSprayGun) {
            scene->removeJinDu();
            OrvoSoundManager::getInstance()->onStopLoopEffect(kSpraySound);
            sprout::Node* dirt = scene->getPart("hui");
            // Dirt left over keeps the step, and the player can spray on from there. At 0 the
            // scene moves on, which calls back into onChangeStep and hides the gun before
            // onDropEnd runs.
            if (dirt && dirt->getOpacity() == 0) scene->onNextOpenStep();
        } else if (name == kButton) {
            sprout::Node* place = scene->getPart(kButton);
            if (place && place->getOpacity() == 255)
                scene->addSUINode(RepairClothesNiuKouView::create(), ADD_UI_POP);
        } else if (name == kPatch) {
            sprout::Node* place = scene->getPart(kPatch);
            if (place && place->getOpacity() == 255) {
                if (RepairClothesBuTieView* chooser = RepairClothesBuTieView::create())
                    scene->addChild(chooser);
            }
        }
    }
    onDropEnd(touch);
}
