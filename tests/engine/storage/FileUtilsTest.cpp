/*
 * Checks how files are found through search paths, read, written and removed, and how the writable
 * folder is chosen. The tests share one FileUtils instance that keeps its asset root, search paths
 * and remembered look-ups, so the fixture resets it before and after each test. Each test also
 * gets an empty temporary folder, fills it with put() and then points the asset root or absolute
 * names at it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/storage/FileUtils.h"
#include "tests/support/EngineTest.h"

using namespace sprout;
namespace fs = std::filesystem;

namespace {

// Restores one environment variable when the test ends.
class EnvGuard {
  public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied, because a later setenv may invalidate the pointer from getenv. A
        // variable that was not set leaves old_ empty, which the destructor tells apart from one
        // set to an empty string.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // Null removes the variable, while "" sets it to an empty value; the writable folder test
    // needs both cases.
    void set(const char* value) {
        if (value) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class FileUtilsTest : public sprout::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        fu().reset();
        // The process id and the test name keep test runs going on at the same time out of each
        // other's folders. Whatever an earlier run left under the same name is deleted below.
        root_ = fs::temp_directory_path() /
                ("nursery-files-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // Drops the remembered paths before the folder they point into is deleted.
        fu().reset();
        fs::remove_all(root_);
        EngineTest::TearDown();
    }
    static FileUtils& fu() { return FileUtils::getInstance(); }
    // Writes `content` at root/rel, creating folders.
    std::string put(const std::string& rel, const std::string& content) {
        fs::path p = root_ / rel;
        fs::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // file before the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string contentOf(const std::string& name) {
        auto s = fu().getStringFromFile(name);
        // Turns a failed read into text, so that tables can list a missing file like any other
        // result.
        return s ? *s : std::string("<missing>");
    }
    fs::path root_;
};

}  // namespace

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    put("common/a.png", "common-a");
    put("particle/a.png", "particle-a");
    put("particle/b.plist", "particle-b");
    put("c.txt", "root-c");
    put("common/sub/d.txt", "common-sub-d");
    fu().setAssetRoot(root_.string());

    struct Case {
        std::vector<std::string> paths;
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {{"common", "particle"}, "a.png", "common-a"},
        {{"particle", "common"}, "a.png", "particle-a"},
        {{"common", "particle"}, "b.plist", "particle-b"},  // skips a path without it
        {{"common", "particle"}, "c.txt", "root-c"},        // the asset root itself, last
        {{"common"}, "sub/d.txt", "common-sub-d"},          // names may hold folders
        {{"common"}, "common/a.png", "common-a"},           // through the asset root
        {{"common"}, "nothing.png", "<missing>"},
        {{}, "a.png", "<missing>"},
    };
    for (const Case& c : cases) {
        // Each row starts without search paths, but the asset root stays set. That is why c.txt is
        // still found after both folders have failed.
        fu().setSearchPaths({});
        for (const auto& p : c.paths)
            fu().addSearchPath(p);
        EXPECT_EQ(contentOf(c.name), c.expected) << c.name;
        EXPECT_EQ(fu().isFileExist(c.name), c.expected != "<missing>") << c.name;
    }
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsAndAbsoluteNames) {
    std::string abs = put("elsewhere/x.txt", "abs-x");
    put("assets/common/x.txt", "rooted-x");
    fu().setAssetRoot((root_ / "assets").string());
    fu().addSearchPath((root_ / "elsewhere").string());  // absolute: not under the asset root
    fu().addSearchPath("common");
    EXPECT_EQ(contentOf("x.txt"), "abs-x");
    EXPECT_EQ(contentOf(abs), "abs-x");
    EXPECT_EQ(fu().fullPathForFilename(abs), abs);
    // An absolute name is used as it is, never searched.
    EXPECT_EQ(fu().fullPathForFilename((root_ / "common/x.txt").string()), "");
}

TEST_F(FileUtilsTest, AddingASearchPathTwiceKeepsOneEntry) {
    fu().addSearchPath("common");
    fu().addSearchPath("sound");
    fu().addSearchPath("common");
    EXPECT_EQ(fu().getSearchPaths(), (std::vector<std::string>{"common", "sound"}));
}

TEST_F(FileUtilsTest, FoldersAndEmptyNamesAreNotFiles) {
    fs::create_directories(root_ / "common/dir.png");
    fu().setAssetRoot(root_.string());
    fu().addSearchPath("common");
    EXPECT_FALSE(fu().isFileExist("dir.png"));
    EXPECT_FALSE(fu().getDataFromFile("dir.png").has_value());
    EXPECT_FALSE(fu().isFileExist(""));
    EXPECT_TRUE(fu().isDirectoryExist((root_ / "common").string()));
}

TEST_F(FileUtilsTest, ReadsExactBytesIncludingEmptyAndBinaryFiles) {
    // The length is given because the string starts with a zero byte, which would otherwise end it
    // at once.
    std::string binary("\x00\xff\x01\n\r\x00z", 7);
    put("bin.dat", binary);
    put("empty.dat", "");
    fu().setAssetRoot(root_.string());

    auto data = fu().getDataFromFile("bin.dat");
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), binary);
    EXPECT_EQ(fu().getFileSize("bin.dat"), std::optional<uint64_t>(7));

    auto empty = fu().getDataFromFile("empty.dat");
    ASSERT_TRUE(empty.has_value());  // present but empty is not missing
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(fu().getFileSize("nope.dat").has_value());
}

TEST_F(FileUtilsTest, WriteThenReadBackAndNoTemporaryLeftBehind) {
    std::string target = (root_ / "deep/er/file.bin").string();
    std::vector<uint8_t> bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(fu().writeDataToFile(bytes, target));
    EXPECT_EQ(fu().getDataFromFile(target), bytes);
    ASSERT_TRUE(fu().writeStringToFile("shorter", target));  // replaces, never appends
    EXPECT_EQ(contentOf(target), "shorter");
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    // The path has just been read by name, so removing it must also undo any remembered look-up.
    EXPECT_TRUE(fu().removeFile(target));
    EXPECT_FALSE(fu().isFileExist(target));
}

TEST_F(FileUtilsTest, WritingIntoAnUnwritablePlaceFailsWithALogLine) {
    // An ordinary file takes the place of the parent folder, so the folder for the target cannot
    // be created.
    put("blocker", "a file where a folder should be");
    std::string target = (root_ / "blocker/inside.bin").string();
    EXPECT_FALSE(fu().writeStringToFile("x", target));
    EXPECT_TRUE(logged("FileUtils"));
}

TEST_F(FileUtilsTest, WritableFolderChoiceOrder) {
    EnvGuard dataDir("NURSERY_DATA_DIR");
    EnvGuard xdg("XDG_DATA_HOME");
    EnvGuard home("HOME");
    std::string r = root_.string();
    struct Case {
        const char* flag;  // setWritablePath, "" for none
        const char* data;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The table keeps only pointers into these strings, so they must live as long as it does.
    std::string flagDir = r + "/flag", envDir = r + "/env", xdgDir = r + "/xdg",
                homeDir = r + "/home";
    // Each row takes away the source that won before it: the flag, then NURSERY_DATA_DIR, then
    // XDG_DATA_HOME, then HOME. The first two name the folder itself and only gain a slash; the
    // last two are shared places, so a nursery folder is added below them.
    const Case cases[] = {
        {flagDir.c_str(), envDir.c_str(), xdgDir.c_str(), homeDir.c_str(), flagDir + "/"},
        {"", envDir.c_str(), xdgDir.c_str(), homeDir.c_str(), envDir + "/"},
        {"", nullptr, xdgDir.c_str(), homeDir.c_str(), xdgDir + "/nursery/"},
        {"", "", xdgDir.c_str(), homeDir.c_str(), xdgDir + "/nursery/"},  // empty = unset
        {"", nullptr, nullptr, homeDir.c_str(), homeDir + "/.local/share/nursery/"},
    };
    for (const Case& c : cases) {
        // An empty string takes back the flag of the row before. The environment is changed after
        // this call and still counts, so the choice is made in getWritablePath().
        fu().setWritablePath(c.flag);
        dataDir.set(c.data);
        xdg.set(c.xdg);
        home.set(c.home);
        std::string got = fu().getWritablePath();
        EXPECT_EQ(got, c.expected);
        EXPECT_TRUE(fs::is_directory(got)) << got;  // created on first use
    }
}

TEST_F(FileUtilsTest, WritablePathKeepsATrailingSlashGivenByTheFlag) {
    std::string dir = (root_ / "withslash/").string();
    fu().setWritablePath(dir);
    // The slash is added only where it is missing, so this path does not end in two.
    EXPECT_EQ(fu().getWritablePath(), dir);
}

TEST_F(FileUtilsTest, RememberedLookUpsFollowSearchPathChangesAndRemovals) {
    put("one/x.txt", "one");
    put("two/x.txt", "two");
    fu().setAssetRoot(root_.string());
    fu().addSearchPath("one");
    EXPECT_EQ(contentOf("x.txt"), "one");
    fu().setSearchPaths({"two", "one"});
    EXPECT_EQ(contentOf("x.txt"), "two");
    // The look-up above remembered two/x.txt. Removing the file must forget that path, so that the
    // next read searches again and falls through to one/x.txt.
    EXPECT_TRUE(fu().removeFile((root_ / "two/x.txt").string()));
    EXPECT_EQ(contentOf("x.txt"), "one");
    // A file that appears later is found: misses are not remembered.
    EXPECT_FALSE(fu().isFileExist("late.txt"));
    // put() writes behind the back of FileUtils, so nothing tells it that the earlier miss is out
    // of date.
    put("one/late.txt", "late");
    EXPECT_EQ(contentOf("late.txt"), "late");
}
