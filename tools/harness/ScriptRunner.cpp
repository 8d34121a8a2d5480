/*
 * Carries out a parsed script's commands in order against one Harness and stops at the first that
 * fails. The game is created lazily: until a command calls game(), settings and set-up commands
 * only edit `options_`, and the first command that needs the game boots it with what has been
 * gathered by then. From there on, set-up commands go straight to the running game. execute()
 * acts, while check() reads state and hands back an empty string or a reason; failures travel as
 * exceptions to run(), which prints them with the script line and returns the result code.
 */
#include "tools/harness/ScriptRunner.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include <algorithm>
#include <iterator>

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
    // Does not derive from std::exception, so run() needs its own catch for it beside the general
    // one.
    std::string message;
};

// Width and height from a PNG file's header.
bool pngSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // Twenty-four bytes reach just past the height: 8 of signature, 8 of chunk length and type,
    // then two 4-byte big-endian numbers at 16 and 20. A shorter file fails the read.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head)) return false;
    // For example, the bytes 0, 0, 4, 0 give 4 << 8, which is 1024.
    auto be32 = [&](int at) {
        return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

}  // namespace

ScriptRunner::ScriptRunner(HarnessOptions base) : base_(std::move(base)) {}

ScriptRunner::~ScriptRunner() = default;

int ScriptRunner::runText(const std::string& text, const std::string& name, std::ostream& out,
                          std::ostream& err) {
    Script script;
    Script::Error error;
    // `scriptPath_` tells the parser where to look for includes, while `name` only labels
    // messages. An error inside an included file is reported under that file's own name.
    if (!Script::parse(text, script, error, scriptPath_)) {
        err << (error.file.empty() ? name : error.file) << ":" << error.line << ": "
            << error.message << "\n";
        return kScriptError;
    }
    return run(script, name, out, err);
}

int ScriptRunner::runFile(const std::string& path, std::ostream& out, std::ostream& err) {
    Script script;
    Script::Error error;
    if (!Script::parseFile(path, script, error)) {
        if (error.line == 0)
            err << error.message << "\n";
        else
            err << (error.file.empty() ? path : error.file) << ":" << error.line << ": "
                << error.message << "\n";
        return kScriptError;
    }
    return run(script, path, out, err);
}

int ScriptRunner::run(const Script& script, const std::string& name, std::ostream& out,
                      std::ostream& err) {
    // Each run starts again from `base_` with no game, so options, pictures and counts from an
    // earlier script do not leak into this one.
    harness_.reset();
    options_ = base_;
    screenshots_.clear();
    labels_.clear();
    passed_ = 0;
    // Rendering has to be settled before the game is built from `options_`, so the whole script is
    // searched first; a screenshot on the last line still turns it on from the start.
    for (const ScriptCommand& c : script.commands)
        if (c.kind == Kind::Screenshot) options_.render = true;
    for (const ScriptCommand& c : script.commands) {
        const std::string& where = c.file.empty() ? name : c.file;
        if (verbose_) out << where << ":" << c.line << ": " << c.source << "\n";
        try {
            execute(c, out);
        } catch (const StepFailed& f) {
            err << where << ":" << c.line << ": " << c.source << ": " << f.message << "\n";
            return kFailed;
        } catch (const std::exception& e) {
            err << where << ":" << c.line << ": " << c.source << ": " << e.what() << "\n";
            return kFailed;
        }
    }
    out << name << ": passed (" << script.commands.size() << " commands, " << passed_
        << " expectations)\n";
    out.flush();
    return kPassed;
}

// Boots on first use, with `options_` as they stand at that moment. Code that must not start the
// game tests `harness_` itself instead of calling this.
Harness& ScriptRunner::game() {
    if (!harness_) {
        harness_ = std::make_unique<Harness>(options_);
        harness_->boot();
    }
    return *harness_;
}

// With an output folder "out", "a/b.png" becomes "out/a/b.png"; an absolute path, or any path when
// no folder is set, is left alone.
std::string ScriptRunner::outputPath(const std::string& file) const {
    if (outputDir_.empty() || fs::path(file).is_absolute()) return file;
    return (fs::path(outputDir_) / file).string();
}

// A `fromFinger` target must carry an offset, since it is dereferenced unchecked. The offset is
// added to `from` when the caller gives one, otherwise to the finger's last point; a finger
// without one fails the step.
sprout::Vec2 ScriptRunner::pointOf(const ScriptTarget& t, int finger, const sprout::Vec2* from) {
    Harness& h = game();
    if (t.fromFinger) {
        sprout::Vec2 base;
        if (from) {
            base = *from;
        } else if (auto last = h.lastPoint(finger)) {
            base = *last;
        } else {
            throw StepFailed{
                "finger " + std::to_string(finger) +
                " has not touched anything yet, so an offset has nothing to start from"};
        }
        return base + *t.offset;
    }
    // An explicit point wins over the path, which is looked up only when there is none. A node
    // centred at 200,300 with offset -20,10 gives 180,310.
    sprout::Vec2 p = t.point ? *t.point : h.pointOf(Harness::Where(t.path));
    if (t.offset) p = p + *t.offset;
    return p;
}

void ScriptRunner::execute(const ScriptCommand& c, std::ostream& out) {
    auto where = [this, &c](const ScriptTarget& t) -> Harness::Where {
        return Harness::Where(pointOf(t, c.finger));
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
            options_.standinVariant = c.text;
            break;
        case Kind::Fault: {
            standin::Fault f;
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
            if (c.hasTarget)
                game().release(where(c.target), c.finger);
            else
                game().release(c.finger);
            break;
        case Kind::Drag: {
            // Both ends are worked out before the finger moves. The start is passed on so that a
            // relative end counts from it and not from the finger's last point: from 100,50 an end
            // of +51,0 is 151,50.
            sprout::Vec2 from = pointOf(c.target, c.finger);
            sprout::Vec2 to = pointOf(c.to, c.finger, &from);
            game().drag(from, to, c.number, c.moves, c.finger);
            break;
        }
        case Kind::LongPress:
            game().longPress(where(c.target), c.number, c.finger);
            break;
        case Kind::Key:
            game().keyBack();
            break;
        case Kind::Expect: {
            // An empty string means the expectation holds; anything else is the reason it does
            // not, and becomes the failure message.
            std::string seen = check(c.expect);
            if (!seen.empty()) throw StepFailed{seen};
            ++passed_;
            break;
        }
        case Kind::Screenshot: {
            std::string path = outputPath(c.text);
            std::error_code ec;
            // A bare file name has an empty parent path, which is nothing to create.
            if (fs::path(path).has_parent_path())
                fs::create_directories(fs::path(path).parent_path(), ec);
            game().saveScreenshot(path);
            // `screenshots_` and `labels_` run in parallel, so both must be extended together.
            // Without a label of its own, "shots/menu.png" is labelled "menu".
            screenshots_.push_back(path);
            labels_.push_back(c.extra.empty() ? fs::path(c.text).stem().string() : c.extra);
            break;
        }
        case Kind::Dump: {
            std::string json = game().dumpTree(c.extra);
            std::string path = outputPath(c.text);
            // No folder is created here, so the target's folder must exist. A stream that failed
            // to open ignores the write and stays failed, so the one test below covers opening and
            // writing.
            std::ofstream f(path);
            f << json << "\n";
            if (!f) throw StepFailed{"cannot write " + path};
            break;
        }
        case Kind::Echo:
            // At once: a run killed or hung later still shows how far it came.
            out << c.text << "\n";
            out.flush();
            break;
        case Kind::JavaAnswer:
            if (harness_) {
                harness_->javaAnswer(c.text, c.extra);
            } else {
                // Before boot the latest command wins: an answer replaces an earlier one for the
                // same method and also takes the method off the missing list, so java-missing
                // followed by java-answer ends up answered.
                options_.javaAnswers[c.text] = c.extra;
                auto& m = options_.javaMissing;
                m.erase(std::remove(m.begin(), m.end(), c.text), m.end());
            }
            break;
        case Kind::JavaMissing:
            if (harness_)
                harness_->javaMissing(c.text);
            else
                options_.javaMissing.push_back(c.text);
            break;
        case Kind::JavaRestore:
            if (harness_) {
                harness_->javaRestore(c.text);
            } else {
                // Takes out every entry for the method, since java-missing may have added it more
                // than once. An answer stored earlier in `javaAnswers` stays in place.
                auto& m = options_.javaMissing;
                m.erase(std::remove(m.begin(), m.end(), c.text), m.end());
            }
            break;
        case Kind::JavaSend:
            if (harness_)
                harness_->javaSend(c.text, c.extra);
            else
                options_.javaSends.emplace_back(c.text, c.extra);
            break;
        case Kind::Installed:
            // The list of installed apps is just another send, so before boot it joins the same
            // queue as java-send and keeps its place among those.
            if (harness_)
                harness_->javaSend("setAppList", c.text);
            else
                options_.javaSends.emplace_back("setAppList", c.text);
            break;
        case Kind::StoreSet:
            if (harness_)
                harness_->storeSet(c.text, c.value);
            else
                options_.store.push_back({c.text, c.value});
            break;
        case Kind::Clock:
            if (harness_)
                harness_->setClock(c.number);
            else
                options_.clock = c.number;
            break;
        case Kind::WaitUntil: {
            // Declared outside the lambda so that the reason from the last attempt is still there
            // for the timeout message. check() may run many times here, so it should only read
            // state.
            std::string seen;
            bool held = game().waitUntil(
                [&] {
                    seen = check(c.expect);
                    return seen.empty();
                },
                c.number);
            if (!held)
                throw StepFailed{"still not so after " + Value::of(c.number).describe() +
                                 " s: " + seen};
            ++passed_;
            break;
        }
        case Kind::Hook:
            game().runHook(c.text, c.args);
            break;
        case Kind::Navigate:
            game().navigate(static_cast<int>(c.number));
            break;
    }
}

// Returns an empty string when the expectation holds, otherwise the reason. Most cases fill `seen`
// and leave the comparison to the end; something not there yet is returned as a reason, not
// thrown, so wait-until can try again.
std::string ScriptRunner::check(const Expectation& e) {
    Harness& h = game();
    Value seen;
    const std::string& r = e.reading;
    switch (e.subject) {
        case Subject::Node: {
            Lookup l = h.lookup(e.name);
            if (r == "exists") {
                seen = Value::of(l.node != nullptr);
                // When true was wanted, the lookup's own error tells more than a bare "saw false"
                // from the comparison would.
                if (!l.node && e.want.kind == Value::Kind::Bool && e.want.flag)
                    return "saw false (" + l.error + ")";
                break;
            }
            if (!l) return l.error;
            seen = NodeReadings::read(l.node, r);
            // A reading of kind None means this type of node does not offer it, which is reported
            // apart from a wrong value.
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
                // A missing key gets its own message, so it cannot pass for a key holding an empty
                // string.
                if (!h.hasStoreKey(e.name)) return "the store has no key \"" + e.name + "\"";
                seen = Value::of(h.storeString(e.name));
            }
            break;
        case Subject::Sound:
            if (r == "played") seen = Value::of(h.soundCount(e.name) > 0);
            if (r == "playing") seen = Value::of(h.isSoundPlaying(e.name));
            if (r == "looping") seen = Value::of(h.isSoundLooping(e.name));
            if (r == "count") seen = Value::of(h.soundCount(e.name));
            break;
        case Subject::Java:
            // The reading "order" matches none of these tests; it leaves `seen` unset and is dealt
            // with after the switch. The same goes for Http.
            if (r == "called") seen = Value::of(h.javaCount(e.name) > 0);
            if (r == "count") seen = Value::of(static_cast<double>(h.javaCount(e.name)));
            if (r == "arg") {
                auto arg = h.javaArgument(e.name);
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
        case Subject::Game:
            if (r == "exists") {
                seen = Value::of(h.hasGameKey(e.name));
            } else {
                // A key a screen registers later is "not so yet", so wait-until keeps waiting.
                try {
                    seen = Value::of(h.gameKey(e.name));
                } catch (const HarnessError& missing) {
                    return missing.what();
                }
            }
            break;
        case Subject::File: {
            std::string path = e.name;
            // The two strings are joined as they are, so dataDir() has to end with a separator.
            if (!fs::path(path).is_absolute()) path = h.dataDir() + path;
            std::error_code ec;
            // With an error code the query answers false instead of throwing. A folder is not a
            // regular file, so it counts as absent too.
            bool exists = fs::is_regular_file(path, ec);
            if (r == "exists") {
                seen = Value::of(exists);
                break;
            }
            if (!exists) return "there is no file " + path;
            if (r == "bytes") {
                seen = Value::of(static_cast<double>(fs::file_size(path, ec)));
            } else if (r == "text") {
                std::ifstream in(path, std::ios::binary);
                std::string text((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
                seen = Value::of(text);
            } else {
                // Every reading not handled above ends here and is answered with the picture's
                // size as text, such as "640x480".
                int w = 0, hgt = 0;
                if (!pngSize(path, w, hgt)) return path + " is not a PNG picture";
                seen = Value::of(std::to_string(w) + "x" + std::to_string(hgt));
            }
            break;
        }
        case Subject::Music:
            if (r == "playing") seen = Value::of(!h.currentMusic().empty());
            if (r == "looping")
                seen = Value::of(!h.currentMusic().empty() && h.isSoundLooping(h.currentMusic()));
            if (r == "file") {
                std::string m = h.currentMusic();
                // Only the last part of the path is compared: "music/town.mp3" reads as
                // "town.mp3", and no music reads as an empty string.
                seen = Value::of(fs::path(m).filename().string());
            }
            if (r == "volume") seen = Value::of(h.musicVolume());
            break;
    }
    if (r == "order") {
        std::vector<std::string> seenOrder =
            e.subject == Subject::Java ? h.javaOrder() : h.httpOrder();
        // A request matches by its path and query, or by its path alone.
        auto same = [&](const std::string& seenItem, const std::string& want) {
            return seenItem == want ||
                   (e.subject == Subject::Http && seenItem.substr(0, seenItem.find('?')) == want);
        };
        // Counts how many wanted entries have been met in turn. For A, B the calls A, C, B take it
        // from 0 to 1 and then 2, so it holds; B, A stops at 1 and B is named as missing. One call
        // moves it by one at most, so A, A needs two calls.
        size_t next = 0;
        for (const std::string& item : seenOrder)
            if (next < e.order.size() && same(item, e.order[next])) ++next;
        if (next == e.order.size()) return "";
        std::string all;
        for (const std::string& item : seenOrder)
            all += (all.empty() ? "" : ", ") + item;
        return "\"" + e.order[next] +
               "\" not seen in order; saw: " + (all.empty() ? "nothing" : all);
    }
    bool holds = false;
    std::string why;
    // The return value says whether the two values can be compared at all, and `holds` carries the
    // outcome. Keeping them apart stops a mismatch of kinds from looking like an ordinary wrong
    // value.
    if (!compare(seen, e.op, e.want, e.high, holds, why))
        return "cannot compare: " + why + " (saw " + seen.describe() + ")";
    return holds ? "" : "saw " + seen.describe();
}

}  // namespace harness
