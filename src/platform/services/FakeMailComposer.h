// Scriptable mail composer for tests: records each mail and answers `result`.
#pragma once
#include <string>
#include <vector>

#include "platform/services/MailComposer.h"

namespace ds {

class FakeMailComposer : public MailComposer {
  public:
    struct Mail {
        std::string to, subject, body;
    };

    bool Compose(const std::string& to, const std::string& subject,
                 const std::string& body) override {
        mails.push_back({to, subject, body});
        return result;
    }

    std::vector<Mail> mails;  // every mail, oldest first
    bool result = true;
};

}  // namespace ds
