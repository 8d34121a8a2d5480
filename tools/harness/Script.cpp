/*
 * Turns script text into a list of commands, or stops at the first bad line with its number,
 * message and file. Script::parseFile reads the text and hands it to Script::parse, which lets
 * parseInto go through the lines; splitWords cuts each one into words, and parseLine reads them
 * through a Words cursor, leaving expectations to parseExpect. The helpers report a bad word by
 * throwing ParseFail, which parseInto turns into the error result. An include calls parseInto
 * again with the same ParseState, so the settings rule and the output list span all files.
 * Commands are only checked and recorded here, not run.
 */
#include "tools/harness/Script.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "tools/harness/Harness.h"
#include "tools/harness/NodePath.h"
#include "tools/harness/Readings.h"
#include "tools/standin/StandinServer.h"

namespace harness {

namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;
using Subject = Expectation::Subject;

// Carries a message out of any depth of the line parser. It is no std::exception, and parseInto is
// the one place that catches it, so the helpers that call fail must run inside its try block.
struct ParseFail {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw ParseFail{std::move(message)};
}

double number(const std::string& word, const char* what) {
    double v = 0;
    if (!scriptNumber(word, v)) fail(std::string(what) + " must be a number, not \"" + word + "\"");
    return v;
}

// The call to number comes first so that a word that is no number at all gets the plainer message.
// The upper bound of one billion keeps the cast to int in range.
int wholeNumber(const std::string& word, const char* what, int low) {
    number(word, what);
    long long v = 0;
    if (!scriptWholeNumber(word, low, 1000000000LL, v))
        fail(std::string(what) + " must be a whole number >= " + std::to_string(low) + ", not \"" +
             word + "\"");
    return static_cast<int>(v);
}

// Sorts a word into offset, point or node path, in that order. For an offset the plus is cut off
// and the minus stays part of the number: +51,0 gives 51,0 and -20,5 gives -20,5. A quoted word
// skips the offset test, as does a lone sign.
ScriptTarget target(const std::string& word, bool quoted) {
    ScriptTarget t;
    if (!quoted && word.size() > 1 && (word[0] == '+' || word[0] == '-')) {
        // +DX,DY or -DX,DY: from where the finger last was.
        Value d = Value::parse(word[0] == '+' ? word.substr(1) : word, false);
        if (d.kind != Value::Kind::Point) fail("\"" + word + "\" is not an offset like +51,0");
        t.offset = d.point;
        t.fromFinger = true;
        return t;
    }
    Value v = Value::parse(word, quoted);
    if (v.kind == Value::Kind::Point) {
        t.point = v.point;
        return t;
    }
    // A bare number would otherwise pass on to the path parser and be taken for a node name.
    if (v.kind == Value::Kind::Number)
        fail("\"" + word + "\" is neither a point X,Y nor a node path");
    NodePath p;
    std::string error;
    // The parsed path is dropped; parsing here only makes a bad path fail with its script line.
    if (!NodePath::parse(word, p, error)) fail(error);
    t.path = word;
    return t;
}

// Cursor over the words of one line.
struct Words {
    // The two lists run in parallel: q[i] tells whether w[i] stood in quotes.
    std::vector<std::string> w;
    std::vector<bool> q;
    size_t i = 1;  // after the command word

    bool done() const { return i >= w.size(); }
    // A quoted word never counts as a keyword, so "to" or "finger" in quotes stays plain data.
    bool peek(const char* word) const { return !done() && !q[i] && w[i] == word; }
    // Steps past the word it returns, so callers find that word's quote flag at q[i - 1]. The
    // reference points into w, which must not change while it is used.
    const std::string& next(const char* what) {
        if (done()) fail(std::string("missing ") + what);
        return w[i++];
    }
    bool nextQuoted() const { return !done() && q[i]; }
    // A target, with an optional "offset DX,DY" after a node path.
    ScriptTarget nextTarget(const char* what) {
        // The quote flag has to be read before next moves the cursor, and the order of arguments
        // in one call is not fixed by the language.
        bool quoted = nextQuoted();
        ScriptTarget t = target(next(what), quoted);
        if (peek("offset")) {
            ++i;
            if (t.point || t.fromFinger) fail("\"offset\" goes after a node path");
            const std::string& o = next("an offset DX,DY");
            Value d = Value::parse(o, false);
            if (d.kind != Value::Kind::Point) fail("the offset must be DX,DY, not \"" + o + "\"");
            t.offset = d.point;
        }
        return t;
    }
    // Leftover words are an error, which catches misspelt or misplaced options instead of dropping
    // them.
    void end() {
        if (!done()) fail("unexpected \"" + w[i] + "\"");
    }
};

// Optional trailing "finger N".
void finger(Words& in, ScriptCommand& c) {
    if (in.peek("finger")) {
        ++in.i;
        c.finger = wholeNumber(in.next("finger number"), "the finger", 0);
    }
}

struct SubjectInfo {
    std::vector<std::string> flags;  // yes/no readings; the first is the default
    std::vector<std::string> values;
    std::string valueDefault;  // reading used with a comparison and no reading word
};

// Subject::Node has no entry and at() would throw for it; parseExpect checks nodes against
// NodeReadings instead.
const SubjectInfo& info(Subject s) {
    static const std::map<Subject, SubjectInfo> kInfo = {
        {Subject::Screen, {{}, {"value"}, "value"}},
        {Subject::Store, {{"exists", "missing"}, {"value"}, "value"}},
        {Subject::Sound, {{"played", "playing", "looping"}, {"count"}, "count"}},
        {Subject::Java, {{"called"}, {"count", "arg"}, "count"}},
        {Subject::Http, {{"requested"}, {"count"}, "count"}},
        {Subject::Log, {{"seen"}, {"count"}, "count"}},
        {Subject::Game, {{"exists", "missing"}, {"value"}, "value"}},
        {Subject::File, {{"exists", "missing"}, {"png-size", "bytes", "text"}, ""}},
        {Subject::Music, {{"playing", "looping"}, {"file", "volume"}, "file"}},
    };
    return kInfo.at(s);
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (auto& x : v)
        if (x == s) return true;
    return false;
}

// Node readings that may stand alone. The words missing and hidden are not in NodeReadings;
// parseExpect turns them into the opposite of exists and visible.
bool isNodeFlag(const std::string& r) {
    return r == "exists" || r == "missing" || r == "visible" || r == "hidden" || r == "shown";
}

// Reads subject, name, an optional "not", a reading and a comparison into c.expect. Yes/no checks
// all end in one form: "expect store coins missing" becomes exists == false, and "expect Panel not
// hidden" flips twice and becomes visible == true.
void parseExpect(Words& in, ScriptCommand& c) {
    Expectation& e = c.expect;
    std::string first = in.next("what to expect");
    bool firstQuoted = !in.q[in.i - 1] ? false : true;
    static const std::map<std::string, Subject> kSubjects = {
        {"screen", Subject::Screen}, {"store", Subject::Store}, {"sound", Subject::Sound},
        {"java", Subject::Java},     {"http", Subject::Http},   {"log", Subject::Log},
        {"game", Subject::Game},     {"file", Subject::File},   {"music", Subject::Music}};
    // A quoted first word is a node path even when it spells a subject, so a node called "log"
    // stays within reach; the prefix "node" does the same.
    auto it = firstQuoted ? kSubjects.end() : kSubjects.find(first);
    if (it != kSubjects.end()) {
        e.subject = it->second;
        if ((e.subject == Subject::Java || e.subject == Subject::Http) && in.peek("order")) {
            // expect java order showSplash, onAllInit
            ++in.i;
            // The words are joined again and cut at commas, so "a,b", "a, b" and "a , b" give the
            // same two names.
            std::string all;
            for (; !in.done(); ++in.i)
                all += " " + in.w[in.i];
            std::string item;
            auto flush = [&] {
                // Trims the spaces around the name but keeps those inside it. A piece with only
                // spaces, from a doubled or trailing comma or an empty list, fails.
                size_t a = item.find_first_not_of(' ');
                if (a == std::string::npos) fail("an empty name in the order");
                e.order.push_back(item.substr(a, item.find_last_not_of(' ') - a + 1));
                item.clear();
            };
            for (char ch : all) {
                if (ch == ',') {
                    flush();
                } else {
                    item += ch;
                }
            }
            flush();
            e.reading = "order";
            return;
        }
        if (e.subject != Subject::Screen && e.subject != Subject::Music)
            e.name = in.next("a name after the subject");
    } else {
        e.subject = Subject::Node;
        e.name = (first == "node" && !firstQuoted) ? in.next("a node path") : first;
        NodePath p;
        std::string error;
        if (!NodePath::parse(e.name, p, error)) fail(error);
    }

    bool negate = false;
    if (in.peek("not")) {
        negate = true;
        ++in.i;
    }
    Op op = Op::Eq;
    std::string reading;
    // An operator or a quoted word is left for the comparison below. The reading then stays empty,
    // which brings the subject's default into play, or an error for a node.
    if (!in.done() && !in.q[in.i] && !parseOp(in.w[in.i], op)) reading = in.w[in.i++];

    bool isFlag = false;
    if (e.subject == Subject::Node) {
        if (reading.empty()) fail("expect " + e.name + ": say what to read (exists, opacity, ...)");
        if (!isNodeFlag(reading) && !NodeReadings::isKnown(reading))
            fail("unknown reading \"" + reading + "\" (one of: missing, hidden, " + [] {
                std::string all;
                for (auto& n : NodeReadings::names())
                    all += (all.empty() ? "" : ", ") + n;
                return all;
            }() + ")");
        isFlag = isNodeFlag(reading);
        if (reading == "missing") {
            reading = "exists";
            negate = !negate;
        } else if (reading == "hidden") {
            reading = "visible";
            negate = !negate;
        }
    } else {
        const SubjectInfo& si = info(e.subject);
        // The default depends on what follows: "expect sound click" reads played, while "expect
        // sound click == 2" reads count. Screen has no flag and file no default value, so the
        // reading can stay empty for them and is refused next.
        if (reading.empty())
            reading = in.done() ? (si.flags.empty() ? "" : si.flags[0]) : si.valueDefault;
        if (reading.empty() && e.subject == Subject::File)
            fail("expect file needs exists, missing, png-size, bytes or text");
        if (reading.empty()) fail("expect screen needs a comparison, like: expect screen == 3");
        if (!contains(si.flags, reading) && !contains(si.values, reading)) {
            std::string all;
            for (auto& n : si.flags)
                all += (all.empty() ? "" : ", ") + n;
            for (auto& n : si.values)
                all += (all.empty() ? "" : ", ") + n;
            fail("unknown reading \"" + reading + "\" here (one of: " + all + ")");
        }
        isFlag = contains(si.flags, reading);
        if (reading == "missing") {
            reading = "exists";
            negate = !negate;
        }
    }
    e.reading = reading;

    // With nothing left, the yes/no reading is stored as a comparison with true or false, so
    // negate ends up in the wanted value.
    if (in.done()) {
        if (!isFlag) fail("\"" + reading + "\" needs a comparison, like: " + reading + " == 255");
        e.hasOp = true;
        e.op = Op::Eq;
        e.want = Value::of(!negate);
        return;
    }
    // A comparison has its own opposites such as !=. The words missing and hidden arrive here as a
    // negation too, so "missing == true" is refused.
    if (negate) fail("\"not\" goes only with a yes/no reading and no comparison");
    const std::string& opWord = in.next("a comparison");
    if (in.q[in.i - 1] || !parseOp(opWord, op))
        fail("\"" + opWord + "\" is not a comparison (==, !=, <, <=, >, >=, ~=, in)");
    e.hasOp = true;
    e.op = op;
    bool quoted = in.nextQuoted();
    const std::string& valueWord = in.next("a value to compare with");
    if (op == Op::In) {
        // Cut at the first two dots: 1..5 gives the bounds 1 and 5, and 0,0..10,20 gives two
        // points.
        size_t dots = valueWord.find("..");
        if (quoted || dots == std::string::npos)
            fail("\"in\" takes a range LOW..HIGH, not \"" + valueWord + "\"");
        e.want = Value::parse(valueWord.substr(0, dots), false);
        e.high = Value::parse(valueWord.substr(dots + 2), false);
        auto numericOrPoint = [](const Value& v) {
            return v.kind == Value::Kind::Number || v.kind == Value::Kind::Point;
        };
        if (!numericOrPoint(e.want) || e.want.kind != e.high.kind)
            fail("the range \"" + valueWord + "\" needs two numbers (or two points)");
    } else {
        e.want = Value::parse(valueWord, quoted);
    }
    in.end();
}

// Turns one split line into a command. There must be at least one word, since w[0] is read at
// once; parseInto ensures it by skipping blank lines. Each case takes its own words, and the
// shared end call after the switch refuses what is left.
ScriptCommand parseLine(Words& in, int line, const std::string& source) {
    ScriptCommand c;
    c.line = line;
    c.source = source;
    static const std::map<std::string, Kind> kKinds = {{"size", Kind::Size},
                                                       {"safe-left", Kind::SafeLeft},
                                                       {"seed", Kind::Seed},
                                                       {"data", Kind::Data},
                                                       {"standin", Kind::Standin},
                                                       {"fault", Kind::Fault},
                                                       {"restart", Kind::Restart},
                                                       {"screen", Kind::Screen},
                                                       {"wait", Kind::Wait},
                                                       {"frames", Kind::Frames},
                                                       {"tap", Kind::Tap},
                                                       {"press", Kind::Press},
                                                       {"move", Kind::Move},
                                                       {"release", Kind::Release},
                                                       {"drag", Kind::Drag},
                                                       {"long-press", Kind::LongPress},
                                                       {"key", Kind::Key},
                                                       {"expect", Kind::Expect},
                                                       {"screenshot", Kind::Screenshot},
                                                       {"dump", Kind::Dump},
                                                       {"echo", Kind::Echo},
                                                       {"java-answer", Kind::JavaAnswer},
                                                       {"java-missing", Kind::JavaMissing},
                                                       {"java-restore", Kind::JavaRestore},
                                                       {"java-send", Kind::JavaSend},
                                                       {"store-set", Kind::StoreSet},
                                                       {"today", Kind::Clock},
                                                       {"clock", Kind::Clock},
                                                       {"installed", Kind::Installed},
                                                       {"wait-until", Kind::WaitUntil},
                                                       {"hook", Kind::Hook},
                                                       {"navigate", Kind::Navigate}};
    const std::string& verb = in.w[0];
    auto it = in.q[0] ? kKinds.end() : kKinds.find(verb);
    if (it == kKinds.end()) fail("unknown command \"" + verb + "\"");
    c.kind = it->second;
    switch (c.kind) {
        case Kind::Size: {
            const std::string& s = in.next("a size WxH");
            if (!parseWindowSize(s, c.size))
                fail("the size must be WxH (like 1024x768) or tablet, tablet-hd or phone, not \"" +
                     s + "\"");
            break;
        }
        case Kind::SafeLeft:
            c.number = number(in.next("the left inset"), "the left inset");
            if (c.number < 0) fail("the left inset must be >= 0");
            break;
        case Kind::Seed:
            c.number = wholeNumber(in.next("a seed"), "the seed", 0);
            break;
        case Kind::Data:
            c.text = in.next("a folder");
            break;
        case Kind::Standin:
            // An optional app-list variant of the stand-in's fixtures.
            if (!in.done()) c.text = in.next("a variant");
            break;
        case Kind::Fault: {
            c.text = in.next("a path");
            c.extra = in.next("a fault");
            // The parsed fault serves only to reject a bad word now; the command keeps the text.
            standin::Fault f;
            if (!standin::Fault::parse(c.extra, f))
                fail("unknown fault \"" + c.extra +
                     "\" (delay:S, status:N, malformed, truncated, hang, oversize, "
                     "oversize-chunked, wrong-content, none)");
            break;
        }
        case Kind::Restart:
            break;
        case Kind::Screen:
        case Kind::Navigate:
            c.number = wholeNumber(in.next("a screen number"), "the screen", 0);
            break;
        case Kind::JavaAnswer:
            c.text = in.next("a Java method");
            c.extra = in.next("the answer (\"\" for an empty one)");
            break;
        case Kind::JavaMissing:
        case Kind::JavaRestore:
            c.text = in.next("a Java method");
            break;
        case Kind::JavaSend: {
            c.text = in.next("a callback");
            std::string name = Harness::javaCallbackName(c.text);
            if (name.empty()) {
                std::string all;
                for (const std::string& n : Harness::javaCallbackNames())
                    all += (all.empty() ? "" : ", ") + n;
                fail("unknown callback \"" + c.text + "\" (one of: " + all +
                     "; or banner-loaded, banner-closed, interstitial-shown, "
                     "interstitial-closed, app-list)");
            }
            c.text = name;
            if (name == "setAppList") {
                c.extra = in.done() ? "" : in.next("the list");
            }
            break;
        }
        case Kind::Installed:
            c.text = in.done() ? "" : in.next("a list of package names");
            break;
        case Kind::StoreSet: {
            c.text = in.next("a store key");
            bool quoted = in.nextQuoted();
            const std::string& v = in.next("a value");
            c.value = Value::parse(v, quoted);
            // Numbers must be whole and fit 32 signed bits: 2147483647 passes and 2147483648
            // fails. A word like 3,4 parses as a point and is put back to its text.
            if (c.value.kind == Value::Kind::Number) {
                long long whole = 0;
                if (!scriptWholeNumber(v, -2147483648LL, 2147483647LL, whole))
                    fail("the store holds whole numbers, not \"" + v + "\" (quote it for a text)");
            } else if (c.value.kind == Value::Kind::Point) {
                c.value = Value::of(v);
            }
            // The type word turns the value into text or checks it, and converts nothing else: "as
            // int" accepts only what already parsed as a number.
            if (in.peek("as")) {
                ++in.i;
                const std::string& type = in.next("a type (bool, int, text)");
                if (type == "text") {
                    c.value = Value::of(v);
                } else if (type == "int") {
                    if (c.value.kind != Value::Kind::Number) fail("\"" + v + "\" is not a number");
                } else if (type == "bool") {
                    if (c.value.kind != Value::Kind::Bool)
                        fail("\"" + v + "\" is not true or false");
                } else {
                    fail("unknown type \"" + type + "\" (bool, int, text)");
                }
            }
            break;
        }
        case Kind::Clock: {
            const std::string& date = in.next("a date YYYY-MM-DD");
            std::string time;
            // The two verbs share a kind and differ here: "today" leaves the time empty, which
            // parseLocalTime takes as noon.
            if (verb == "clock") time = in.next("a time HH:MM or HH:MM:SS");
            if (!parseLocalTime(date, time, c.number))
                fail("not a date" + std::string(verb == "clock" ? " and time" : "") +
                     " (YYYY-MM-DD" + (verb == "clock" ? " HH:MM[:SS]" : "") + "): \"" + date +
                     (time.empty() ? "" : " " + time) + "\"");
            break;
        }
        case Kind::Hook:
            c.text = in.next("a hook name");
            for (; !in.done(); ++in.i)
                c.args.push_back(in.w[in.i]);
            break;
        case Kind::WaitUntil: {
            // wait-until EXPECTATION max SECONDS
            size_t n = in.w.size();
            // The limit is read from the end of the line, since the expectation has no fixed
            // length. Four words are the least: the command, one word to expect, "max" and the
            // seconds.
            if (n < 4 || in.q[n - 2] || in.w[n - 2] != "max")
                fail("wait-until needs a limit: wait-until EXPECTATION max SECONDS");
            c.number = number(in.w[n - 1], "the limit");
            if (c.number <= 0 || c.number > Script::kMaxSeconds)
                fail("the limit must be > 0 and at most " +
                     std::to_string(int(Script::kMaxSeconds)) + " seconds, not " + in.w[n - 1]);
            Words sub;
            // The copy keeps word 0, which a fresh cursor skips. In "wait-until screen == 3 max 5"
            // it holds the first four of six words, so parseExpect never meets "max".
            sub.w.assign(in.w.begin(), in.w.end() - 2);
            sub.q.assign(in.q.begin(), in.q.end() - 2);
            parseExpect(sub, c);
            // parseExpect moved the cursor of the copy, so this one is set to the end by hand;
            // otherwise end would report the first word of the expectation as unexpected.
            in.i = n;
            break;
        }
        case Kind::Wait:
            c.number = number(in.next("seconds"), "the time");
            if (c.number < 0) fail("the time must be >= 0");
            if (c.number > Script::kMaxSeconds)
                fail("the time must be at most " + std::to_string(int(Script::kMaxSeconds)) +
                     " seconds, not " + in.w[in.i - 1]);
            break;
        case Kind::Frames:
            c.number = wholeNumber(in.next("a frame count"), "the frame count", 0);
            break;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move: {
            c.target = in.nextTarget("where (a node path or X,Y)");
            c.hasTarget = true;
            finger(in, c);
            break;
        }
        case Kind::Release:
            if (!in.done() && !in.peek("finger")) {
                c.target = in.nextTarget("where");
                c.hasTarget = true;
            }
            finger(in, c);
            break;
        case Kind::Drag: {
            c.target = in.nextTarget("where the drag starts");
            c.hasTarget = true;
            if (!in.peek("to"))
                fail("a drag needs \"to\": drag FROM to TO [over SECONDS] [in N moves]");
            ++in.i;
            c.to = in.nextTarget("where the drag ends");
            // The options are tried once each in a fixed order: over, in, then finger. Out of
            // order they are left over and refused. Without "over" the drag takes 0.3 seconds.
            c.number = 0.3;
            if (in.peek("over")) {
                ++in.i;
                c.number = number(in.next("seconds"), "the drag time");
                if (c.number < 0) fail("the drag time must be >= 0");
            }
            if (in.peek("in")) {
                ++in.i;
                c.moves = wholeNumber(in.next("a number of moves"), "the number of moves", 1);
                if (!in.peek("moves") && !in.peek("move")) fail("write: in N moves");
                ++in.i;
            }
            finger(in, c);
            break;
        }
        case Kind::LongPress: {
            c.target = in.nextTarget("where");
            c.hasTarget = true;
            c.number = 1.0;
            // The hold time can be left out even when a finger follows; it is then 1 second.
            if (!in.done() && !in.peek("finger")) {
                c.number = number(in.next("seconds"), "the hold time");
                if (c.number < 0) fail("the hold time must be >= 0");
            }
            finger(in, c);
            break;
        }
        case Kind::Key:
            c.text = in.next("a key");
            if (c.text != "back") fail("unknown key \"" + c.text + "\" (only: back)");
            break;
        case Kind::Expect:
            parseExpect(in, c);
            break;
        case Kind::Screenshot:
            c.text = in.next("a file");
            if (in.peek("label")) {
                ++in.i;
                c.extra = in.next("the label's text");
            }
            break;
        case Kind::Dump:
            c.text = in.next("a file");
            if (!in.done()) {
                c.extra = in.next("a node path");
                NodePath p;
                std::string error;
                if (!NodePath::parse(c.extra, p, error)) fail(error);
            }
            break;
        case Kind::Echo:
            for (; !in.done(); ++in.i)
                c.text += (c.text.empty() ? "" : " ") + in.w[in.i];
            break;
    }
    in.end();
    return c;
}

// Commands that must come before the rest; parseInto refuses one as soon as a command outside this
// group and isSetUp has been read.
bool isSetting(Kind k) {
    return k == Kind::Size || k == Kind::SafeLeft || k == Kind::Seed || k == Kind::Data ||
           k == Kind::Standin;
}

// May stand among the settings without starting the game.
bool isSetUp(Kind k) {
    return k == Kind::JavaAnswer || k == Kind::JavaMissing || k == Kind::JavaRestore ||
           k == Kind::JavaSend || k == Kind::StoreSet || k == Kind::Clock || k == Kind::Installed ||
           k == Kind::Echo;
}

}  // namespace

std::string ScriptTarget::describe() const {
    if (point) return Value::of(*point).describe();
    return path;
}

// Accepts a preset name or two whole numbers around an x. "out" is written only on success.
bool parseWindowSize(const std::string& text, sprout::Size& out) {
    static const std::map<std::string, sprout::Size> kPresets = {
        {"tablet", {1024, 768}}, {"tablet-hd", {2048, 1536}}, {"phone", {2340, 1080}}};
    if (auto it = kPresets.find(text); it != kPresets.end()) {
        out = it->second;
        return true;
    }
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto dim = [](const std::string& s, float& v) {
        // The digit test keeps out signs, spaces and fractions, and with them a second x: 10x20x30
        // fails on 20x30. Zero falls to the lower bound of 1. Six digits also fit a float exactly.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        long long n = 0;
        if (!scriptWholeNumber(s, 1, 999999, n)) return false;
        v = static_cast<float>(n);
        return true;
    };
    float w = 0, h = 0;
    if (!dim(text.substr(0, x), w) || !dim(text.substr(x + 1), h)) return false;
    out = sprout::Size(w, h);
    return true;
}

// Splits at blanks and keeps "quoted" in step with "words". A quote opens a quoted word only at
// the start of a word: a"b stays one bare word, while "a"b gives two words, a quoted and a bare
// one. "error" is set only on failure.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error) {
    words.clear();
    quoted.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                // The backslash forms for a quote, a backslash, a newline and a tab are replaced;
                // in front of another character the backslash stays in the word.
                if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
                } else if (ch == '\\' && i < line.size() && (line[i] == 'n' || line[i] == 't')) {
                    w += line[i++] == 'n' ? '\n' : '\t';
                } else if (ch == '"') {
                    closed = true;
                    break;
                } else {
                    w += ch;
                }
            }
            if (!closed) {
                error = "a quote is not closed";
                return false;
            }
            // An empty pair of quotes still makes a word, which is how a script passes an empty
            // value.
            words.push_back(w);
            quoted.push_back(true);
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
            words.push_back(w);
            quoted.push_back(false);
        }
    }
    return true;
}

namespace {

// Shared by the top script and its includes, so a command in an included file ends the settings
// for the file that includes it as well.
struct ParseState {
    Script& out;
    bool pastSettings = false;
    bool standin = false;
    std::vector<std::string> files;  // the include chain, for cycles
};

// The top script counts as one of these, and the limit also bounds the recursion of parseInto.
constexpr int kMaxIncludeDepth = 16;

// Reads a regular file whole. A directory, a device or a name with a NUL byte in it is not a
// script (reading a directory makes the stream library throw), so those fail like a missing file.
bool readFile(const std::string& path, std::string& text) {
    if (path.find('\0') != std::string::npos) return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// `shownAs`: the file as messages name it (the top script: as its caller names it; an included
// one: beside the file that includes it). Lines of the top script carry no file name.
bool parseInto(std::string_view text, const std::string& path, const std::string& shownAs,
               ParseState& state, Script::Error& error) {
    const std::string label = state.files.size() <= 1 ? "" : shownAs;
    // A UTF-8 byte-order mark (as some editors write) is not part of the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int line = 0;
    size_t start = 0;
    // The end of the text sets start to one past the size, which ends the loop. Text that ends in
    // a newline yields one more empty line, which is skipped.
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view raw =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line;
        size_t a = raw.find_first_not_of(" \t\r");
        // A # starts a comment only as the first character after the blanks; further on it belongs
        // to a word, as in the node path name#tag.
        if (a == std::string_view::npos || raw[a] == '#') continue;
        size_t b = raw.find_last_not_of(" \t\r");
        std::string source(raw.substr(a, b - a + 1));
        Words in;
        std::string splitError;
        if (!splitWords(source, in.w, in.q, splitError)) {
            error = {line, splitError, label};
            return false;
        }
        try {
            // Handled before parseLine because it needs the state and adds the commands of a whole
            // file instead of one command.
            if (!in.q[0] && in.w[0] == "include") {
                if (in.w.size() != 2) fail("include takes one file: include FILE");
                // A relative name starts at the folder of the file that includes it, not at the
                // working directory. With no path known, it is used as it is.
                fs::path base = path.empty() ? fs::path() : fs::path(path).parent_path();
                fs::path file =
                    fs::path(in.w[1]).is_absolute() ? fs::path(in.w[1]) : base / in.w[1];
                fs::path shown = fs::path(in.w[1]).is_absolute()
                                     ? fs::path(in.w[1])
                                     : fs::path(shownAs).parent_path() / in.w[1];
                // Normalised so that different spellings, such as a/../b.txt and b.txt, match in
                // the cycle test below. File links are not followed.
                std::string resolved = file.lexically_normal().string();
                if (state.files.size() >= kMaxIncludeDepth)
                    fail("includes nest too deep (more than " + std::to_string(kMaxIncludeDepth) +
                         ")");
                // Only files still open are compared, so one file may be included twice in a row
                // and adds its commands each time.
                for (const std::string& f : state.files)
                    if (f == resolved) fail("\"" + in.w[1] + "\" includes itself");
                std::string included;
                if (!readFile(resolved, included)) fail("cannot read \"" + resolved + "\"");
                // Pushed before the call because the nested parseInto reads its label and its
                // cycle test from the chain; popped after success and failure alike.
                state.files.push_back(resolved);
                bool ok =
                    parseInto(included, resolved, shown.lexically_normal().string(), state, error);
                state.files.pop_back();
                // The nested call has already filled error with its own file and line.
                if (!ok) return false;
                continue;
            }
            ScriptCommand c = parseLine(in, line, source);
            c.file = label;
            // Set-up commands leave the flag alone: "seed 1", "store-set a 2", "size phone" is a
            // valid order, but after a "wait" the size line is refused.
            if (isSetting(c.kind)) {
                if (state.pastSettings)
                    fail("\"" + in.w[0] +
                         "\" is a setting: settings come before every other command");
                if (c.kind == Kind::Standin) state.standin = true;
            } else if (!isSetUp(c.kind)) {
                state.pastSettings = true;
            }
            // No later line can supply the setting, since this command itself ends the settings.
            if (c.kind == Kind::Fault && !state.standin)
                fail("\"fault\" needs the stand-in server: put \"standin\" among the settings");
            if (c.expect.subject == Expectation::Subject::Http && !state.standin &&
                (c.kind == Kind::Expect || c.kind == Kind::WaitUntil))
                fail(
                    "\"expect http\" needs the stand-in server: put \"standin\" among the "
                    "settings");
            state.out.commands.push_back(std::move(c));
        } catch (const ParseFail& f) {
            error = {line, f.message, label};
            return false;
        }
    }
    return true;
}

}  // namespace

// Clears "out" first, and on failure it may hold the commands read before the bad line, so use it
// only when the result is true. "path" serves to find includes and to name files.
bool Script::parse(std::string_view text, Script& out, Error& error, const std::string& path) {
    out = Script();
    ParseState state{out, false, false, {}};
    // The chain must not start empty: parseInto takes a length of 1 as the top script, and a later
    // include of this same path is caught as a cycle.
    state.files.push_back(path.empty() ? std::string("(top)")
                                       : fs::path(path).lexically_normal().string());
    if (!parseInto(text, path, path, state, error)) return false;
    if (out.commands.empty()) {
        error = {1, "the script has no commands (an empty script is a mistake)", ""};
        return false;
    }
    return true;
}

bool Script::parseFile(const std::string& path, Script& out, Error& error) {
    std::string text;
    if (!readFile(path, text)) {
        out = Script();
        error = {0, "cannot read the script " + path, ""};
        return false;
    }
    return parse(text, out, error, path);
}

// Checks the layout of the texts and passes the numbers to WallClock::localTime, whose result is
// returned; a month of 13 gets through the checks here. An empty time means 12:00:00.
bool parseLocalTime(const std::string& date, const std::string& time, double& seconds) {
    auto field = [](const std::string& s, size_t from, size_t len, int& out) {
        if (from + len > s.size()) return false;
        std::string part = s.substr(from, len);
        if (part.find_first_not_of("0123456789") != std::string::npos) return false;
        long long v = 0;
        if (!scriptWholeNumber(part, 0, 99999, v)) return false;
        out = static_cast<int>(v);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 12, mi = 0, se = 0;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || !field(date, 0, 4, y) ||
        !field(date, 5, 2, mo) || !field(date, 8, 2, d))
        return false;
    if (!time.empty()) {
        // The length is tested first, which makes the index 2 valid; a time of 5 characters leaves
        // the seconds at 0.
        if ((time.size() != 5 && time.size() != 8) || time[2] != ':' || !field(time, 0, 2, h) ||
            !field(time, 3, 2, mi))
            return false;
        se = 0;
        if (time.size() == 8 && (time[5] != ':' || !field(time, 6, 2, se))) return false;
    }
    return sprout::WallClock::localTime(y, mo, d, h, mi, se, seconds);
}

}  // namespace harness
