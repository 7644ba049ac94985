// The system mail composer, used for the feedback mail.
#pragma once
#include <string>

namespace ds {

class MailComposer {
  public:
    virtual ~MailComposer() = default;

    // Opens a new mail to `to` with `subject` and `body` filled in; false when nothing could.
    virtual bool Compose(const std::string& to, const std::string& subject,
                         const std::string& body) = 0;
};

}  // namespace ds
