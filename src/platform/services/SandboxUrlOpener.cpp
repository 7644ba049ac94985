/*
 * Checks the shape of a link, looks xdg-open up afresh on each call and starts it with the link as
 * its own argument.
 */
#include "platform/services/SandboxUrlOpener.h"

#include "platform/log/Log.h"
#include "platform/services/ExternalLauncher.h"

namespace ds {

SandboxUrlOpener::SandboxUrlOpener(std::optional<std::string> searchPath)
    : searchPath_(std::move(searchPath)) {}

bool SandboxUrlOpener::IsWellFormed(const std::string& url) {
    // Setting bit 0x20 folds upper case onto lower, so 'A' (0x41) is tested as 'a' (0x61).
    auto isAlpha = [](unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    size_t colon = url.find(':');
    // Something must follow the colon: "mailto:" has its colon at 6 and a size of 7, so 6 + 1 >= 7
    // refuses it.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size() || url.size() > 8192 ||
        !isAlpha(static_cast<unsigned char>(url[0]))) {
        return false;
    }
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    // Reading the bytes as unsigned lets UTF-8 bytes from 0x80 up pass; as signed chars they would
    // be negative and fail the 0x20 test.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

bool SandboxUrlOpener::Open(const std::string& url) {
    if (!IsWellFormed(url)) {
        Log::Warn("open url: refused malformed link '{}'", url);
        return false;
    }
    std::string xdgOpen = ExternalLauncher::FindOnPath(
        "xdg-open", searchPath_ ? *searchPath_ : ExternalLauncher::ProcessPath());
    if (xdgOpen.empty()) {
        Log::Warn("open url: {} (no xdg-open on PATH to open it)", url);
        return false;
    }
    Log::Info("open url: {}", url);
    return ExternalLauncher::Spawn({xdgOpen, url});
}

}  // namespace ds
