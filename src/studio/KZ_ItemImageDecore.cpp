/*
 * Turns touches on a placed item and on its panel's handles into moves, scaling, turns and text
 * focus. The pointer handlers convert the screen point with ToLocal and pass it to the gesture
 * methods, which change the view and raise hasChangeData on the studio. isScale makes the drag and
 * tap steps stand aside while the scale handle is held. Presses and releases set isSelected, and
 * LateUpdate reads it when the touch goes up, hiding the panel if it is unset. Start has to fetch
 * imageDecore before changes or the selection can reach the studio.
 */
#include "studio/KZ_ItemImageDecore.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "ui/KZ_SoundManager.h"

namespace {
constexpr float kRadToDeg = 57.29578f;
}  // namespace

bool KZ_ItemImageDecore::ToLocal(ds::Vec2 screen, ds::Vec2* local) const {
    ds::View* parent = view()->parent();
    // With no parent this is false before anything is written to local, so callers drop the event.
    return parent && ds::EventSystem::ScreenToLocal(parent, screen, local);
}

void KZ_ItemImageDecore::MarkChanged() {
    // Before Start has run, or with no studio, a change goes unrecorded.
    if (imageDecore) imageDecore->hasChangeData = true;
}

void KZ_ItemImageDecore::SetInitTime() {
    initTime = ds::Time::time() + kInitGrace;
}

void KZ_ItemImageDecore::Awake() {
    SetInitTime();
}

void KZ_ItemImageDecore::Start() {
    // The studio first: an item placed with its panel shown becomes the selected one.
    imageDecore = KZ_ImageDecoreManager::instance;
    Setup();
    if (KZ_SoundManager::instance) KZ_SoundManager::instance->AddSoundForButtons(view());
}

void KZ_ItemImageDecore::OnDestroy() {
    // Another item may hold the selection by now, so it is cleared only when it is still this one.
    if (imageDecore && imageDecore->selectedItem.get() == this) imageDecore->selectedItem = nullptr;
}

void KZ_ItemImageDecore::Setup() {
    bool doll = characterId != -1;
    if (itemSettingUI) itemSettingUI->SetActive(false);
    if (characterSettingUI) characterSettingUI->SetActive(false);
    // Chosen before SetPanelShown, which does nothing while settingUI is unset.
    settingUI = doll ? characterSettingUI : itemSettingUI;
    SetPanelShown(showControlPanelOnInit);
    if (characterControlImage) characterControlImage->SetActive(doll);
    if (doll) {
        // A doll is handled only through its touch area and panel.
        if (auto* image = GetComponent<ds::Image>()) image->SetRaycastTarget(false);
    }
    if (inputText) {
        bool shown = !messageText.empty() || decoreId == 2;
        inputText->view()->SetActive(shown);
        if (shown) {
            if (decoreId == 2 && !messageText.empty()) inputText->SetTextWithoutNotify(messageText);
            ds::Ref<KZ_ItemImageDecore> self = this;
            inputText->onValueChanged.AddListener([self](const std::string& text) {
                if (!self) return;
                self->messageText = text;
                self->MarkChanged();
            });
        }
    }
    FitHandles();
}

bool KZ_ItemImageDecore::IsPanelShown() const {
    return settingUI && settingUI->activeSelf();
}

void KZ_ItemImageDecore::SetPanelShown(bool shown) {
    if (!settingUI) return;
    if (settingUI->activeSelf() != shown) settingUI->SetActive(shown);
    // Showing a panel that is already up still takes the selection. Hiding leaves selectedItem as
    // it was.
    if (shown) {
        // The panel never mirrors with the item.
        ds::Vec2 s = settingUI->localScale();
        settingUI->SetLocalScale(ds::Vec2{xFlip * std::fabs(s.x), s.y});
        if (imageDecore) imageDecore->selectedItem = this;
        FitHandles();
    }
}

void KZ_ItemImageDecore::FitHandles() {
    if (!settingUI || !settingUI->activeSelf()) return;
    ds::Vec2 s = view()->localScale();
    // fittedScale_ starts at zero, so the first fit goes through; later calls at an unchanged
    // scale stop here.
    if (s == fittedScale_) return;
    fittedScale_ = s;
    // The inverse cancels the item's scale: at 0.5 the handles get 2, at 1.25 they get 0.8. The
    // floor of 0.05 caps the factor at 20 and avoids dividing by zero.
    float k = 1.0f / std::max(0.05f, std::fabs(s.y));
    for (const auto& child : settingUI->children()) {
        if (child->GetComponent<KZ_DecoreHandle>()) child->SetLocalScale(k);
    }
}

// ---- drag ------------------------------------------------------------------------------------

void KZ_ItemImageDecore::OnStartDragging(ds::Vec2 touch) {
    if (isScale) return;
    // Touch (120, 50) on an item at (100, 40) keeps (20, 10); a later touch at (150, 50) then puts
    // the item at (130, 40).
    distance = touch - view()->anchoredPosition();
    if (inputText && inputText->isFocused()) inputText->DeactivateInputField();
}

void KZ_ItemImageDecore::OnDragged(ds::Vec2 touch) {
    if (isScale) return;
    view()->SetAnchoredPosition(touch - distance);
    MarkChanged();
    isDragged = true;
}

// ---- tap and release -------------------------------------------------------------------------

void KZ_ItemImageDecore::OnTapped() {
    // Set ahead of the isScale return, so a release during a scale still counts as touching the
    // item in LateUpdate.
    isSelected = true;
    if (isScale) return;
    SetPanelShown(true);
    view()->SetAsLastSibling();
    if (!isDragged && inputText && inputText->view()->activeSelf()) inputText->ActivateInputField();
}

void KZ_ItemImageDecore::OnDeselect() {
    SetPanelShown(false);
}

void KZ_ItemImageDecore::LateUpdate() {
    if (ds::Input::GetTouchDown()) isDragged = false;
    if (ds::Input::GetTouchUp()) {
        // The release handlers must have set isSelected before this test, or the item's own tap
        // would hide its panel.
        if (!isSelected && ds::Time::time() > initTime && IsPanelShown()) OnDeselect();
        isSelected = false;
    }
    FitHandles();
}

// ---- scale -----------------------------------------------------------------------------------

void KZ_ItemImageDecore::OnBeginScale(ds::Vec2 touch) {
    isScale = true;
    ds::Vec2 centre = view()->anchoredPosition();
    ds::Vec2 toCentre = centre - touch;
    float len = toCentre.Length();
    ds::Vec2 u = len > 1e-4f ? toCentre * (1.0f / len) : ds::Vec2{0, 0};
    float s = std::fabs(view()->localScale().x);
    // Places the anchor so that the first OnScale at the same touch gives back the current size.
    // With the centre at (0, 0), touch (300, 0) and scale 1, the anchor lies 650 units towards the
    // centre, at (-350, 0); 650 * 0.001 + 0.35 is 1 again.
    minScalePosition = touch + u * ((s - MIN_ZOOM_SCALE) / SCALE_SPEED);
}

void KZ_ItemImageDecore::OnScale(ds::Vec2 touch) {
    IncreaseScale((minScalePosition - touch).Length() * SCALE_SPEED);
    MarkChanged();
}

void KZ_ItemImageDecore::IncreaseScale(float scaleDistance) {
    float n = scaleDistance + MIN_ZOOM_SCALE;
    // A refused size leaves the last accepted one in place: 0.65 gives 1.0, while 1.2 would give
    // 1.55 and changes nothing.
    if (n >= MAX_ZOOM_SCALE) return;
    view()->SetLocalScale(ds::Vec2{n * xFlip, n});
    FitHandles();
}

void KZ_ItemImageDecore::OnScaleEnd() {
    isScale = false;
}

void KZ_ItemImageDecore::WheelScale(float notches) {
    float s = std::fabs(view()->localScale().x);
    float n = std::max(MIN_ZOOM_SCALE, s + notches * kWheelStep);
    // Stepping down at the minimum gives n == s, so nothing is marked as changed. From 1.48 a step
    // up would reach 1.53 and is refused whole, not clamped.
    if (n >= MAX_ZOOM_SCALE || n == s) return;
    IncreaseScale(n - MIN_ZOOM_SCALE);
    MarkChanged();
}

// ---- rotate, mirror, delete ------------------------------------------------------------------

void KZ_ItemImageDecore::OnRotate(ds::Vec2 touch) {
    ds::Vec2 v = touch - view()->anchoredPosition();
    // A finger on the centre has no direction, so the last angle stays.
    if (v.Length() < 1e-4f) return;
    view()->SetLocalRotation(std::atan2(v.y, v.x) * kRadToDeg - kRotateOffset);
    MarkChanged();
}

void KZ_ItemImageDecore::OnFlip() {
    xFlip = -xFlip;
    ds::Vec2 s = view()->localScale();
    view()->SetLocalScale(ds::Vec2{xFlip * std::fabs(s.x), s.y});
    if (settingUI) {
        ds::Vec2 p = settingUI->localScale();
        // The panel takes the same sign as the item, and the two mirrors cancel: -1 * -1 keeps its
        // text and buttons readable.
        settingUI->SetLocalScale(ds::Vec2{xFlip * std::fabs(p.x), p.y});
        settingUI->SetAnchoredPosition({0, settingUI->anchoredPosition().y});
    }
    MarkChanged();
}

void KZ_ItemImageDecore::OnDeleteTapped() {
    MarkChanged();
    ds::Destroy(view());
}

// ---- pointer events --------------------------------------------------------------------------

void KZ_ItemImageDecore::OnPointerDown(ds::PointerEventData&) {
    isDragged = false;
}

void KZ_ItemImageDecore::OnPointerUp(ds::PointerEventData&) {
    OnTapped();
}

void KZ_ItemImageDecore::OnBeginDrag(ds::PointerEventData& e) {
    // The offset is taken where the finger went down, so the item stays under the finger
    // rather than trailing it by the drag threshold.
    ds::Vec2 p;
    if (ToLocal(e.pressPosition, &p)) OnStartDragging(p);
}

void KZ_ItemImageDecore::OnDrag(ds::PointerEventData& e) {
    ds::Vec2 p;
    if (ToLocal(e.position, &p)) OnDragged(p);
}

// ---- handles ---------------------------------------------------------------------------------

void KZ_DecoreHandle::OnInitializePotentialDrag(ds::PointerEventData& e) {
    // The scale and rotate handles follow the finger at once, without waiting for the drag
    // threshold.
    if (kind != Kind::Touch) e.useDragThreshold = false;
}

void KZ_DecoreHandle::OnPointerDown(ds::PointerEventData& e) {
    if (!item) return;
    item->isSelected = true;
    ds::Vec2 p;
    if (kind == Kind::Scale && item->ToLocal(e.position, &p)) item->OnBeginScale(p);
}

void KZ_DecoreHandle::OnPointerUp(ds::PointerEventData&) {
    if (!item) return;
    item->isSelected = true;  // releasing a handle keeps the panel
    // Until isScale is cleared, the item ignores drags and taps.
    if (kind == Kind::Scale) item->OnScaleEnd();
}

void KZ_DecoreHandle::OnDrag(ds::PointerEventData& e) {
    if (!item) return;
    ds::Vec2 p;
    if (!item->ToLocal(e.position, &p)) return;
    if (kind == Kind::Scale) item->OnScale(p);
    if (kind == Kind::Rotate) item->OnRotate(p);
}
