/*
 * Launching this application builds a fixed scene whose positions, names and counts the tests rely
 * on, and records what happens to it in one log shared by the whole process. Each launch empties
 * that log first, then makes its store, sound and Java calls, builds the nodes and hands the
 * finished scene to the director. From then on listeners add touches and keys to the log, and
 * tests read it through seen(). Changing a value in the scene therefore means changing the
 * expectations in the script tests as well.
 */
#pragma once

// A small application for the harness's own tests: a few nodes with touch listeners, a back-key
// listener, a store value counting launches, a sound and a Java call at start.
//
// scene
//   root (layer)
//     box     sprite "box.png", 60x40 at (200,300), tag 1, records its touches
//     pad     node 300x200 at (500,100) (lower-left), records its touches
//     row     node at (50,600) scaled 2
//       item#10, item#11, item#12   10x10 at (0,0), (20,0), (40,0)
//     veiled  hidden node
//       inner
//     spinner node rotated 30, opacity 128, running one 10 s move
//     title   text "Hello"
//     bar     loading bar "bar.png" at 40 percent
//     button  picture button "up.png" / "down.png"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Text.h"
#include "tools/harness/Harness.h"

namespace harness::testing {

// What the test application saw, for the tests to check.
struct Seen {
    struct TouchEvent {
        std::string node;   // listener's node
        std::string phase;  // began, moved, ended
        // The touch's id, which keeps fingers apart when several are down.
        int id = 0;
        // The place as the touch reports it, not converted to the node's own space.
        sprout::Vec2 at;
    };
    std::vector<TouchEvent> touches;
    std::vector<int> keys;
    // The first random number drawn after the launch, which makes the effect of a seed visible.
    int randAtLaunch = 0;
    // Includes the current launch, so it is 1 on an empty store.
    int launches = 0;

    // Filters by node and, unless phase is empty, by phase, keeping the order of arrival. The
    // result is a copy, so it stays valid when a new launch empties the log.
    std::vector<TouchEvent> of(const std::string& node, const std::string& phase = "") const {
        std::vector<TouchEvent> out;
        for (auto& t : touches)
            if (t.node == node && (phase.empty() || t.phase == phase)) out.push_back(t);
        return out;
    }
};

// A static inside an inline function is one object for all source files that include this header,
// so the application and the tests see the same log.
inline Seen& seen() {
    static Seen s;
    return s;
}

class TestApp : public sprout::Application {
  public:
    bool applicationDidFinishLaunching() override {
        // Must come before anything is recorded; otherwise touches and keys of an earlier launch
        // would be counted with the new ones.
        seen() = Seen();
        seen().randAtLaunch = std::rand();
        auto& store = sprout::KeyValueStore::getInstance();
        // A missing key reads as 0. The new count is written back at once, so the next launch on
        // the same data folder finds it.
        seen().launches = store.getIntegerForKey("launches") + 1;
        store.setIntegerForKey("launches", seen().launches);
        sprout::AudioEngine::getInstance()->playEffect("boot.mp3");
        sprout::AudioEngine::getInstance()->playBackgroundMusic("tune.mp3", true);
        sprout::JavaBridge::callStaticVoidMethod("showBanner");
        sprout::JavaBridge::callStaticVoidMethod("onCommon", "hello");

        auto* scene = sprout::Scene::create();
        auto* root = sprout::Layer::create();
        root->setName("root");
        scene->addChild(root);

        auto* box = sprout::Sprite::create();
        box->setTexture("box.png");
        box->setName("box");
        box->setTag(1);
        // Set after the texture, so the touch area is stated here and not left to the picture.
        box->setContentSize({60, 40});
        box->setPosition(200, 300);
        root->addChild(box);
        // Called after setName, because listen() copies the name once and uses it for each record.
        listen(box);

        auto* pad = sprout::Node::create();
        pad->setName("pad");
        pad->setContentSize({300, 200});
        pad->setPosition(500, 100);
        root->addChild(pad);
        listen(pad);

        auto* row = sprout::Node::create();
        row->setName("row");
        row->setPosition(50, 600);
        // The scale also applies to the children's offsets: items 20 apart in the row are 40 apart
        // in the world.
        row->setScale(2);
        root->addChild(row);
        for (int i = 0; i < 3; ++i) {
            auto* item = sprout::Node::create();
            // All three share one name, so a path needs an index such as item[1] to single one
            // out; the tags 10 to 12 differ.
            item->setName("item");
            item->setTag(10 + i);
            item->setContentSize({10, 10});
            item->setPosition(20.f * i, 0);
            row->addChild(item);
        }

        auto* veiled = sprout::Node::create();
        veiled->setName("veiled");
        // Only the parent is hidden. The child keeps its own visible flag, which lets tests tell
        // "visible" from "shown".
        veiled->setVisible(false);
        root->addChild(veiled);
        auto* inner = sprout::Node::create();
        inner->setName("inner");
        veiled->addChild(inner);

        auto* spinner = sprout::Node::create();
        spinner->setName("spinner");
        spinner->setRotation(30);
        spinner->setOpacity(128);
        root->addChild(spinner);
        // Ten seconds is longer than the short test scripts run, so the action is still there when
        // they count actions.
        spinner->runAction(sprout::MoveBy::create(10.f, {100, 0}));

        auto* title = sprout::Text::create("Hello", "", 20);
        title->setName("title");
        root->addChild(title);
        auto* bar = sprout::LoadingBar::create("bar.png", 40);
        bar->setName("bar");
        root->addChild(bar);
        auto* button = sprout::MenuItemImage::create("up.png", "down.png", nullptr);
        button->setName("button");
        root->addChild(button);

        auto* keys = sprout::EventListenerKeyboard::create();
        keys->onKeyPressed = [](sprout::KeyCode code, sprout::Event*) {
            seen().keys.push_back(static_cast<int>(code));
        };
        sprout::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(keys, root);

        sprout::Director::getInstance()->runWithScene(scene);
        return true;
    }

  private:
    // Makes a node record the touches that begin on it, under the name it has at this moment.
    static void listen(sprout::Node* node) {
        auto* l = sprout::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        std::string name = node->getName();
        // The test is made in the node's own space, so position and scale are already accounted
        // for. A touch at (700,150) on the pad at (500,100) becomes (200,50), inside 300x200. The
        // borders belong to the node.
        l->onTouchBegan = [node, name](sprout::Touch* t, sprout::Event*) {
            sprout::Vec2 local = node->convertToNodeSpace(t->getLocation());
            const sprout::Size& s = node->getContentSize();
            if (local.x < 0 || local.y < 0 || local.x > s.width || local.y > s.height) return false;
            seen().touches.push_back({name, "began", t->getId(), t->getLocation()});
            return true;
        };
        // No bounds check here: a drag that leaves the node is still recorded under the node where
        // it began.
        l->onTouchMoved = [name](sprout::Touch* t, sprout::Event*) {
            seen().touches.push_back({name, "moved", t->getId(), t->getLocation()});
        };
        l->onTouchEnded = [name](sprout::Touch* t, sprout::Event*) {
            seen().touches.push_back({name, "ended", t->getId(), t->getLocation()});
        };
        sprout::Director::getInstance()
            ->getEventDispatcher()
            ->addEventListenerWithSceneGraphPriority(l, node);
    }
};

inline std::unique_ptr<sprout::Application> makeTestApp() {
    return std::make_unique<TestApp>();
}

// Sets only the factory and leaves the rest at its defaults; tests that need a window size or
// rendering set those themselves.
inline HarnessOptions testOptions() {
    HarnessOptions o;
    o.makeApp = makeTestApp;
    return o;
}

}  // namespace harness::testing
