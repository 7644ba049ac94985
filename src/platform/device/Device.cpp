/*
 * Holds process-wide state in statics: the current screen profile, a language override and the
 * headless and quit flags. A preset chosen by name is built in FromName and takes effect once
 * handed to SetProfile; from then on it decides whether SetSize may change the screen. Quit merely
 * raises a flag, which stays up until ClearQuit.
 */
#include "platform/device/Device.h"

#include <cstdlib>

#include "BuildInfo.h"
#include "platform/io/Paths.h"

namespace ds {

DeviceProfile Screen::profile_{};

bool DeviceProfile::FromName(const std::string& name, DeviceProfile& out) {
    DeviceProfile p;
    if (name == "phone") {
        p = {"phone", 1080, 2340, 400, {0, 0, 1080, 2340}, true};
    } else if (name == "tablet") {
        p = {"tablet", 1536, 2048, 264, {0, 0, 1536, 2048}, true};
    } else if (name == "notch") {
        // A notched phone: the top 132 px (status bar and camera cut-out) and a 63 px home
        // indicator at the bottom are outside the safe area.
        p = {"notch", 1080, 2340, 400, {0, 63, 1080, 2340 - 63 - 132}, true};
    } else if (name == "desktop" || name.empty()) {
        p = DeviceProfile{};
    } else {
        return false;
    }
    // Assigned after a match, so an unknown name leaves the caller's profile as it was.
    out = p;
    return true;
}

void Screen::SetProfile(const DeviceProfile& p) { profile_ = p; }

void Screen::SetSize(int w, int h) {
    // A zero or negative size is dropped, so the last usable resolution stays. Otherwise the safe
    // area grows to the whole window, while name and dpi are kept.
    if (profile_.fixedSize || w <= 0 || h <= 0) return;
    profile_.width = w;
    profile_.height = h;
    profile_.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

namespace {
std::string g_lang;
bool g_headless = false;
bool g_quit = false;
}  // namespace

std::string Application::identifier() { return build::kPackageId; }
std::string Application::productName() { return build::kProductName; }
std::string Application::version() { return build::kVersion; }
std::string Application::companyName() { return build::kCompany; }

std::string Application::systemLanguage() {
    if (!g_lang.empty()) return g_lang;
    const char* env = std::getenv("LANG");
    std::string l = env ? env : "";
    // The override wins over LANG. A value such as "vi_VN.UTF-8" is cut to "vi"; an unset or
    // one-letter value gives "en".
    if (l.size() >= 2 && l != "C" && l.rfind("POSIX", 0) != 0) return l.substr(0, 2);
    return "en";
}
void Application::SetSystemLanguage(std::string code) { g_lang = std::move(code); }
std::string Application::persistentDataPath() { return Paths::DataDir(); }
std::string Application::temporaryCachePath() { return Paths::CacheDir(); }
bool Application::isHeadless() { return g_headless; }
void Application::SetHeadless(bool h) { g_headless = h; }
void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ClearQuit() { g_quit = false; }

}  // namespace ds
