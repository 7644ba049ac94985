/*
 * Draws a permission question, a notice and a share sheet inside the game, in the look of a
 * phone's own dialogs. Each call builds a new root with a dimmed background through MakeRoot, adds
 * its card and buttons with the small helpers, and returns at once. The answer comes later from a
 * button's listener, which destroys the root and then calls the caller's function. That function
 * sits in a shared holder and is emptied on first use, so several buttons can lead to it while it
 * runs once. Install makes these dialogs the current presenter.
 */
#include "ui/system/DrawnSystemDialogs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/localization/KZ_LocalizeElement.h"

namespace {
using ds::Color;
using ds::Vec2;
using ds::View;

// Colours of the system's own alerts (neutral greys and the system blue), on purpose not the
// game's palette: the player should see that the device is asking.
constexpr uint32_t kSystemBlue = 0x0A84FF;
constexpr uint32_t kSystemText = 0x1C1C1E;
constexpr uint32_t kSystemGrey = 0x6E6E73;
constexpr int kSortingOrder = 32000;  // above the game and its test ads

// The root lives in the scene that is kept across scene changes, so a dialog stays up until a
// listener destroys it. Dim is the first child, with the card added after it, and ShowShareSheet
// finds it again by that name.
View* MakeRoot(const char* name) {
    View* root = ds::Engine::Get().scenes().dontDestroyScene().CreateRoot(name);
    auto* canvas = root->AddComponent<ds::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* dim = root->CreateChild("Dim")->AddComponent<ds::Image>();
    dim->view()->StretchToParent();
    dim->SetColor(Color(0, 0, 0, 0.4f));  // catches every touch behind the dialog
    return root;
}

ds::Image* Card(View* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    auto* img = parent->CreateChild(name)->AddComponent<ds::Image>();
    // Without the panel sprite the card keeps a plain image; its place, size and any colour set by
    // the caller still apply.
    if (ds::Sprites::Has("ui/panel")) {
        img->SetSprite("ui/panel");
        img->SetType(ds::Image::Type::Sliced);
    }
    img->view()->Place(anchor, pos, size);
    return img;
}

ds::Text* Label(View* parent, const char* name, const std::string& s, int size, ds::FontStyle style,
                uint32_t rgb) {
    auto* t = parent->CreateChild(name)->AddComponent<ds::Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetFontStyle(style);
    t->SetColor(Color::Hex(rgb));
    return t;
}

ds::Button* TextButton(View* parent, const char* name, const std::string& label, bool bold) {
    View* v = parent->CreateChild(name);
    auto* hit = v->AddComponent<ds::Image>();
    hit->SetColor(Color(1, 1, 1, 0.001f));  // invisible, but it takes the touch
    auto* b = v->AddComponent<ds::Button>();
    ds::Text* t = Label(v, "Label", label, 40, bold ? ds::FontStyle::Bold : ds::FontStyle::Medium,
                        kSystemBlue);
    t->view()->StretchToParent();
    return b;
}

// Where the two anchors differ on an axis, the size is added to the parent's length: a width of 0
// spans the whole card and -96 leaves 48 free at each end. Where they are equal, the size is the
// length itself.
void Line(View* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto* img = parent->CreateChild("Line")->AddComponent<ds::Image>();
    img->SetColor(Color::Hex(0xD1D1D6));
    img->view()->SetAnchors(anchorMin, anchorMax);
    img->view()->SetSizeDelta(size);
}
// The system alert's card: title, message and the line above its buttons.
View* AlertCard(View* root, const std::string& title, const std::string& message) {
    ds::Image* card = Card(root, "Alert", {0.5f, 0.5f}, {0, 0}, {780, 500});
    View* c = card->view();
    // A title of two lines, then the message under it, both clear of the buttons' line.
    ds::Text* t = Label(c, "Title", title, 44, ds::FontStyle::Bold, kSystemText);
    t->view()->Place({0.5f, 1}, {0, -36}, {720, 120});
    t->SetAlignment(ds::TextAnchor::MiddleCenter);
    t->SetBestFit(true, 30);
    ds::Text* m = Label(c, "Message", message, 34, ds::FontStyle::Medium, kSystemGrey);
    m->view()->Place({0.5f, 1}, {0, -172}, {700, 190});
    m->SetAlignment(ds::TextAnchor::UpperCenter);
    m->SetBestFit(true, 24);
    Line(c, {0, 0}, {1, 0}, {0, 2});
    // The height of 120 matches the buttons that the callers place below this line. The lookup by
    // name works here because the card has just one Line so far.
    c->Find("Line")->SetAnchoredPosition({0, 120});
    return c;
}
}  // namespace

void DrawnSystemDialogs::AskPermission(const std::string& title, const std::string& message,
                                       const std::string& allowLabel, const std::string& denyLabel,
                                       std::function<void(bool)> answer) {
    View* root = MakeRoot("SystemPermissionDialog");
    View* c = AlertCard(root, title, message);
    ds::Button* deny = TextButton(c, "DenyButton", denyLabel, false);
    // Side by side under the line, a thin line between them, as the system draws its choices.
    deny->view()->Place({0, 0}, {0, 0}, {390, 120});  // the left half
    ds::Button* allow = TextButton(c, "AllowButton", allowLabel, true);
    allow->view()->Place({1, 0}, {0, 0}, {390, 120});  // the right half
    Line(c, {0.5f, 0}, {0.5f, 0}, {2, 120});
    // The card now holds two children named Line, so the new one is taken as the last child and
    // not by name. Its centre at 60 makes the 120 high line run from the card's bottom edge up to
    // the horizontal one.
    c->child(c->childCount() - 1)->SetAnchoredPosition({0, 60});
    // Each listener gets its own copy of finish, but all copies point to this one holder. Emptying
    // it through one button is therefore seen by the other, which a plain captured std::function
    // would not give.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    ds::Ref<View> rootRef = root;
    auto finish = [shared, rootRef](bool allowed) {
        if (!*shared) return;  // exactly once, even if both buttons get a tap in one frame
        // A moved-from std::function is left in an unspecified state, so the holder is set to null
        // explicitly for the test above to work. Taking the function out first also means that it
        // runs with the dialog already destroyed.
        auto fn = std::move(*shared);
        *shared = nullptr;
        if (View* r = rootRef.get()) ds::Destroy(r);
        fn(allowed);
    };
    deny->onClick.AddListener([finish] { finish(false); });
    allow->onClick.AddListener([finish] { finish(true); });
}

void DrawnSystemDialogs::ShowNotice(const std::string& title, const std::string& message,
                                    const std::string& okLabel, std::function<void()> done) {
    View* root = MakeRoot("SystemNoticeDialog");
    View* c = AlertCard(root, title, message);
    ds::Button* ok = TextButton(c, "OkButton", okLabel, true);
    ok->view()->Place({0.5f, 0}, {0, 0}, {700, 120});
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    ds::Ref<View> rootRef = root;
    ok->onClick.AddListener([shared, rootRef] {
        // The dialog is destroyed before the function is tested, so a notice given no function to
        // call still closes on its button.
        if (View* r = rootRef.get()) ds::Destroy(r);
        if (!*shared) return;
        auto fn = std::move(*shared);
        *shared = nullptr;
        fn();
    });
}

namespace {

// Each target's glyph and the colour of its rounded square, as a phone shows them.
struct TargetLook {
    // Compared letter for letter with the target names in the sheet's content, so a changed
    // spelling here falls through to the default look.
    const char* name;
    const char* glyph;
    uint32_t rgb;
};
constexpr TargetLook kTargetLooks[] = {{"Messages", "ui/share/messages", 0x34C759},
                                       {"Mail", "ui/share/mail", 0x0A84FF},
                                       {"Notes", "ui/share/notes", 0xFFB800},
                                       {"Files", "ui/share/files", 0x5AC8FA},
                                       {"Copy", "ui/share/copy", 0x8E8E93}};

const TargetLook& LookOf(const std::string& target) {
    for (const TargetLook& l : kTargetLooks)
        if (target == l.name) return l;
    // An unknown target borrows the last entry, the grey Copy look, and keeps its own name as the
    // label. The fixed index ties this line to the table's length and order.
    return kTargetLooks[4];
}

}  // namespace

void DrawnSystemDialogs::ShowShareSheet(const ds::ShareSheetContent& content,
                                        std::function<void(const std::string&)> picked) {
    View* root = MakeRoot("SystemShareSheet");
    // A bottom sheet reaching past the screen's lower edge, so only its top corners show.
    ds::Image* sheet = Card(root, "Sheet", {0.5f, 0}, {0, -60}, {1080, 1000});
    sheet->SetColor(Color::Hex(0xF2F2F7));
    View* s = sheet->view();
    // With the pivot on its lower edge the sheet starts 60 below the screen, so 940 of its 1000
    // units show.
    s->SetPivot({0.5f, 0});
    ds::Image* grabber = Card(s, "Grabber", {0.5f, 1}, {0, -28}, {120, 14});
    grabber->SetColor(Color::Hex(0xC7C7CC));
    grabber->view()->SetPivot({0.5f, 0.5f});

    // The picture and its file, as the sheet's header.
    ds::Image* frame = Card(s, "Thumb", {0, 1}, {48 + 110, -70 - 160}, {220, 320});
    // The pivot moves to the centre, which is why the position is written as a margin plus half
    // the size: 48 + 110 leaves 48 at the left, and 70 + 160 leaves 70 at the top. Other parts of
    // the sheet are placed in the same way.
    frame->view()->SetPivot({0.5f, 0.5f});
    std::string err;
    int w = 0, h = 0;
    // A picture that cannot be loaded does not stop the sheet: the frame stays empty, and w stays
    // 0, which keeps the text below without its dimensions.
    if (auto picture = ds::Png::Load(content.path, &err)) {
        w = picture->w;
        h = picture->h;
        auto* photo = frame->view()->CreateChild("Picture")->AddComponent<ds::Image>();
        photo->view()->StretchToParent(10, 10, 10, 10);
        photo->SetSprite(ds::Sprites::FromImage(*picture, "shared"));
        photo->SetPreserveAspect(true);
        photo->SetRaycastTarget(false);
    }
    std::string file = std::filesystem::path(content.path).filename().string();
    ds::Text* name = Label(s, "Title", file, 44, ds::FontStyle::Bold, kSystemText);
    name->SetAlignment(ds::TextAnchor::MiddleLeft);
    name->SetBestFit(true, 28);
    // The text column's left edge is at 300, clear of the thumbnail that ends at 48 + 220 = 268.
    name->view()->Place({0, 1}, {300 + 340, -150}, {680, 64});
    name->view()->SetPivot({0.5f, 0.5f});
    ds::Text* info = Label(s, "Kind", "PNG image", 34, ds::FontStyle::Medium, kSystemGrey);
    if (w > 0) {
        KZ_LocalizeElement::SetPattern(info, "PNG image \xC2\xB7 {0} \xC3\x97 {1}",
                                       {std::to_string(w), std::to_string(h)});
    }
    info->SetAlignment(ds::TextAnchor::MiddleLeft);
    info->view()->Place({0, 1}, {300 + 340, -214}, {680, 50});
    info->view()->SetPivot({0.5f, 0.5f});
    if (!content.subject.empty()) {
        ds::Text* subject =
            Label(s, "Subject", content.subject, 30, ds::FontStyle::Medium, kSystemGrey);
        subject->SetAlignment(ds::TextAnchor::MiddleLeft);
        subject->SetBestFit(true, 22);
        subject->view()->Place({0, 1}, {300 + 340, -270}, {680, 46});
        subject->view()->SetPivot({0.5f, 0.5f});
    }
    Line(s, {0, 1}, {1, 1}, {-96, 2});
    // The thumbnail ends 70 + 320 = 390 below the top, so the line passes 30 under it.
    s->Find("Line")->SetAnchoredPosition({0, -420});

    auto shared = std::make_shared<std::function<void(const std::string&)>>(std::move(picked));
    ds::Ref<View> rootRef = root;
    // Targets, Cancel and the dimmed background all end here. An empty string tells the caller
    // that the sheet was closed without a choice.
    auto finish = [shared, rootRef](const std::string& target) {
        if (!*shared) return;  // exactly once, even with two taps in one frame
        auto fn = std::move(*shared);
        *shared = nullptr;
        if (View* r = rootRef.get()) ds::Destroy(r);
        fn(target);
    };

    // The targets, one round-cornered app square each with its name below.
    View* row = s->CreateChild("Targets");
    row->Place({0.5f, 1}, {0, -440 - 140}, {1000, 260});
    row->SetPivot({0.5f, 0.5f});
    size_t n = content.targets.size();
    // Up to five targets stand 200 apart; more share the row's width of 1000, so eight stand 125
    // apart. The test for zero avoids a division by zero when there are no targets.
    float step = n > 0 ? std::min(200.0f, 1000.0f / static_cast<float>(n)) : 0;
    for (size_t i = 0; i < n; ++i) {
        const std::string& target = content.targets[i];
        const TargetLook& look = LookOf(target);
        // Centres the cells around the middle: five targets run from -400 to 400, and four from
        // -300 to 300. The count is turned into a float before halving, so an even count keeps its
        // half step.
        float x = (static_cast<float>(i) - (static_cast<float>(n) - 1) / 2) * step;
        View* cell = row->CreateChild(target + "Target");
        cell->Place({0.5f, 0.5f}, {x, 0}, {180, 250});
        cell->SetPivot({0.5f, 0.5f});
        auto* hit = cell->AddComponent<ds::Image>();
        hit->SetColor(Color(1, 1, 1, 0.001f));  // the whole cell takes the touch
        auto* button = cell->AddComponent<ds::Button>();
        ds::Image* square = Card(cell, "Icon", {0.5f, 1}, {0, -70}, {140, 140});
        square->view()->SetPivot({0.5f, 0.5f});
        square->SetColor(Color::Hex(look.rgb));
        // The square and its glyph let touches through, so that the cell's own image takes them
        // over its full 180 by 250.
        square->SetRaycastTarget(false);
        if (ds::Sprites::Has(look.glyph)) {
            auto* glyph = square->view()->CreateChild("Glyph")->AddComponent<ds::Image>();
            glyph->SetSprite(look.glyph);
            glyph->view()->Place({0.5f, 0.5f}, {0, 0}, {96, 96});
            glyph->view()->SetPivot({0.5f, 0.5f});
            glyph->SetRaycastTarget(false);
        }
        // Made empty first, because TrText takes the label itself along with the text.
        ds::Text* label = Label(cell, "Label", "", 32, ds::FontStyle::Medium, kSystemText);
        label->SetText(TrText(target, label));
        label->view()->Place({0.5f, 0}, {0, 30}, {190, 50});
        label->view()->SetPivot({0.5f, 0.5f});
        label->SetBestFit(true, 22);
        // The name is copied into the listener, since the content passed by reference may be gone
        // by the time of the tap. The caller receives this untranslated name, not the text shown
        // on the label.
        button->onClick.AddListener([finish, target] { finish(target); });
    }

    // Cancel: a wide white button along the bottom.
    ds::Image* cancelBg = Card(s, "CancelButton", {0.5f, 0}, {0, 60 + 60 + 70}, {984, 140});
    // The sum is 60 for the part of the sheet below the screen, 60 of free space and 70 for half
    // the button's height.
    cancelBg->view()->SetPivot({0.5f, 0.5f});
    ds::Button* cancel = cancelBg->view()->AddComponent<ds::Button>();
    ds::Text* cancelLabel =
        Label(cancelBg->view(), "Label", "", 44, ds::FontStyle::Bold, kSystemBlue);
    cancelLabel->SetText(TrText("Cancel", cancelLabel));
    cancelLabel->view()->StretchToParent();
    cancel->onClick.AddListener([finish] { finish(std::string()); });
    // A tap on the dimmed screen above the sheet closes it too.
    if (View* dim = root->Find("Dim")) {
        // MakeRoot gives the background no button, so the two alerts wait for one of their own
        // buttons, while this sheet can also be left by a tap beside it.
        auto* close = dim->AddComponent<ds::Button>();
        close->onClick.AddListener([finish] { finish(std::string()); });
    }
}

void DrawnSystemDialogs::Install() {
    ds::SystemDialogPresenter::SetCurrent(std::make_shared<DrawnSystemDialogs>());
}
