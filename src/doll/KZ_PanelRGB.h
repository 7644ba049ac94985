// The RGB popup: three sliders for red, green and blue with a live preview and a confirm button.
// One popup serves three roles, taken from the scene it is in: the doll's hair (doll maker and
// battle: the preview is a copy of the doll's hair pictures, tinted), the photo studio's
// background and the painting screen's brush (the preview is a swatch; both start from the
// selected picture's background colour). Confirming hands the colour to the role's target through
// ColorPickerHooks; the popup does not close itself (the scene's buttons do).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ds {
class Image;
class Slider;
class Text;
}  // namespace ds

class KZ_PanelRGB : public ds::ComponentT<KZ_PanelRGB> {
  public:
    enum class Role { Hair, Background, Brush };
    // Hair in the doll maker (2) and the battle (5), brush in the painting screen (4),
    // background elsewhere (the photo studio, 3).
    static Role RoleForScene(int sceneIndex);
    // A channel 0..1 as the 0..255 value shown: × 255 truncated toward zero, clamped.
    static int ChannelToByte(float channel);

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::Image> backHair, frontHair;  // hair preview (hair role)
    ds::Ref<ds::View> hairPreview;           // their holder, shown for the hair role (optional)
    // The doll-canvas view both copies stretch over (optional): scaled and moved so the hair
    // shown fills its parent, a short bob as well as hair down to the knees.
    ds::Ref<ds::View> hairFrame;
    ds::Ref<ds::Image> imgBackgroundPreview;  // colour swatch (other roles)
    ds::Ref<ds::View> swatchPreview;          // its holder, shown for the other roles (optional)
    ds::Ref<ds::Text> textValueR, textValueG, textValueB;
    ds::Ref<ds::Slider> sliderR, sliderG, sliderB;  // 0..1 each
    ds::Ref<ds::Text> textTitle;                    // retitled per role (optional)

    // The colour being chosen; always opaque once a slider moved or the popup opened.
    ds::Color currentColor = ds::Color::Black();
    bool isHairColor = true;
    Role role() const { return role_; }
    // Changes the role after creation (a screen that borrows the popup) and shows its preview.
    void SetRole(Role role);

    // Hands currentColor to the role's target and logs the apply event.
    void OnYesTapped();
    // Tints the preview (hair pictures or swatch) with currentColor.
    void RefreshSelectedColor();
    // Shows the three values 0..255 and puts each slider at its channel.
    void RefreshValueRGB();
    // Copies the doll's back and front hair pictures into the preview (each shown only when it
    // has one), takes the doll's hair tint as currentColor and tints the preview with it.
    void RefreshHair();

    // Takes the role from the scene and attaches the sliders.
    void Awake() override;
    // Loads the starting colour of the role, shows it and logs the show event.
    void OnEnable() override;

  private:
    void ApplyRolePreview();
    void FitHairFrame();
    void OnChannelChanged(int channel, float value);
    Role role_ = Role::Hair;
};
