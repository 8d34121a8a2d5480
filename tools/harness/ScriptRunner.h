#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tools/harness/Harness.h"
#include "tools/harness/Script.h"

namespace harness {

// Runs a Script on a Harness it boots itself (at the first command that needs the game, with
// the script's settings applied over the base options).
//
// Exit codes: 0 every command ran and every expectation held; 1 an expectation failed or a
// command could not be carried out (the message names the script line, what was expected and
// what was seen); 2 the script could not be read or parsed.
class ScriptRunner {
  public:
    static constexpr int kPassed = 0;
    static constexpr int kFailed = 1;
    static constexpr int kScriptError = 2;

    explicit ScriptRunner(HarnessOptions base);
    ~ScriptRunner();

    // Relative screenshot and dump files are written under this folder (default: as given).
    void setOutputDir(const std::string& dir) { outputDir_ = dir; }
    // Print each command before running it.
    void setVerbose(bool on) { verbose_ = on; }

    // `name` is used in messages ("tour.txt:12: ...").
    int run(const Script& script, const std::string& name, std::ostream& out, std::ostream& err);
    // Parses and runs (includes are found beside setScriptPath's file, else in the current
    // folder).
    int runText(const std::string& text, const std::string& name, std::ostream& out,
                std::ostream& err);
    // Reads, parses and runs a script file.
    int runFile(const std::string& path, std::ostream& out, std::ostream& err);
    // Where runText's text came from, for its includes.
    void setScriptPath(const std::string& path) { scriptPath_ = path; }

    // The harness of the last run (null before the first command that boots it). It stays
    // booted until the runner is destroyed or runs again.
    Harness* harness() const { return harness_.get(); }
    // Files written by `screenshot`, in order.
    const std::vector<std::string>& screenshots() const { return screenshots_; }
    // The label of each screenshot (`screenshot FILE label TEXT`; else the file's stem).
    const std::vector<std::string>& screenshotLabels() const { return labels_; }
    int expectationsPassed() const { return passed_; }

  private:
    void execute(const ScriptCommand& c, std::ostream& out);
    // Empty when it holds; otherwise what was seen.
    std::string check(const Expectation& e);
    std::string outputPath(const std::string& file) const;
    // Where a touch target lands (`from`: the start of a drag, for a relative end).
    sprout::Vec2 pointOf(const ScriptTarget& t, int finger, const sprout::Vec2* from = nullptr);
    Harness& game();

    HarnessOptions base_;
    HarnessOptions options_;
    std::unique_ptr<Harness> harness_;
    std::string outputDir_;
    std::string scriptPath_;
    bool verbose_ = false;
    std::vector<std::string> screenshots_;
    std::vector<std::string> labels_;
    int passed_ = 0;
};

}  // namespace harness
