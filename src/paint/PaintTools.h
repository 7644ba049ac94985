// The paint screen's tool buttons and small components: brush, colour and texture buttons, the
// undo and redo buttons that follow the page's history, the toggle icon that grows while its
// toggle is on, and the buttons that switch the page or leave for another scene.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/paint/PaintTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace ds {
class PaintCanvas;
}

// A brush toggle: picks its brush for the line; texture brushes show the texture palette, the
// others the colour palette. The chosen brush's name is kept under the line's name.
class ChangeBrushOnClickController : public ds::ComponentT<ChangeBrushOnClickController> {
  public:
    std::shared_ptr<ds::LineConfig> LineConfig;
    std::shared_ptr<ds::Brush> Brush;
    bool isTextureUsed = false;
    // The texture a texture brush starts with when the line has none (the palette's first).
    std::shared_ptr<const ds::PaintTexture> defaultTexture;
    ds::Ref<ds::Toggle> t;

    void Awake() override;
    void Start() override;
    void OnClick();
};

class ChangeColorOnClickController : public ds::ComponentT<ChangeColorOnClickController> {
  public:
    std::shared_ptr<ds::LineConfig> LineConfig;
    ds::Color Color;
    void Start() override;
    void OnClick();
    // Takes Color from this button's own image colour.
    void CopyColorImageComponent();
};

class ChangeLineTextureOnClickController
    : public ds::ComponentT<ChangeLineTextureOnClickController> {
  public:
    std::shared_ptr<ds::LineConfig> LineConfig;
    std::shared_ptr<const ds::PaintTexture> Texture;
    void Start() override;
    void OnClick();
};

// A button that makes `PageConfig` the canvas's active page.
class SetActivePageconfig : public ds::ComponentT<SetActivePageconfig> {
  public:
    ds::Ref<ds::PaintCanvas> paintCanvas;
    ds::PageConfig PageConfig;
    void Start() override;
    void OnClick();
};

// Undo / redo buttons: a click steps the canvas's history; each frame the button is
// interactable only when there is a step to take.
class HistoryButtonController : public ds::Component {
  public:
    ds::Ref<ds::PaintCanvas> Canvas;
    void Start() override;
    void Update() override;

  protected:
    virtual void Step(ds::PaintCanvas& canvas) = 0;
    virtual bool CanStep(const ds::PaintCanvas& canvas) const = 0;

  private:
    ds::Ref<ds::Button> button_;
};

class UndoActiveButtonController : public HistoryButtonController {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<UndoActiveButtonController>(*this);
    }

  protected:
    void Step(ds::PaintCanvas& canvas) override;
    bool CanStep(const ds::PaintCanvas& canvas) const override;
};

class RedoActiveButtonController : public HistoryButtonController {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<RedoActiveButtonController>(*this);
    }

  protected:
    void Step(ds::PaintCanvas& canvas) override;
    bool CanStep(const ds::PaintCanvas& canvas) const override;
};

// Child 1 of a toggle's view is its icon: 1.4 times larger and opaque while on, 1.0 and half
// transparent while off.
class DisableToggleGraphicThenOn : public ds::ComponentT<DisableToggleGraphicThenOn> {
  public:
    static constexpr float defaultScale = 1.0f, selectedScale = 1.4f;
    static constexpr float defaultOpacity = 0.5f, selectedOpacity = 1.0f;
    ds::Ref<ds::Toggle> toggle;
    ds::Ref<ds::View> transformIcon;
    ds::Ref<ds::Image> imgIcon;
    void Awake() override;
    void Start() override;
    void OnValueChanged(bool on);
};

// A click clears the kit's page selection and loads the scene named `SceneName`.
class OpenSceneOnClickController : public ds::ComponentT<OpenSceneOnClickController> {
  public:
    std::string SceneName;
    void Start() override;
    void OnClick();
};
