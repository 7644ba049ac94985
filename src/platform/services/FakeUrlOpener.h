// Scriptable link opener for tests: records each link and answers `result`.
#pragma once
#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace ds {

class FakeUrlOpener : public UrlOpener {
  public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return result;
    }

    std::vector<std::string> opened;  // every link, oldest first
    bool result = true;
};

}  // namespace ds
