// Facts about the device the game runs on: screen metrics and application facts. On the desktop
// `--device phone|tablet|notch` and `--lang xx` simulate a phone or tablet.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace ds {

struct DeviceProfile {
    std::string name = "desktop";
    int width = 540, height = 960;  // pixels
    float dpi = 160;
    Rect safeArea{0, 0, 540, 960};  // pixels, y up from the bottom
    bool fixedSize = false;          // a simulated device keeps its resolution when the window resizes

    // "phone" 1080 × 2340 at 400 dpi, "tablet" 1536 × 2048 at 264 dpi, "notch" the phone with a
    // top inset; anything else is the resizable desktop window. Returns false for unknown names.
    static bool FromName(const std::string& name, DeviceProfile& out);
};

class Screen {
public:
    static int width() { return profile_.width; }
    static int height() { return profile_.height; }
    static float dpi() { return profile_.dpi; }
    static Rect safeArea() { return profile_.safeArea; }
    static const DeviceProfile& profile() { return profile_; }
    static void SetProfile(const DeviceProfile& p);
    // The window was resized (desktop profile only): the screen follows it.
    static void SetSize(int w, int h);

private:
    static DeviceProfile profile_;
};

class Application {
public:
    static std::string identifier();   // package id, e.g. "com.dollstudio.game"
    static std::string productName();  // "Doll Studio"
    static std::string version();
    static std::string companyName();
    // Two-letter language code of the device ("en", "vi", ...), from `--lang`, else $LANG.
    static std::string systemLanguage();
    static void SetSystemLanguage(std::string code);
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static bool isHeadless();
    static void SetHeadless(bool h);
    // Asks the app loop to end after the current frame.
    static void Quit();
    static bool quitRequested();
    static void ClearQuit();
};

}  // namespace ds
