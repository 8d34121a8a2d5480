/*
 * Turns a whole word into a double or a range-checked integer; the integer reader is built on the
 * double one, so both refuse the same malformed words, and neither touches `out` on failure.
 */
#include "tools/harness/ScriptNumbers.h"

#include <cmath>
#include <cstdlib>

namespace harness {

bool scriptNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (!end || *end || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool scriptWholeNumber(const std::string& word, long long low, long long high, long long& out) {
    double v = 0;
    if (!scriptNumber(word, v) || v != std::floor(v) || v < static_cast<double>(low) ||
        v > static_cast<double>(high))
        return false;
    out = static_cast<long long>(v);
    return true;
}

}  // namespace harness
