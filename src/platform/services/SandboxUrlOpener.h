// Desktop link opener: xdg-open when it is on PATH, otherwise one console line with the link.
#pragma once
#include <optional>
#include <string>

#include "platform/services/UrlOpener.h"

namespace ds {

class SandboxUrlOpener : public UrlOpener {
  public:
    // Looks for xdg-open on `searchPath` (tests), or on this process's PATH when not given.
    explicit SandboxUrlOpener(std::optional<std::string> searchPath = std::nullopt);

    // Refuses anything but "scheme:rest" without control characters, then starts xdg-open.
    bool Open(const std::string& url) override;

    // True for "scheme:..." (scheme = letter, then letters, digits, "+-."), no control bytes.
    static bool IsWellFormed(const std::string& url);

  private:
    std::optional<std::string> searchPath_;
};

}  // namespace ds
