// The system share sheet: hands a file (a picture the game just wrote) to another app the player
// picks, and says how it ended.
#pragma once
#include <functional>
#include <string>

namespace ds {

enum class ShareResult {
    Shared,     // the player picked a target and the file went to it
    Cancelled,  // the player closed the sheet without picking one
    Failed,     // the sheet could not open (missing or unreadable file, no sheet on the device)
};

// "Shared", "Cancelled" or "Failed", for console lines.
const char* ToString(ShareResult result);

struct ShareRequest {
    std::string filePath;
    std::string subject;  // the mail subject / message title the targets get (may be empty)
    std::string text;     // the message text that goes with the file (may be empty)
};

class ShareSheet {
  public:
    using Done = std::function<void(ShareResult)>;
    virtual ~ShareSheet() = default;

    // Offers the file of `request`; `done`, when given, is called exactly once with the outcome.
    virtual void Share(const ShareRequest& request, Done done) = 0;
};

}  // namespace ds
