#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sprout {

// printf-style log line to the system log (stderr on the desktop). A trailing newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go. Tests install a sink to read them; an empty sink restores stderr.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

// Format like printf into a std::string.
std::string stringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace sprout
