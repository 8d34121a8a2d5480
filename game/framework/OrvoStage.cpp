/*
 * Connects code that needs the running scene's layers with the layers themselves, through one
 * process-wide record of pointers and functions. A layer fills in its part with a set function and
 * later passes null and empty functions to withdraw. The getters hand out the stored pointers, and
 * the operations forward to the stored functions or do nothing when there is none.
 */
#include "game/framework/OrvoStage.h"

#include <utility>

namespace {

// The pointers are plain and keep no layer alive, so a layer has to withdraw before it is
// destroyed or the getters return a dangling pointer.
struct Stage {
    sprout::Node* screen = nullptr;
    sprout::Node* bar = nullptr;
    OrvoBaseView* popups = nullptr;
    sprout::Node* effects = nullptr;
    std::function<void(sprout::Node*)> showScreen;
    std::function<sprout::Node*()> screenView;
    std::function<void()> adaptBar;
    std::function<void(bool)> setNextVisible;
    std::function<void(const char*, sprout::Node*)> addParticle;
    std::function<void()> addScreenStar;
};

Stage& stage() {
    static auto* s = new Stage();  // never freed (process lifetime); the layers clear it
    return *s;
}

}  // namespace

sprout::Node* OrvoStage::getScreenLayer() {
    return stage().screen;
}
sprout::Node* OrvoStage::getScreenView() {
    // The function is copied before the call, here and in the operations below, so it survives if
    // the call makes a layer register again or withdraw.
    if (auto f = stage().screenView) return f();
    return nullptr;
}
sprout::Node* OrvoStage::getBarLayer() {
    return stage().bar;
}
OrvoBaseView* OrvoStage::getPopupLayer() {
    return stage().popups;
}
sprout::Node* OrvoStage::getEffectLayer() {
    return stage().effects;
}

void OrvoStage::showScreen(sprout::Node* view) {
    if (auto f = stage().showScreen) f(view);
}
void OrvoStage::adaptBar() {
    if (auto f = stage().adaptBar) f();
}
void OrvoStage::setNextVisible(bool visible) {
    if (auto f = stage().setNextVisible) f(visible);
}
void OrvoStage::addParticle(const char* file, sprout::Node* at) {
    if (auto f = stage().addParticle) f(file, at);
}
void OrvoStage::addScreenStar() {
    if (auto f = stage().addScreenStar) f();
}

// Replaces pointer and function together, so a withdrawing layer passes null and an empty
// function; a null layer alone would leave the old function callable.
void OrvoStage::setScreenLayer(sprout::Node* layer, std::function<void(sprout::Node*)> show) {
    stage().screen = layer;
    stage().showScreen = std::move(show);
}
// Stored apart from the screen layer: setScreenLayer does not clear this getter, so it needs its
// own call with an empty function.
void OrvoStage::setScreenViewGetter(std::function<sprout::Node*()> get) {
    stage().screenView = std::move(get);
}
void OrvoStage::setBarLayer(sprout::Node* layer, std::function<void()> adapt,
                            std::function<void(bool)> next) {
    stage().bar = layer;
    stage().adaptBar = std::move(adapt);
    stage().setNextVisible = std::move(next);
}
void OrvoStage::setPopupLayer(OrvoBaseView* layer) {
    stage().popups = layer;
}
void OrvoStage::setEffectLayer(sprout::Node* layer,
                               std::function<void(const char*, sprout::Node*)> particle,
                               std::function<void()> stars) {
    stage().effects = layer;
    stage().addParticle = std::move(particle);
    stage().addScreenStar = std::move(stars);
}
