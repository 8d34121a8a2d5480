/*
 * Turns the text of a test script into a list of commands, one for each line that is neither blank
 * nor a comment. Script::parse cuts the text into lines, splitWords cuts a line into words that
 * remember whether they were quoted, and parseLine picks the command by its first word and reads
 * the rest through the Words cursor. A mistake on any level throws ParseFail, which Script::parse
 * turns into an error with the line number. Node paths are checked for form here but not looked
 * up, so no scene is needed.
 */
#include "tools/harness/Script.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "tools/harness/NodePath.h"
#include "tools/harness/Readings.h"
#include "tools/standin/StandinServer.h"

namespace harness {

namespace {

using Kind = ScriptCommand::Kind;
using Subject = Expectation::Subject;

// Carries a message out of the nested helpers. It has no line number, because Script::parse adds
// that where it catches it, so the helpers must run inside that try block.
struct ParseFail {
    std::string message;
};

[[noreturn]] void fail(std::string message) {
    throw ParseFail{std::move(message)};
}

// The whole word must be used up: "1.5s" stops at the "s" and fails. The empty word needs its own
// test, since strtod leaves end on the terminator there and would pass it as 0. The isfinite test
// refuses "inf" and "nan", which strtod accepts.
double number(const std::string& word, const char* what) {
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (word.empty() || !end || *end || !std::isfinite(v))
        fail(std::string(what) + " must be a number, not \"" + word + "\"");
    return v;
}

// Goes by the value and not the spelling, so "1e3" gives 1000 and "2.5" fails. The upper limit of
// 1e9 keeps the cast to int in range.
int wholeNumber(const std::string& word, const char* what, int low) {
    double v = number(word, what);
    if (v != std::floor(v) || v < low || v > 1e9)
        fail(std::string(what) + " must be a whole number >= " + std::to_string(low) + ", not \"" +
             word + "\"");
    return static_cast<int>(v);
}

// A word that reads as a point becomes a point, a lone number is refused, and the rest must be a
// well-formed node path. The parsed path is dropped and the word itself kept; parsing it here
// reports a bad path on its own script line.
ScriptTarget target(const std::string& word, bool quoted) {
    ScriptTarget t;
    Value v = Value::parse(word, quoted);
    if (v.kind == Value::Kind::Point) {
        t.point = v.point;
        return t;
    }
    if (v.kind == Value::Kind::Number)
        fail("\"" + word + "\" is neither a point X,Y nor a node path");
    NodePath p;
    std::string error;
    if (!NodePath::parse(word, p, error)) fail(error);
    t.path = word;
    return t;
}

// Cursor over the words of one line.
struct Words {
    // w and q run in parallel: q[k] tells whether w[k] was written in quotes, so both must have
    // the same length.
    std::vector<std::string> w;
    std::vector<bool> q;
    size_t i = 1;  // after the command word

    bool done() const { return i >= w.size(); }
    // A quoted word does not match a keyword, so quotes let a script use a name such as "finger"
    // or "to" as plain data.
    bool peek(const char* word) const { return !done() && !q[i] && w[i] == word; }
    // Moves the cursor past the word it returns. A caller that needs the quoted flag must ask
    // nextQuoted() first or look at q[i - 1] afterwards.
    const std::string& next(const char* what) {
        if (done()) fail(std::string("missing ") + what);
        return w[i++];
    }
    bool nextQuoted() const { return !done() && q[i]; }
    // Refuses leftover words, so "restart now" fails instead of quietly ignoring "now".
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

// Subject::Node has no entry and at() would throw for it; parseExpect checks node readings against
// NodeReadings instead.
const SubjectInfo& info(Subject s) {
    static const std::map<Subject, SubjectInfo> kInfo = {
        {Subject::Screen, {{}, {"value"}, "value"}},
        {Subject::Store, {{"exists", "missing"}, {"value"}, "value"}},
        {Subject::Sound, {{"played", "playing", "looping"}, {"count"}, "count"}},
        {Subject::Java, {{"called"}, {"count", "arg"}, "count"}},
        {Subject::Http, {{"requested"}, {"count"}, "count"}},
        {Subject::Log, {{"seen"}, {"count"}, "count"}},
    };
    return kInfo.at(s);
}

bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (auto& x : v)
        if (x == s) return true;
    return false;
}

// "missing" and "hidden" exist only in scripts. parseExpect turns them into a negated "exists" and
// "visible", which NodeReadings can read.
bool isNodeFlag(const std::string& r) {
    return r == "exists" || r == "missing" || r == "visible" || r == "hidden" || r == "shown";
}

// Reads a subject with its name or a node path, then an optional "not", an optional reading and an
// optional comparison. Yes/no forms are stored as a comparison with true or false, so every
// accepted line leaves with hasOp set, an op and a wanted value.
void parseExpect(Words& in, ScriptCommand& c) {
    Expectation& e = c.expect;
    std::string first = in.next("what to expect");
    bool firstQuoted = !in.q[in.i - 1] ? false : true;
    static const std::map<std::string, Subject> kSubjects = {
        {"screen", Subject::Screen}, {"store", Subject::Store}, {"sound", Subject::Sound},
        {"java", Subject::Java},     {"http", Subject::Http},   {"log", Subject::Log}};
    // A quoted first word is taken as a node path even if it spells a subject. The prefix "node"
    // does the same without quotes: "expect node store visible" looks at a node named store.
    auto it = firstQuoted ? kSubjects.end() : kSubjects.find(first);
    if (it != kSubjects.end()) {
        e.subject = it->second;
        if (e.subject != Subject::Screen) e.name = in.next("a name after the subject");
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
    // Only a probe: a word that is not a comparison is taken as the reading, while a comparison
    // stays under the cursor and is read again further down.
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
        // Flipping, not setting, makes the double negative work: "not missing" starts with negate
        // true, ends with it false and so expects exists to be true.
        if (reading == "missing") {
            reading = "exists";
            negate = !negate;
        } else if (reading == "hidden") {
            reading = "visible";
            negate = !negate;
        }
    } else {
        const SubjectInfo& si = info(e.subject);
        // The default depends on what follows. "expect sound click" ends here and means played,
        // while "expect sound click == 2" has more words and means count. A screen has no yes/no
        // reading, so without a comparison it fails just below.
        if (reading.empty())
            reading = in.done() ? (si.flags.empty() ? "" : si.flags[0]) : si.valueDefault;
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

    // With nothing left on the line, a yes/no reading becomes "== true", or "== false" when
    // negated. A value such as opacity has no such default and must be compared.
    if (in.done()) {
        if (!isFlag) fail("\"" + reading + "\" needs a comparison, like: " + reading + " == 255");
        e.hasOp = true;
        e.op = Op::Eq;
        e.want = Value::of(!negate);
        return;
    }
    // "missing" and "hidden" set negate too, so "missing == 1" is refused here although the line
    // has no "not".
    if (negate) fail("\"not\" goes only with a yes/no reading and no comparison");
    const std::string& opWord = in.next("a comparison");
    if (in.q[in.i - 1] || !parseOp(opWord, op))
        fail("\"" + opWord + "\" is not a comparison (==, !=, <, <=, >, >=, ~=, in)");
    e.hasOp = true;
    e.op = op;
    // Must come before next(), which moves the cursor off the value.
    bool quoted = in.nextQuoted();
    const std::string& valueWord = in.next("a value to compare with");
    if (op == Op::In) {
        // Splits at the first "..", so "10..20" gives 10 and 20. The ends must be of the same
        // kind: "1,2..3,4" is a range of points, but "1..3,4" is refused.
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

// Needs at least one word in the line, which Script::parse ensures by skipping blank lines. Each
// case takes the words it knows, and the end() after the switch rejects what is left over.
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
                                                       {"echo", Kind::Echo}};
    const std::string& verb = in.w[0];
    // A quoted first word is not accepted as a command, even if it spells one.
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
            break;
        case Kind::Fault: {
            c.text = in.next("a path");
            c.extra = in.next("a fault");
            // Parsed just to reject an unknown fault while the line number is at hand; the command
            // keeps the text in extra.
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
            c.number = wholeNumber(in.next("a screen number"), "the screen", 0);
            break;
        case Kind::Wait:
            c.number = number(in.next("seconds"), "the time");
            if (c.number < 0) fail("the time must be >= 0");
            break;
        case Kind::Frames:
            c.number = wholeNumber(in.next("a frame count"), "the frame count", 0);
            break;
        case Kind::Tap:
        case Kind::Press:
        case Kind::Move: {
            bool q = in.nextQuoted();
            c.target = target(in.next("where (a node path or X,Y)"), q);
            c.hasTarget = true;
            finger(in, c);
            break;
        }
        case Kind::Release:
            // The target is optional here. A bare "release" or "release finger 1" leaves hasTarget
            // as it was, which tells it apart from a release at a given place.
            if (!in.done() && !in.peek("finger")) {
                bool q = in.nextQuoted();
                c.target = target(in.next("where"), q);
                c.hasTarget = true;
            }
            finger(in, c);
            break;
        case Kind::Drag: {
            bool q = in.nextQuoted();
            c.target = target(in.next("where the drag starts"), q);
            c.hasTarget = true;
            if (!in.peek("to"))
                fail("a drag needs \"to\": drag FROM to TO [over SECONDS] [in N moves]");
            ++in.i;
            q = in.nextQuoted();
            c.to = target(in.next("where the drag ends"), q);
            // The time used when "over" is absent. The optional parts have a fixed order, "over",
            // "in", "finger": with "in 5 moves over 1" the word "over" is left behind and end()
            // reports it.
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
            bool q = in.nextQuoted();
            c.target = target(in.next("where"), q);
            c.hasTarget = true;
            c.number = 1.0;
            // A word here that is not the keyword "finger" has to be the hold time, so "long-press
            // a finger 1" keeps the default of 1 second.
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
            // Joins the words with single spaces, so runs of blanks shrink outside quotes but
            // survive inside them, and the quote marks are gone.
            for (; !in.done(); ++in.i)
                c.text += (c.text.empty() ? "" : " ") + in.w[in.i];
            break;
    }
    in.end();
    return c;
}

// Settings must stand before the other commands; Script::parse uses this to enforce that order. A
// new setting has to be added here too, or it would end the settings block.
bool isSetting(Kind k) {
    return k == Kind::Size || k == Kind::SafeLeft || k == Kind::Seed || k == Kind::Data ||
           k == Kind::Standin;
}

}  // namespace

std::string ScriptTarget::describe() const {
    if (point) return Value::of(*point).describe();
    return path;
}

// Preset names are tried before the WxH form. On false, out is left unchanged.
bool parseWindowSize(const std::string& text, sprout::Size& out) {
    static const std::map<std::string, sprout::Size> kPresets = {
        {"tablet", {1024, 768}}, {"tablet-hd", {2048, 1536}}, {"phone", {2340, 1080}}};
    if (auto it = kPresets.find(text); it != kPresets.end()) {
        out = it->second;
        return true;
    }
    size_t x = text.find('x');
    // Refuses a missing side, as in "x768" or "1024x". A second "x" ends up in the height text and
    // fails the digit test in dim.
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto dim = [](const std::string& s, float& v) {
        // Six digits at most keep stoi from overflowing, and values up to 999999 are exact in a
        // float. Signs and decimal points fail the digit test, and 0 fails the check below.
        if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos)
            return false;
        v = static_cast<float>(std::stoi(s));
        return v >= 1;
    };
    float w = 0, h = 0;
    if (!dim(text.substr(0, x), w) || !dim(text.substr(x + 1), h)) return false;
    out = sprout::Size(w, h);
    return true;
}

// Fills words and quoted in step, one flag per word. On failure they hold the words before the
// open quote, and error is written in that case alone.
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
                // A backslash escapes just a quote or another backslash. Before other characters
                // it stays in the word, so "a\n" keeps both the backslash and the n.
                if (ch == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    w += line[i++];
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
            // Pushed even when empty, so "" counts as a word. The word ends at the closing quote
            // without needing a blank: "a"b gives a quoted a and a plain b.
            words.push_back(w);
            quoted.push_back(true);
        } else {
            // A quote inside an unquoted word is an ordinary character, so a"b c" splits at the
            // blank into a"b and c".
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                w += line[i++];
            words.push_back(w);
            quoted.push_back(false);
        }
    }
    return true;
}

// Stops at the first bad line. out is cleared at the start and then holds the commands read before
// that line, so it is complete only when the result is true.
bool Script::parse(std::string_view text, Script& out, Error& error) {
    out = Script();
    int line = 0;
    bool pastSettings = false;
    bool standin = false;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        std::string_view raw =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // One past the size marks the end, since a start equal to the size is still a valid, empty
        // last line. For "a\nb" start goes 0, 2, 4 and the loop ends.
        start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line;
        size_t a = raw.find_first_not_of(" \t\r");
        // Skipped lines have already been counted, so error lines match the file. A "#" starts a
        // comment only as the first visible character, which leaves tags such as "tap a#3" intact.
        if (a == std::string_view::npos || raw[a] == '#') continue;
        size_t b = raw.find_last_not_of(" \t\r");
        std::string source(raw.substr(a, b - a + 1));
        Words in;
        std::string splitError;
        if (!splitWords(source, in.w, in.q, splitError)) {
            error = {line, splitError};
            return false;
        }
        try {
            ScriptCommand c = parseLine(in, line, source);
            if (isSetting(c.kind)) {
                if (pastSettings)
                    fail("\"" + in.w[0] +
                         "\" is a setting: settings come before every other command");
                if (c.kind == Kind::Standin) standin = true;
            } else if (c.kind != Kind::Echo) {
                pastSettings = true;
            }
            // One flag is enough, because a "standin" after this command would be refused as a
            // late setting.
            if (c.kind == Kind::Fault && !standin)
                fail("\"fault\" needs the stand-in server: put \"standin\" among the settings");
            if (c.kind == Kind::Expect && c.expect.subject == Expectation::Subject::Http &&
                !standin)
                fail(
                    "\"expect http\" needs the stand-in server: put \"standin\" among the "
                    "settings");
            out.commands.push_back(std::move(c));
        } catch (const ParseFail& f) {
            error = {line, f.message};
            return false;
        }
    }
    return true;
}

}  // namespace harness
