/*
 * Builds a mailto: link from the recipient, subject and body and hands it to xdg-open as a
 * separate process. Compose looks the program up at each call and gives up with a warning when
 * there is none; MailtoUrl only assembles text and can be used without it.
 */
#include "platform/services/SandboxMailComposer.h"

#include "platform/log/Log.h"
#include "platform/services/ExternalLauncher.h"

namespace ds {
namespace {

// Works byte by byte, so a space becomes %20 and a UTF-8 "é" becomes %C3%A9. `keepAt` marks the
// address: "@" stays readable there, and line breaks get no CRLF treatment but are encoded like
// other bytes.
void PercentEncode(std::string& out, const std::string& text, bool keepAt) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (keepAt && c == '@')) {
            out += static_cast<char>(c);
        } else if (c == '\n' && !keepAt) {
            // Mail wants CRLF; a lone LF or an existing CRLF both become one %0D%0A.
            out += "%0D%0A";
        } else if (c == '\r' && !keepAt && i + 1 < text.size() && text[i + 1] == '\n') {
            // The LF that follows writes the whole %0D%0A; encoding this CR too would give
            // %0D%0D%0A. A CR without an LF after it is encoded as %0D below.
            continue;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace

SandboxMailComposer::SandboxMailComposer(std::optional<std::string> searchPath)
    : searchPath_(std::move(searchPath)) {}

std::string SandboxMailComposer::MailtoUrl(const std::string& to, const std::string& subject,
                                           const std::string& body) {
    std::string url = "mailto:";
    PercentEncode(url, to, true);
    url += "?subject=";
    PercentEncode(url, subject, false);
    url += "&body=";
    PercentEncode(url, body, false);
    return url;
}

bool SandboxMailComposer::Compose(const std::string& to, const std::string& subject,
                                  const std::string& body) {
    std::string xdgOpen = ExternalLauncher::FindOnPath(
        "xdg-open", searchPath_ ? *searchPath_ : ExternalLauncher::ProcessPath());
    if (xdgOpen.empty()) {
        Log::Warn("mail: to {} subject '{}' ({} bytes of body; no xdg-open on PATH)", to, subject,
                  body.size());
        return false;
    }
    Log::Info("mail: to {} subject '{}'", to, subject);
    // The link is an argument of its own. The result is that of starting xdg-open and does not
    // tell whether a mail was sent.
    return ExternalLauncher::Spawn({xdgOpen, MailtoUrl(to, subject, body)});
}

}  // namespace ds
