/*
 * Builds the purchase sheet as a tree of views under the given root and reports the player's
 * choice through onBuy or onCancel. Build returns before either is set, so the owner assigns them
 * on the result. Both buttons share the answered_ flag, so one sheet gives at most one answer. The
 * sheet does not close itself: after Buy the owner can call ShowProcessing to lock it, and
 * destroys the root when done.
 */
#include "platform/services/billing/SandboxPurchaseSheet.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace ds {
namespace {

constexpr uint32_t kSystemBlue = 0x0A84FF;
constexpr uint32_t kSystemText = 0x1C1C1E;
constexpr uint32_t kSystemGrey = 0x6E6E73;
constexpr uint32_t kHairline = 0xD1D1D6;

Text* AddText(View* parent, const std::string& name, const std::string& text, int size,
              FontStyle style, uint32_t rgb) {
    Text* t = parent->CreateChild(name)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(Color::Hex(rgb));
    return t;
}

// An empty or unknown sprite name leaves a plain coloured box, so the sheet can be used without
// the game's art. Touches are off by default to keep decoration from covering a button; callers
// switch them on where needed.
Image* AddImage(View* parent, const std::string& name, const std::string& sprite, Color color,
                bool sliced = false) {
    Image* img = parent->CreateChild(name)->AddComponent<Image>();
    if (!sprite.empty() && Sprites::Has(sprite)) img->SetSprite(sprite);
    if (sliced) img->SetType(Image::Type::Sliced);
    img->SetColor(color);
    img->SetRaycastTarget(false);
    return img;
}

// Places `v` with its centre at `center` from the parent's `anchor` point.
void At(View* v, Vec2 anchor, Vec2 center, Vec2 size) {
    v->Place(anchor, center, size);
    v->SetPivot({0.5f, 0.5f});
}

}  // namespace

SandboxPurchaseSheet* SandboxPurchaseSheet::Build(View* root, const Content& content) {
    Image* dim = AddImage(root, "Dim", "", Color(0, 0, 0, 0.4f));
    dim->view()->StretchToParent();
    dim->SetRaycastTarget(true);  // nothing of the game under the sheet can be pressed

    // A bottom sheet that reaches past the screen's lower edge, so only its top corners show.
    Image* sheet = AddImage(root, "Sheet", "ui/panel", Color::White(), true);
    View* s = sheet->view();
    s->Place({0.5f, 0}, {0, -60}, {1080, 1010});  // bottom edge below the screen
    // The panel takes touches itself, so a press between its controls stops here.
    sheet->SetRaycastTarget(true);

    Image* grabber = AddImage(s, "Grabber", "ui/panel", Color::Hex(kHairline), true);
    At(grabber->view(), {0.5f, 1}, {0, -28}, {120, 14});

    Text* store = AddText(s, "Store", "Sandbox Store", 40, FontStyle::Bold, kSystemText);
    At(store->view(), {0.5f, 1}, {0, -90}, {600, 60});
    // The component sits on the panel, below the root, so destroying the root ends it too.
    auto* self = s->AddComponent<SandboxPurchaseSheet>();

    View* cancelView = s->CreateChild("CancelButton");
    // Positions are centres: 130 from the left edge with a width of 220 covers 20 to 240.
    At(cancelView, {0, 1}, {130, -90}, {220, 100});
    // Added directly and not through AddImage, which would switch touches off.
    cancelView->AddComponent<Image>()->SetColor(Color(1, 1, 1, 0.001f));  // takes the touch
    Button* cancel = cancelView->AddComponent<Button>();
    Text* cancelLabel = AddText(cancelView, "Label", "Cancel", 40, FontStyle::Medium, kSystemBlue);
    cancelLabel->view()->StretchToParent();

    Image* line = AddImage(s, "Line", "", Color::Hex(kHairline));
    At(line->view(), {0.5f, 1}, {0, -150}, {1000, 2});

    Image* icon = AddImage(s, "Icon", "ui/panel", Color::Hex(0xFFD3E6), true);
    // The sums here are an edge plus half the width. A margin of 48 and half of 180 put the icon
    // from 48 to 228.
    At(icon->view(), {0, 1}, {48 + 90, -280}, {180, 180});
    Image* star = AddImage(icon->view(), "Mark", "ui/star", Color::Hex(0xFF5FA2));
    At(star->view(), {0.5f, 0.5f}, {0, 0}, {100, 100});

    Text* title = AddText(s, "Title", content.title, 48, FontStyle::Bold, kSystemText);
    title->SetAlignment(TextAnchor::MiddleLeft);
    title->SetBestFit(true, 30);
    // The text column starts at 280 and is 720 wide, so its centre is 280 + 360 = 640 and it ends
    // at 1000, within the 1080 of the panel.
    At(title->view(), {0, 1}, {280 + 360, -240}, {720, 70});
    Text* kind = AddText(s, "Kind", "In-app purchase", 34, FontStyle::Medium, kSystemGrey);
    kind->SetAlignment(TextAnchor::MiddleLeft);
    At(kind->view(), {0, 1}, {280 + 360, -310}, {720, 50});

    Image* line2 = AddImage(s, "Line2", "", Color::Hex(kHairline));
    At(line2->view(), {0.5f, 1}, {0, -410}, {1000, 2});
    Text* priceLabel = AddText(s, "PriceLabel", "Price", 40, FontStyle::Medium, kSystemGrey);
    priceLabel->SetAlignment(TextAnchor::MiddleLeft);
    At(priceLabel->view(), {0, 1}, {48 + 250, -480}, {500, 60});
    Text* price = AddText(s, "Price", content.price, 48, FontStyle::Bold, kSystemText);
    price->SetAlignment(TextAnchor::MiddleRight);
    // Measured from the right edge, hence the minus signs: the price ends 48 from the right,
    // mirroring the margin of its label on the left.
    At(price->view(), {1, 1}, {-48 - 250, -480}, {500, 70});
    // The caller's note takes the place of the default line; Purchase uses it to say that a
    // product is already owned.
    Text* note =
        AddText(s, "Note", content.note.empty() ? "Sandbox: no money is charged." : content.note,
                32, FontStyle::Medium, kSystemGrey);
    note->SetBestFit(true, 24);
    At(note->view(), {0.5f, 1}, {0, -570}, {980, 60});

    Image* buyBg = AddImage(s, "BuyButton", "ui/panel", Color::Hex(kSystemBlue), true);
    At(buyBg->view(), {0.5f, 1}, {0, -740}, {980, 150});
    // AddImage switched touches off; the button needs its background to receive them.
    buyBg->SetRaycastTarget(true);
    Button* buy = buyBg->view()->AddComponent<Button>();
    Text* buyLabel = AddText(buyBg->view(), "Label", "Buy", 48, FontStyle::Bold, 0xFFFFFF);
    buyLabel->view()->StretchToParent();

    self->buy_ = buy;
    self->cancel_ = cancel;
    self->buyLabel_ = buyLabel;
    // The listeners keep a Ref and look it up on each press, so they do nothing once the component
    // is gone.
    Ref<SandboxPurchaseSheet> ref = self;
    buy->onClick.AddListener([ref] {
        SandboxPurchaseSheet* me = ref.get();
        if (!me || me->answered_) return;
        // Set before the handler runs, so a second press, or a press on the other button, is
        // ignored even while the first is being handled.
        me->answered_ = true;
        if (me->onBuy) me->onBuy();
    });
    cancel->onClick.AddListener([ref] {
        SandboxPurchaseSheet* me = ref.get();
        if (!me || me->answered_) return;
        me->answered_ = true;
        if (me->onCancel) me->onCancel();
    });
    return self;
}

// Locks both buttons while the store decides. Nothing here unlocks them again, so the sheet has to
// be closed afterwards. Each part is looked up first and skipped if it no longer exists.
void SandboxPurchaseSheet::ShowProcessing() {
    if (Button* b = buy_.get()) b->SetInteractable(false);
    if (Button* c = cancel_.get()) c->SetInteractable(false);
    if (Text* t = buyLabel_.get()) t->SetText("Processing\xE2\x80\xA6");
}

}  // namespace ds
