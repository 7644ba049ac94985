/*
 * Provides static helpers over a few function-local statics: the clock, the capture source, the
 * hooks and the random generator. The date helpers share LocalNow, so replacing the clock moves
 * them together, and the draws share one generator, so seeding it repeats them all. Saving a
 * picture runs from SaveScreenshot through SavePicture to CameraCapture, then to the photo
 * service, whose answer picks the flash or the failure hook. CameraCapture changes the live view
 * for the picture and undoes that before it reports.
 */
#include "core/KZ_Utilities.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

#include "core/KZ_GameData.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Sprite.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"

namespace {

// Being local to the function, the clock exists by the first call, whatever order static objects
// are initialised in. Empty means system time.
std::function<std::time_t()>& Clock() {
    static std::function<std::time_t()> clock;
    return clock;
}

std::function<ds::ImageRGBA(ds::View*, int, int)>& CaptureSource() {
    static std::function<ds::ImageRGBA(ds::View*, int, int)> source;
    return source;
}

// localtime_r fills the caller's own struct, so a later call does not overwrite an earlier result.
std::tm LocalNow() {
    std::time_t now = Clock() ? Clock()() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The w × h picture of `screen` around the safe area: the rectangle itself when the screen holds
// it, otherwise the largest rectangle of the same shape the screen holds, centred on the safe
// area, scaled up to w × h (so a narrow phone gives a whole picture, not transparent strips).
ds::ImageRGBA CropCentre(const ds::ImageRGBA& screen, ds::Rect safeArea, int w, int h) {
    ds::ImageRGBA out;
    if (!screen.Valid() || w <= 0 || h <= 0) return out;
    out.w = w;
    out.h = h;
    out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    // The source rectangle in screen pixels (rows top down; the safe area is measured from the
    // bottom).
    float fit = std::min(
        1.0f, std::min(static_cast<float>(screen.w) / w, static_cast<float>(screen.h) / h));
    // With a 1200 x 1800 picture and a 1080 x 2400 screen, fit is min(1, 0.9, 1.33) = 0.9, so the
    // source rectangle is 1080 x 1620 and keeps the 2:3 shape.
    float sw = w * fit, sh = h * fit;
    float left = (screen.w - sw) / 2;
    // Flips the safe area's centre from bottom-up to top-down rows. On the 2400-high screen with a
    // safe area at y 100 and height 1800 it is 2400 - 1000 = 1400; the source top is then 1400 -
    // 810 = 590, inside the allowed 0 to 780.
    float centreY = screen.h - (safeArea.y + safeArea.h / 2);
    float top = std::clamp(centreY - sh / 2, 0.0f, std::max(0.0f, screen.h - sh));
    // Without scaling, the rows start at the safe area's upper edge. This value is not clamped, so
    // the bounds checks in the loops are needed; pixels they skip keep the transparent zero fill.
    if (fit >= 1.0f) top = screen.h - (safeArea.y + safeArea.h);
    for (int y = 0; y < h; ++y) {
        // Takes the nearest source pixel, measured from the middle of the output pixel: with top
        // 590 and fit 0.9, row 0 reads 590.45, which is row 590.
        int sy = static_cast<int>(top + (y + 0.5f) * fit);
        if (sy < 0 || sy >= screen.h) continue;
        for (int x = 0; x < w; ++x) {
            int sx = static_cast<int>(left + (x + 0.5f) * fit);
            if (sx < 0 || sx >= screen.w) continue;
            const uint8_t* from = &screen.pixels[(static_cast<size_t>(sy) * screen.w + sx) * 4];
            uint8_t* to = &out.pixels[(static_cast<size_t>(y) * w + x) * 4];
            for (int k = 0; k < 4; ++k) to[k] = from[k];
        }
    }
    return out;
}

// A view's place in its parent, to put the capture's stretched first child back.
struct Layout {
    ds::Ref<ds::View> view;
    ds::Ref<ds::View> parent;
    int index = 0;
    ds::Vec2 anchorMin, anchorMax, pivot, position, size;

    // The index is the view's place among its siblings, found by searching the parent's children;
    // it stays 0 for a view without a parent.
    explicit Layout(ds::View* v)
        : view(v),
          parent(v->parent()),
          anchorMin(v->anchorMin()),
          anchorMax(v->anchorMax()),
          pivot(v->pivot()),
          position(v->anchoredPosition()),
          size(v->sizeDelta()) {
        if (ds::View* p = v->parent())
            for (size_t i = 0; i < p->children().size(); ++i)
                if (p->children()[i].get() == v) index = static_cast<int>(i);
    }
    void Restore() const {
        ds::View* v = view.get();
        if (!v) return;
        // Reparents only when the view has moved to another parent. The anchors, position and size
        // follow afterwards because they are relative to the parent.
        if (parent && v->parent() != parent.get()) {
            v->SetParent(parent.get());
            v->SetSiblingIndex(index);
        }
        v->SetAnchors(anchorMin, anchorMax);
        v->SetPivot(pivot);
        v->SetAnchoredPosition(position);
        v->SetSizeDelta(size);
    }
};

}  // namespace

KZ_Utilities::Hooks& KZ_Utilities::hooks() {
    static Hooks hooks;
    return hooks;
}

// ---- randomness ----------------------------------------------------------------------------

std::mt19937& KZ_Utilities::rng() {
    static std::mt19937 generator(
        static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

void KZ_Utilities::Seed(uint32_t seed) {
    rng().seed(seed);
}

float KZ_Utilities::RandomValue() {
    // 2^24 + 1 equally likely steps, so both 0 and 1 can come out and every step is exact.
    constexpr uint32_t kSteps = 1u << 24;
    // uniform_int_distribution includes its upper end, so kSteps itself can be drawn and gives
    // exactly 1; step 2^23 gives 0.5.
    uint32_t step = std::uniform_int_distribution<uint32_t>(0, kSteps)(rng());
    return static_cast<float>(step) / static_cast<float>(kSteps);
}

int KZ_Utilities::RandomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range must not reach the distribution, whose behaviour is undefined
    // when its lower bound exceeds its upper one.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rng());
}

// Walks the weights, taking each off the target until it falls inside one. For weights 1, 3, 6 and
// a random value of 0.35 the target is 3.5; less the first weight it is 2.5, which is below 3, so
// index 1 is returned.
int KZ_Utilities::ChooseRandom(std::span<const float> probs) {
    float sum = 0;
    for (float p : probs) sum += p;
    float target = sum * RandomValue();
    for (size_t i = 0; i < probs.size(); ++i) {
        if (target < probs[i]) return static_cast<int>(i);
        target -= probs[i];
    }
    // Reached when the draw equals the total, when rounding leaves a remainder, or when all
    // weights are 0, since 0 < 0 fails. An empty list gives 0 - 1 = -1.
    return static_cast<int>(probs.size()) - 1;
}

// ---- dates ---------------------------------------------------------------------------------

void KZ_Utilities::SetClockForTests(std::function<std::time_t()> clock) {
    Clock() = std::move(clock);
}

std::tm KZ_Utilities::GetLocalNow() {
    return LocalNow();
}

int KZ_Utilities::GetTodayNumber() {
    std::tm now = LocalNow();
    // tm_year counts from 1900 and tm_mon from 0. For 5 March 2026 they are 126 and 2, giving
    // 20260000 + 300 + 5 = 20260305.
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

std::string KZ_Utilities::GetTodayString() {
    std::tm now = LocalNow();
    return std::to_string(now.tm_year + 1900) + std::to_string(now.tm_mon + 1) +
           std::to_string(now.tm_mday);
}

std::string KZ_Utilities::GetFileName() {
    std::tm now = LocalNow();
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
    return std::string("decore_") + stamp;
}

// ---- device --------------------------------------------------------------------------------

float KZ_Utilities::DeviceDiagonalSizeInInches() {
    float dpi = ds::Screen::dpi();
    // Written as a negated comparison so that a NaN dpi also returns 0.
    if (!(dpi > 0)) return 0;
    float w = static_cast<float>(ds::Screen::width()) / dpi;
    float h = static_cast<float>(ds::Screen::height()) / dpi;
    return std::sqrt(w * w + h * h);
}

bool KZ_Utilities::isTablet() {
    int longSide = std::max(ds::Screen::width(), ds::Screen::height());
    int shortSide = std::min(ds::Screen::width(), ds::Screen::height());
    if (shortSide <= 0) return false;
    // Both tests must pass. 1080 x 2400 at 400 dpi has a 6.58 inch diagonal, but 2400 / 1080 is 2
    // in integers, so it is no tablet; 1536 x 2048 at 264 dpi has about 9.7 inches and a ratio of
    // 1, so it is.
    return DeviceDiagonalSizeInInches() > 6.5f && longSide / shortSide < 2;
}

bool KZ_Utilities::isNotAllowNone(int decoreId) {
    return decoreId == 0 || decoreId == 1 || decoreId == 3 || decoreId == 4 || decoreId == 5;
}

// ---- photos --------------------------------------------------------------------------------

void KZ_Utilities::RequestAccess(std::function<void(bool)> onCompleted) {
    // The caller's function is owned by this lambda, and the request below takes a copy, so it
    // stays valid if the answer comes after this method has returned. The callback runs before the
    // new answer is stored.
    auto answer = [onCompleted = std::move(onCompleted)](bool granted) {
        if (onCompleted) onCompleted(granted);
        KZ_GameData::SetPhotoAccepted(granted);
        ds::Log::Info(granted ? "Camera Access Granted" : "Camera Access Denied");
    };
    auto permission = ds::Services::Get().photoPermission;
    if (!permission) {
        answer(false);
        return;
    }
    permission->Request([answer](ds::PhotoPermissionStatus status) {
        answer(status == ds::PhotoPermissionStatus::Granted);
    });
}

void KZ_Utilities::CameraCapture(ds::Camera*, ds::View* decoreView, bool reduceY,
                                 std::function<void(const ds::ImageRGBA&)> onCompleted) {
    ds::Rect safeArea = ds::Screen::safeArea();
    int h = static_cast<int>(safeArea.h);
    // Two thirds of the height, cut to whole pixels: a safe area 1800 high gives a picture 1200
    // wide.
    int w = static_cast<int>(2.0f * safeArea.h / 3.0f);
    ds::Vec2 scale{1, 1};
    std::optional<Layout> stretched;
    if (decoreView) {
        // Remembered so that the view's own scale can be put back after the picture is taken at
        // scale 1.
        scale = decoreView->localScale();
        if (ds::View* first = decoreView->child(0)) {
            // Only for the picture: the screen keeps the child where it was.
            stretched.emplace(first);
            SetAndStretchToParentSize(first, decoreView, reduceY);
        }
        decoreView->SetLocalScale(1.0f);
    }
    ds::ImageRGBA picture;
    // A replaced source takes precedence over the renderer, with or without a view, and is called
    // while the view is still stretched.
    if (CaptureSource()) {
        picture = CaptureSource()(decoreView, w, h);
    } else if (decoreView) {
        // As a camera picture of the screen's middle: the view's height fills the picture's, so
        // a view wider than 2 : 3 (a tablet's canvas) loses its sides instead of leaving
        // empty bands above and below; on a narrower one the stretched first child fills in.
        picture = ds::Capture::View(decoreView, w, h, ds::Capture::Fit::Height);
    } else {
        picture = ScreenPicture(ds::Capture::Screen());
    }
    if (!picture.Valid()) ds::Log::Error("screenshot: nothing was captured ({}x{})", w, h);
    // The layout and scale are put back before the callback, and also after a failed capture, so
    // the caller finds the view as it was.
    if (stretched) stretched->Restore();
    if (decoreView) decoreView->SetLocalScale(scale);
    // The picture is a local passed by reference; a callback that needs it later must copy it.
    if (onCompleted) onCompleted(picture);
}

ds::ImageRGBA KZ_Utilities::ScreenPicture(const ds::ImageRGBA& screen) {
    ds::Rect safeArea = ds::Screen::safeArea();
    int h = static_cast<int>(safeArea.h);
    int w = static_cast<int>(2.0f * safeArea.h / 3.0f);
    return CropCentre(screen, safeArea, w, h);
}

void KZ_Utilities::SetAndStretchToParentSize(ds::View* rect, ds::View* parent, bool reduceY) {
    if (!rect || !parent) return;
    // Both anchors sit on one point, so the size delta set below is the full size and not an
    // addition to the parent's.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    // Centred on the parent (its middle in its own space; the world position would put it off
    // by the parent's place on the canvas, whose world origin is the lower left corner).
    rect->SetAnchoredPosition({0, reduceY ? -150.0f : 0.0f});
    ds::Vec2 size = parent->size();
    // With a centred pivot the extra 600 spreads as 300 past each side; a parent 1000 wide gives a
    // child 1600 wide.
    rect->SetSizeDelta({size.x + 600.0f, size.y});
    if (rect->parent() != parent) rect->SetParent(parent);
}

void KZ_Utilities::SaveScreenshot(ds::Camera* cam, ds::View* decoreView, bool reduceY,
                                  std::function<void()> onCompleted) {
    // Drops the saved flag, so this callback runs on failure as well as on success.
    SavePicture(cam, decoreView, reduceY, [onCompleted = std::move(onCompleted)](bool) {
        if (onCompleted) onCompleted();
    });
}

void KZ_Utilities::SavePicture(ds::Camera* cam, ds::View* decoreView, bool reduceY,
                               std::function<void(bool saved)> onCompleted) {
    CameraCapture(cam, decoreView, reduceY, [onCompleted](const ds::ImageRGBA& picture) {
        auto photos = ds::Services::Get().photos;
        // An invalid picture was already logged by CameraCapture, so only the absent library
        // writes a line here. Either way the notice comes first, then the callback with false.
        if (!picture.Valid() || !photos) {
            if (!photos) ds::Log::Error("screenshot: no photo library to save into");
            if (hooks().showSaveFailed) hooks().showSaveFailed();
            if (onCompleted) onCompleted(false);
            return;
        }
        // The picture is captured by copy because the library may answer after CameraCapture's
        // local one is gone.
        photos->SaveImage(
            picture, GetFileName(), [picture, onCompleted](bool ok, const std::string&) {
                if (ok) {
                    // The sprite is built only when a screen has set the hook to show it.
                    if (hooks().showScreenshotFlash) {
                        hooks().showScreenshotFlash(ds::Sprites::FromImage(picture, "screenshot"));
                    }
                } else {
                    KZ_GameData::SetPhotoAccepted(true);
                    if (hooks().showSaveFailed) hooks().showSaveFailed();
                }
                if (onCompleted) onCompleted(ok);
            });
    });
}

void KZ_Utilities::SetCaptureForTests(std::function<ds::ImageRGBA(ds::View*, int, int)> capture) {
    CaptureSource() = std::move(capture);
}

// ---- feedback ------------------------------------------------------------------------------

namespace {
// Shared by the composer and the mailto link, so both carry the same subject.
std::string FeedbackSubject() {
    return ds::Application::productName() +
           " - Feedback for version: " + ds::Application::version();
}
}  // namespace

void KZ_Utilities::OpenFeedback() {
    // When a mail service exists the link below is not used, even if the composer fails to open.
    if (auto mail = ds::Services::Get().mail) {
        if (!mail->Compose(MAIL_ADDRESS, FeedbackSubject(), MAIL_BODY)) {
            ds::Log::Warn("feedback: the mail composer could not open");
        }
        return;
    }
    if (auto url = ds::Services::Get().url) url->Open(FeedbackUrl());
}

std::string KZ_Utilities::FeedbackUrl() {
    return "mailto:?subject=" + MyEscapeURL(FeedbackSubject()) + "&body=" + MyEscapeURL(MAIL_BODY);
}

// Works byte by byte, so a UTF-8 letter becomes several escapes: "é" is the bytes C3 A9 and gives
// "%C3%A9". The unsigned type keeps bytes above 7F from becoming negative indexes into kHex.
std::string KZ_Utilities::MyEscapeURL(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three characters per byte is the longest possible result, so the string does not grow again
    // in the loop.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            // Form escaping writes a space as "+"; mail clients want "%20".
            out += "%20";
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// ---- coordinates ---------------------------------------------------------------------------

ds::Vec3 KZ_Utilities::GetWorldPosition(const ds::Camera* camera, ds::Vec3 screenPosition) {
    // Without a camera, x and y pass through unchanged; the incoming z is ignored in both cases.
    ds::Vec2 p = camera ? camera->ScreenToWorldPoint(screenPosition.xy()) : screenPosition.xy();
    return {p.x, p.y, 90.0f};
}

ds::Vec3 KZ_Utilities::GetScreenPosition(const ds::Camera* camera, ds::Vec3 worldPosition) {
    // Mirrors GetWorldPosition, including the unchanged x and y when the camera is null.
    ds::Vec2 p = camera ? camera->WorldToScreenPoint(worldPosition.xy()) : worldPosition.xy();
    return {p.x, p.y, 0.0f};
}
