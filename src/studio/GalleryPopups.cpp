/*
 * Builds the gallery's popups in code and gives their components their behaviour.
 * RegisterGalleryPopups stores a builder for each popup under the popup cache's folder and
 * installs the hooks through which other code reaches the flash and the save-failed notice, so it
 * has to run before these popups are loaded. A new picture comes in through the screenshotImage
 * hook, which keeps it on the flash popup and plays the flash; the share popup later reads that
 * same kept picture. The share popup's actions pass on to the live KZ_ImageDecoreManager and skip
 * that part when there is none.
 */
#include <string>

#include "core/KZ_Utilities.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/KZ_PopupPreviewPhoto.h"
#include "studio/KZ_PopupShare.h"
#include "studio/KZ_ScreenshotFz.h"
#include "studio/KZ_ShareScreenshotController.h"
#include "studio/StudioViews.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

// ---- flash --------------------------------------------------------------------------------------

void KZ_ScreenshotFz::Play() {
    if (ds::Image* f = flash.get()) {
        // Alpha is put back to 1 first, so a replay on a reused popup starts from full white
        // again.
        f->SetAlpha(1);
        ds::Tweens::Fade(f, 0, 0.35f)->SetUpdate(true);
    }
    if (ds::Image* img = targetImage.get()) {
        // The card is the parent of the picture, so scaling it makes the photo and its tick pop up
        // as one piece, from 0.3 to full size.
        ds::View* card = img->view()->parent();
        if (card) {
            card->SetLocalScale({0.3f, 0.3f});
            ds::Tweens::Scale(card, 1.0f, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
        }
    }
    // Drops the timer of an earlier Play. Without this, a second picture arriving before
    // kShowSeconds are over would be hidden on the first one's schedule.
    CancelInvoke("OnAnimationCompleted");
    Invoke("OnAnimationCompleted", kShowSeconds, [this] { OnAnimationCompleted(); });
}

void KZ_ScreenshotFz::OnAnimationCompleted() {
    // Hiding goes through the popup's animation component; a view without one simply stays up.
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}

// ---- permission hint ---------------------------------------------------------------------------

void KZ_PopupPhotoPermission::Awake() {
    std::string text = REQUEST_PHOTO_PERMISSION_TEXT;
    // Only the first "{0}" is replaced, and 3 is the length of that marker. A text without the
    // marker is shown with no name put in.
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, ds::Application::productName());
    // The label draws line feeds; the carriage return of the stored text is not shown.
    std::string shown;
    for (char c : text)
        if (c != '\r') shown.push_back(c);
    if (ds::Text* t = txtMessage.get()) t->SetText(shown);
}

void KZ_PopupPhotoPermission::OnEnable() {
    // Logged each time the popup is enabled, not once per creation, so a reused popup counts
    // again.
    KZ_AnalyticsEventManager{}.LogEvent("show_popup_permission_photos");
}

void KZ_PopupPhotoPermission::OnSettingsTapped() {
    // "app-settings:" is the address iOS opens as this app's own settings page. The tap is logged
    // below even when there is no URL service to open it.
    if (auto url = ds::Services::Get().url) url->Open("app-settings:");
    KZ_AnalyticsEventManager{}.LogEvent("open_setting_photos_tapped");
}

// ---- share popup -------------------------------------------------------------------------------

void KZ_PopupShare::UpdateView() {
    // Nothing hands the picture to this popup: it is fetched from the flash popup held in the
    // controller's cache. When a link in that chain is missing the photo is left as it was, which
    // on a fresh popup is the gallery icon set by BuildShare.
    KZ_MainPopupController* popups = KZ_MainPopupController::Live();
    KZ_PopupCache* cache = popups ? popups->popupCacheScreenshotFz.get() : nullptr;
    auto* fz = cache ? cache->GetOriginComponent<KZ_ScreenshotFz>() : nullptr;
    if (!fz || !fz->image || !imgImagePhoto) return;
    imgImagePhoto->SetSprite(fz->image);
}

void KZ_PopupShare::Close() {
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}

void KZ_PopupShare::OnDoneTapped() {
    // The studio saves before the popup starts to hide; with no studio alive the tap only closes.
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance) studio->SaveData();
    Close();
}

void KZ_PopupShare::OnDownloadTapped() {
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance)
        studio->OnSaveScreenshotTapped();
}

void KZ_PopupShare::OnShareTapped() {
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance)
        studio->OnShareScreenshotTapped();
}

void KZ_PopupShare::OnSaveToGallery() {
    // Closing does not depend on the studio, so the popup goes away even when there is nobody to
    // take the gallery step.
    Close();
    if (KZ_ImageDecoreManager* studio = KZ_ImageDecoreManager::instance) studio->OnSaveToGallery();
}

// ---- could-not-save notice ---------------------------------------------------------------------

namespace {

// A soft card near the bottom of the screen that says the picture was not saved, above every
// screen and popup (but under the system's own dialogs); it fades away by itself.
void ShowSaveFailedNotice() {
    // The notice lives in the scene that survives scene changes, so leaving the current screen
    // does not cut it short. An earlier notice is destroyed first, so repeated failures show one
    // card instead of a stack.
    ds::Scene& keep = ds::Engine::Get().scenes().dontDestroyScene();
    if (ds::View* old = keep.Find("SaveFailedNotice")) ds::Destroy(old);
    ds::View* root = keep.CreateRoot("SaveFailedNotice");
    root->AddComponent<ds::Canvas>()->sortingOrder = 31000;
    auto* group = root->AddComponent<ds::CanvasGroup>();
    // Taps pass through the card to whatever lies beneath, so the notice never holds up the
    // player.
    group->blocksRaycasts = false;
    ds::Image* card = PopupKit::BuildImage(root, "Card", "ui/panel", ds::Color::White());
    card->SetType(ds::Image::Type::Sliced);
    card->SetRaycastTarget(false);
    // Anchored to the middle of the bottom edge. With the centred pivot, y = 520 is the card's
    // middle, so a height of 240 covers 400 to 640 above the edge.
    card->view()->Place({0.5f, 0}, {0, 520}, {940, 240});
    card->view()->SetPivot({0.5f, 0.5f});
    ds::Image* badge =
        PopupKit::BuildImage(card->view(), "Badge", "ui/circle", ds::Color::Hex(0xFFD3E6));
    // 40 is the left margin and 75 half of the badge's 150, so the badge spans 40 to 190 inside
    // the card.
    badge->view()->Place({0, 0.5f}, {40 + 75, 0}, {150, 150});
    badge->view()->SetPivot({0.5f, 0.5f});
    ds::Image* icon = PopupKit::BuildImage(badge->view(), "Icon", "ui/icon_camera");
    icon->view()->Place({0.5f, 0.5f}, {0, 0}, {92, 92});
    icon->view()->SetPivot({0.5f, 0.5f});
    ds::Text* title = PopupKit::BuildText(card->view(), "Title", "Could not save the picture", 44,
                                          ds::FontStyle::Bold);
    title->SetAlignment(ds::TextAnchor::MiddleLeft);
    title->SetBestFit(true, 28);
    // The text column starts at 220, which is 30 past the badge, and 340 is half its width of 680.
    // It ends at 900, leaving 40 free on the right of the 940 wide card; the hint below uses the
    // same column.
    title->view()->Place({0, 0.5f}, {220 + 340, 34}, {680, 70});
    title->view()->SetPivot({0.5f, 0.5f});
    ds::Text* hint = PopupKit::BuildText(card->view(), "Hint", "Please try again in a moment.", 34);
    hint->SetAlignment(ds::TextAnchor::MiddleLeft);
    hint->SetBestFit(true, 22);
    hint->view()->Place({0, 0.5f}, {220 + 340, -40}, {680, 56});
    hint->view()->SetPivot({0.5f, 0.5f});

    // The starting state has to be set before the tweens begin, as they run from here to full
    // alpha and full size.
    group->SetAlpha(0);
    card->view()->SetLocalScale(0.8f);
    ds::Tweens::Fade(group, 1, 0.2f)->SetUpdate(true);
    ds::Tweens::Scale(card->view(), 1.0f, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
    // The fade-out waits 2.6 s and takes 0.4 s, so the card is gone about 3 s after it appeared.
    // The reference is tested at the end because a newer notice may already have destroyed this
    // one.
    ds::Ref<ds::View> ref = root;
    ds::Tweens::Fade(group, 0, 0.4f)->SetDelay(2.6f)->SetUpdate(true)->OnComplete([ref] {
        if (ref) ds::Destroy(ref.get());
    });
}

}  // namespace

// ---- templates ----------------------------------------------------------------------------------

namespace {

// A row of round labelled icon buttons, `step` apart, centred in `row`; each taps `T::*tap`.
template <class T>
struct IconAction {
    const char* name;
    const char* icon;
    const char* label;
    // A pointer to a method of T, so one table can describe the buttons of any popup component.
    void (T::*tap)();
};
// N is taken from the table itself, so adding an entry re-centres the row without another number
// to change. The row's width is not checked against the number of buttons and the step.
template <class T, size_t N>
void BuildActionRow(ds::View* row, ds::Ref<T> self, const IconAction<T> (&actions)[N], float step) {
    for (size_t i = 0; i < N; ++i) {
        const IconAction<T>& a = actions[i];
        ds::Button* b = PopupKit::BuildIconButton(row, a.name, a.icon, 130);
        // Offsets are symmetric about the row's centre: four buttons 210 apart stand at -315,
        // -105, 105 and 315, three buttons 250 apart at -250, 0 and 250. With a centred pivot, -65
        // is half the button's height and puts its top on the row's top edge.
        b->view()->Place({0.5f, 1}, {(static_cast<float>(i) - (N - 1) / 2.0f) * step, -65},
                         {130, 130});
        b->view()->SetPivot({0.5f, 0.5f});
        ds::Text* t = PopupKit::BuildText(b->view(), "Label", a.label, 30, ds::FontStyle::Bold);
        // A label may be wider than its button; step - 10 keeps a gap of 10 to the next label, and
        // best fit shrinks longer words.
        t->view()->Place({0.5f, 0}, {0, -40}, {step - 10, 44});
        t->SetBestFit(true, 18);
        t->SetRaycastTarget(true);  // the label is part of the button
        // Copied out of the table because the table is a local array of the builder and is gone by
        // the time somebody taps. The listener likewise tests its reference, since the component
        // may be gone too.
        auto tap = a.tap;
        b->onClick.AddListener([self, tap] {
            if (self) (self.get()->*tap)();
        });
    }
}

std::unique_ptr<ds::View> BuildPreview() {
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kPreviewPhoto);
    // The picture's frame: 620 × 1100 on a tall phone, the studio canvas's shape on a shorter
    // screen (a tablet's frame is 620 × 827), the panel as much shorter.
    constexpr float kFrameW = 620, kFrameH = 1100;
    float frameH = StudioViews::FrameHeight(kFrameW, kFrameH);
    // For a frame 827 high the panel becomes 1560 - (1100 - 827) = 1287 high, so the space left
    // for the buttons stays the same.
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "MY PICTURE", .panelSize = {960, 1560 - (kFrameH - frameH)}});
    auto* c = root->AddComponent<KZ_PopupPreviewPhoto>();
    ds::Ref<KZ_PopupPreviewPhoto> self = c;
    // The capture area: the picture's frame.
    ds::View* holder = p.body->CreateChild("DecoreHolder");
    holder->Place({0.5f, 1}, {0, -10}, {kFrameW, frameH});
    holder->SetPivot({0.5f, 1});
    // The capture sizes and moves the holder's first child: an empty view, so the picture stays.
    holder->CreateChild("CaptureArea");
    // Has to be created after CaptureArea: as the first child, the frame itself would be the view
    // that the capture moves.
    ds::View* frame = holder->CreateChild("Frame");
    frame->StretchToParent();
    frame->AddComponent<ds::Image>()->SetColor(ds::Color::White());
    // Clips whatever is placed under the frame to the frame's shape.
    frame->AddComponent<ds::Mask>();
    c->previewImage = frame;
    c->decoreHolder = holder;

    // The buttons are a sibling of the holder, not a child, which keeps them out of the tree that
    // is captured and lets objUI address them as one group.
    ds::View* ui = p.body->CreateChild("Buttons");
    ui->Place({0.5f, 0}, {0, 30}, {880, 170});
    ui->SetPivot({0.5f, 0});
    c->objUI = ui;
    const IconAction<KZ_PopupPreviewPhoto> actions[] = {
        {"EditButton", "ui/icon_edit", "Edit", &KZ_PopupPreviewPhoto::OnEditTapped},
        {"RemoveButton", "ui/icon_trash", "Remove", &KZ_PopupPreviewPhoto::OnRemoveTapped},
        {"DownloadButton", "ui/icon_save", "Download", &KZ_PopupPreviewPhoto::OnDownloadTapped},
        {"ShareButton", "ui/icon_share", "Share", &KZ_PopupPreviewPhoto::OnShareTapped}};
    BuildActionRow(ui, self, actions, 210);
    PopupKit::FitToSafeArea(p);
    return root;
}

// This popup has no close button because Play starts the timer that hides it.
std::unique_ptr<ds::View> BuildFlash() {
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kScreenshotFz);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "", .panelSize = {760, 1020}, .closeButton = false});
    auto* c = root->AddComponent<KZ_ScreenshotFz>();
    ds::View* card = p.body->CreateChild("Card");
    card->Place({0.5f, 0.5f}, {0, 40}, {520, 780});
    card->SetPivot({0.5f, 0.5f});
    ds::Image* photo = PopupKit::BuildImage(card, "Photo", "");
    photo->view()->StretchToParent();
    photo->SetPreserveAspect(true);
    // Play animates the parent of this image, so the photo must remain a direct child of the card.
    c->targetImage = photo;
    ds::Image* tick = PopupKit::BuildImage(card, "Tick", "ui/checkbox_on");
    // Anchored to the card's lower right corner with a centred pivot, so the tick hangs partly
    // over the edge.
    tick->view()->Place({1, 0}, {-10, 10}, {110, 110});
    tick->view()->SetPivot({0.5f, 0.5f});
    ds::Text* saved =
        PopupKit::BuildText(p.body, "Saved", "Saved to your photos!", 42, ds::FontStyle::Bold);
    saved->view()->Place({0.5f, 0}, {0, 24}, {700, 70});
    // Added to the root after the panel, so it is drawn over it. The negative margins carry it 200
    // past the root on each side, and without a raycast target it takes no taps.
    ds::Image* flash = PopupKit::BuildImage(root.get(), "Flash", "", ds::Color::White());
    flash->view()->StretchToParent(-200, -200, -200, -200);
    flash->SetRaycastTarget(false);
    c->flash = flash;
    PopupKit::FitToSafeArea(p);
    return root;
}

std::unique_ptr<ds::View> BuildShare() {
    auto root = std::make_unique<ds::View>(KZ_PopupShare::kTemplate);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "SAVED TO PHOTOS", .panelSize = {900, 1500}, .cream = true});
    auto* c = root->AddComponent<KZ_PopupShare>();
    ds::Ref<KZ_PopupShare> self = c;
    ds::Image* frame = PopupKit::BuildImage(p.body, "Frame", "ui/panel", ds::Color::White());
    frame->SetType(ds::Image::Type::Sliced);
    frame->view()->Place({0.5f, 1}, {0, -10}, {560, 840});
    frame->view()->SetPivot({0.5f, 1});
    // The gallery icon is a placeholder until UpdateView finds a picture.
    ds::Image* photo = PopupKit::BuildImage(frame->view(), "Photo", "ui/icon_gallery");
    // The margin of 16 leaves the frame visible as a border: inside 560 × 840 the photo gets at
    // most 528 × 808, and it keeps its own proportions within that.
    photo->view()->StretchToParent(16, 16, 16, 16);
    photo->SetPreserveAspect(true);
    c->imgImagePhoto = photo;

    ds::View* row = p.body->CreateChild("Buttons");
    row->Place({0.5f, 0}, {0, 190}, {820, 190});
    row->SetPivot({0.5f, 0});
    const IconAction<KZ_PopupShare> actions[] = {
        {"DownloadButton", "ui/icon_save", "Save again", &KZ_PopupShare::OnDownloadTapped},
        {"ShareButton", "ui/icon_share", "Share", &KZ_PopupShare::OnShareTapped},
        {"GalleryButton", "ui/icon_gallery", "Gallery", &KZ_PopupShare::OnSaveToGallery}};
    BuildActionRow(row, self, actions, 250);
    ds::Button* done = PopupKit::BuildButton(p.body, "DoneButton", "Done", "ui/button_pink");
    done->view()->Place({0.5f, 0}, {0, 30}, {400, 128});
    done->onClick.AddListener([self] {
        if (self) self->OnDoneTapped();
    });
    PopupKit::FitToSafeArea(p);
    return root;
}

std::unique_ptr<ds::View> BuildPermission() {
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kPhotoPermission);
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root.get(), {.title = "PHOTOS", .panelSize = {880, 820}});
    ds::Image* badge = PopupKit::BuildImage(p.body, "Badge", "ui/circle", ds::Color::Hex(0xD3ECFF));
    badge->view()->Place({0.5f, 1}, {0, -16}, {170, 170});
    badge->view()->SetPivot({0.5f, 1});
    ds::Image* icon = PopupKit::BuildImage(badge->view(), "Icon", "ui/icon_camera");
    icon->view()->Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    // Left blank here; the component's Awake writes the text through txtMessage, so that reference
    // must be wired by the time Awake runs.
    ds::Text* message = PopupKit::BuildText(p.body, "Message", "", 38);
    message->view()->Place({0.5f, 0}, {0, 190}, {760, 250});
    message->SetBestFit(true, 24);
    auto* c = root->AddComponent<KZ_PopupPhotoPermission>();
    c->txtMessage = message;
    ds::Ref<KZ_PopupPhotoPermission> self = c;
    ds::Button* go = PopupKit::BuildButton(p.body, "SettingsButton", "Settings");
    go->view()->Place({0.5f, 0}, {0, 30}, {440, 128});
    go->onClick.AddListener([self] {
        if (self) self->OnSettingsTapped();
    });
    return root;
}

}  // namespace

void RegisterGalleryPopups() {
    const std::string folder = KZ_PopupCache::kFolder;
    // The key is the folder plus the popup's template name, and a load must use the same string.
    // Only the builder is stored here; the views are made when the prefab is needed.
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kPreviewPhoto,
                                  [] { return BuildPreview(); });
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kScreenshotFz,
                                  [] { return BuildFlash(); });
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kPhotoPermission,
                                  [] { return BuildPermission(); });
    ds::Resources::RegisterPrefab(folder + KZ_PopupShare::kTemplate, [] { return BuildShare(); });
    // Core code raises the notice through this hook and so needs no knowledge of the studio's
    // views.
    KZ_Utilities::hooks().showSaveFailed = [] { ShowSaveFailedNotice(); };
    KZ_ShareScreenshotController::RegisterHooks();
    KZ_MainPopupController::hooks().screenshotImage = [](ds::View* popup,
                                                         std::shared_ptr<ds::Sprite> image) {
        auto* fz = popup ? popup->GetComponent<KZ_ScreenshotFz>() : nullptr;
        // A missing popup, or one that is not the flash, is ignored and the picture is dropped.
        if (!fz || !fz->targetImage) return;
        // Kept before the move below, which empties the parameter. This is the copy that
        // KZ_PopupShare::UpdateView reads. Play comes last so the new picture is in place when the
        // card pops up.
        fz->image = image;
        fz->targetImage->SetSprite(std::move(image));
        fz->Play();
    };
}
