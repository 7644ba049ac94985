// The console logger: one line per message, tagged with its level, safe to call from any thread.
#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace ds {

class Log {
  public:
    enum class Level { Info, Warn, Error };
    using Sink = std::function<void(Level, const std::string&)>;

    // Writes "[info] msg" to stdout; dropped while the logger is switched off.
    static void Info(std::string_view msg) { Write(Level::Info, msg); }
    // Writes "[warn] msg" to stderr; dropped while the logger is switched off.
    static void Warn(std::string_view msg) { Write(Level::Warn, msg); }
    // Writes "[error] msg" to stderr, always, even while switched off: broken files must be seen.
    static void Error(std::string_view msg) { Write(Level::Error, msg); }

    // Formatted variants: each "{}" in `fmt` takes the next argument (streamed with <<);
    // "{{" and "}}" write literal braces. Info("loaded {} items from {}", n, path).
    template <class... Args>
    static void Info(std::string_view fmt, Args&&... args) {
        if (IsEnabled()) Write(Level::Info, Format(fmt, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Warn(std::string_view fmt, Args&&... args) {
        if (IsEnabled()) Write(Level::Warn, Format(fmt, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Error(std::string_view fmt, Args&&... args) {
        Write(Level::Error, Format(fmt, std::forward<Args>(args)...));
    }

    // Switches Info and Warn lines on or off (on at start; the boot code decides). Errors stay on.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    // Sends every line that would be printed to `sink` instead of the console; an empty sink
    // restores the console. The sink runs under the logger's lock, so it must not log itself.
    static void SetSink(Sink sink);

    // The "{}" substitution used by the formatted variants, exposed for messages built elsewhere.
    template <class... Args>
    static std::string Format(std::string_view fmt, Args&&... args) {
        std::ostringstream out;
        (FormatNext(out, fmt, args), ...);
        AppendRest(out, fmt);
        return out.str();
    }

    static const char* LevelTag(Level level);

    // The longest line written; a longer message is cut and says how much was left out.
    static constexpr size_t kMaxLineBytes = 4096;
    // `text` made safe to show inside a line: control characters (terminal escapes, carriage
    // returns, line breaks; the C1 range too) written as \xNN, and anything past `maxBytes` cut
    // with a note of how many bytes were left out. For text from outside (remote values, file
    // contents, names) before it goes into a message.
    static std::string Shown(std::string_view text, size_t maxBytes = 200);

  private:
    static void Write(Level level, std::string_view msg);

    // Copies `fmt` up to its next "{}" into `out`, then writes `arg`; consumes what it copied.
    template <class T>
    static void FormatNext(std::ostringstream& out, std::string_view& fmt, const T& arg) {
        if (!CopyToPlaceholder(out, fmt)) return;  // more arguments than "{}": the rest are dropped
        out << arg;
    }
    static bool CopyToPlaceholder(std::ostringstream& out, std::string_view& fmt);
    static void AppendRest(std::ostringstream& out, std::string_view fmt);
};

}  // namespace ds
