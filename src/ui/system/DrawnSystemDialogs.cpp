#include "ui/system/DrawnSystemDialogs.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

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
    ds::Text* t = Label(c, "Title", title, 44, ds::FontStyle::Bold, kSystemText);
    t->view()->Place({0.5f, 1}, {0, -40}, {700, 70});
    ds::Text* m = Label(c, "Message", message, 34, ds::FontStyle::Medium, kSystemGrey);
    m->view()->Place({0.5f, 1}, {0, -120}, {700, 220});
    m->SetAlignment(ds::TextAnchor::UpperCenter);
    Line(c, {0, 0}, {1, 0}, {0, 2});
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
    deny->view()->Place({0.25f, 0}, {0, 60}, {390, 120});
    ds::Button* allow = TextButton(c, "AllowButton", allowLabel, true);
    allow->view()->Place({0.75f, 0}, {0, 60}, {390, 120});
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(answer));
    ds::Ref<View> rootRef = root;
    auto finish = [shared, rootRef](bool allowed) {
        if (!*shared) return;  // exactly once, even if both buttons get a tap in one frame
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
    ok->view()->Place({0.5f, 0}, {0, 60}, {700, 120});
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    ds::Ref<View> rootRef = root;
    ok->onClick.AddListener([shared, rootRef] {
        if (View* r = rootRef.get()) ds::Destroy(r);
        if (!*shared) return;
        auto fn = std::move(*shared);
        *shared = nullptr;
        fn();
    });
}

void DrawnSystemDialogs::ShowShareSheet(const std::string& path, std::function<void()> done) {
    View* root = MakeRoot("SystemShareSheet");
    ds::Image* sheet = Card(root, "Sheet", {0.5f, 0}, {0, 24}, {1032, 420});
    View* s = sheet->view();
    ds::Text* t = Label(s, "Title", "Shared", 48, ds::FontStyle::Bold, kSystemText);
    t->view()->Place({0.5f, 1}, {0, -50}, {960, 70});
    ds::Text* p = Label(s, "Path", path, 30, ds::FontStyle::Medium, kSystemGrey);
    p->view()->Place({0.5f, 1}, {0, -150}, {960, 120});
    ds::Button* ok = TextButton(s, "DoneButton", "Done", true);
    ok->view()->Place({0.5f, 0}, {0, 70}, {400, 120});
    auto shared = std::make_shared<std::function<void()>>(std::move(done));
    ds::Ref<View> rootRef = root;
    ok->onClick.AddListener([shared, rootRef] {
        if (View* r = rootRef.get()) ds::Destroy(r);
        if (*shared) {
            auto fn = std::move(*shared);
            *shared = nullptr;
            fn();
        }
    });
}

void DrawnSystemDialogs::Install() {
    ds::SystemDialogPresenter::SetCurrent(std::make_shared<DrawnSystemDialogs>());
}
