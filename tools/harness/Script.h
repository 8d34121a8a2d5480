#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "tools/harness/Value.h"

namespace harness {

// Where a touch command lands: a world point ("512,384") or a node path (its world centre).
struct ScriptTarget {
    std::optional<sprout::Vec2> point;
    std::string path;
    std::string describe() const;
};

// One `expect` line. Every subject reads one Value that is compared with `want`; readings
// without a comparison are yes/no readings expected to be true (false with `not`).
struct Expectation {
    enum class Subject { Node, Screen, Store, Sound, Java, Http, Log };
    Subject subject = Subject::Node;
    std::string name;     // node path, store key, sound file, Java method, HTTP path, log text
    std::string reading;  // node reading, or the subject's: exists, played, count, arg...
    bool hasOp = false;
    Op op = Op::Eq;
    Value want;
    Value high;  // upper end of an `in LOW..HIGH` range
};

struct ScriptCommand {
    enum class Kind {
        Size,
        SafeLeft,
        Seed,
        Data,
        Standin,
        Fault,
        Restart,
        Screen,
        Wait,
        Frames,
        Tap,
        Press,
        Move,
        Release,
        Drag,
        LongPress,
        Key,
        Expect,
        Screenshot,
        Dump,
        Echo,
    };
    Kind kind = Kind::Echo;
    int line = 0;
    std::string source;  // the line as written, trimmed

    sprout::Size size;    // size
    double number = 0;    // safe-left, seed, wait, frames, drag/long-press seconds, screen
    std::string text;     // data folder, fault path, key name, file, echo text
    std::string extra;    // fault kind, dump subtree path
    ScriptTarget target;  // tap, press, move, release (optional), drag from, long-press
    ScriptTarget to;      // drag to
    bool hasTarget = false;
    int finger = 0;
    int moves = 10;
    Expectation expect;
};

// A parsed script. One command a line; blank lines and lines starting with '#' are ignored.
// Words are separated by blanks; "double quotes" keep blanks in a word (\" and \\ inside).
// Settings (size, safe-left, seed, data, standin) come before every other command.
struct Script {
    std::vector<ScriptCommand> commands;

    struct Error {
        int line = 0;
        std::string message;
    };
    // Reads the whole script; on the first bad line returns false with `error` naming it.
    static bool parse(std::string_view text, Script& out, Error& error);
};

// A window size: "WxH" or a preset name (tablet 1024x768, tablet-hd 2048x1536, phone 2340x1080).
bool parseWindowSize(const std::string& text, sprout::Size& out);

// Splits a line into words (quotes as above). `quoted[i]` says whether word i was quoted.
// False, with `error`, on an unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error);

}  // namespace harness
