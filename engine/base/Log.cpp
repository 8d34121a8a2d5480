/*
 * Formats printf-style lines and hands each to the installed sink, or to stderr while the sink is
 * empty. One mutex covers both replacing the sink and calling it, so lines from several threads
 * arrive one at a time. Because the sink runs with that mutex held, it must not call log() or
 * setLogSink() itself.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace sprout {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& sinkRef() {
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring consumes an argument list, so it uses a copy and leaves args for the writing pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

}  // namespace

void log(const char* format, ...) {
    // Most lines fit the stack buffer: logging then allocates nothing itself.
    char buffer[512];
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    std::string longer;
    std::string_view line;
    if (n <= 0) {
        line = {};
    } else if (static_cast<size_t>(n) < sizeof buffer) {
        // The returned length excludes the terminator: 511 characters still fit here, while 512
        // take the longer path.
        line = std::string_view(buffer, static_cast<size_t>(n));
    } else {
        longer = vformat(format, args);
        line = longer;
    }
    va_end(args);
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkRef()) {
        sinkRef()(line);
    } else {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkRef() = std::move(sink);
}

std::string stringFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = vformat(format, args);
    va_end(args);
    return s;
}

}  // namespace sprout
