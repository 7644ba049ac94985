/*
 * Builds a looping animation out of views and tweens in place of a video. Play clears the previous
 * trailer, creates a stage view with all its parts below it, and hands each tween to Keep; Stop
 * kills those tweens and destroys the stage, which takes the parts with it. The loops are endless,
 * so they run until Stop or OnDestroy ends them. A generation number, raised by both Play and
 * Stop, ties the started callback to the trailer it was made for.
 */
#include "services/KZ_CrossTrailerPlayer.h"

#include <cctype>
#include <functional>

#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using ds::Color;
using ds::Tweens;
using ds::Vec2;

namespace {

// The stage colour, the badge colour for games without an icon, and the sprite name of the
// floating prop.
struct Look {
    Color stage;
    Color badge;
    const char* prop;
};

// The pastel stages and accents of the game's palette; the clip name picks one.
const Look kLooks[] = {
    {Color::Hex(0xFFD3E6), Color::Hex(0xFF5FA2), "ui/heart"},
    {Color::Hex(0xE5D6FF), Color::Hex(0x9B7BFF), "ui/star"},
    {Color::Hex(0xCDF3E4), Color::Hex(0x3FBF8F), "ui/gem"},
    {Color::Hex(0xD3ECFF), Color::Hex(0x4DA3FF), "ui/sparkle"},
    {Color::Hex(0xFFF0B8), Color::Hex(0xE89A00), "ui/coin"},
};

// Mixes the name in byte by byte; the 32-bit multiplication is meant to wrap. The remainder by the
// table length picks the row, so adding, removing or reordering rows gives existing clips a
// different look.
const Look& LookFor(const std::string& clip) {
    // A fixed string hash (not std::hash) so a clip looks the same on every build.
    uint32_t h = 2166136261u;
    for (unsigned char c : clip) h = (h ^ c) * 16777619u;
    return kLooks[h % (sizeof(kLooks) / sizeof(kLooks[0]))];
}

// Takes the first character of each word, upper-cased, up to two: "Doll Dress Up" gives "DD" and
// "Cat" gives "C". A word that opens with a symbol adds nothing, so "(New) Game" gives "G". With
// no usable character the result is "?". Bytes are read as unsigned char because the cctype
// functions are undefined for negative values.
std::string Initials(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (unsigned char c : name) {
        if (std::isspace(c)) {
            wordStart = true;
        } else if (wordStart) {
            if (std::isalnum(c)) out.push_back(static_cast<char>(std::toupper(c)));
            wordStart = false;
        }
        if (out.size() == 2) break;
    }
    return out.empty() ? "?" : out;
}

// Raycasts are off so the decoration doesn't catch taps. A sprite name that is empty or unknown
// leaves the image with its colour alone, which is how the backdrop is made.
ds::Image* AddImage(ds::View* parent, const std::string& name, const std::string& sprite,
                    Color color) {
    ds::View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<ds::Image>();
    img->SetRaycastTarget(false);
    if (!sprite.empty() && ds::Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        img->SetPreserveAspect(true);
    }
    img->SetColor(color);
    return img;
}

}  // namespace

void KZ_CrossTrailerPlayer::Play(const ServiceCrossProduct& product) {
    // Without this, a second Play would put a new stage over the old one and leave both animating.
    Stop();
    const Look& look = LookFor(product.videoClip);
    live_.clip = product.videoClip;
    live_.playing = true;
    // Taken after Stop has raised the number: on a fresh player Stop makes it 1 and this makes it
    // 2. The next Stop makes it 3, so a callback holding 2 no longer matches.
    int generation = ++live_.generation;

    ds::View* stage = view()->CreateChild("Trailer");
    stage->StretchToParent();
    live_.stage = stage;
    AddImage(stage, "Backdrop", "", look.stage)->view()->StretchToParent();

    ds::Image* shadow = AddImage(stage, "Shadow", "ui/shadow_soft", Color::Hex(0x5B3A5E, 0.25f));
    shadow->view()->Place({0.5f, 0.5f}, {0, -170}, {240, 60});

    ds::View* icon = stage->CreateChild("Icon");
    icon->Place({0.5f, 0.5f}, {0, -20}, {260, 260});
    if (!product.iconSprite.empty() && ds::Sprites::Has(product.iconSprite)) {
        ds::Image* art = AddImage(icon, "Art", product.iconSprite, Color::White());
        art->view()->StretchToParent();
    } else {
        ds::Image* badge = AddImage(icon, "Badge", "ui/circle", look.badge);
        badge->view()->StretchToParent();
        ds::View* label = icon->CreateChild("Initials");
        label->StretchToParent();
        auto* text = label->AddComponent<ds::Text>();
        text->SetText(Initials(product.productName));
        text->SetFontSize(104);
        text->SetFontStyle(ds::FontStyle::Bold);
        text->SetColor(Color::White());
        text->shadow = true;
    }

    // The bounce: up with a little stretch, down with a squash; its shadow breathes with it.
    Keep(Tweens::AnchorPosY(icon, 50, 0.45f)
             ->SetEase(ds::Ease::OutQuad)
             ->SetLoops(-1, ds::LoopType::Yoyo)
             ->OnStart([this, generation] {
                 // Only the bounce reports the start; the other tweens carry no callback, so they
                 // add no further notifications.
                 if (generation == live_.generation && started) started();
             }));
    // The stretch and the shadow use the bounce's 0.45 seconds, so all three turn together: with
    // the icon at its top, y 50, it is tallest and its shadow is down to 0.7.
    Keep(Tweens::Scale(icon, Vec2{0.95f, 1.06f}, 0.45f)->SetLoops(-1, ds::LoopType::Yoyo));
    Keep(Tweens::Scale(shadow->view(), Vec2{0.7f, 0.7f}, 0.45f)->SetLoops(-1, ds::LoopType::Yoyo));

    const Vec2 sparkleAt[] = {{-190, 120}, {180, 170}, {-150, -120}, {200, -60}};
    for (int i = 0; i < 4; ++i) {
        ds::Image* s = AddImage(stage, "Sparkle" + std::to_string(i), "ui/sparkle", Color::White());
        s->view()->Place({0.5f, 0.5f}, sparkleAt[i], {70, 70});
        s->view()->SetLocalScale(0.2f);
        // Delays of 0, 0.2, 0.4 and 0.6 seconds keep the four sparkles from pulsing in unison.
        // Growing and shrinking take 0.6 seconds each, so one pulse lasts as long as one
        // 1.2-second turn below.
        Keep(Tweens::Scale(s->view(), 1.0f, 0.6f)
                 ->SetDelay(0.2f * static_cast<float>(i))
                 ->SetEase(ds::Ease::InOutSine)
                 ->SetLoops(-1, ds::LoopType::Yoyo));
        Keep(Tweens::Rotate(s->view(), 180, 1.2f)
                 ->SetRelative()
                 ->SetEase(ds::Ease::Linear)
                 ->SetLoops(-1, ds::LoopType::Restart));
    }

    ds::Image* prop = AddImage(stage, "Prop", look.prop, Color::White());
    prop->view()->Place({0.5f, 0.5f}, {120, 40}, {90, 90});
    Keep(Tweens::AnchorPosY(prop->view(), 300, 1.6f)
             ->SetEase(ds::Ease::OutSine)
             ->SetLoops(-1, ds::LoopType::Restart));
    // Lasts the same 1.6 seconds as the rise, so the prop is fully transparent when both loops
    // restart and it jumps from y 300 back to 40.
    Keep(Tweens::Fade(prop, 0, 1.6f)
             ->SetEase(ds::Ease::InQuad)
             ->SetLoops(-1, ds::LoopType::Restart));
}

// Tweens are killed before the stage goes, since they animate views on it. With nothing playing it
// only raises the generation. The clip name is kept, so clip() still answers afterwards.
void KZ_CrossTrailerPlayer::Stop() {
    for (ds::TweenPtr& t : live_.tweens)
        if (t) t->Kill();
    live_.tweens.clear();
    if (live_.stage) ds::Destroy(live_.stage.get());
    live_.stage = nullptr;
    live_.playing = false;
    ++live_.generation;
}

void KZ_CrossTrailerPlayer::OnDestroy() {
    for (ds::TweenPtr& t : live_.tweens)
        if (t) t->Kill();
    live_.tweens.clear();
    live_.playing = false;
}
