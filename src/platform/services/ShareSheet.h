// The system share sheet: hands a file (a picture the game just wrote) to other apps.
#pragma once
#include <functional>
#include <string>

namespace ds {

class ShareSheet {
  public:
    using Done = std::function<void(bool shared)>;
    virtual ~ShareSheet() = default;

    // Offers the file at `filePath` under `title`; `done`, when given, is called once with
    // whether the sheet went through (false when the file is missing).
    virtual void Share(const std::string& filePath, const std::string& title, Done done) = 0;
};

}  // namespace ds
