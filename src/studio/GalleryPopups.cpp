#include <string>

#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/services/Services.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "studio/KZ_PopupPreviewPhoto.h"
#include "studio/KZ_ScreenshotFz.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

// ---- flash --------------------------------------------------------------------------------------

void KZ_ScreenshotFz::Play() {
    if (ds::Image* f = flash.get()) {
        f->SetAlpha(1);
        ds::Tweens::Fade(f, 0, 0.35f)->SetUpdate(true);
    }
    if (ds::Image* img = targetImage.get()) {
        ds::View* card = img->view()->parent();
        if (card) {
            card->SetLocalScale({0.3f, 0.3f});
            ds::Tweens::Scale(card, 1.0f, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
        }
    }
    CancelInvoke("OnAnimationCompleted");
    Invoke("OnAnimationCompleted", kShowSeconds, [this] { OnAnimationCompleted(); });
}

void KZ_ScreenshotFz::OnAnimationCompleted() {
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}

// ---- permission hint ---------------------------------------------------------------------------

void KZ_PopupPhotoPermission::Awake() {
    std::string text = REQUEST_PHOTO_PERMISSION_TEXT;
    size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, ds::Application::productName());
    // The label draws line feeds; the carriage return of the stored text is not shown.
    std::string shown;
    for (char c : text)
        if (c != '\r') shown.push_back(c);
    if (ds::Text* t = txtMessage.get()) t->SetText(shown);
}

void KZ_PopupPhotoPermission::OnEnable() {
    KZ_AnalyticsEventManager{}.LogEvent("show_popup_permission_photos");
}

void KZ_PopupPhotoPermission::OnSettingsTapped() {
    if (auto url = ds::Services::Get().url) url->Open("app-settings:");
    KZ_AnalyticsEventManager{}.LogEvent("open_setting_photos_tapped");
}

// ---- templates ----------------------------------------------------------------------------------

namespace {

std::unique_ptr<ds::View> BuildPreview() {
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kPreviewPhoto);
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root.get(), {.title = "MY PICTURE", .panelSize = {960, 1560}});
    auto* c = root->AddComponent<KZ_PopupPreviewPhoto>();
    ds::Ref<KZ_PopupPreviewPhoto> self = c;
    // The capture area: the picture's own 2 : 3 frame.
    ds::View* holder = p.body->CreateChild("DecoreHolder");
    holder->Place({0.5f, 1}, {0, -10}, {620, 1100});
    holder->SetPivot({0.5f, 1});
    // The capture sizes and moves the holder's first child: an empty view, so the picture stays.
    holder->CreateChild("CaptureArea");
    ds::View* frame = holder->CreateChild("Frame");
    frame->StretchToParent();
    frame->AddComponent<ds::Image>()->SetColor(ds::Color::White());
    frame->AddComponent<ds::Mask>();
    c->previewImage = frame;
    c->decoreHolder = holder;

    ds::View* ui = p.body->CreateChild("Buttons");
    ui->Place({0.5f, 0}, {0, 30}, {880, 170});
    ui->SetPivot({0.5f, 0});
    c->objUI = ui;
    struct Action {
        const char* name;
        const char* icon;
        const char* label;
        void (KZ_PopupPreviewPhoto::*tap)();
    } actions[] = {{"EditButton", "ui/icon_edit", "Edit", &KZ_PopupPreviewPhoto::OnEditTapped},
                   {"RemoveButton", "ui/icon_trash", "Remove", &KZ_PopupPreviewPhoto::OnRemoveTapped},
                   {"DownloadButton", "ui/icon_save", "Download", &KZ_PopupPreviewPhoto::OnDownloadTapped},
                   {"ShareButton", "ui/icon_share", "Share", &KZ_PopupPreviewPhoto::OnShareTapped}};
    for (int i = 0; i < 4; ++i) {
        const Action& a = actions[i];
        ds::Button* b = PopupKit::BuildIconButton(ui, a.name, a.icon, 130);
        b->view()->Place({0.5f, 1}, {(i - 1.5f) * 210, -65}, {130, 130});
        b->view()->SetPivot({0.5f, 0.5f});
        ds::Text* t = PopupKit::BuildText(b->view(), "Label", a.label, 30, ds::FontStyle::Bold);
        t->view()->Place({0.5f, 0}, {0, -40}, {200, 44});
        t->SetBestFit(true, 18);
        t->SetRaycastTarget(true);  // the label is part of the button
        auto tap = a.tap;
        b->onClick.AddListener([self, tap] {
            if (self) (self.get()->*tap)();
        });
    }
    return root;
}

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
    c->targetImage = photo;
    ds::Image* tick = PopupKit::BuildImage(card, "Tick", "ui/checkbox_on");
    tick->view()->Place({1, 0}, {-10, 10}, {110, 110});
    tick->view()->SetPivot({0.5f, 0.5f});
    ds::Text* saved = PopupKit::BuildText(p.body, "Saved", "Saved to your photos!", 42,
                                          ds::FontStyle::Bold);
    saved->view()->Place({0.5f, 0}, {0, 24}, {700, 70});
    ds::Image* flash = PopupKit::BuildImage(root.get(), "Flash", "", ds::Color::White());
    flash->view()->StretchToParent(-200, -200, -200, -200);
    flash->SetRaycastTarget(false);
    c->flash = flash;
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
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kPreviewPhoto, [] { return BuildPreview(); });
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kScreenshotFz, [] { return BuildFlash(); });
    ds::Resources::RegisterPrefab(folder + KZ_MainPopupController::kPhotoPermission,
                                  [] { return BuildPermission(); });
    KZ_MainPopupController::hooks().screenshotImage = [](ds::View* popup,
                                                         std::shared_ptr<ds::Sprite> image) {
        auto* fz = popup ? popup->GetComponent<KZ_ScreenshotFz>() : nullptr;
        if (!fz || !fz->targetImage) return;
        fz->targetImage->SetSprite(std::move(image));
        fz->Play();
    };
}
