// One sticker, speech bubble or doll placed on a studio picture. The player drags it with a
// finger, grows or shrinks it with the scale handle, turns it with the rotate handle, mirrors
// and deletes it with the panel's buttons and types a bubble's text. A tap brings it to the
// front and shows its control panel; a touch anywhere else hides the panel. On the desktop the
// mouse wheel scales and a right-drag turns the selected item (KZ_ImageDecoreManager feeds them).
//
// Touch points are taken in the parent's local space (the studio's decoreView: canvas units
// from the picture's centre), so the gesture numbers hold on every screen size: the scale
// follows the finger's distance from its anchor at 1 unit per 1000 canvas units.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerEvents.h"

namespace ds {
class InputField;
class Image;
}  // namespace ds
class KZ_ImageDecoreManager;

class KZ_ItemImageDecore : public ds::ComponentT<KZ_ItemImageDecore>,
                           public ds::IPointerDownHandler,
                           public ds::IPointerUpHandler,
                           public ds::IBeginDragHandler,
                           public ds::IDragHandler,
                           public ds::IEndDragHandler {
  public:
    static constexpr float MIN_ZOOM_SCALE = 0.35f;
    static constexpr float MAX_ZOOM_SCALE = 1.5f;  // reached values are refused
    static constexpr float SCALE_SPEED = 0.001f;   // scale units per canvas unit of travel
    // After creation, a release does not hide the panel for this long.
    static constexpr float kInitGrace = 0.2f;
    // Rotation is 0 with the finger at this angle from the x axis (up and left of the centre).
    static constexpr float kRotateOffset = 130.0f;
    // One mouse-wheel notch of scale.
    static constexpr float kWheelStep = 0.05f;

    // ---- record -------------------------------------------------------------------------------
    int characterId = -1;  // a placed doll's id; -1 for a sticker or bubble
    std::string messageText;
    int decoreId = 1;  // 1 sticker, 2 speech bubble
    int itemId = 0;
    std::string paintImagePath, iconImageName;

    // ---- set in the template ------------------------------------------------------------------
    ds::Ref<ds::View> itemSettingUI;          // panel of a sticker or bubble
    ds::Ref<ds::View> characterSettingUI;     // panel of a doll
    ds::Ref<ds::View> characterControlImage;  // a doll's touch area
    ds::Ref<ds::InputField> inputText;        // a bubble's text

    // ---- state --------------------------------------------------------------------------------
    ds::Ref<ds::View> settingUI;  // the panel in use
    ds::Vec2 distance;            // touch offset from the item's position when a drag starts
    bool isScale = false;         // a scale gesture is going on
    bool isSelected = false;      // the item was touched during the current touch
    ds::Vec2 minScalePosition;    // where the finger would give the smallest size
    float xFlip = 1;              // +1 or -1, the mirror sign of the x scale
    bool isDragged = false;       // the item moved since the touch went down
    double initTime = 0;          // before this game time a release keeps the panel
    bool showControlPanelOnInit = false;
    ds::Ref<KZ_ImageDecoreManager> imageDecore;

    // ---- operations (points in the parent's local space) --------------------------------------
    void OnStartDragging(ds::Vec2 touch);
    void OnDragged(ds::Vec2 touch);
    // Selects, shows the panel, moves to the front; focuses the text when not dragged.
    void OnTapped();
    void OnBeginScale(ds::Vec2 touch);
    void OnScale(ds::Vec2 touch);
    void OnScaleEnd();
    // Absolute turn: the angle of the finger around the centre, minus 130 degrees.
    void OnRotate(ds::Vec2 touch);
    void OnFlip();
    void OnDeleteTapped();
    void OnDeselect();
    void ShowControlPanel() { showControlPanelOnInit = true; }
    void SetInitTime();
    // Size := d + 0.35 (mirror sign kept), refused at 1.5 and above.
    void IncreaseScale(float scaleDistance);
    // Desktop: one wheel step (notches > 0 grow); the size stays in [0.35, 1.5).
    void WheelScale(float notches);
    // Whether the control panel is showing.
    bool IsPanelShown() const;
    // The screen point in the parent's local space (false when the item is not on a canvas).
    bool ToLocal(ds::Vec2 screen, ds::Vec2* local) const;

    // Panel, touch area and text field for the kind of item.
    void Setup();

    void Awake() override;
    void Start() override;
    // The release rule: a touch that ends off the item hides its panel.
    void LateUpdate() override;
    void OnDestroy() override;

    void OnPointerDown(ds::PointerEventData& e) override;
    void OnPointerUp(ds::PointerEventData& e) override;
    void OnBeginDrag(ds::PointerEventData& e) override;
    void OnDrag(ds::PointerEventData& e) override;
    void OnEndDrag(ds::PointerEventData&) override {}

  private:
    void MarkChanged();
    void SetPanelShown(bool shown);
    // Keeps the handles at their size on screen whatever the item's scale.
    void FitHandles();
    ds::Vec2 fittedScale_{0, 0};
};

// A handle of an item's control panel: the scale corner (press, drag, release), the rotate
// corner (drag), or a button that only counts as touching the item (mirror, delete).
class KZ_DecoreHandle : public ds::ComponentT<KZ_DecoreHandle>,
                        public ds::IInitializePotentialDragHandler,
                        public ds::IPointerDownHandler,
                        public ds::IPointerUpHandler,
                        public ds::IBeginDragHandler,
                        public ds::IDragHandler,
                        public ds::IEndDragHandler {
  public:
    enum class Kind { Scale, Rotate, Touch };
    Kind kind = Kind::Touch;
    ds::Ref<KZ_ItemImageDecore> item;

    void OnInitializePotentialDrag(ds::PointerEventData& e) override;
    void OnPointerDown(ds::PointerEventData& e) override;
    void OnPointerUp(ds::PointerEventData& e) override;
    void OnBeginDrag(ds::PointerEventData&) override {}
    void OnDrag(ds::PointerEventData& e) override;
    void OnEndDrag(ds::PointerEventData&) override {}
};
