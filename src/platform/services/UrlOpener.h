// Opens links outside the game: the store page, the system settings page, web pages.
#pragma once
#include <string>

namespace ds {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;

    // Hands `url` to the system; false when it was refused or nothing could open it.
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace ds
