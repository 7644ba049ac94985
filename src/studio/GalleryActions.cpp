/*
 * Handles the steps around saving or sharing a studio picture: asking for photo access, delaying
 * the capture, writing the share file and hiding what must not appear in the shot.
 * RequestAndCapture runs the capture as a named timer on the owner, so it is tied to that
 * component and can be cancelled by name. WriteAndShare reports every outcome through done,
 * whether the file, the share sheet or the player ends it.
 */
#include "studio/GalleryActions.h"

#include <filesystem>

#include "core/KZ_GameData.h"
#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Png.h"
#include "platform/services/Services.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/ads/KZ_AdsControllerBase.h"
#include "ui/helpers/KZ_TapFz.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {
// Cancelling and scheduling must use the same name, or a repeated tap would leave two captures
// waiting.
constexpr const char* kCaptureInvoke = "StartScreenshot";
}

void GalleryActions::Log(const std::string& type) {
    // Uses a temporary event manager, so no service hub is looked up here.
    KZ_AnalyticsEventManager{}.LogEvent("popup_gallery_action", "action_type", type);
}

void GalleryActions::RequestAndCapture(ds::Component* owner, std::function<void()> capture,
                                       std::function<void()> refused) {
    if (!owner) return;
    owner->CancelInvoke(kCaptureInvoke);
    bool askedBefore = KZ_GameData::HasPhotoAccepted();
    // On the first request the system may put its own dialog over the game; the ad controller is
    // told beforehand so that coming back does not count as a reason for an app-open ad.
    if (!askedBefore)
        if (KZ_ServiceHub* hub = KZ_ServiceHub::instance; hub && hub->adsController())
            hub->adsController()->SetIsAdShowed(true);
    // Read before the request, so both flags describe the earlier answer and not the one about to
    // arrive.
    bool grantedBefore = KZ_GameData::photoAccepted();
    // Refused before: the system answers at once without asking, so the player would see nothing
    // happen; the hint says where access is given.
    bool refusedBefore = askedBefore && !grantedBefore;
    ds::Ref<ds::Component> self = owner;
    KZ_Utilities::RequestAccess(
        [self, grantedBefore, refusedBefore, capture, refused](bool granted) {
            // If the owner is gone when the answer arrives, neither capture nor refused runs, so
            // callbacks may rely on the owner being alive.
            if (!self) return;
            if (!granted) {
                if (refusedBefore) ShowPermissionHint();
                if (refused) refused();
                return;
            }
            // Two taps answered together still capture once.
            self->CancelInvoke(kCaptureInvoke);
            // Access held before means a wait of 0.05 s; newly given access waits a full second,
            // which leaves time for the system dialog to leave the screen.
            self->Invoke(kCaptureInvoke, grantedBefore ? 0.05f : 1.0f, capture);
        });
}

void GalleryActions::ShowPermissionHint() {
    if (KZ_MainPopupController* popups = KZ_MainPopupController::Live())
        if (KZ_PopupCache* cache = popups->popupCachePhotoPermission.get())
            cache->view()->SetActive(true);
}

std::string GalleryActions::ShareFilePath() {
    // The name is fixed, so each share reuses the same file and temporary pictures do not pile up.
    return (std::filesystem::path(ds::Application::temporaryCachePath()) / "sharedimg.png")
        .string();
}

void GalleryActions::WriteAndShare(const ds::ImageRGBA& image, const std::string& subject,
                                   std::function<void(ds::ShareResult)> done) {
    std::string path = ShareFilePath();
    std::error_code ec;
    // The error code is not examined here, because a missing folder makes the save below fail and
    // that is reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string err;
    // An invalid image skips the save and leaves err empty, which is why the log then says "no
    // picture".
    if (!image.Valid() || !ds::Png::Save(image, path, &err)) {
        ds::Log::Warn("[share] could not write {}: {}", path, err.empty() ? "no picture" : err);
        if (done) done(ds::ShareResult::Failed);
        return;
    }
    auto sheet = ds::Services::Get().share;
    if (!sheet) {
        ds::Log::Warn("[share] no share sheet on this device");
        if (done) done(ds::ShareResult::Failed);
        return;
    }
    sheet->Share({path, subject, subject}, [done](ds::ShareResult result) {
        if (done) done(result);
    });
}

void GalleryActions::SetCaptureChromeVisible(bool visible) {
    // Nothing restores these views by itself, so a caller that passes false must later pass true.
    // Each view is skipped if its owner does not exist.
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance)
        if (ds::View* banner = data->GetCurrentBannerBackground()) banner->SetActive(visible);
    if (KZ_TapFz* fx = KZ_TapFz::instance)
        if (ds::View* v = fx->tapFz.get()) v->SetActive(visible);
}
