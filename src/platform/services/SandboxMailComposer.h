// Desktop mail composer: a mailto: link through xdg-open when it is on PATH, otherwise one
// console line naming the recipient and subject.
#pragma once
#include <optional>
#include <string>

#include "platform/services/MailComposer.h"

namespace ds {

class SandboxMailComposer : public MailComposer {
  public:
    // Looks for xdg-open on `searchPath` (tests), or on this process's PATH when not given.
    explicit SandboxMailComposer(std::optional<std::string> searchPath = std::nullopt);

    bool Compose(const std::string& to, const std::string& subject,
                 const std::string& body) override;

    // The mailto: link for the mail: every byte but unreserved ones (and "@" in the address)
    // percent-encoded, line breaks in the body sent as CRLF.
    static std::string MailtoUrl(const std::string& to, const std::string& subject,
                                 const std::string& body);

  private:
    std::optional<std::string> searchPath_;
};

}  // namespace ds
