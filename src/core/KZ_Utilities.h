// Small shared operations: weighted choice and shuffle, the day string behind the daily reset,
// file names, the tablet test, the doll maker's never-empty categories, the photo permission,
// capture and gallery save, the feedback mail and camera point conversions. Main thread only.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Image.h"
#include "platform/core/Math.h"

namespace ds {
class Camera;
class View;
struct Sprite;
}  // namespace ds

class KZ_Utilities {
  public:
    static constexpr const char* MAIL_BODY = "Feedback message";
    static constexpr const char* MAIL_ADDRESS = "";  // empty: the player picks the recipient

    struct Hooks {
        // The main popup controller's screenshot flash; shows a just-saved capture.
        std::function<void(std::shared_ptr<ds::Sprite>)> showScreenshotFlash;
        // A notice that the picture could not be saved (the library refused it or nothing was
        // captured); the reason is already on the console.
        std::function<void()> showSaveFailed;
    };
    // The hooks, filled by the screens that own their targets; an empty hook is skipped.
    static Hooks& hooks();

    // ---- randomness ----
    // The generator behind every draw below: seeded from the clock on first use.
    static std::mt19937& rng();
    // Restarts the generator from `seed` (tests, replays).
    static void Seed(uint32_t seed);
    // A uniform float in [0, 1], both ends included.
    static float RandomValue();
    // A uniform int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int RandomRange(int minInclusive, int maxExclusive);

    // Index drawn with probability weight / sum over non-negative weights (any total). A weight
    // of 0 is never drawn except by the last-index fallback (draw exactly at the total); -1 for
    // an empty list.
    static int ChooseRandom(std::span<const float> probs);
    static int ChooseRandom(std::initializer_list<float> probs) {
        return ChooseRandom(std::span<const float>(probs.begin(), probs.size()));
    }

    // Fisher-Yates from the end, in place; 0 or 1 elements draw nothing.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            size_t j = std::uniform_int_distribution<size_t>(0, n - 1)(rng());
            --n;
            std::swap(list[j], list[n]);
        }
    }

    // ---- dates ----
    // Replaces the clock every date helper reads (seconds since the epoch); empty restores the
    // system clock. Tests and the script driver's --now / set-now use it.
    static void SetClockForTests(std::function<std::time_t()> clock);
    // The clock's current local date and time.
    static std::tm GetLocalNow();
    // Today's local date as the number yyyymmdd (24 December 2026 is 20261224): unlike the
    // today string it orders days, so a clock moved backwards can be told apart.
    static int GetTodayNumber();
    // Today's local date as year, month, day in decimal without leading zeros, no separator
    // (5 March 2026 is "202635"). Different dates can share a text; callers only test equality.
    static std::string GetTodayString();
    // "decore_" + local date and time as yyyyMMddHHmmss: the gallery name of a saved picture.
    static std::string GetFileName();

    // ---- device ----
    // The screen diagonal in inches from its pixel size and dpi (0 without a dpi).
    static float DeviceDiagonalSizeInInches();
    // Diagonal above 6.5 inches and long side / short side (integer division) below 2.
    static bool isTablet();
    // True for the categories a doll is never without: skin, front hair, eye, eyebrow, lip.
    static bool isNotAllowNone(int decoreId);

    // ---- photos ----
    // Asks for photo-library access; calls `onCompleted(granted)`, then stores photoAccepted and
    // writes one console line. A missing permission service counts as denied.
    static void RequestAccess(std::function<void(bool)> onCompleted);
    // Captures a 2:3 portrait picture as tall as the safe area: `decoreView` (scale 1, its first
    // child stretched over it for the picture only, then put back) when given, else the screen
    // around the safe area (scaled up when the screen is narrower than the picture). The engine
    // draws every camera's views, so `cam` only names the caller's camera. Calls `onCompleted`
    // at once with the picture (empty without a renderer, with a console line).
    static void CameraCapture(ds::Camera* cam, ds::View* decoreView, bool reduceY,
                              std::function<void(const ds::ImageRGBA&)> onCompleted);
    // The picture CameraCapture makes from `screen` (an image of the whole screen) without a view.
    static ds::ImageRGBA ScreenPicture(const ds::ImageRGBA& screen);
    // Centres `rect` on `parent` (150 lower with reduceY), sizes it to the parent's width + 600
    // and height, and makes it the parent's child.
    static void SetAndStretchToParentSize(ds::View* rect, ds::View* parent, bool reduceY);
    // CameraCapture, then saves the picture to the photo library as GetFileName(); when the
    // library answers, shows the picture in the screenshot flash (a failure instead stores
    // photoAccepted = true and shows the could-not-save notice) and calls `onCompleted`.
    static void SaveScreenshot(ds::Camera* cam, ds::View* decoreView, bool reduceY,
                               std::function<void()> onCompleted);
    // SaveScreenshot that tells `onCompleted` whether the picture reached the library.
    static void SavePicture(ds::Camera* cam, ds::View* decoreView, bool reduceY,
                            std::function<void(bool saved)> onCompleted);
    // Replaces the picture source of CameraCapture (view or null, width, height); empty restores
    // the renderer capture.
    static void SetCaptureForTests(std::function<ds::ImageRGBA(ds::View*, int, int)> capture);

    // ---- feedback ----
    // Opens a feedback mail: subject "<product> - Feedback for version: <version>", body
    // MAIL_BODY, through the mail composer, or the FeedbackUrl link when there is none.
    static void OpenFeedback();
    // "mailto:?subject=...&body=..." with both parts escaped by MyEscapeURL.
    static std::string FeedbackUrl();
    // `text` URL-escaped (every byte but letters, digits and -._~ as %XX), spaces as %20.
    static std::string MyEscapeURL(const std::string& text);

    // ---- coordinates ----
    // The camera's screen-to-world point of `screenPosition`, z replaced by 90.
    static ds::Vec3 GetWorldPosition(const ds::Camera* camera, ds::Vec3 screenPosition);
    // The camera's world-to-screen point of `worldPosition`, z replaced by 0.
    static ds::Vec3 GetScreenPosition(const ds::Camera* camera, ds::Vec3 worldPosition);
};
