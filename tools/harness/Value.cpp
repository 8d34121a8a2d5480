/*
 * Reads, prints and compares the values that a script expects and the game shows. Value::parse
 * settles the kind of a script word, parseOp its operator, and compare then picks a way to compare
 * from the kinds on both sides. Numbers end up in orderedCompare, which applies the tolerances,
 * and points go through it one coordinate at a time. A false return from compare means the
 * question made no sense, which is different from a comparison that did not hold.
 */
#include "tools/harness/Value.h"

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "tools/harness/ScriptNumbers.h"

namespace harness {

namespace {

// Whole numbers below 1e15 are written in full, as %g keeps six significant digits and would turn
// 1234567 into 1.23457e+06.
std::string numberText(double n) {
    if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
        return sprout::stringFormat("%.0f", n);
    return sprout::stringFormat("%g", n);
}

bool parseNumber(const std::string& s, double& out) {
    return scriptNumber(s, out);
}

// The value as a number, when it can be read as one.
bool asNumber(const Value& v, double& out) {
    switch (v.kind) {
        case Value::Kind::Number:
            out = v.number;
            return true;
        case Value::Kind::Bool:
            out = v.flag ? 1 : 0;
            return true;
        case Value::Kind::Text:
            return parseNumber(v.text, out);
        default:
            return false;
    }
}

// Just 0 and 1 count among numbers, and just four spellings among texts; a 2 is refused rather
// than taken as true.
bool asBool(const Value& v, bool& out) {
    switch (v.kind) {
        case Value::Kind::Bool:
            out = v.flag;
            return true;
        case Value::Kind::Number:
            if (v.number != 0 && v.number != 1) return false;
            out = v.number == 1;
            return true;
        case Value::Kind::Text:
            if (v.text == "true" || v.text == "1") {
                out = true;
                return true;
            }
            if (v.text == "false" || v.text == "0") {
                out = false;
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The upper end c matters to In alone. Le and Ge are widened so that they agree with Eq, while Lt
// and Gt are exact: 10.005 against 10 satisfies ==, <=, >= and > together.
bool orderedCompare(double a, Op op, double b, double c) {
    switch (op) {
        case Op::Eq:
            return std::fabs(a - b) <= kEqualTolerance;
        case Op::Ne:
            return std::fabs(a - b) > kEqualTolerance;
        case Op::Lt:
            return a < b;
        case Op::Le:
            return a <= b + kEqualTolerance;
        case Op::Gt:
            return a > b;
        case Op::Ge:
            return a >= b - kEqualTolerance;
        case Op::Near:
            return std::fabs(a - b) <= kNearTolerance;
        case Op::In:
            return a >= b - kEqualTolerance && a <= c + kEqualTolerance;
    }
    return false;
}

}  // namespace

std::string Value::describe() const {
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::Bool:
            return flag ? "true" : "false";
        case Kind::Number:
            return numberText(number);
        case Kind::Text:
            return "\"" + text + "\"";
        case Kind::Point:
            return numberText(point.x) + "," + numberText(point.y);
    }
    return "?";
}

// The order decides the kind. A quoted "12" stays text, a bare 12 is a number, 100,200 is a point
// because both halves are numbers, and a,b falls through to text.
Value Value::parse(const std::string& word, bool quoted) {
    if (quoted) return of(word);
    if (word == "true") return of(true);
    if (word == "false") return of(false);
    double n = 0;
    if (parseNumber(word, n)) return of(n);
    size_t comma = word.find(',');
    if (comma != std::string::npos) {
        double x = 0, y = 0;
        if (parseNumber(word.substr(0, comma), x) && parseNumber(word.substr(comma + 1), y))
            return of(sprout::Vec2(static_cast<float>(x), static_cast<float>(y)));
    }
    return of(word);
}

// On false, op keeps the value it had.
bool parseOp(const std::string& w, Op& op) {
    static const struct {
        const char* text;
        Op op;
    } kOps[] = {{"==", Op::Eq}, {"!=", Op::Ne}, {"<", Op::Lt},    {"<=", Op::Le},
                {">", Op::Gt},  {">=", Op::Ge}, {"~=", Op::Near}, {"in", Op::In}};
    for (auto& o : kOps) {
        if (w == o.text) {
            op = o.op;
            return true;
        }
    }
    return false;
}

// The spellings must match the table in parseOp, so that a printed operator can be read back.
const char* opText(Op op) {
    switch (op) {
        case Op::Eq:
            return "==";
        case Op::Ne:
            return "!=";
        case Op::Lt:
            return "<";
        case Op::Le:
            return "<=";
        case Op::Gt:
            return ">";
        case Op::Ge:
            return ">=";
        case Op::Near:
            return "~=";
        case Op::In:
            return "in";
    }
    return "?";
}

// The kinds are tried from the strictest to the loosest: nothing, points, yes/no, numbers, texts.
// result is set only when true is returned, and why only when false is.
bool compare(const Value& seen, Op op, const Value& want, const Value& high, bool& result,
             std::string& why) {
    // A missing reading fails under every operator, != included, so it can't pass by being
    // different.
    if (seen.kind == Value::Kind::None) {
        why = "there is nothing to read";
        return false;
    }
    if (seen.kind == Value::Kind::Point || want.kind == Value::Kind::Point) {
        if (seen.kind != Value::Kind::Point || want.kind != Value::Kind::Point) {
            why = "a point compares only with a point (write X,Y)";
            return false;
        }
        if (op == Op::In) {
            if (high.kind != Value::Kind::Point) {
                why = "a range of points needs two points";
                return false;
            }
            // A range of points is a box with its edges included: each coordinate must lie between
            // those of the two corners.
            result = orderedCompare(seen.point.x, op, want.point.x, high.point.x) &&
                     orderedCompare(seen.point.y, op, want.point.y, high.point.y);
            return true;
        }
        if (op != Op::Eq && op != Op::Ne && op != Op::Near) {
            why = "points compare only with ==, != and ~=";
            return false;
        }
        // Points differ when at least one coordinate does, so != is worked out as the opposite of
        // ==. Testing Ne on each coordinate would call 100,200 and 100,250 equal, as their x is
        // the same.
        Op each = op == Op::Ne ? Op::Eq : op;
        bool same = orderedCompare(seen.point.x, each, want.point.x, 0) &&
                    orderedCompare(seen.point.y, each, want.point.y, 0);
        result = op == Op::Ne ? !same : same;
        return true;
    }
    if (seen.kind == Value::Kind::Bool || want.kind == Value::Kind::Bool) {
        bool a = false, b = false;
        if (!asBool(seen, a) || !asBool(want, b) || (op != Op::Eq && op != Op::Ne)) {
            why = "a yes/no reading compares only with == or != true/false";
            return false;
        }
        // For == this is a == b, and for != its opposite, since the right side is then false.
        result = (a == b) == (op == Op::Eq);
        return true;
    }
    double a = 0, b = 0, c = 0;
    // One side must be a real number. The text "12" equals the number 12, but the texts "1.0" and
    // "1" are compared as texts and differ.
    bool numeric = asNumber(seen, a) && asNumber(want, b) && (op != Op::In || asNumber(high, c)) &&
                   (seen.kind == Value::Kind::Number || want.kind == Value::Kind::Number);
    if (numeric) {
        result = orderedCompare(a, op, b, c);
        return true;
    }
    if (op != Op::Eq && op != Op::Ne) {
        why = "texts compare only with == and !=";
        return false;
    }
    // A number set against a text that isn't one is compared as written, so 250 against "abc" is
    // simply unequal.
    std::string s = seen.kind == Value::Kind::Text ? seen.text : seen.describe();
    std::string w = want.kind == Value::Kind::Text ? want.text : want.describe();
    result = (s == w) == (op == Op::Eq);
    return true;
}

}  // namespace harness
