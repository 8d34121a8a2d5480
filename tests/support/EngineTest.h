#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace sprout::testing {

// Fixture that gives each test a clean director and captures log lines.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Director::getInstance()->reset();
        setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        Director::getInstance()->reset();
        AutoreleasePool::getInstance().drain();
        setLogSink(nullptr);
    }
    // Steps `n` frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            Director::getInstance()->mainLoop(1.f / 60.f);
    }
    bool logged(const std::string& fragment) const {
        for (auto& l : logLines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> logLines;
};

}  // namespace sprout::testing
