#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace harness {

// One reading of the running game (a node's opacity, a store value, a count...) or a value a
// script expects. Numbers are doubles; points are pairs of numbers.
struct Value {
    enum class Kind { None, Bool, Number, Text, Point };

    Kind kind = Kind::None;
    bool flag = false;
    double number = 0;
    std::string text;
    sprout::Vec2 point;

    static Value none() { return {}; }
    static Value of(bool b) {
        Value v;
        v.kind = Kind::Bool;
        v.flag = b;
        return v;
    }
    static Value of(double n) {
        Value v;
        v.kind = Kind::Number;
        v.number = n;
        return v;
    }
    static Value of(int n) { return of(static_cast<double>(n)); }
    static Value of(std::string s) {
        Value v;
        v.kind = Kind::Text;
        v.text = std::move(s);
        return v;
    }
    static Value of(const char* s) { return of(std::string(s)); }
    static Value of(const sprout::Vec2& p) {
        Value v;
        v.kind = Kind::Point;
        v.point = p;
        return v;
    }

    // How a script would write it: 250, true, "text", 100,200.
    std::string describe() const;

    // Reads a script value: true/false, a number, X,Y, a quoted or bare text.
    static Value parse(const std::string& word, bool quoted);
};

// Comparison operators of `expect`.
enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Near, In };

// "==" -> Op::Eq ...; false for anything else.
bool parseOp(const std::string& word, Op& op);
const char* opText(Op op);

// Tolerances: `==` treats numbers (and each coordinate of points) within kEqualTolerance as
// equal; `~=` within kNearTolerance.
inline constexpr double kEqualTolerance = 0.01;
inline constexpr double kNearTolerance = 1.0;

// Compares a reading with what is expected (`high` is the upper end of an `in` range). A text
// reading compared with a number is read as a number; a bool compared with 0/1 as one. Returns
// false with `why` filled when the kinds cannot be compared.
bool compare(const Value& seen, Op op, const Value& want, const Value& high, bool& result,
             std::string& why);

}  // namespace harness
