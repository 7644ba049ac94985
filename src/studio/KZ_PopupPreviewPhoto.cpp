/*
 * Drives the large preview of one saved picture. SpawnPhoto stores the record and builds the
 * picture, while the edit and remove callbacks arrive through SetEditAction and run from the
 * button handlers. Saving and sharing both hide the buttons and the capture chrome, widen the
 * picture's background for the capture alone, and bring the buttons back from a completion
 * callback. Those callbacks hold the component through a ds::Ref and test it, because the popup
 * may be gone by the time they run.
 */
#include "studio/KZ_PopupPreviewPhoto.h"

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Routine.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/GalleryActions.h"
#include "studio/KZ_PopupDecore.h"
#include "studio/StudioViews.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

namespace {

// Does nothing unless a live controller has a gallery holder that is active, so it can be called
// when the shared gallery popup is not showing.
void HideGalleryHolder() {
    if (KZ_MainPopupController* c = KZ_MainPopupController::Live())
        if (KZ_PopupCache* cache = c->popupCacheGallery.get(); cache && cache->view()->activeSelf())
            cache->OnHide();
}

// For the length of one capture of the preview: the frame stops clipping and the picture's
// background reaches past the frame's sides. The saved picture is 2 : 3; a frame narrower than
// that (a phone's) would otherwise leave transparent bands down its sides. The studio's own
// capture widens its background the same way.
class WidenedForCapture {
  public:
    explicit WidenedForCapture(ds::View* frame) {
        if (!frame) return;
        // The mask is remembered only when it was on, so the destructor does not switch on a mask
        // that was already off.
        if (auto* mask = frame->GetComponent<ds::Mask>(); mask && mask->enabled()) {
            mask->SetEnabled(false);
            mask_ = mask;
        }
        if (ds::View* bg = frame->Find("Picture/Background")) {
            background_ = bg;
            size_ = bg->sizeDelta();
            // The extra width is one full parent width: with a centred pivot, a parent 600 wide
            // adds 300 on each side. The height stays as it was.
            float side = bg->parent() ? bg->parent()->size().x : 0;
            bg->SetSizeDelta({size_.x + side, size_.y});
        }
    }
    ~WidenedForCapture() {
        if (mask_) mask_->SetEnabled(true);
        if (background_) background_->SetSizeDelta(size_);
    }
    // A copy would restore the frame when it died, ending the widening while the first object was
    // still in use.
    WidenedForCapture(const WidenedForCapture&) = delete;
    WidenedForCapture& operator=(const WidenedForCapture&) = delete;

  private:
    ds::Ref<ds::Mask> mask_;
    ds::Ref<ds::View> background_;
    ds::Vec2 size_;
};

}  // namespace

void KZ_PopupPreviewPhoto::Hide(ds::View* popupRoot) {
    if (!popupRoot) return;
    if (auto* anim = popupRoot->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}

void KZ_PopupPreviewPhoto::SpawnPhoto(const ImageDecoreData& imageData) {
    // The record is kept even when there is no holder to draw it in.
    data = imageData;
    ds::View* holder = previewImage.get();
    if (!holder) return;
    for (const auto& c : holder->children()) ds::Destroy(c.get());
    // A little over half the studio's size: the picture covers the preview's frame.
    StudioViews::BuildPicture(holder, data, StudioViews::CoverScale(holder->rect().size()));
}

void KZ_PopupPreviewPhoto::SetEditAction(std::function<void()> edit, std::function<void()> remove) {
    actionEdit = std::move(edit);
    actionRemove = std::move(remove);
}

void KZ_PopupPreviewPhoto::OnEditTapped() {
    ExecuteEditImage();
}

void KZ_PopupPreviewPhoto::ExecuteEditImage() {
    GalleryActions::Log("edit");
    // Taken as a copy before the popups hide, so the callback can still run last whatever hiding
    // does to this component.
    auto edit = actionEdit;
    HideGalleryHolder();
    Hide(view());
    if (edit) edit();
}

void KZ_PopupPreviewPhoto::OnRemoveTapped() {
    // The removal runs before the gallery is rebuilt, so the rebuild reads the list without this
    // picture.
    if (actionRemove) actionRemove();
    KZ_PopupDecore* gallery = openedFrom ? openedFrom.get() : KZ_PopupDecore::Current();
    if (gallery) gallery->ForceRefreshData();
    Hide(view());
    GalleryActions::Log("remove");
}

void KZ_PopupPreviewPhoto::OnDownloadTapped() {
    ds::Ref<KZ_PopupPreviewPhoto> self = this;
    // The refusal callback is null because nothing has been hidden yet: that happens in
    // StartScreenshot, after access was granted.
    GalleryActions::RequestAndCapture(
        this,
        [self] {
            if (self) self->StartScreenshot();
        },
        nullptr);
    GalleryActions::Log("download");
}

void KZ_PopupPreviewPhoto::StartScreenshot() {
    if (ds::View* ui = objUI.get()) ui->SetActive(false);
    GalleryActions::SetCaptureChromeVisible(false);
    ds::Ref<KZ_PopupPreviewPhoto> self = this;
    WidenedForCapture widened(previewImage.get());  // the capture is taken within this call
    KZ_Utilities::SaveScreenshot(nullptr, decoreHolder.get(), true, [self] {
        // The chrome is shared with other screens, so it comes back even when the preview has been
        // destroyed.
        GalleryActions::SetCaptureChromeVisible(true);
        if (self && self->objUI) self->objUI->SetActive(true);
    });
}

void KZ_PopupPreviewPhoto::OnShareTapped() {
    if (ds::View* ui = objUI.get()) ui->SetActive(false);
    GalleryActions::SetCaptureChromeVisible(false);
    ds::Ref<KZ_PopupPreviewPhoto> self = this;
    // The capture waits for the end of the frame, so the hidden buttons are gone from it.
    StartCoroutine([](ds::Ref<KZ_PopupPreviewPhoto> me) -> ds::Routine {
        co_await ds::WaitForEndOfFrame{};
        if (!me) co_return;
        // Built after the wait and destroyed when the coroutine body ends, so the widening spans
        // the CameraCapture call and not the time the share sheet is open.
        WidenedForCapture widened(me->previewImage.get());
        KZ_Utilities::CameraCapture(
            nullptr, me->decoreHolder.get(), true, [me](const ds::ImageRGBA& image) {
                GalleryActions::WriteAndShare(image, "characterscreenshot", [me](ds::ShareResult) {
                    GalleryActions::SetCaptureChromeVisible(true);
                    if (me && me->objUI) me->objUI->SetActive(true);
                    // The share result is not looked at, so the quest counts whatever the sheet
                    // answered.
                    KZ_GameData::SetQuestCountShare(KZ_GameData::questCountShare() + 1);
                });
            });
    }(self));
    GalleryActions::Log("share");
}
