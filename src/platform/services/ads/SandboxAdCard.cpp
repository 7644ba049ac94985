/*
 * Draws a full-screen test ad out of plain views and runs its countdown until the card is closed.
 * Build lays out the dim, the card, the progress bar and the buttons, then attaches the component
 * that keeps Refs to the two views that change. From then on Update drives it each frame: it
 * counts down, reports the end once, waits for a tap or closes by itself, and calls Refresh to
 * bring text and bar in line with the time left. The card does not remove its own views; Close
 * just calls onClose. Set the handlers right after Build, before the first Update can fire one.
 */
#include "platform/services/ads/SandboxAdCard.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace ds {
namespace {

constexpr Color kPlum = Color::Hex(0x5B3A5E);
constexpr Color kDim = Color::Hex(0x1E0F22, 0.92f);

// ProductCount is worked out from this array, so a row can be added or removed without touching
// other code. The last value is the icon colour that Build passes to Color::Hex.
const SandboxAdCard::Product kProducts[] = {
    {"Bubble Pop Garden", "Pop, match and grow the sunniest garden in town", 0x7BD389},
    {"Kitty Cafe Tycoon", "Bake treats, hire kittens, run the cosiest cafe", 0xFFB26B},
    {"Star Skater", "Glide across frozen lakes under the northern lights", 0x7FB5FF},
    {"Puzzle Pets", "Three hundred cuddly puzzles to solve with friends", 0xC59BFF},
    {"Cloud Bakery", "Frost cupcakes higher than the clouds", 0xFF8FB8},
};

bool IsRewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

const char* FormatLabel(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded video";
        case AdFormat::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdFormat::AppOpen:
            return "App open";
    }
    return "Ad";
}

Text* AddText(View* parent, const std::string& name, const std::string& text, int size,
              FontStyle style, Color color) {
    View* v = parent->CreateChild(name);
    Text* t = v->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(color);
    return t;
}

// Raycasts are switched off here so that decoration does not take presses meant for what lies
// around it. A caller that wants its image to block touches, as the dim does, must switch them on
// again afterwards. An empty sprite name leaves the image as a plain coloured area.
Image* AddImage(View* parent, const std::string& name, const std::string& sprite, Color color,
                Image::Type type = Image::Type::Simple) {
    View* v = parent->CreateChild(name);
    Image* img = v->AddComponent<Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    img->SetType(type);
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

}  // namespace

// The modulo keeps each index inside the table: with five products, index 7 gives entry 2, Star
// Skater.
const SandboxAdCard::Product& SandboxAdCard::ProductAt(size_t index) {
    return kProducts[index % ProductCount()];
}

size_t SandboxAdCard::ProductCount() {
    return sizeof(kProducts) / sizeof(kProducts[0]);
}

// The component is added last, once the views exist, so it can be handed the countdown text and
// the bar fill directly. Everything else on the card stays as built and is not stored.
SandboxAdCard* SandboxAdCard::Build(View* root, AdFormat format, const std::string& adUnitId,
                                    const Product& product, double countdown, bool autoClose) {
    // The dim catches every touch, so nothing of the game under the ad can be pressed.
    Image* dim = AddImage(root, "Dim", "", kDim);
    dim->view()->StretchToParent();
    dim->SetRaycastTarget(true);

    View* card = root->CreateChild("Card");
    card->Place({0.5f, 0.5f}, {0, 40}, {900, 1200});
    Image* panel = card->AddComponent<Image>();
    panel->SetSprite("ui/panel");
    panel->SetType(Image::Type::Sliced);
    panel->SetRaycastTarget(true);

    Image* ribbon = AddImage(card, "Ribbon", "ui/ribbon", Color::White(), Image::Type::Sliced);
    ribbon->view()->Place({0.5f, 1}, {0, 0}, {620, 150});
    Text* mark = AddText(ribbon->view(), "Label", "TEST AD", 64, FontStyle::Bold, Color::White());
    mark->view()->StretchToParent(0, 16, 0, 0);
    mark->shadow = true;

    Text* kind =
        AddText(card, "Format", std::string("Sandbox ad  \xC2\xB7  ") + FormatLabel(format), 32,
                FontStyle::Medium, kPlum.WithAlpha(0.7f));
    kind->view()->Place({0.5f, 1}, {0, -150}, {820, 48});

    Image* icon = AddImage(card, "Icon", "ui/circle", Color::Hex(product.color));
    icon->view()->Place({0.5f, 1}, {0, -230}, {300, 300});
    Image* star = AddImage(icon->view(), "Mark", "ui/star", Color::White());
    star->view()->Place({0.5f, 0.5f}, {0, 0}, {160, 160});

    Text* title = AddText(card, "Title", product.name, 64, FontStyle::Bold, kPlum);
    title->view()->Place({0.5f, 1}, {0, -560}, {820, 90});
    Text* tagline =
        AddText(card, "Tagline", product.tagline, 40, FontStyle::Medium, kPlum.WithAlpha(0.8f));
    tagline->SetBestFit(true, 28);
    tagline->view()->Place({0.5f, 1}, {0, -660}, {760, 110});

    View* stars = card->CreateChild("Stars");
    stars->Place({0.5f, 1}, {0, -790}, {360, 64});
    // The step of 74 is the star width of 64 plus a gap of 10, so the offsets are 32, 106, 180,
    // 254 and 328.
    for (int i = 0; i < 5; ++i) {
        Image* s = AddImage(stars, "Star", "ui/star", Color::Hex(0xFFC53D));
        s->view()->Place({0, 0.5f}, {32.0f + 74.0f * static_cast<float>(i), 0}, {64, 64});
    }

    View* install = card->CreateChild("Install");
    install->Place({0.5f, 0}, {0, 150}, {560, 140});
    Image* installBg = install->AddComponent<Image>();
    installBg->SetSprite("ui/button_pink");
    installBg->SetType(Image::Type::Sliced);
    Button* installButton = install->AddComponent<Button>();
    Text* installLabel = AddText(install, "Label", "Install", 48, FontStyle::Bold, Color::White());
    installLabel->view()->StretchToParent(0, 6, 0, 0);
    installLabel->shadow = true;

    Text* unit = AddText(card, "AdUnit", "ad unit " + adUnitId, 28, FontStyle::Medium,
                         kPlum.WithAlpha(0.5f));
    unit->view()->Place({0.5f, 0}, {0, 60}, {820, 40});

    // The countdown and its bar sit under the card, on the dim.
    Text* countdownText = AddText(root, "Countdown", "", 44, FontStyle::Bold, Color::White());
    countdownText->view()->Place({0.5f, 0}, {0, 250}, {1000, 70});
    Image* track =
        AddImage(root, "Progress", "ui/progress_track", Color::White(), Image::Type::Sliced);
    track->view()->Place({0.5f, 0}, {0, 170}, {800, 36});
    Image* fill = AddImage(track->view(), "Fill", "ui/progress_fill", Color::White());
    fill->view()->StretchToParent();
    // The Filled type replaces the Simple one that AddImage set; Refresh then moves the bar
    // through the fill amount alone, without resizing the view.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);

    // Close sits at the top right, inside the usual screen margin.
    View* close = root->CreateChild("Close");
    close->Place({1, 1}, {-118, -118}, {140, 140});
    close->SetPivot({0.5f, 0.5f});  // centred one margin (48) plus half its size in
    Image* closeBg = close->AddComponent<Image>();
    closeBg->SetSprite("ui/button_round_white");
    Image* closeIcon = AddImage(close, "Icon", "ui/icon_close", kPlum);
    closeIcon->view()->Place({0.5f, 0.5f}, {0, 4}, {72, 72});
    Button* closeButton = close->AddComponent<Button>();

    SandboxAdCard* self = root->AddComponent<SandboxAdCard>();
    self->format_ = format;
    // A negative countdown becomes 0. The card then starts with a full bar and finishes on its
    // first Update.
    self->duration_ = countdown < 0 ? 0 : countdown;
    self->remaining_ = self->duration_;
    self->autoClose_ = autoClose;
    self->countdownText_ = countdownText;
    self->progressFill_ = fill;
    // The button listeners hold a Ref and check it on each tap, so a tap does not go through a raw
    // pointer to a card that is gone.
    Ref<SandboxAdCard> weak = self;
    closeButton->onClick.AddListener([weak] {
        if (SandboxAdCard* c = weak.get()) c->Close();
    });
    installButton->onClick.AddListener([weak] {
        if (SandboxAdCard* c = weak.get())
            if (auto fn = c->onInstallTapped) fn();
    });
    // Fills in text and bar now, so the first frame does not show an empty countdown.
    self->Refresh();
    return self;
}

// closed_ is set before the handler runs, so a handler that calls Close again, or a tap after the
// auto close, does not report a second time. The handler is copied to a local first, which keeps
// it alive even if it replaces onClose while running.
void SandboxAdCard::Close() {
    if (closed_) return;
    closed_ = true;
    if (auto fn = onClose) fn();
}

void SandboxAdCard::Update() {
    if (closed_) return;
    if (!done_) {
        remaining_ -= Time::unscaledDeltaTime();
        // Repeated subtraction of frame times can leave a tiny remainder, so anything up to a
        // millionth of a second counts as zero. Both fields are set before the handler, which
        // therefore already sees countdownDone() true and remaining() 0.
        if (remaining_ <= 1e-6) {
            remaining_ = 0;
            done_ = true;
            if (auto fn = onCountdownDone) fn();
        }
        Refresh();
    } else if (autoClose_) {
        // The wait starts on the frame after the countdown ended, which leaves the final text on
        // screen for about half a second before the card closes.
        sinceDone_ += Time::unscaledDeltaTime();
        if (sinceDone_ >= 0.5) Close();
    }
    // The countdown changes the picture without input: keep the loop awake.
    if (!closed_ && Engine::Exists()) Engine::Get().ReportActivity();
}

void SandboxAdCard::Refresh() {
    // The bar shows the share of time gone: 1.25 s left of 5 gives 0.75. A zero duration is
    // treated as full, which avoids dividing by zero.
    if (Image* fill = progressFill_.get())
        fill->SetFillAmount(duration_ <= 0 ? 1.0f : static_cast<float>(1 - remaining_ / duration_));
    // Rounding up shows 5 for 4.98 s left and reaches 0 just at the end. The small subtraction
    // keeps 4.0000005 from showing as 5.
    int seconds = static_cast<int>(std::ceil(remaining_ - 1e-6));
    int key = done_ ? -2 : seconds;  // the text changes only with the whole second or when done
    if (key == shownSeconds_) return;
    // The starting value -1 matches neither a second count nor the done key -2, so the first call
    // does write the text.
    shownSeconds_ = key;
    Text* t = countdownText_.get();
    if (!t) return;
    bool rewarded = IsRewarded(format_);
    if (!done_) {
        t->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s");
    } else if (rewarded) {
        t->SetText("Reward earned! Close the ad to collect it");
    } else if (format_ == AdFormat::AppOpen) {
        t->SetText("Close the ad to return to the game");
    } else {
        t->SetText("Ad finished. You can close it now");
    }
}

}  // namespace ds
