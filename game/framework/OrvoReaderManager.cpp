/*
 * Turns a scene file into a node scaled and placed for the current window. The loaders get a node,
 * name its root and pass it to applyLayout, which must scale before it aligns: the alignment
 * multiplies the design size by the scale just set. Window measurements are taken during the call
 * and nothing is remembered, so a node keeps its placement until applyLayout is run on it again.
 */
#include "game/framework/OrvoReaderManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/SceneReader.h"
#include "engine/ui/TimelineAction.h"
#include "game/framework/OrvoScreenManager.h"

namespace {

// A layout's root answers to the layout's name ("ditu.csb" -> "ditu") unless it has its own.
void nameRoot(sprout::Node* node, const std::string& file) {
    if (!node || (!node->getName().empty() && node->getName() != "root")) return;
    size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    // "ui/ditu.csb" is first cut to "ditu.csb", then to "ditu". Only the last dot counts, and a
    // name without a dot is kept whole, since substr accepts npos as its length.
    node->setName(base.substr(0, base.find_last_of('.')));
}

sprout::Node* loadNode(const std::string& file) {
    sprout::Node* node = sprout::SceneReader::createNode(file);
    if (!node) {
        sprout::log("OrvoReaderManager: '%s' gave no node; using an empty one", file.c_str());
        node = sprout::Node::create();
    }
    nameRoot(node, file);
    return node;
}

void applyScale(sprout::Node* node, SCALETYPE scale, float w, float h, bool portrait) {
    OrvoScreenManager* screen = OrvoScreenManager::getInstance();
    switch (scale) {
        // BIG takes the larger of the two window-to-design ratios and SMALL the smaller. A 1024 x
        // 768 design in a 1280 x 720 window has ratios 1.25 and 0.9375: BIG overflows the height,
        // SMALL leaves room at the sides. The ratios divide by w and h, so neither may be zero.
        case SCALE_BIG:
            node->setScale(portrait ? screen->getScreenBigScale680_1024()
                                    : screen->getScreenBigScale(w, h));
            break;
        case SCALE_SMALL:
            node->setScale(portrait ? screen->getScreenSmallScale680_1024()
                                    : screen->getScreenSmallScale(w, h));
            break;
        // Each axis gets its own ratio, so the design area fills the window exactly but is
        // distorted when the proportions differ.
        case SCALE_FULL:
            node->setScale(
                portrait ? screen->getScreenFullScaleX680_1024() : screen->getScreenFullScaleX(w),
                portrait ? screen->getScreenFullScaleY680_1024() : screen->getScreenFullScaleY(h));
            break;
        case SCALE_FULL_X:
            node->setScale(portrait ? screen->getScreenFullScaleX680_1024()
                                    : screen->getScreenFullScaleX(w));
            break;
        case SCALE_FULL_Y:
            node->setScale(portrait ? screen->getScreenFullScaleY680_1024()
                                    : screen->getScreenFullScaleY(h));
            break;
        default:  // SCALE_NONE and anything outside the table: the file's own scale
            break;
    }
}

void applyAlign(sprout::Node* node, ALIGNTYPE align, float w, float h, bool portrait) {
    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    float ww = win.width;
    float wh = win.height;
    // With SMALL in that 1280 x 720 window the scale is 0.9375, so dw is 960 and dh is 720;
    // centring by these leaves 160 on either side.
    float dw = node->getScaleX() * w;  // on-screen size of the design area
    float dh = node->getScaleY() * h;
    node->setPosition(0.f, 0.f);
    switch (align) {
        case ALIGN_CENTER:
            if (portrait) {
                node->setPosition((ww - dw) * 0.5f, (wh - dh) * 0.5f);
            } else {
                // Here the anchor moves to the node's middle and lands on the window's middle, so
                // dw and dh play no part, unlike in the portrait branch.
                node->setAnchorPoint({0.5f, 0.5f});
                node->setPosition(ww / 2.f, wh / 2.f);
            }
            break;
        case ALIGN_LEFT_BOTTOM:
            node->setPosition(0.f, 0.f);
            break;
        case ALIGN_LEFT_TOP:
            // When the scaled design is taller than the window this is negative: the top edge
            // stays in view and the excess drops below the bottom.
            node->setPosition(0.f, wh - dh);
            break;
        case ALIGN_LEFT_CENTER:
            node->setPosition(0.f, (wh - dh) * 0.5f);
            break;
        case ALIGN_CENTER_TOP:
            node->setPosition((ww - dw) * 0.5f, wh - dh);
            break;
        case ALIGN_RIGHT_BOTTOM:
            node->setPosition(ww - dw, 0.f);
            break;
        case ALIGN_RIGHT_TOP:
            node->setPosition(ww - dw, wh - dh);
            break;
        case ALIGN_RIGHT_CENTER:
            node->setPosition(ww - dw, (wh - dh) * 0.5f);
            break;
        case ALIGN_CENTER_BOTTOM:
            if (portrait) {
                node->setPosition((ww - dw) * 0.5f, 0.f);
            } else {
                node->setAnchorPoint({0.5f, 0.f});
                node->setPosition(ww * 0.5f, 0.f);
            }
            break;
        default:  // ALIGN_NONE and anything outside the table
            break;
    }
}

}  // namespace

void OrvoReaderManager::applyLayout(sprout::Node* node, ALIGNTYPE align, SCALETYPE scale, float w,
                                    float h, bool portrait) {
    if (!node) return;
    if (portrait) {
        // The portrait scale getters have this size built in, but applyAlign works from w and h,
        // so both must be set here whatever the caller passed.
        w = 680.f;
        h = 1024.f;
    }
    applyScale(node, scale, w, h, portrait);
    applyAlign(node, align, w, h, portrait);
}

sprout::Node* OrvoReaderManager::getNodeFromStudio(std::string file, ALIGNTYPE align,
                                                   SCALETYPE scale, float w, float h) {
    sprout::Node* node = loadNode(file);
    applyLayout(node, align, scale, w, h, false);
    return node;
}

sprout::Node* OrvoReaderManager::getNodeFromStudio680_1024(std::string file, ALIGNTYPE align,
                                                           SCALETYPE scale) {
    sprout::Node* node = loadNode(file);
    applyLayout(node, align, scale, 680.f, 1024.f, true);
    return node;
}

sprout::Node* OrvoReaderManager::getActionNodeFromStudio(std::string file, ALIGNTYPE align,
                                                         SCALETYPE scale, bool loop) {
    sprout::SceneReader::Result loaded = sprout::SceneReader::load(file);
    sprout::Node* node = loaded.node;
    // The empty node is returned at once, without the name and layout that loadNode's substitute
    // still receives.
    if (!node) {
        sprout::log("OrvoReaderManager: '%s' gave no node; using an empty one", file.c_str());
        return sprout::Node::create();
    }
    nameRoot(node, file);
    applyLayout(node, align, scale, 1024.f, 768.f, false);
    // A layout may come without a timeline; it is then returned placed but still.
    if (sprout::TimelineAction* timeline = loaded.timeline) {
        timeline->setTag(kTimelineTag);
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
    }
    return node;
}
