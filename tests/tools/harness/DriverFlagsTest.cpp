// The driver's own flags: a refused value ends the run with the usage exit code and an error
// naming the flag, before any game starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/harness/Driver.h"

namespace harness::testing {
namespace {

TEST(DriverFlags, DrawScaleAndHangSecondsAreRefusedByName) {
    const std::vector<std::vector<const char*>> refused = {
        {"--draw-scale", "0"},   {"--draw-scale", "1.5"},  {"--draw-scale", "-0.1"},
        {"--draw-scale", "nan"}, {"--draw-scale", "inf"},  {"--draw-scale", "a"},
        {"--hang-seconds", "0"}, {"--hang-seconds", "nan"}};
    for (const auto& flag : refused) {
        std::vector<char*> argv{const_cast<char*>("nursery"), const_cast<char*>("--monkey"),
                                const_cast<char*>("10"), const_cast<char*>("--draw")};
        for (const char* a : flag)
            argv.push_back(const_cast<char*>(a));
        ::testing::internal::CaptureStderr();
        auto rc = runHarnessMode(static_cast<int>(argv.size()), argv.data(), {});
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(rc.has_value()) << flag[0] << " " << flag[1];
        EXPECT_EQ(*rc, 2) << flag[0] << " " << flag[1];
        EXPECT_NE(err.find(flag[0]), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace harness::testing
