/*
 * Carries out a parsed script on a Harness that is created lazily. run() clears the state of the
 * previous run and walks the commands in order through execute(). Settings commands only change
 * options_; game() reads options_ once, when a command first needs the game, so a setting that
 * came later would have no effect on it. For an `expect`, check() returns an empty string or a
 * failure text, and execute() throws that text as StepFailed. run() catches it, prints the script
 * line and stops there.
 */
#include "tools/harness/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Node.h"
#include "tools/harness/Readings.h"
#include "tools/standin/StandinServer.h"

namespace harness {

namespace fs = std::filesystem;

namespace {

using Kind = ScriptCommand::Kind;
using Subject = Expectation::Subject;

// Thrown when a command cannot be carried out or an expectation fails.
struct StepFailed {
    std::string message;
};

}  // namespace

ScriptRunner::ScriptRunner(HarnessOptions base) : base_(std::move(base)) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::runText(const std::string& text, const std::string& name, std::ostream& out,
                          std::ostream& err) {
    Script script;
    Script::Error error;
    if (!Script::parse(text, script, error)) {
        err << name << ":" << error.line << ": " << error.message << "\n";
        return kScriptError;
    }
    return run(script, name, out, err);
}

int ScriptRunner::run(const Script& script, const std::string& name, std::ostream& out,
                      std::ostream& err) {
    // The old game is destroyed and the options start again from base_, so neither game state nor
    // settings leak from one script into the next when a runner is reused.
    harness_.reset();
    options_ = base_;
    screenshots_.clear();
    passed_ = 0;
    // Rendering has to be decided before game() builds the Harness from options_, so the whole
    // script is searched first. A single screenshot on the last line is enough to turn it on from
    // the start.
    for (const ScriptCommand& c : script.commands)
        if (c.kind == Kind::Screenshot) options_.render = true;
    for (const ScriptCommand& c : script.commands) {
        if (verbose_) out << name << ":" << c.line << ": " << c.source << "\n";
        try {
            // The first failure ends the run and later commands are not tried. harness_ is left in
            // place, so the caller can still look at the game as it was when the step failed.
            execute(c, out);
        } catch (const StepFailed& f) {
            err << name << ":" << c.line << ": " << c.source << ": " << f.message << "\n";
            // StepFailed does not derive from std::exception, which is why it has its own handler;
            // both handlers report the same way and give the same exit code.
            return kFailed;
        } catch (const std::exception& e) {
            err << name << ":" << c.line << ": " << c.source << ": " << e.what() << "\n";
            return kFailed;
        }
    }
    out << name << ": passed (" << script.commands.size() << " commands, " << passed_
        << " expectations)\n";
    out.flush();
    return kPassed;
}

Harness& ScriptRunner::game() {
    // The first call fixes the options for the rest of the run. Later calls return the same
    // instance, so commands act on one continuing game.
    if (!harness_) {
        harness_ = std::make_unique<Harness>(options_);
        harness_->boot();
    }
    return *harness_;
}

std::string ScriptRunner::outputPath(const std::string& file) const {
    // With the output folder "out", "shots/a.png" becomes "out/shots/a.png". An absolute path, or
    // any path when no folder is set, is returned unchanged.
    if (outputDir_.empty() || fs::path(file).is_absolute()) return file;
    return (fs::path(outputDir_) / file).string();
}

void ScriptRunner::execute(const ScriptCommand& c, std::ostream& out) {
    // A target with a point uses the point; its path is looked at only when there is none.
    auto where = [this](const ScriptTarget& t) -> Harness::Where {
        if (t.point) return Harness::Where(*t.point);
        return Harness::Where(t.path);
    };
    switch (c.kind) {
        case Kind::Size:
            options_.windowSize = c.size;
            break;
        case Kind::SafeLeft:
            options_.safeLeft = static_cast<float>(c.number);
            break;
        case Kind::Seed:
            options_.seed = static_cast<unsigned>(c.number);
            break;
        case Kind::Data:
            options_.dataDir = c.text;
            break;
        case Kind::Standin:
            options_.standin = true;
            break;
        case Kind::Fault: {
            standin::Fault f;
            // The fault word and its argument arrive as one text: "delay:2" fills f with a Delay
            // of 2 seconds. The fault "none" makes setFault() remove the entry for c.text.
            standin::Fault::parse(c.extra, f);
            game().standin()->setFault(c.text, f);
            break;
        }
        case Kind::Restart:
            game().restart();
            break;
        case Kind::Screen:
            game().showScreen(static_cast<int>(c.number));
            break;
        case Kind::Wait:
            game().advanceSeconds(c.number);
            break;
        case Kind::Frames:
            game().advanceFrames(static_cast<int>(c.number));
            break;
        case Kind::Tap:
            game().tap(where(c.target), c.finger);
            break;
        case Kind::Press:
            game().press(where(c.target), c.finger);
            break;
        case Kind::Move:
            game().move(where(c.target), c.finger);
            break;
        case Kind::Release:
            // Without a target the finger is lifted with no position given, so the script need not
            // repeat where it was.
            if (c.hasTarget)
                game().release(where(c.target), c.finger);
            else
                game().release(c.finger);
            break;
        case Kind::Drag:
            game().drag(where(c.target), where(c.to), c.number, c.moves, c.finger);
            break;
        case Kind::LongPress:
            game().longPress(where(c.target), c.number, c.finger);
            break;
        case Kind::Key:
            game().keyBack();
            break;
        case Kind::Expect: {
            // An empty answer means the expectation held. Only those are counted in passed_, since
            // a failure leaves through the throw.
            std::string seen = check(c.expect);
            if (!seen.empty()) throw StepFailed{seen};
            ++passed_;
            break;
        }
        case Kind::Screenshot: {
            std::string path = outputPath(c.text);
            std::error_code ec;
            // A bare file name has no parent folder and skips this step. For "shots/a.png" the
            // "shots" folder is made first; one that already exists is fine.
            if (fs::path(path).has_parent_path())
                fs::create_directories(fs::path(path).parent_path(), ec);
            game().saveScreenshot(path);
            // Recorded after the save has returned, so a save that throws leaves no entry.
            // runTour() builds its contact sheet from this list, in this order.
            screenshots_.push_back(path);
            break;
        }
        case Kind::Dump: {
            std::string json = game().dumpTree(c.extra);
            std::string path = outputPath(c.text);
            std::ofstream f(path);
            f << json << "\n";
            // One test covers two cases: if the file could not be opened, the stream is already in
            // a failed state and the write above did nothing.
            if (!f) throw StepFailed{"cannot write " + path};
            break;
        }
        case Kind::Echo:
            out << c.text << "\n";
            break;
    }
}

std::string ScriptRunner::check(const Expectation& e) {
    // An `expect` also boots the game when it is the first command to need it.
    Harness& h = game();
    Value seen;
    const std::string& r = e.reading;
    switch (e.subject) {
        case Subject::Node: {
            Lookup l = h.lookup(e.name);
            // Answered before the failed-lookup return below, because here a missing node is a
            // reading of false and not an error. When true was wanted, the lookup's own
            // explanation is added to the message.
            if (r == "exists") {
                seen = Value::of(l.node != nullptr);
                if (!l.node && e.want.kind == Value::Kind::Bool && e.want.flag)
                    return "saw false (" + l.error + ")";
                break;
            }
            // The other readings need a real node, so the lookup error itself becomes the failure
            // text.
            if (!l) return l.error;
            seen = NodeReadings::read(l.node, r);
            // None means that this type of node has no such reading; the message names the type so
            // that a wrong path or reading is easy to spot.
            if (seen.kind == Value::Kind::None)
                return "\"" + e.name + "\" is a " + l.node->getTypeName() + ", which has no " + r;
            break;
        }
        case Subject::Screen:
            seen = Value::of(h.screen());
            break;
        case Subject::Store:
            if (r == "exists") {
                seen = Value::of(h.hasStoreKey(e.name));
            } else {
                // A missing key gets its own message instead of being compared as an empty text.
                // Stored values are read as text; compare() turns "250" into a number when the
                // script expects one.
                if (!h.hasStoreKey(e.name)) return "the store has no key \"" + e.name + "\"";
                seen = Value::of(h.storeString(e.name));
            }
            break;
        case Subject::Sound:
            // At most one of these tests matches. A reading that matches none leaves `seen` as
            // None, which compare() refuses with a reason.
            if (r == "played") seen = Value::of(h.soundCount(e.name) > 0);
            if (r == "playing") seen = Value::of(h.isSoundPlaying(e.name));
            if (r == "looping") seen = Value::of(h.isSoundLooping(e.name));
            if (r == "count") seen = Value::of(h.soundCount(e.name));
            break;
        case Subject::Java:
            if (r == "called") seen = Value::of(h.javaCount(e.name) > 0);
            if (r == "count") seen = Value::of(static_cast<double>(h.javaCount(e.name)));
            if (r == "arg") {
                auto arg = h.javaArgument(e.name);
                // No recorded argument is different from an empty one, so it fails here with the
                // method's name.
                if (!arg) return "no call of " + e.name + " with an argument";
                seen = Value::of(*arg);
            }
            break;
        case Subject::Http:
            if (r == "requested") seen = Value::of(h.httpRequests(e.name) > 0);
            if (r == "count") seen = Value::of(static_cast<double>(h.httpRequests(e.name)));
            break;
        case Subject::Log:
            if (r == "seen") seen = Value::of(h.logCount(e.name) > 0);
            if (r == "count") seen = Value::of(h.logCount(e.name));
            break;
    }
    bool holds = false;
    std::string why;
    // A false return means that the kinds cannot be compared at all; `holds` has a meaning only
    // when compare() returns true.
    if (!compare(seen, e.op, e.want, e.high, holds, why))
        return "cannot compare: " + why + " (saw " + seen.describe() + ")";
    return holds ? "" : "saw " + seen.describe();
}

}  // namespace harness
