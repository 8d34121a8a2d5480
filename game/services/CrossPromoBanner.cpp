/*
 * Decides by child names whether a cross-promotion view is still open, and asks for the banner
 * back only when none is.
 */
#include "game/services/CrossPromoBanner.h"

#include "engine/scene/Node.h"
#include "game/framework/OrvoBaseView.h"
#include "game/framework/OrvoStage.h"
#include "game/services/OrvoSDKManager.h"

namespace CrossPromoBanner {

bool othersOpen(sprout::Node* parent) {
    if (parent && (parent->getChildByName(kPageName) || parent->getChildByName(kExitDialogName) ||
                   parent->getChildByName(kSuggestionsName)))
        return true;
    // Looked at even when parent is null, so a null parent can still give true.
    sprout::Node* popups = OrvoStage::getPopupLayer();
    return popups && popups->getChildByName(kSuggestionsName);
}

void showUnlessOthersOpen(sprout::Node* parent) {
    if (!othersOpen(parent)) OrvoSDKManager::showBanner();
}

}  // namespace CrossPromoBanner
