/*
 * Turns an event into one line of JSON and appends it to a file opened just for that call. Append
 * stamps the time, formats the line, echoes it to the log and then writes it. No state is kept
 * between calls, so no set-up is needed.
 */
#include "platform/services/AnalyticsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"

namespace ds {

std::filesystem::path AnalyticsJournal::DefaultFile() {
    return Paths::DataDir() / "analytics.jsonl";
}

double AnalyticsJournal::Now() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<double>(ms) / 1000.0;
}

std::string AnalyticsJournal::FormatLine(double t, std::string_view sink, std::string_view event,
                                         const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["t"] = t;
    line["sink"] = std::string(sink);
    line["event"] = std::string(event);
    // Starts as an object so that an event without parameters gives {} and not null. A repeated
    // name keeps its first position but takes the last value.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const AnalyticsParam& p : params) {
        std::visit([&](const auto& v) { values[p.name] = v; }, p.value);
    }
    line["params"] = std::move(values);
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AnalyticsJournal::Append(const std::filesystem::path& file, std::string_view sink,
                              std::string_view event, const AnalyticsParams& params) {
    std::string line = FormatLine(Now(), sink, event, params);
    Log::Info("[{}] {}", sink, line);
    // Added after the echo, so the line and its newline reach WriteAllBytes as one buffer.
    line.push_back('\n');

    int fd = OpenNoFollow(file, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) {
        Log::Error("analytics: cannot open {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    bool ok = WriteAllBytes(fd, line);
    // Logged before close, which may change errno.
    if (!ok) Log::Error("analytics: cannot write {}: {}", file.string(), std::strerror(errno));
    ::close(fd);
    return ok;
}

}  // namespace ds
