/*
 * Turns strokes on the cloth into stitches, one seam point at a time. The visibility of the seam
 * points is the record of progress: a visible point is still to be sewn. onTouchMoved takes the
 * first visible one, hides it when the stroke fits and calls addFengRenJiAction to shift the cloth
 * and bob the needle and thread. busy_ holds back further strokes until the bob ends, and
 * onTouchEnded moves the scene on once no point is visible.
 */
#include "game/scenes/makeclothes/MakeClothesFengRenJiView.h"

#include <new>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/scenes/makeclothes/MakeClothesView.h"

namespace {

sprout::Node* child(sprout::Node* parent, const char* name) {
    return parent ? parent->getChildByName(name) : nullptr;
}

}  // namespace

MakeClothesFengRenJiView* MakeClothesFengRenJiView::create() {
    return createHelper(new (std::nothrow) MakeClothesFengRenJiView());
}

// Checks only the axes the tag names, with a strict comparison against 20 points. A movement of
// (25, 30) sews an up, a right or an up-right point, while (20, 30) sews an up point but not an
// up-right one. A tag outside the enum matches no stroke.
bool MakeClothesFengRenJiView::isStroke(int tag, const sprout::Vec2& d) {
    const float k = kStrokeDistance;
    switch (tag) {
        case STROKE_UP:
            return d.y > k;
        case STROKE_RIGHT:
            return d.x > k;
        case STROKE_LEFT:
            return -d.x > k;
        case STROKE_UP_RIGHT:
            return d.x > k && d.y > k;
        case STROKE_UP_LEFT:
            return -d.x > k && d.y > k;
        default:
            return false;
    }
}

void MakeClothesFengRenJiView::onRun() {
    sprout::Node* ui = loadUINode(kLayoutFile);
    // Nearly invisible until the tool view raises the opacity to 255, which is also the value it
    // reads to tell that the part is in place.
    if (sprout::Node* needle = getPlace("zhen")) needle->setOpacity(1);
    if (sprout::Node* thread = getPlace("xian")) thread->setOpacity(1);
    if (sprout::Node* cloth = child(ui, "bu")) {
        cloth->setPositionY(kClothStartY);
        cloth->runAction(sprout::MoveTo::create(kClothSlideSeconds, sprout::Vec2(0.f, 0.f)));
    }
}

sprout::Node* MakeClothesFengRenJiView::getPlace(const std::string& name) {
    sprout::Node* machine = child(getUINode(), "fengrenji");
    return machine ? machine->getChildByName(name) : nullptr;
}

sprout::Node* MakeClothesFengRenJiView::getCloth() {
    return child(getUINode(), "bu");
}

sprout::Node* MakeClothesFengRenJiView::getSeam() {
    return child(getCloth(), "lujing");
}

bool MakeClothesFengRenJiView::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // One finger sews: a second one would make a stroke of the distance between the two.
    if (holdsClaimedTouch()) return false;
    // The machine is already on screen while the needle and thread are put in, so the step is
    // checked before the cloth takes a touch.
    auto* scene = dynamic_cast<MakeClothesView*>(getParent());
    if (!scene || scene->getStep() != MAKECLOTHES_STEP_SEW) return false;
    sprout::Node* area = child(getCloth(), "bu");
    if (!getIsClickNode(area, touch->getLocation())) return false;
    if (!claimTouch(touch, area)) return false;
    lastTouch_ = touch->getLocation();
    return true;
}

void MakeClothesFengRenJiView::onTouchMoved(sprout::Touch* touch, sprout::Event* event) {
    if (!getClickNode() || !isClaimedTouch(touch)) return;
    // During a stitch the movement is kept for the next move.
    if (busy_) return;
    sprout::Node* seam = getSeam();
    if (!seam) return;
    const std::vector<sprout::Node*>& points = seam->getChildren();
    int index = 0;
    // Points are sewn strictly in child order, so the first visible one is the only candidate.
    while (index < static_cast<int>(points.size()) && !points[index]->isVisible())
        ++index;
    if (index == static_cast<int>(points.size())) return;
    sprout::Node* point = points[index];
    const sprout::Vec2 d = touch->getLocation() - lastTouch_;
    if (isStroke(point->getTag(), d)) point->setVisible(false);
    if (!point->isVisible()) addFengRenJiAction(point, index);
    // Updated on each handled move, stroke or not, so slow movement does not add up: for an up
    // point two moves of 15 points sew nothing, one of 30 does. Moves that arrive while busy_ is
    // set return before this line, which is how their distance carries over.
    lastTouch_ = touch->getLocation();
}

// Shifts the cloth by the same differences as the single stitches: with points at y 0, 30 and 50
// it ends 50 lower, in two shifts of 30 and 20. Points already sewn are skipped, as their shift
// has been made. The step does not change here.
void MakeClothesFengRenJiView::sewAll() {
    sprout::Node* seam = getSeam();
    sprout::Node* cloth = getCloth();
    if (!seam) return;
    const std::vector<sprout::Node*>& points = seam->getChildren();
    for (size_t i = 0; i < points.size(); ++i) {
        if (!points[i]->isVisible()) continue;
        points[i]->setVisible(false);
        if (i > 0 && cloth)
            cloth->setPosition(cloth->getPosition() -
                               (points[i]->getPosition() - points[i - 1]->getPosition()));
    }
}

void MakeClothesFengRenJiView::addFengRenJiAction(sprout::Node* point, int index) {
    sprout::Node* seam = getSeam();
    // The first point has no earlier one to measure from. Returning before busy_ is set leaves the
    // next stroke free at once.
    if (index < 1 || !point || !seam || index >= static_cast<int>(seam->getChildren().size()))
        return;
    OrvoSoundManager::getInstance()->onPlayEffect(kStitchSound);
    busy_ = true;
    // The cloth moves against the seam: the new point takes the previous one's place.
    const sprout::Vec2 step = point->getPosition() - seam->getChildren()[index - 1]->getPosition();
    if (sprout::Node* cloth = getCloth()) cloth->setPosition(cloth->getPosition() - step);
    if (sprout::Node* needle = getPlace("zhen")) {
        const float x = needle->getPositionX();
        needle->setPositionY(kNeedleRestY);
        needle->stopAllActions();
        needle->runAction(sprout::Sequence::create(
            sprout::MoveTo::create(kStitchHalfSeconds, sprout::Vec2(x, kNeedleDownY)),
            sprout::MoveTo::create(kStitchHalfSeconds, sprout::Vec2(x, kNeedleRestY))));
    }
    sprout::Node* thread = getPlace("xian");
    // The end of the thread's bob is what clears busy_, so without a thread it must be cleared
    // here or sewing would stay blocked.
    if (!thread) {
        busy_ = false;
        return;
    }
    const float x = thread->getPositionX();
    thread->setPositionY(kThreadRestY);
    thread->stopAllActions();
    // Down and up take 0.05 s each, so the next stroke is accepted after about 0.1 s.
    thread->runAction(sprout::Sequence::create(
        sprout::MoveTo::create(kStitchHalfSeconds, sprout::Vec2(x, kThreadDownY)),
        sprout::MoveTo::create(kStitchHalfSeconds, sprout::Vec2(x, kThreadRestY)),
        sprout::CallFunc::create([this] { busy_ = false; })));
}

void MakeClothesFengRenJiView::onTouchEnded(sprout::Touch* touch, sprout::Event* event) {
    if (!releaseTouch(touch)) return;
    setClickNode(nullptr);
    if (sprout::Node* seam = getSeam())
        for (sprout::Node* point : seam->getChildren())
            if (point->isVisible()) return;  // points left: the next touch goes on
    auto* scene = dynamic_cast<MakeClothesView*>(getParent());
    if (!scene) return;
    // removeFromParent may drop the last reference to this view, so one is held until the function
    // returns.
    sprout::RefPtr<MakeClothesFengRenJiView> keep(this);
    scene->onChangeStep(MAKECLOTHES_STEP_DECORATE);
    removeFromParent();
}
