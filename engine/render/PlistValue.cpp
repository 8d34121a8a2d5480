/*
 * Parses XML property lists into a tree of values and reads numbers, booleans and dictionary
 * entries out of it. One position moves forward through the text: a tag is read, readValue fills
 * in the value for it, and dicts and arrays call readValue again for their children. Helpers
 * report failure by returning false, and the first recorded message travels up to run, which adds
 * the byte position and returns no value. The accessors then work on the finished tree and return
 * a fallback or null when the content does not fit.
 */
#include "engine/render/PlistValue.h"

#include <cstdlib>
#include <cstring>

namespace sprout {

// Recursive-descent reader of the XML plist subset: elements, text, entities, comments, the
// XML declaration and DOCTYPE. No attributes are needed by the format.
class PlistParser {
  public:
    explicit PlistParser(const std::string& s) : s_(s) {}

    std::optional<PlistValue> run(std::string* error) {
        skipMisc();
        std::string tag;
        bool selfClosing = false;
        if (!readOpenTag(tag, selfClosing)) return fail(error, "no root element");
        PlistValue root;
        // The plist wrapper is optional; a bare value such as a dict is accepted as the root too.
        // Whatever follows the root is not looked at.
        if (tag == "plist") {
            if (selfClosing) return fail(error, "empty plist");
            skipMisc();
            std::string inner;
            if (!readOpenTag(inner, selfClosing) || !readValue(inner, selfClosing, root, 0))
                return fail(error, error_.c_str());
            skipMisc();
            if (!readCloseTag("plist")) return fail(error, "missing </plist>");
        } else if (!readValue(tag, selfClosing, root, 0)) {
            return fail(error, error_.c_str());
        }
        return root;
    }

  private:
    static constexpr int kMaxDepth = 64;

    // The position is where reading stopped, which can lie past the start of the offending
    // element.
    std::optional<PlistValue> fail(std::string* error, const char* what) {
        if (error) *error = std::string(what) + " (at byte " + std::to_string(pos_) + ")";
        return std::nullopt;
    }
    // Returns false so that callers can return it directly or put it at the end of an || chain. A
    // message already recorded is kept.
    bool setError(const std::string& e) {
        if (error_.empty()) error_ = e;
        return false;
    }

    void skipSpace() {
        while (pos_ < s_.size() && std::strchr(" \t\r\n", s_[pos_]))
            ++pos_;
    }
    // Spaces, comments, <?...?> and <!DOCTYPE ...>.
    void skipMisc() {
        for (;;) {
            skipSpace();
            // Comments must be tested before the general "<!" case, which would end at the first
            // '>' inside the comment. An unterminated construct moves to the end of the input, so
            // the next tag read fails there.
            if (s_.compare(pos_, 4, "<!--") == 0) {
                size_t e = s_.find("-->", pos_ + 4);
                pos_ = e == std::string::npos ? s_.size() : e + 3;
            } else if (s_.compare(pos_, 2, "<?") == 0) {
                size_t e = s_.find("?>", pos_ + 2);
                pos_ = e == std::string::npos ? s_.size() : e + 2;
            } else if (s_.compare(pos_, 2, "<!") == 0) {
                size_t e = s_.find('>', pos_ + 2);
                pos_ = e == std::string::npos ? s_.size() : e + 1;
            } else {
                return;
            }
        }
    }
    bool readOpenTag(std::string& tag, bool& selfClosing) {
        // Refuses a closing tag without moving, so the position still points at it.
        if (pos_ >= s_.size() || s_[pos_] != '<' || s_.compare(pos_, 2, "</") == 0) return false;
        size_t e = s_.find('>', pos_);
        if (e == std::string::npos) return false;
        std::string body = s_.substr(pos_ + 1, e - pos_ - 1);
        pos_ = e + 1;
        // The slash is removed before the name is cut at the first space, so `true/` and `true /`
        // both give `true`, and `plist version="1.0"` gives `plist`.
        selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing) body.pop_back();
        size_t sp = body.find_first_of(" \t\r\n");
        tag = body.substr(0, sp);
        return !tag.empty();
    }
    bool readCloseTag(const std::string& tag) {
        skipMisc();
        std::string expect = "</" + tag;
        if (s_.compare(pos_, expect.size(), expect) != 0) return false;
        size_t e = s_.find('>', pos_);
        if (e == std::string::npos) return false;
        pos_ = e + 1;
        return true;
    }
    bool readText(const std::string& tag, std::string& out) {
        // Text runs to the next '<'. A comment just before the closing tag is skipped by
        // readCloseTag, but further text after that comment is an error.
        size_t e = s_.find('<', pos_);
        if (e == std::string::npos) return setError("unterminated <" + tag + ">");
        out = decode(s_.substr(pos_, e - pos_));
        pos_ = e;
        if (!readCloseTag(tag)) return setError("missing </" + tag + ">");
        return true;
    }
    static std::string decode(const std::string& t) {
        std::string out;
        // A single pass, so decoded output is not decoded again: `&amp;lt;` becomes `&lt;`, not
        // '<'.
        for (size_t i = 0; i < t.size(); ++i) {
            if (t[i] != '&') {
                out += t[i];
                continue;
            }
            static const struct {
                const char* name;
                char c;
            } kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (auto& en : kEntities) {
                size_t n = std::strlen(en.name);
                if (t.compare(i, n, en.name) == 0) {
                    out += en.c;
                    // One less than the entity's length, because the loop's ++i takes the last
                    // step.
                    i += n - 1;
                    done = true;
                    break;
                }
            }
            // An entity that is not in the table keeps its '&', and the rest of it is copied as
            // plain text.
            if (!done) out += '&';
        }
        return out;
    }
    static std::string trim(const std::string& t) {
        size_t a = t.find_first_not_of(" \t\r\n"), b = t.find_last_not_of(" \t\r\n");
        return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
    }

    bool readValue(const std::string& tag, bool selfClosing, PlistValue& v, int depth) {
        // Limits the recursion, and with it the call stack. The root is at depth 0, so values down
        // to depth 64 are accepted.
        if (depth > kMaxDepth) return setError("nesting too deep");
        if (tag == "true" || tag == "false") {
            v.type_ = PlistValue::Type::Boolean;
            v.number_ = tag == "true" ? 1.0 : 0.0;
            return selfClosing || readCloseTag(tag) || setError("missing </" + tag + ">");
        }
        if (tag == "dict") {
            v.type_ = PlistValue::Type::Dict;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                // Any closing tag ends the dict, and readCloseTag then checks that it is the right
                // one.
                if (s_.compare(pos_, 2, "</") == 0)
                    return readCloseTag("dict") || setError("missing </dict>");
                std::string keyTag;
                bool sc = false;
                if (!readOpenTag(keyTag, sc) || keyTag != "key")
                    return setError("expected <key> in <dict>");
                std::string key;
                // A self-closing key counts as an empty key.
                if (!sc && !readText("key", key)) return false;
                skipMisc();
                std::string valueTag;
                if (!readOpenTag(valueTag, sc)) return setError("no value for key '" + key + "'");
                PlistValue child;
                if (!readValue(valueTag, sc, child, depth + 1)) return false;
                // Keys are trimmed, while string values keep their spaces. When a key is repeated
                // the last value replaces the earlier one.
                v.dict_[trim(key)] = std::move(child);
            }
        }
        if (tag == "array") {
            v.type_ = PlistValue::Type::Array;
            if (selfClosing) return true;
            for (;;) {
                skipMisc();
                if (s_.compare(pos_, 2, "</") == 0)
                    return readCloseTag("array") || setError("missing </array>");
                std::string valueTag;
                bool sc = false;
                if (!readOpenTag(valueTag, sc)) return setError("bad element in <array>");
                PlistValue child;
                if (!readValue(valueTag, sc, child, depth + 1)) return false;
                v.array_.push_back(std::move(child));
            }
        }
        // What is left is text-only. The text is read before the name is checked, so an unknown
        // element with child elements is reported as a missing closing tag.
        std::string text;
        if (!selfClosing && !readText(tag, text)) return false;
        // Dates and data are kept as their text, without being interpreted.
        if (tag == "string" || tag == "date" || tag == "data") {
            v.type_ = PlistValue::Type::String;
            v.string_ = text;
            return true;
        }
        if (tag == "real" || tag == "integer") {
            std::string t = trim(text);
            char* end = nullptr;
            double d = std::strtod(t.c_str(), &end);
            // The empty test is needed because strtod leaves `end` on the terminator for an empty
            // string, which would otherwise pass as 0.
            if (t.empty() || *end != '\0') return setError("bad number '" + t + "'");
            v.type_ = tag == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
            v.number_ = d;
            // The trimmed text is kept beside the double, which cannot hold every integer above
            // 2^53 exactly.
            v.string_ = t;
            return true;
        }
        return setError("unknown element <" + tag + ">");
    }

    // A reference, so the text must outlive the parser; parse meets this by finishing within a
    // single expression.
    const std::string& s_;
    // Must stay within 0 and s_.size(), because compare throws when it starts beyond the end.
    size_t pos_ = 0;
    std::string error_;
};

std::optional<PlistValue> PlistValue::parse(const std::string& xml, std::string* error) {
    return PlistParser(xml).run(error);
}

// A string counts only if strtod consumes it whole: `12` gives 12, while `12px` and `12` with a
// trailing space give the fallback.
double PlistValue::asNumber(double fallback) const {
    if (isNumber()) return number_;
    if (type_ == Type::String) {
        char* end = nullptr;
        double d = std::strtod(string_.c_str(), &end);
        if (!string_.empty() && end && *end == '\0') return d;
    }
    return fallback;
}

// String matching is exact and case-sensitive, so `yes` or `True` gives the fallback.
bool PlistValue::asBool(bool fallback) const {
    if (isNumber()) return number_ != 0.0;
    if (type_ == Type::String) {
        if (string_ == "true" || string_ == "YES" || string_ == "1") return true;
        if (string_ == "false" || string_ == "NO" || string_ == "0") return false;
    }
    return fallback;
}

// The pointer refers into this value, so it must not be used after the value is destroyed.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict_.find(key);
    return it == dict_.end() ? nullptr : &it->second;
}

}  // namespace sprout
