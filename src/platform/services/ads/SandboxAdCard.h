// The full-screen test ad the desktop sandbox draws above everything: a dimmed screen, a card
// with a made-up product marked TEST AD, a countdown with a progress bar and a close button.
// The countdown runs on unscaled time, so it keeps going while the game is paused under it.
//
// Views (under the card's canvas root "SandboxAd"): "Card", "Card/Title", "Countdown",
// "Close" (the button to tap), "Card/Install" (the call to action; it leads nowhere).
#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/ads/AdTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ds {

class SandboxAdCard : public ComponentT<SandboxAdCard> {
  public:
    // A pretend advertiser.
    struct Product {
        const char* name;
        const char* tagline;
        uint32_t color;  // 0xRRGGBB of its icon
    };
    // The products the sandbox advertises; `index` wraps around.
    static const Product& ProductAt(size_t index);
    static size_t ProductCount();

    // Builds the card under `root` (a canvas root stretched over the screen) and returns it.
    // `countdown` seconds until it is done; `autoClose` closes it half a second after that.
    static SandboxAdCard* Build(View* root, AdFormat format, const std::string& adUnitId,
                                const Product& product, double countdown, bool autoClose);

    // Runs once when the countdown reaches zero (rewarded formats: the reward is earned).
    std::function<void()> onCountdownDone;
    // Runs when the player taps the call to action (a test ad leads nowhere).
    std::function<void()> onInstallTapped;
    // Runs once when the card closes (close tapped or auto close); the owner removes the view.
    std::function<void()> onClose;

    // Seconds left on the countdown (0 once done).
    double remaining() const { return remaining_; }
    bool countdownDone() const { return done_; }
    // Closes the card as the close button does; later calls do nothing.
    void Close();

    void Update() override;

  private:
    void Refresh();

    AdFormat format_ = AdFormat::Interstitial;
    double duration_ = 5;
    double remaining_ = 5;
    double sinceDone_ = 0;
    bool autoClose_ = false;
    bool done_ = false;
    bool closed_ = false;
    int shownSeconds_ = -1;
    Ref<Text> countdownText_;
    Ref<Image> progressFill_;
};

}  // namespace ds
