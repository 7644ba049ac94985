/*
 * Runs the paint scene once it is built. Brush colour and size go into a line config shared with
 * the canvas; the palette toggles and the RGB popup's hook both end in a write to its colour. Page
 * counts and selections live in KZ_GameData, so the page list stores a choice there and reloads
 * the scene instead of swapping the page in place. The view references must be set before Start,
 * which picks the default size and schedules the recording of the camera's resting view.
 */
#include "paint/PaintController.h"

#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "doll/ColorPickerHooks.h"
#include "doll/DollMakerServices.h"
#include "paint/PaintServices.h"
#include "platform/core/View.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintKit.h"
#include "platform/render/Sprite.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/popup/KZ_PopupAnimation.h"

PaintController* PaintController::instance = nullptr;

// ---- colour toggles -----------------------------------------------------------------------------

void BrushColorToggle::Awake() {
    if (!toggle) toggle = view()->GetComponent<ds::Toggle>();
    if (!toggle) return;
    ds::Ref<BrushColorToggle> self = this;
    // Reacts to switching on alone: when a group moves from one swatch to another, the one going
    // off must not write its colour over the new one.
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self && on) self->Apply();
    });
}

// Changes the stored colour and the swatch but not the line; the line follows on the next Apply.
void BrushColorToggle::SetColor(ds::Color c) {
    color = c;
    if (swatch) swatch->SetColor(c);
}

void BrushColorToggle::Apply() {
    if (lineConfig) lineConfig->color = color;
}

// ---- paint scene controller ---------------------------------------------------------------------

void PaintController::Awake() {
    instance = this;
    ds::Ref<PaintController> self = this;
    ColorPickerHooks::Get().changeBrushColor = [self](ds::Color c) {
        if (self) self->ChangeBrushColor(c);
    };
}

void PaintController::OnDestroy() {
    if (instance == this) instance = nullptr;
    ColorPickerHooks::Get().changeBrushColor = nullptr;
}

void PaintController::Start() {
    ChangePenSizeScale(defaultSizeIndex);
    SelectSizeView(defaultSizeIndex);
    ds::Ref<PaintController> self = this;
    // The camera is recorded at 0.1 s and Update starts comparing at 1.0 s, so the resting view is
    // known before the reset button is first judged against it.
    Invoke("GetCameraInitConfig", 0.1f, [self] {
        if (self) self->GetCameraInitConfig();
    });
    Invoke("EnableResetZoom", 1.0f, [self] {
        if (self) self->EnableResetZoom();
    });
    if (objButtonResetZoom) objButtonResetZoom->SetActive(false);
}

void PaintController::GetCameraInitConfig() {
    if (!canvasController) return;
    cameraInitPosition = canvasController->camera;
    cameraInitSize = canvasController->camera.orthographicSize;
}

void PaintController::EnableResetZoom() {
    enableResetZoom = true;
}

void PaintController::Update() {
    // Polled ahead of the guard below, so the back key works during the first second too.
    if (ds::Input::GetBackKeyDown()) OnBackKey();
    if (!enableResetZoom || !canvasController || !objButtonResetZoom) return;
    const ds::PageCamera& cam = canvasController->camera;
    // An exact comparison is enough because ResetCameraZoom copies the recorded values back
    // unchanged; the button then hides on the next Update.
    bool moved =
        cam.position != cameraInitPosition.position || cam.orthographicSize != cameraInitSize;
    if (objButtonResetZoom->activeSelf() != moved) objButtonResetZoom->SetActive(moved);
}

void PaintController::ResetCameraZoom() {
    if (!canvasController) return;
    canvasController->camera.position = cameraInitPosition.position;
    canvasController->camera.orthographicSize = cameraInitSize;
    ds::View::MarkDirty();
}

void PaintController::ChangePenSizeScale(int k) {
    // An index outside 0 to 3 changes neither the scale nor the highlighted size.
    if (k < 0 || k >= static_cast<int>(listSize.size())) return;
    if (lineConfig) lineConfig->Scale = listSize[static_cast<size_t>(k)];
    SelectSizeView(k);
}

void PaintController::SelectSizeView(int k) {
    for (size_t i = 0; i < listSizeImage.size(); ++i)
        if (listSizeImage[i])
            listSizeImage[i]->SetSprite(static_cast<int>(i) == k ? selectedSizeImage
                                                                 : defaultSizeImage);
}

void PaintController::ShowColorPicker() {
    if (objPopupColorPicker) objPopupColorPicker->SetActive(true);
}

void PaintController::ChangeBrushColor(ds::Color color) {
    // With a custom swatch the colour is stored there and reaches the line through it; without one
    // it goes straight to the line.
    if (brushColorTogglePicker) {
        brushColorTogglePicker->SetColor(color);
        if (brushColorTogglePicker->toggle) {
            // Off and on again, so the colour applies even when the toggle was already on.
            brushColorTogglePicker->toggle->SetIsOnWithoutNotify(false);
            brushColorTogglePicker->toggle->SetIsOn(true);
        }
        brushColorTogglePicker->Apply();
    } else if (lineConfig) {
        lineConfig->color = color;
    }
}

void PaintController::ChangeToTutorialColor() {
    if (!tutorialColor || !tutorialColor->toggle) return;
    // Silently off first, so that SetIsOn(true) is a real change and the listener from
    // BrushColorToggle::Awake runs even if this colour was already chosen.
    tutorialColor->toggle->SetIsOnWithoutNotify(false);
    tutorialColor->toggle->SetIsOn(true);
}

void PaintController::CheckTextureOrColorPicker(bool t) {
    if (objTexturePicker) objTexturePicker->SetActive(t);
    if (objColorPicker) objColorPicker->SetActive(!t);
}

void PaintController::OnTryTapped() {
    std::optional<ds::PageConfig> page = ds::PaintKit::CurrentPage();
    if (!page && canvasController) page = canvasController->activePageConfig();
    if (!page) {
        ds::Log::Warn("[paint] try-on without a page: nothing to wear");
        return;
    }
    // The page on the canvas is the one worn (and saved first, so the doll finds it painted).
    int pageIndex = ds::PaintKit::SelectedPage(*page);
    if (canvasController && canvasController->activePageConfig() == page) {
        canvasController->Save();
        pageIndex = canvasController->activePageIndex();
    }
    KZ_CharacterDecoreData doll;
    doll.paintImagePath = ds::PaintKit::SavePath(*page, pageIndex).string();
    size_t slash = page->outlinePath.find('/');
    // Takes the part after the first slash, up to the next one: for PaintDressOutline/dress_a the
    // slash is at 17 and the icon name is dress_a. A path without a slash leaves the name at its
    // default.
    if (slash != std::string::npos) {
        std::string rest = page->outlinePath.substr(slash + 1);
        doll.iconImageName = rest.substr(0, rest.find('/'));
    }
    PaintServices::SelectDoll(doll);
    if (KZ_AnalyticsEventManager* a = PaintServices::Analytics()) a->LogPaintTry(page->UniqueId);
    PaintServices::LoadScene(KZ_SceneType::character);
}

void PaintController::OnBackKey() {
    // One press closes the popup and stops there; leaving takes another press.
    if (objPopupColorPicker && objPopupColorPicker->activeSelf()) {
        if (auto* anim = objPopupColorPicker->GetComponent<KZ_PopupAnimation>())
            anim->OnHide();
        else
            objPopupColorPicker->SetActive(false);
        return;
    }
    if (leaving_) return;  // the scene is already on its way out
    leaving_ = true;
    OnBackToHome();
}

void PaintController::OnBackToHome() {
    PaintServices::ReopenGalleryInStudio();
    // With no current page, a paint scene opened afterwards without a choice starts on the first
    // design.
    ds::PaintKit::ClearCurrentPage();
    PaintServices::LoadScene(KZ_SceneType::decore);
}

// ---- pages --------------------------------------------------------------------------------------

void PaintPageManager::UpdateData(const ds::PageConfig& pageConfig) {
    m_pageConfig = pageConfig;
    RefreshView();
}

void PaintPageManager::RefreshView() {
    // With a count of 2 and selection 1, buttons 0 and 1 show, button 1 carries the mark, and the
    // add button stays because 2 is below MAX_PAGE_COUNT.
    int count = KZ_GameData::GetPaintPageCount(m_pageConfig.UniqueId);
    int sel = KZ_GameData::GetPaintSelectedPage(m_pageConfig.UniqueId);
    for (size_t i = 0; i < listPageButtons.size(); ++i) {
        ds::View* b = listPageButtons[i].get();
        if (!b) continue;
        if (ds::View* mark = b->child(0)) mark->SetActive(static_cast<int>(i) == sel);
        b->SetActive(static_cast<int>(i) < count);
    }
    if (objAddPageButton) objAddPageButton->SetActive(count < MAX_PAGE_COUNT);
}

void PaintPageManager::OnCreateTapped() {
    ds::Ref<PaintPageManager> self = this;
    // The id is copied because the callback may run after this component is gone or shows another
    // design; the page still goes to the design that was tapped.
    std::string id = m_pageConfig.UniqueId;
    DollMakerServices::ShowVideo("paint_dress", [self, id] {
        // Read again when the callback runs, as the count may have changed since the tap; at 5
        // nothing is added.
        int count = KZ_GameData::GetPaintPageCount(id);
        if (count >= MAX_PAGE_COUNT) return;
        KZ_GameData::SetPaintPageCount(id, count + 1);
        if (self) self->RefreshView();
        if (KZ_AnalyticsEventManager* a = PaintServices::Analytics())
            a->LogPaintDressAddPage(id, count + 1);
    });
}

void PaintPageManager::OnPageSelected(int i) {
    if (KZ_AnalyticsEventManager* a = PaintServices::Analytics())
        a->LogPaintDressSelectPage(m_pageConfig.UniqueId);
    // Stored before the reload, because the rebuilt scene reads the selection from KZ_GameData.
    KZ_GameData::SetPaintSelectedPage(m_pageConfig.UniqueId, i);
    // The kit's selection stays on this design, so the reloaded scene opens page i of it.
    if (!m_pageConfig.UniqueId.empty()) ds::PaintKit::SetCurrentPage(m_pageConfig);
    PaintServices::LoadScene(KZ_SceneType::paint);
}

// ---- textures -----------------------------------------------------------------------------------

void PaintSetupController::SetTexturePickerImage() {
    for (size_t i = 0; i < listTextureButtons.size(); ++i) {
        ds::View* b = listTextureButtons[i].get();
        if (!b) continue;
        // Buttons and textures are paired by index; a button past the end of the textures, or
        // whose texture is null, is hidden.
        bool has = i < listTextures.size() && listTextures[i];
        if (has) {
            ds::View* c = b->child(0) ? b->child(0)->child(0) : nullptr;
            if (auto* img = c ? c->GetComponent<ds::Image>() : nullptr)
                img->SetSprite(
                    ds::Sprites::FromImage(listTextures[i]->image(), listTextures[i]->name()));
        }
        b->SetActive(has);
    }
}
