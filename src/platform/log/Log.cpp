#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace ds {
namespace {

std::atomic<bool> gEnabled{true};

// Holds the lock that keeps lines from different threads whole, and the capture sink.
struct LogState {
    std::mutex mutex;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::SetEnabled(bool enabled) {
    gEnabled.store(enabled, std::memory_order_relaxed);
}

bool Log::IsEnabled() {
    return gEnabled.load(std::memory_order_relaxed);
}

void Log::SetSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

const char* Log::LevelTag(Level level) {
    switch (level) {
        case Level::Info:
            return "[info] ";
        case Level::Warn:
            return "[warn] ";
        case Level::Error:
            return "[error] ";
    }
    return "[?] ";
}

void Log::Write(Level level, std::string_view msg) {
    if (level != Level::Error && !IsEnabled()) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, std::string(msg));
        return;
    }
    FILE* out = level == Level::Info ? stdout : stderr;
    std::fputs(LevelTag(level), out);
    std::fwrite(msg.data(), 1, msg.size(), out);
    std::fputc('\n', out);
    std::fflush(out);
}

bool Log::CopyToPlaceholder(std::ostringstream& out, std::string_view& fmt) {
    size_t i = 0;
    while (i < fmt.size()) {
        char c = fmt[i];
        bool pair = i + 1 < fmt.size() && fmt[i + 1] == c;
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '}') {
            fmt.remove_prefix(i + 2);
            return true;
        }
        if ((c == '{' || c == '}') && pair) {
            out << c;
            i += 2;
            continue;
        }
        out << c;
        ++i;
    }
    fmt = {};
    return false;
}

void Log::AppendRest(std::ostringstream& out, std::string_view fmt) {
    // Placeholders left without an argument stay visible, so a missing argument shows up.
    for (size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if ((c == '{' || c == '}') && i + 1 < fmt.size() && fmt[i + 1] == c) ++i;
        out << c;
    }
}

}  // namespace ds
