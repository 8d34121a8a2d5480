#pragma once

#include <string>

namespace harness {

// Every number the driver reads (script words, values, flags, node path tags) goes through
// these two, so what counts as a number is decided in one place.

// A finite decimal number, the whole word ("1.5", "-3", "2e2"). False when the word is not one.
bool scriptNumber(const std::string& word, double& out);
// A whole number within [low, high]. False when the word is not one.
bool scriptWholeNumber(const std::string& word, long long low, long long high, long long& out);

}  // namespace harness
