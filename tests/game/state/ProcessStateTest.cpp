// The registry of the game's process state: each singleton registers once, a reset walks the
// newest first, and one that registers during the walk is reset too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/OrvoProcessState.h"

namespace {

std::vector<std::string> gRan;

TEST(ProcessStateTest, ResetsNewestFirstOnceEachAndThoseRegisteredMeanwhile) {
    OrvoProcessState::add("test.first", [] { gRan.push_back("first"); });
    OrvoProcessState::add("test.second", [] {
        gRan.push_back("second");
        // A reset that touches a singleton for the first time makes it register.
        OrvoProcessState::add("test.late", [] { gRan.push_back("late"); });
    });
    // A second registration under the same name keeps the first.
    OrvoProcessState::add("test.first", [] { gRan.push_back("first again"); });

    gRan.clear();
    OrvoProcessState::resetAll();
    EXPECT_EQ(gRan, (std::vector<std::string>{"second", "late", "first"}));

    gRan.clear();
    OrvoProcessState::resetAll();
    EXPECT_EQ(gRan, (std::vector<std::string>{"late", "second", "first"}))
        << "the entries stay for the next restart";
}

}  // namespace
