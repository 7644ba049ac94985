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

// Appends `text` to `out` with its control characters escaped; line breaks and tabs are kept
// when `keepBreaks` (a message's own layout), escaped otherwise.
void AppendEscaped(std::string& out, std::string_view text, bool keepBreaks) {
    static const char* kHex = "0123456789abcdef";
    auto escape = [&](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && !(keepBreaks && (c == '\n' || c == '\t'))) || c == 0x7f) {
            escape(c);
        } else if (c == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            // U+0080..U+009F: the C1 controls, CSI among them.
            escape(c);
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
}

// Cuts `text` at `maxBytes`, stepping back to the start of a UTF-8 character.
std::string_view Cut(std::string_view text, size_t maxBytes, size_t& leftOut) {
    leftOut = 0;
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
    leftOut = text.size() - end;
    return text.substr(0, end);
}

std::string Sanitized(std::string_view msg, size_t maxBytes, bool keepBreaks) {
    size_t leftOut = 0;
    std::string_view kept = Cut(msg, maxBytes, leftOut);
    std::string out;
    out.reserve(kept.size() + 32);
    AppendEscaped(out, kept, keepBreaks);
    if (leftOut > 0) out += "... (" + std::to_string(leftOut) + " more bytes)";
    return out;
}

}  // namespace

std::string Log::Shown(std::string_view text, size_t maxBytes) {
    return Sanitized(text, maxBytes, false);
}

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
    // Whatever a message carries, the console gets no terminal escapes and no endless line.
    std::string line = Sanitized(msg, kMaxLineBytes, true);
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        state.sink(level, std::move(line));
        return;
    }
    FILE* out = level == Level::Info ? stdout : stderr;
    std::fputs(LevelTag(level), out);
    std::fwrite(line.data(), 1, line.size(), out);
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
