/*
 * Wires the paint screen's buttons and toggles to the shared line settings, the canvas and the
 * scene loader. Brush, colour and texture buttons write into the LineConfig they are given, so
 * buttons that share one object change the same line. Listeners are attached in Awake or Start and
 * hold a ds::Ref that is tested before use. The chosen brush name is stored in the preferences and
 * read back in Awake, before Start picks the matching palette.
 */
#include "paint/PaintTools.h"

#include "paint/PaintController.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintKit.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"

namespace {

// Call it once per component, from Start: each call adds another listener. The type needs an
// OnClick method that can be called from here.
template <class C>
void OnButtonClick(C* c) {
    if (auto* b = c->view()->template GetComponent<ds::Button>()) {
        ds::Ref<C> self = c;
        b->onClick.AddListener([self] {
            if (self) self->OnClick();
        });
    }
}

}  // namespace

// ---- brushes ----------------------------------------------------------------------------------

void ChangeBrushOnClickController::Awake() {
    if (!LineConfig) ds::Log::Error("LineConfig must be provided");
    if (!Brush) ds::Log::Error("Brush could not be null here");
    t = view()->GetComponent<ds::Toggle>();
    if (!t || !LineConfig || !Brush) return;
    std::string stored = ds::PrefsStore::Default().GetString(LineConfig->name);
    // With nothing stored, the toggle whose brush name equals the line's current one is on.
    // Otherwise only the stored name counts, whatever brush the line holds.
    bool on = stored.empty() ? LineConfig->brush.name == Brush->name : stored == Brush->name;
    // Setting the state silently, before the listener exists, keeps the restore from running
    // OnClick, which would write the preference again and could change the texture.
    t->SetIsOnWithoutNotify(on);
    if (on) LineConfig->brush = *Brush;
    ds::Ref<ChangeBrushOnClickController> self = this;
    t->onValueChanged.AddListener([self](bool isOn) {
        if (self && isOn) self->OnClick();
    });
}

void ChangeBrushOnClickController::Start() {
    // Only a toggle that is on reports its palette; the ones that are off would otherwise override
    // it.
    if (t && t->isOn() && PaintController::instance)
        PaintController::instance->CheckTextureOrColorPicker(isTextureUsed);
    if (t && t->isOn() && isTextureUsed && LineConfig && !LineConfig->texture)
        LineConfig->texture = defaultTexture;
}

void ChangeBrushOnClickController::OnClick() {
    if (!LineConfig || !Brush) return;
    LineConfig->brush = *Brush;
    ds::PrefsStore::Default().SetString(LineConfig->name, Brush->name);
    // A plain brush drops the texture so that the line paints in its colour. A texture brush keeps
    // a texture picked earlier and takes the default only when there is none.
    if (!isTextureUsed)
        LineConfig->texture.reset();
    else if (!LineConfig->texture)
        LineConfig->texture = defaultTexture;
    if (PaintController::instance)
        PaintController::instance->CheckTextureOrColorPicker(isTextureUsed);
}

void ChangeColorOnClickController::Start() {
    if (!LineConfig) ds::Log::Error("LineConfig must be provided");
    OnButtonClick(this);
}

void ChangeColorOnClickController::OnClick() {
    if (LineConfig) LineConfig->color = Color;
}

void ChangeColorOnClickController::CopyColorImageComponent() {
    if (auto* img = view()->GetComponent<ds::Image>()) Color = img->color();
}

void ChangeLineTextureOnClickController::Start() {
    OnButtonClick(this);
}

void ChangeLineTextureOnClickController::OnClick() {
    if (LineConfig) LineConfig->texture = Texture;
}

// ---- page and history ---------------------------------------------------------------------------

void SetActivePageconfig::Start() {
    OnButtonClick(this);
}

void SetActivePageconfig::OnClick() {
    if (paintCanvas) paintCanvas->SetActivePageConfig(PageConfig);
}

void HistoryButtonController::Start() {
    if (!Canvas) ds::Log::Error("you have to provide link to the Canvas for this component");
    button_ = view()->GetComponent<ds::Button>();
    if (!button_) return;
    ds::Ref<HistoryButtonController> self = this;
    button_->onClick.AddListener([self] {
        if (self && self->Canvas) self->Step(*self->Canvas);
    });
}

void HistoryButtonController::Update() {
    if (!button_ || !Canvas) return;
    // The history is polled instead of observed, and the button is touched only when the answer
    // differs from its present state.
    bool can = CanStep(*Canvas);
    if (button_->interactable() != can) button_->SetInteractable(can);
}

void UndoActiveButtonController::Step(ds::PaintCanvas& canvas) {
    canvas.Undo();
}
bool UndoActiveButtonController::CanStep(const ds::PaintCanvas& canvas) const {
    return canvas.history().HasCurrentStep();
}
void RedoActiveButtonController::Step(ds::PaintCanvas& canvas) {
    canvas.Redo();
}
bool RedoActiveButtonController::CanStep(const ds::PaintCanvas& canvas) const {
    return canvas.history().HasRedoStep();
}

// ---- toggle icon --------------------------------------------------------------------------------

void DisableToggleGraphicThenOn::Awake() {
    // Children count from 0, so this is the second child. It is fetched in Awake because Start
    // already applies the first look through these references.
    transformIcon = view()->child(1);
    if (transformIcon) imgIcon = transformIcon->GetComponent<ds::Image>();
}

void DisableToggleGraphicThenOn::Start() {
    toggle = view()->GetComponent<ds::Toggle>();
    if (!toggle) return;
    ds::Ref<DisableToggleGraphicThenOn> self = this;
    toggle->onValueChanged.AddListener([self](bool on) {
        if (self) self->OnValueChanged(on);
    });
    // The listener hears only later changes, so the initial state is applied by hand.
    OnValueChanged(toggle->isOn());
}

void DisableToggleGraphicThenOn::OnValueChanged(bool on) {
    if (transformIcon) transformIcon->SetLocalScale(on ? selectedScale : defaultScale);
    if (imgIcon) imgIcon->SetAlpha(on ? selectedOpacity : defaultOpacity);
}

// ---- scenes -------------------------------------------------------------------------------------

void OpenSceneOnClickController::Start() {
    OnButtonClick(this);
}

void OpenSceneOnClickController::OnClick() {
    // The selection is cleared before the load is requested, so the next scene does not start with
    // this page still current.
    ds::PaintKit::ClearCurrentPage();
    if (ds::Engine::Exists()) ds::Engine::Get().scenes().LoadSceneAsync(SceneName);
}
