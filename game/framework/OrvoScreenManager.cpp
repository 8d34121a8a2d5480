#include "game/framework/OrvoScreenManager.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace {
OrvoScreenManager* gScreenManager = nullptr;

sprout::Size winSize() {
    return sprout::Director::getInstance()->getWinSize();
}
}  // namespace

OrvoScreenManager* OrvoScreenManager::getInstance() {
    if (!gScreenManager) gScreenManager = new (std::nothrow) OrvoScreenManager();
    return gScreenManager;
}

void OrvoScreenManager::destroyInstance() {
    delete gScreenManager;
    gScreenManager = nullptr;
}

float OrvoScreenManager::getScreenBigScale(float w, float h) {
    sprout::Size win = winSize();
    float sx = win.width / w;
    float sy = win.height / h;
    return sx <= sy ? sy : sx;
}

float OrvoScreenManager::getScreenSmallScale(float w, float h) {
    sprout::Size win = winSize();
    float sx = win.width / w;
    float sy = win.height / h;
    return sx <= sy ? sx : sy;
}

float OrvoScreenManager::getScreenFullScaleX(float w) {
    return winSize().width / w;
}

float OrvoScreenManager::getScreenFullScaleY(float h) {
    return winSize().height / h;
}

float OrvoScreenManager::getScreenBigScale680_1024() {
    return getScreenBigScale(680.f, 1024.f);
}

float OrvoScreenManager::getScreenSmallScale680_1024() {
    return getScreenSmallScale(680.f, 1024.f);
}

float OrvoScreenManager::getScreenFullScaleX680_1024() {
    return getScreenFullScaleX(680.f);
}

float OrvoScreenManager::getScreenFullScaleY680_1024() {
    return getScreenFullScaleY(1024.f);
}

float OrvoScreenManager::getScreenNodeScaleX(sprout::Node* node) {
    float scale = 1.f;
    for (sprout::Node* n = node; n; n = n->getParent())
        scale *= n->getScaleX();
    return scale;
}

float OrvoScreenManager::getScreenNodeScaleY(sprout::Node* node) {
    float scale = 1.f;
    for (sprout::Node* n = node; n; n = n->getParent())
        scale *= n->getScaleY();
    return scale;
}

bool OrvoScreenManager::getScreenNodeVisible(sprout::Node* node) {
    if (!node) return true;
    for (sprout::Node* n = node->getParent(); n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}
