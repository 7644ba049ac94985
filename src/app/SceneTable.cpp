// The scene table: fixed indices and names. Each game folder adds its scenes here as it lands.
#include "app/App.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace ds::app {

namespace {
Image* AddImage(View* parent, const std::string& name, const std::string& sprite, Color c) {
    View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<Image>();
    if (!sprite.empty() && Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        if (img->sprite() && img->sprite()->hasBorder()) img->SetType(Image::Type::Sliced);
    }
    img->SetColor(c);
    return img;
}

Text* AddText(View* parent, const std::string& name, const std::string& s, int size, FontStyle st, Color c) {
    View* v = parent->CreateChild(name);
    auto* t = v->AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(size);
    t->SetFontStyle(st);
    t->SetColor(c);
    return t;
}

// Start-up: a soft title card while the game gets ready.
void BuildStartup(Scene& s) {
    View* root = s.CreateRoot("Canvas");
    root->AddComponent<Canvas>();
    Image* bg = AddImage(root, "Background", "", Color::Hex(0xFFF6EC));
    bg->view()->StretchToParent();
    Image* band = AddImage(root, "Band", "", Color::Hex(0xFFD3E6));
    band->view()->SetAnchors({0, 0}, {1, 0.42f});
    band->view()->SetPivot({0.5f, 0});
    band->view()->SetSizeDelta({0, 0});
    Image* card = AddImage(root, "Card", "ui/panel", Color::White());
    card->view()->Place({0.5f, 0.5f}, {0, 80}, {840, 560});
    Text* title = AddText(card->view(), "Title", Application::productName(), 104, FontStyle::Bold, Color::Hex(0x5B3A5E));
    title->view()->Place({0.5f, 0.5f}, {0, 60}, {780, 160});
    Text* sub = AddText(card->view(), "Subtitle", "Dress up, paint and play", 44, FontStyle::Medium, Color::Hex(0x9B7BFF));
    sub->view()->Place({0.5f, 0.5f}, {0, -70}, {780, 80});
    Text* ver = AddText(root, "Version", "v" + Application::version(), 32, FontStyle::Medium, Color::Hex(0x5B3A5E, 0.6f));
    ver->view()->Place({0.5f, 0}, {0, 80}, {600, 60});
}
}  // namespace

void RegisterScenes(Engine& engine) {
    engine.scenes().Register(0, "startup", BuildStartup);
}

}  // namespace ds::app
