// The consent dialog shown once before the player first plays: a title and a statement made from
// the app's own names, a check box that must be ticked and an OK button. All game audio is muted
// while it is up. Ticking the box stores the consent at once (KZ_ServiceData.acceptedGDPR), so a
// player who ticks and closes the app is not asked again. The views are set by the scene (see
// ConsentDialog.h for the builder).
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class KZ_ServiceGDPR : public ds::ComponentT<KZ_ServiceGDPR> {
  public:
    static constexpr const char* STRING_FORMAT_TITLE = "{0} GDPR";
    // {0} is the company name's possessive.
    static constexpr const char* STRING_FORMAT_MESSAGE =
        "I hereby consent to {0} processing of my personal data to personalize and improve the "
        "game and serving targeted advertisements in the game through advertising networks and "
        "their partners based on my personal preferences.";

    ds::Ref<ds::View> objGDPR;                    // the dialog
    ds::Ref<ds::Image> imgCheck;                  // the check box picture
    std::string imageChecked = "ui/checkbox_on";  // its ticked sprite
    ds::Ref<ds::Button> btnAccept;                // the check box button
    ds::Ref<ds::Button> btnOK;                    // confirm; usable once the box is ticked
    ds::Ref<ds::Text> txtTitle, txtMessage, txtOK;
    // Called when the game may go on (consent given earlier, or OK pressed), after the dialog
    // is gone and one frame has passed.
    std::function<void()> onLoadGame;
    // Called once the player has answered the dialog (or had answered it on an earlier start),
    // when the game may go on; the service hub holds its ads back until then.
    static std::function<void()> onConsentAnswered;

    void Start() override { CheckGDPR(); }

    // Goes on at once when consent was given before; otherwise mutes the game and shows the
    // dialog.
    void CheckGDPR();
    // Title, statement and OK from the product and company names, in the start language
    // (KZ_Localization::StartLanguageIndex).
    void UpdateText();
    // Every dialog still up reads its texts again: the remote localisation switch arrived, or
    // the game's language was loaded, so the language the game will speak may have changed.
    static void RefreshShownTexts();
    // The check box: stores the consent, ticks the box, and swaps which button can be used.
    void OnAcceptTapped();
    // The OK button: starts LoadGame.
    void OnOkTapped();
    // Unmutes, destroys the dialog and waits one frame.
    ds::Routine LoadGame();

    // The possessive of a name: "Mia's", "Doll Studio Games'".
    static std::string Possessive(const std::string& name);
    // "{0}" in `format` replaced by `value`.
    static std::string Format(std::string_view format, const std::string& value);

  private:
    bool loading_ = false;  // LoadGame started; a second OK tap in the same frame is ignored
};
