// Shared pieces of the core tests: a preference store of their own and a console capture.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "BuildInfo.h"
#include "core/KZ_GameData.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace core_test {

// Gives ds::PrefsStore::Default() a fresh file in a temporary folder for the test's lifetime.
class TempPrefs {
  public:
    TempPrefs() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ds_core_XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
    }
    ~TempPrefs() {
        KZ_GameData::ResetHooks();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ds::PrefsStore& store() { return ds::PrefsStore::Default(); }

  private:
    std::filesystem::path dir_;
};

// Collects the console lines written while it lives.
class LogCapture {
  public:
    LogCapture() {
        ds::Log::SetSink([this](ds::Log::Level level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    ~LogCapture() { ds::Log::SetSink(nullptr); }
    std::vector<std::string> Lines(ds::Log::Level level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }

    std::vector<std::pair<ds::Log::Level, std::string>> lines;
};

// The bytes of a file of the source tree, "" when it cannot be read.
inline std::string ReadSourceFile(const std::string& relative) {
    std::ifstream in(std::string(ds::build::kSourceDir) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace core_test
