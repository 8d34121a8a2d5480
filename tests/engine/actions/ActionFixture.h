#pragma once

#include <gtest/gtest.h>

#include "engine/actions/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

namespace sprout::testing {

// A running scene to put nodes in; frames are 1/60 s.
class ActionTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    ActionManager* manager() { return Director::getInstance()->getActionManager(); }
    // Steps frames until `node` has no running action; returns the frame it finished on
    // (counting from 1), or -1 after `limit` frames.
    int framesUntilDone(Node* node, int limit = 2000) {
        for (int f = 1; f <= limit; ++f) {
            frames(1);
            if (node->getNumberOfRunningActions() == 0) return f;
        }
        return -1;
    }

    Scene* scene = nullptr;
};

}  // namespace sprout::testing
