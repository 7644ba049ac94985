#include "studio/KZ_PhotoPreviewButton.h"

#include <algorithm>

#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "platform/core/View.h"
#include "studio/GalleryActions.h"
#include "studio/KZ_PopupDecore.h"
#include "studio/KZ_PopupPreviewPhoto.h"
#include "studio/StudioEntry.h"
#include "studio/StudioViews.h"
#include "ui/home/TabPopupType.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

void KZ_PhotoPreviewButton::SetData(const ImageDecoreData& decoreData) {
    data = decoreData;
    built_ = false;
    if (ds::View* canvas = decoreView.get())
        for (const auto& c : canvas->children()) ds::Destroy(c.get());
}

void KZ_PhotoPreviewButton::BuildPicture() {
    if (!built_) LoadDecoreFromData(data);
}

void KZ_PhotoPreviewButton::LoadDecoreFromData(const ImageDecoreData& decoreData) {
    data = decoreData;
    built_ = true;
    ds::View* canvas = decoreView.get();
    if (!canvas) return;
    for (const auto& c : canvas->children()) ds::Destroy(c.get());
    // The cell shows the studio's canvas at about a third of its size (tiled backgrounds keep
    // their look through the tile factor), covering the frame and centred in it.
    StudioViews::BuildPicture(canvas, data, StudioViews::CoverScale(canvas->rect().size()));
}

void KZ_PhotoPreviewButton::OnClick() {
    KZ_MainPopupController* popups = KZ_MainPopupController::Live();
    KZ_PopupCache* cache = popups ? popups->popupPreviewPhoto.get() : nullptr;
    if (!cache) return;
    cache->view()->SetActive(true);
    ds::View* popup = cache->objCache.get();
    auto* preview = popup ? popup->GetComponent<KZ_PopupPreviewPhoto>() : nullptr;
    if (!preview) return;
    ds::Ref<KZ_PhotoPreviewButton> self = this;
    preview->SetEditAction(
        [self] {
            if (self) self->EditPicture();
        },
        [self] {
            if (self) self->RemovePicture();
        });
    preview->openedFrom = view()->GetComponentInParent<KZ_PopupDecore>();
    preview->SpawnPhoto(data);
}

void KZ_PhotoPreviewButton::EditPicture() {
    if (KZ_UserDataHub* m = KZ_UserDataHub::instance) {
        m->SetSelectedPhoto(data);
        m->lastTabSelected = TabPopupType::decore;
    }
    StudioEntry::OpenPicture(data.imageId);
}

void KZ_PhotoPreviewButton::RemovePicture() {
    KZ_UserDataHub* m = KZ_UserDataHub::instance;
    if (!m) return;
    auto& list = m->userDecoreData().listImageDatas;
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const ImageDecoreData& d) { return d.imageId == data.imageId; });
    if (it == list.end()) return;
    list.erase(it);
    m->SaveImageDecoreData(false);
    // The home scene is built again on its gallery tab: its own list, and a studio that may
    // have been showing the removed picture, start from the pictures that are left.
    m->lastTabSelected = TabPopupType::decore;
    m->LoadToScene(KZ_SceneType::home, 1);
}
