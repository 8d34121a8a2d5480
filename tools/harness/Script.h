#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "tools/harness/ScriptNumbers.h"
#include "tools/harness/Value.h"

namespace harness {

// Where a touch command lands: a world point ("512,384") or a node path (its world centre).
struct ScriptTarget {
    std::optional<sprout::Vec2> point;
    std::string path;
    // `+DX,DY` / `-DX,DY`: from the finger's last point; with a path, `offset DX,DY` from it.
    std::optional<sprout::Vec2> offset;
    bool fromFinger = false;
    std::string describe() const;
};

// One `expect` line. Every subject reads one Value that is compared with `want`; readings
// without a comparison are yes/no readings expected to be true (false with `not`).
struct Expectation {
    enum class Subject { Node, Screen, Store, Sound, Java, Http, Log, Game, File, Music };
    Subject subject = Subject::Node;
    // Node path, store key, sound file, Java method, HTTP path, log text, game key, file path.
    std::string name;
    std::string reading;  // node reading, or the subject's: exists, played, count, arg...
    bool hasOp = false;
    Op op = Op::Eq;
    Value want;
    Value high;  // upper end of an `in LOW..HIGH` range
    // `expect java order A, B` / `expect http order P, Q`: the calls or requests expected to
    // have been seen in this order (others may come between them).
    std::vector<std::string> order;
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
        // Set-up: before the game starts or while it runs.
        JavaAnswer,
        JavaMissing,
        JavaRestore,
        JavaSend,
        StoreSet,
        Clock,
        Installed,
        // The rest.
        WaitUntil,
        Hook,
        Navigate,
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
    // Where a touch target is taken relative to: the finger's last point (`move +51,0`), or a
    // node's centre (`press yugang offset -20,10`).
    bool relative = false;
    std::vector<std::string> args;  // hook arguments
    Value value;                    // store-set
    Expectation expect;
    std::string file;  // the script file the line is in ("" for the top one)
};

// A parsed script. One command a line; blank lines and lines starting with '#' are ignored.
// Words are separated by blanks; "double quotes" keep blanks in a word (\" and \\ inside).
// Settings (size, safe-left, seed, data, standin) come before every other command. Set-up
// commands (java-answer, java-missing, java-restore, java-send, store-set, today, clock,
// installed) may stand among the settings, without starting the game, or anywhere later.
// `include FILE` reads another script in its place (FILE relative to the including script).
struct Script {
    // The longest wait a script may ask for, in seconds of game time (a day).
    static constexpr double kMaxSeconds = 86400.0;

    std::vector<ScriptCommand> commands;

    struct Error {
        int line = 0;
        std::string message;
        std::string file;  // the included file the line is in ("" for the top one)
    };
    // Reads the whole script; on the first bad line returns false with `error` naming it.
    // `path` is where the text came from (includes are found beside it; empty: the current
    // folder).
    static bool parse(std::string_view text, Script& out, Error& error,
                      const std::string& path = "");
    // Reads the file at `path` and parses it.
    static bool parseFile(const std::string& path, Script& out, Error& error);
};

// A date "YYYY-MM-DD" and an optional time "HH:MM" or "HH:MM:SS" as local time in seconds since
// the epoch (noon when no time is given). False for a malformed or impossible date.
bool parseLocalTime(const std::string& date, const std::string& time, double& seconds);

// A window size: "WxH" or a preset name (tablet 1024x768, tablet-hd 2048x1536, phone 2340x1080).
bool parseWindowSize(const std::string& text, sprout::Size& out);

// Splits a line into words (quotes as above). `quoted[i]` says whether word i was quoted.
// False, with `error`, on an unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error);

}  // namespace harness
