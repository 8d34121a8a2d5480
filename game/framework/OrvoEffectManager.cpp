/*
 * Plays short feedback effects on nodes the caller passes in. The manager holds no state, so calls
 * are independent; particles go through OrvoStage, sounds through OrvoSoundManager, and movement
 * runs as actions on the node itself.
 */
#include "game/framework/OrvoEffectManager.h"

#include <cstdlib>
#include <new>
#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "game/framework/OrvoSoundManager.h"
#include "game/framework/OrvoStage.h"

OrvoEffectManager* OrvoEffectManager::getInstance() {
    static OrvoEffectManager* instance = new (std::nothrow) OrvoEffectManager();
    return instance;
}

void OrvoEffectManager::addDressUpPar(sprout::Node* node) {
    // The remainder is 0 to 2, so the file number is 1 to 3: a rand() of 7 gives 1 + 1 and
    // "sanhua2.plist".
    std::string file = "sanhua" + std::to_string(rand() % 3 + 1) + ".plist";
    OrvoStage::addParticle(file.c_str(), node);
    OrvoSoundManager::getInstance()->onPlayEffect("dress.mp3");
}

void OrvoEffectManager::addOpenPar(sprout::Node* node) {
    OrvoStage::addParticle("xiaoxing.plist", node);
    OrvoSoundManager::getInstance()->onPlayEffect("lingling.mp3");
}

void OrvoEffectManager::playToFlatToInit(sprout::Node* node, float sx, float sy) {
    if (!node) return;
    node->stopAllActions();
    // With sx = sy = 1 the scale goes to (1.1, 0.7), then (0.9, 1.1), then (1, 1), in 0.3 s
    // altogether.
    node->runAction(sprout::Sequence::create(sprout::ScaleTo::create(0.1f, 1.1f * sx, 0.7f * sy),
                                             sprout::ScaleTo::create(0.1f, 0.9f * sx, 1.1f * sy),
                                             sprout::ScaleTo::create(0.1f, sx, sy)));
}

void OrvoEffectManager::playShake(sprout::Node* node) {
    if (!node) return;
    // The angles are absolute, so repeats do not drift.
    node->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::RotateTo::create(0.5f, -15.f), sprout::RotateTo::create(0.5f, 15.f))));
}
