// The doll maker's tab bar (one tab per item category): opens the first tab (or the one a quest
// asked for), shows the hair colour strip on the hair tabs and slides the doll aside to make room
// for it. Registers itself as the user data manager's decoreController.
#pragma once
#include "doll/KZ_DecoreControllerBase.h"
#include "platform/tween/Tween.h"

class KZ_CharacterDecoreController : public KZ_DecoreControllerBase {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_CharacterDecoreController>(*this);
    }
    const char* TypeName() const override { return "KZ_CharacterDecoreController"; }

    static constexpr float animationDuration = 0.3f;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> objHairColorPicker;
    ds::Ref<ds::View> characterTransform;  // the doll's holder, moved sideways per tab
    float defaultCharacterPosX = 0;
    float pickColorCharacterPosX = 0;
    float previewCharacterPosX = 0;
    float positionY = 124;  // taken from the doll at start
    float zoomScale = 1, normalScale = 1, zoomPositionY = 0, normalPositionY = 0;
    std::vector<int> listZoomIndex;

    // Registers with the user data manager and opens the first tab.
    void Refresh();
    // Opens the tab a quest asked for, then forgets the request.
    void TabToSelected();
    // Hands the share flow two callbacks that move the doll for the capture and back.
    void OnShareTapped();
    void OnDecoreTabClicked(int index) override;
    // Battle: its strip on the hair tabs, and the hair pages' grid moved up to fit it.
    void UpdateBattleTabHair(int index);
    // Slides the doll (0.3 s, linear) to the x of the open tab.
    void CheckCharacterPositionX();
    void MoveCharacterWhenPreview();
    bool IsHairTab() const { return lastDecoreIndex == 1 || lastDecoreIndex == 2; }
    int GetDefaultIndex() const override { return 0; }

    void Start() override;
    void OnDestroy() override;

  private:
    void MoveCharacterTo(float x);
    ds::TweenPtr move_;
};
