#include "core/hub/CoreScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/BattleScenes.h"
#include "battle/HomeController.h"
#include "battle/StartLevelAnimation.h"
#include "collection/CollectionPrefabs.h"
#include "core/KZ_GameConfigScriptableObject.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_ServiceData.h"
#include "core/hub/BootController.h"
#include "core/hub/KZ_GameService.h"
#include "core/hub/KZ_UserDataManager.h"
#include "daily/KZ_DailyDayWatch.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ConsentDialog.h"
#include "services/CrossPromotionPanel.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_CrossController.h"
#include "services/KZ_MainThreadDispatcher.h"
#include "services/KZ_RemoteConfigController.h"
#include "services/KZ_ServiceGDPR.h"
#include "services/KZ_SocialEventManager.h"
#include "services/ads/AdsPrefabs.h"
#include "store/KZ_StoreSections.h"
#include "store/StorePurchases.h"
#include "ui/KZ_SoundManager.h"
#include "ui/helpers/KZ_TapFz.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/localization/KZ_LocalizeElement.h"
#include "ui/localization/KZ_PopupLanguages.h"
#include "ui/notification/KZ_NotificationDot.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/KZ_Toast.h"
#include "ui/popup/LoadingController.h"
#include "ui/popup/PopupKit.h"
#include "ui/settings/KZ_PopupRate.h"
#include "ui/settings/KZ_PopupSettingController.h"
#include "ui/settings/KZ_RatePrompt.h"

using ds::Color;
using ds::Vec2;

namespace {

// ---- palette (the game's look) ---------------------------------------------------------------
const Color kCream = Color::Hex(0xFFF6EC);
const Color kPink = Color::Hex(0xFFD3E6);
const Color kLavender = Color::Hex(0xE5D6FF);
const Color kMint = Color::Hex(0xCDF3E4);
const Color kSky = Color::Hex(0xD3ECFF);
const Color kButter = Color::Hex(0xFFF0B8);
const Color kPlum = Color::Hex(0x5B3A5E);
const Color kAccentLavender = Color::Hex(0x9B7BFF);
const Color kGold = Color::Hex(0xFFC53D);

// Canvas layers: screens at 0, the manager's shared pieces above them, the consent dialog
// (its own canvas at 1000) and the ads above everything.
constexpr int kManagerSortingOrder = 100;

// A bottom banner with its bar is up to this tall (canvas units) on the devices we know; the
// screens keep their controls above it.
constexpr float kBannerReserve = 190;
constexpr float kButtonRowHeight = 220;
// The doll art's feet stand this fraction of its height above the bottom of its picture.
constexpr float kDollFeet = 0.06f;

// Opponent names of the battle (fictional).
constexpr const char* kEnemyNames =
    "Oscar Brandt;Mila Hart;Luca Bellamy;Nora Quinn;Ivy Laurent;Theo March;Rosa Vale;"
    "Felix Moreau;Clara Dune;Jasper Lind;Elodie Fox;Hugo Sterling";

// Height of the canvas in units (its width is always 1080).
float CanvasHeight() {
    return ds::Screen::width() > 0
               ? 1080.0f * static_cast<float>(ds::Screen::height()) / ds::Screen::width()
               : 1920.0f;
}

// The safe area's top and bottom insets in canvas units.
float TopInset() {
    float scale = ds::Screen::width() / 1080.0f;
    ds::Rect safe = ds::Screen::safeArea();
    return scale > 0 ? (ds::Screen::height() - safe.yMax()) / scale : 0;
}
float BottomInset() {
    float scale = ds::Screen::width() / 1080.0f;
    return scale > 0 ? ds::Screen::safeArea().y / scale : 0;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

ds::Image* FlatRect(ds::View* parent, const std::string& name, Color color) {
    ds::Image* img = PopupKit::BuildImage(parent, name, "", color);
    img->SetRaycastTarget(false);
    return img;
}

ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                   Color color = Color::White()) {
    ds::Image* img =
        PopupKit::BuildImage(parent, name, ds::Sprites::Has(sprite) ? sprite : "", color);
    img->SetRaycastTarget(false);
    return img;
}

// A soft top-to-bottom gradient made of thin bands: the atlas has no gradient picture, and
// flat bands of a pastel pair show no visible steps at this count.
void Gradient(ds::View* parent, Color top, Color bottom) {
    ds::View* g = parent->CreateChild("Gradient");
    g->StretchToParent();
    constexpr int kBands = 48;
    for (int i = 0; i < kBands; ++i) {
        ds::Image* band = FlatRect(g, "Band", Mix(top, bottom, i / float(kBands - 1)));
        float y0 = 1.0f - (i + 1) / float(kBands), y1 = 1.0f - i / float(kBands);
        band->view()->SetAnchors({0, y0}, {1, y1});
        band->view()->SetSizeDelta({0, 2});  // a hair of overlap hides the seams
    }
}

// A disc (or ellipse) whose edge fades out: one picture with the fade drawn in, tinted. Its
// alpha profile is that of ten stacked discs of alpha / 5 each (the look these screens were
// designed with), so `alpha` means the same as before at a tenth of the pixels drawn.
ds::View* SoftDisc(ds::View* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   Color color, float alpha) {
    constexpr int kRings = 10;
    ds::View* blob = parent->CreateChild(name);
    blob->Place(anchor, pos, size);
    Color c = color;
    c.a = 1.0f - std::pow(1.0f - alpha / kRings * 2, static_cast<float>(kRings));
    ds::Image* disc = Picture(blob, "Disc", "ui/soft_disc", c);
    disc->view()->StretchToParent();
    return blob;
}

// Big soft pastel circles behind a screen.
void Blobs(ds::View* parent) {
    struct Blob {
        Vec2 anchor, pos;
        float size;
        Color color;
    } blobs[] = {
        {{0, 1}, {80, -300}, 560, kPink},         {{1, 1}, {-60, -700}, 480, kSky},
        {{0, 0}, {140, 560}, 520, kMint},         {{1, 0}, {-100, 260}, 600, kLavender},
        {{0.5f, 0.5f}, {300, 240}, 240, kButter},
    };
    ds::View* layer = parent->CreateChild("Blobs");
    layer->StretchToParent();
    for (const Blob& b : blobs)
        SoftDisc(layer, "Blob", b.anchor, b.pos, {b.size, b.size}, b.color, 0.6f);
}

// Little hearts, stars and sparkles scattered over a screen.
void Sprinkles(ds::View* parent, float alpha) {
    struct Bit {
        const char* sprite;
        Vec2 anchor, pos;
        float size, angle;
        Color color;
    } bits[] = {
        {"ui/heart", {0.12f, 0.86f}, {0, 0}, 56, -14, Color::Hex(0xFF8DBE)},
        {"ui/star", {0.86f, 0.9f}, {0, 0}, 64, 12, kGold},
        {"ui/sparkle", {0.78f, 0.74f}, {0, 0}, 72, 0, Color::White()},
        {"ui/sparkle", {0.2f, 0.64f}, {0, 0}, 56, 0, Color::White()},
        {"ui/heart", {0.9f, 0.56f}, {0, 0}, 44, 16, Color::Hex(0xC7A8FF)},
        {"ui/star", {0.1f, 0.42f}, {0, 0}, 48, -10, Color::Hex(0xFFD86B)},
        {"ui/sparkle", {0.84f, 0.3f}, {0, 0}, 60, 0, Color::White()},
        {"ui/heart", {0.16f, 0.18f}, {0, 0}, 48, 10, Color::Hex(0xFF9CC8)},
    };
    ds::View* layer = parent->CreateChild("Sprinkles");
    layer->StretchToParent();
    for (const Bit& b : bits) {
        Color c = b.color;
        c.a = alpha;
        ds::Image* img = Picture(layer, "Bit", b.sprite, c);
        img->view()->Place(b.anchor, b.pos, {b.size, b.size});
        img->view()->SetLocalRotation(b.angle);
    }
}

ds::Text* Label(ds::View* parent, const std::string& name, const std::string& text, int size,
                ds::FontStyle style, Color color) {
    ds::Text* t = PopupKit::BuildText(parent, name, text, size, style, color);
    t->SetWrap(false);
    t->SetBestFit(true, size / 2);
    return t;
}

const DollContent* Dolls() {
    return DollContent::GetOrLoad("core scenes");
}

// A doll of `look` under `parent`, `height` canvas units tall, its feet at the parent's pivot
// point offset by `pos`.
KZ_CharacterImage* Doll(ds::View* parent, const DollContent& content, const std::string& name,
                        Vec2 anchor, Vec2 pos, float height) {
    KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(parent, content, name);
    ds::View* v = doll->view();
    v->SetAnchors(anchor, anchor);
    v->SetPivot({0.5f, 0.0f});
    v->SetSizeDelta({DollPrefabs::kWidth, DollPrefabs::kHeight});
    v->SetAnchoredPosition(pos);
    v->SetLocalScale(height / DollPrefabs::kHeight);
    return doll;
}

// ---- start-up (0) ----------------------------------------------------------------------------

void BuildStartup(ds::Scene& s) {
    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    root->AddComponent<BootController>();
    // One frame only: the same soft cream the splash opens on, so the hand-over does not flash.
    FlatRect(root, "Background", kCream)->view()->StretchToParent();
}

// ---- splash (1) ------------------------------------------------------------------------------

KZ_UIContainer* BuildSplashBackground(ds::Scene& s) {
    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    Gradient(root, kCream, Mix(kPink, kLavender, 0.35f));
    Blobs(root);
    Sprinkles(root, 0.9f);

    ds::Image* card = Picture(root, "Card", "ui/panel");
    card->view()->Place({0.5f, 0.5f}, {0, 140}, {860, 560});
    ds::Image* heart = Picture(card->view(), "Heart", "ui/heart", Color::Hex(0xFF5FA2));
    heart->view()->Place({0.5f, 1}, {0, -110}, {96, 96});
    ds::Text* title = Label(card->view(), "Title", ds::Application::productName(), 112,
                            ds::FontStyle::Bold, kPlum);
    title->view()->Place({0.5f, 0.5f}, {0, 0}, {760, 150});
    ds::Text* sub = Label(card->view(), "Subtitle", "Dress up, paint and play", 44,
                          ds::FontStyle::Medium, kAccentLavender);
    sub->view()->Place({0.5f, 0.5f}, {0, -120}, {760, 70});

    // What stands on the bottom edge moves up for a bottom banner (the manager's placement
    // asks it to).
    ds::View* bottom = root->CreateChild("UIContainer");
    bottom->StretchToParent();
    auto* container = bottom->AddComponent<KZ_UIContainer>();
    ds::Text* version = Label(bottom, "Version", "v" + ds::Application::version(), 32,
                              ds::FontStyle::Medium, Color::Hex(0x5B3A5E, 0.55f));
    version->view()->Place({0.5f, 0}, {0, 72 + BottomInset()}, {600, 56});
    return container;
}

// The long-lived pieces of the splash scene are built apart and put straight among the views
// that survive scene loads (where their own Awake would move them anyway): a root that moves
// itself out of a scene while that scene goes live makes the scene skip the root after it.
ds::View* Survivor(std::unique_ptr<ds::View> tree) {
    return ds::Engine::Get().scenes().dontDestroyScene().AddRoot(std::move(tree));
}

// The hub and the two small services that live beside it for the whole run.
void BuildGameService(bool firstCopy) {
    auto root = std::make_unique<ds::View>("GameService");
    auto* hub = root->AddComponent<KZ_GameService>();
    if (firstCopy) {  // a later copy removes itself at once: nothing else to build
        hub->gameConfig = std::make_shared<KZ_GameConfigScriptableObject>();
        KZ_GameConfigScriptableObject::LoadAsset(*hub->gameConfig);
        root->CreateChild("MainThreadDispatcher")->AddComponent<KZ_MainThreadDispatcher>();
        root->CreateChild("SocialEventManager")->AddComponent<KZ_SocialEventManager>();
    }
    Survivor(std::move(root));
}

// A white bar behind the banner on one edge of the screen; sized once a banner has loaded. It
// is centred on the screen's edge, so the half that shows is the banner plus its margin (its
// height is set to twice that).
ds::View* BannerBar(ds::View* parent, const std::string& name, bool bottom) {
    ds::Image* bar = PopupKit::BuildImage(parent, name, "", Color::White());
    ds::View* v = bar->view();
    v->SetAnchors({0, bottom ? 0.0f : 1.0f}, {1, bottom ? 0.0f : 1.0f});
    v->SetPivot({0.5f, 0.5f});
    v->SetAnchoredPosition({0, 0});
    v->SetSizeDelta({0, 0});
    // A soft pink line where the bar meets the game.
    ds::Image* edge = FlatRect(v, "Edge", kPink);
    edge->view()->SetAnchors({0, bottom ? 1.0f : 0.0f}, {1, bottom ? 1.0f : 0.0f});
    edge->view()->SetPivot({0.5f, bottom ? 0.0f : 1.0f});
    edge->view()->SetSizeDelta({0, 6});
    edge->view()->SetActive(false);  // shown once the bar has a banner's height
    v->SetActive(false);
    return v;
}

// The popup that shows a coin reward; its amount label is "Amount".
ds::View* BuildCoinRewardPopup(ds::View* parent, KZ_UserDataManager* manager) {
    ds::View* root = parent->CreateChild("PopupCoinReward");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "REWARD", .panelSize = {800, 800}, .cream = true});
    // Bands from the body's top: the coin (320), the amount (110), the button (128).
    ds::View* stage = p.body->CreateChild("Stage");
    stage->Place({0.5f, 1}, {0, -10}, {600, 320});
    stage->SetPivot({0.5f, 1});
    ds::Image* glow =
        Picture(stage, "Glow", "ui/circle", Color{kButter.r, kButter.g, kButter.b, 0.9f});
    glow->view()->Place({0.5f, 0.5f}, {0, 0}, {320, 320});
    ds::Image* coin = Picture(stage, "Coin", "ui/coin");
    coin->view()->Place({0.5f, 0.5f}, {0, 0}, {210, 210});
    ds::Image* sparkle = Picture(stage, "Sparkle", "ui/sparkle");
    sparkle->view()->Place({0.5f, 0.5f}, {130, 110}, {80, 80});
    ds::Text* amount = Label(p.body, "Amount", "0", 88, ds::FontStyle::Bold, Color::Hex(0xE89A00));
    amount->view()->Place({0.5f, 1}, {0, -10 - 320 - 16 - 55}, {600, 110});
    amount->view()->SetPivot({0.5f, 0.5f});
    ds::Button* collect =
        PopupKit::BuildButton(p.body, "CollectButton", "Collect", "ui/button_gold");
    collect->view()->Place({0.5f, 0}, {0, 24}, {440, 128});
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    collect->onClick.AddListener([anim] {
        if (anim) anim->OnHide();
    });
    manager->objPopupCoinReward = root;
    manager->txtCoinRewardValue = amount;
    root->AddComponent<KZ_PopupCoinReward>()->txtCoinValue = amount;
    return root;
}

// The popup that shows an item the player just received: a small celebration, the item large
// and in its own colours on a pastel card with a soft glow and sparkles, the line under the card
// and the button under that, each in a band of its own.
ds::View* BuildReceiveItemPopup(ds::View* parent, KZ_UserDataManager* manager) {
    ds::View* root = parent->CreateChild("PopupReceiveItem");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "NEW ITEM!", .panelSize = {800, 900}, .cream = true});
    // Bands from the body's top: the card (400), the line (70), the button (128).
    ds::View* stage = p.body->CreateChild("Stage");
    stage->Place({0.5f, 1}, {0, -20}, {700, 420});
    stage->SetPivot({0.5f, 1});
    ds::Image* glow =
        Picture(stage, "Glow", "ui/circle", Color{kButter.r, kButter.g, kButter.b, 0.85f});
    glow->view()->Place({0.5f, 0.5f}, {0, 0}, {430, 430});
    ds::Image* cell = Picture(stage, "Cell", "ui/cell", kPink);
    cell->SetType(ds::Image::Type::Sliced);
    cell->view()->Place({0.5f, 0.5f}, {0, 0}, {360, 360});
    ds::Image* icon = Picture(cell->view(), "Icon", "");
    icon->SetPreserveAspect(true);
    icon->view()->StretchToParent(28, 28, 28, 28);
    ds::Image* sparkle = Picture(stage, "Sparkle", "ui/sparkle");
    sparkle->view()->Place({0.5f, 0.5f}, {170, 150}, {96, 96});
    ds::Image* sparkle2 = Picture(stage, "Sparkle2", "ui/sparkle");
    sparkle2->view()->Place({0.5f, 0.5f}, {-182, -132}, {64, 64});
    ds::Text* line = Label(p.body, "Message", "It is yours now!", 46, ds::FontStyle::Bold, kPlum);
    line->view()->Place({0.5f, 1}, {0, -20 - 420 - 24 - 35}, {640, 70});
    line->view()->SetPivot({0.5f, 0.5f});
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "Great!");
    ok->view()->Place({0.5f, 0}, {0, 24}, {440, 128});
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    ok->onClick.AddListener([anim] {
        if (anim) anim->OnHide();
    });
    manager->objPopupReceiveItem = root;
    manager->imageIconPopupReceiveItem = icon;
    return root;
}

// The loading popup: a room picture, a doll in it, and the gold bar that fills.
ds::View* BuildLoadingPopup(ds::View* parent, KZ_UserDataManager* manager) {
    ds::View* root = parent->CreateChild("PopupLoading");
    root->StretchToParent();
    // Covers the screen and takes every touch while a scene changes.
    ds::Image* cover = PopupKit::BuildImage(root, "Cover", "", kCream);
    cover->view()->StretchToParent();

    // The room fills the screen without stretching: cropped at the sides on tall screens,
    // at the top and bottom on wide ones.
    float h = CanvasHeight();
    Vec2 size = h / 1080.0f > 1920.0f / 1080.0f ? Vec2{h * 1080.0f / 1920.0f, h} : Vec2{1080, 1920};
    ds::Image* bg = Picture(root, "Background", "bg/loading_01");
    bg->view()->Place({0.5f, 0.5f}, {0, 0}, size);
    manager->imageBackground = bg;

    // A soft card holds the bar and its label, so both read on every room picture.
    float barY = kBannerReserve + 80 + BottomInset();  // clear of a bottom banner
    ds::Image* card = Picture(root, "Card", "ui/panel");
    card->view()->Place({0.5f, 0}, {0, barY - 40}, {840, 250});
    float floor = std::max(0.2f * h, barY + 250);

    if (const DollContent* dolls = Dolls()) {
        manager->premiumCharacters = dolls->premiumCharacters;
        manager->premiumSkin = dolls->premiumSkinPreview;
        float height = std::min({0.62f * h, 1240.0f, (h - 60 - floor) / (1 - kDollFeet)});
        ds::Image* shadow = Picture(root, "Shadow", "ui/shadow_soft", Color::Hex(0x5B3A5E, 0.25f));
        shadow->view()->Place({0.5f, 0}, {0, floor - 60}, {420, 120});
        // Feet on the floor of the room, head below the top of the screen.
        manager->characterImage =
            Doll(root, *dolls, "Character", {0.5f, 0}, {0, floor - kDollFeet * height}, height);
    }

    ds::View* bar = root->CreateChild("Bar");
    // 8:1 like the bar's art, so its round ends keep their shape.
    bar->Place({0.5f, 0}, {0, barY}, {720, 90});
    ds::Image* track = Picture(bar, "Track", "ui/progress_track");
    track->view()->StretchToParent();
    ds::Image* fill = Picture(bar, "Fill", "ui/progress_fill");
    fill->view()->StretchToParent();
    fill->SetType(ds::Image::Type::Filled);
    fill->SetFillMethod(ds::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0);
    manager->imageLoadingProcess = fill;

    ds::Text* text = Label(bar, "Text", "Loading...", 48, ds::FontStyle::Bold, kPlum);
    text->view()->Place({0.5f, 1}, {0, 80}, {600, 64});

    root->SetActive(false);
    manager->objPopupLoading = root;
    return root;
}

void BuildUserDataManager(bool firstCopy) {
    auto tree = std::make_unique<ds::View>("UserDataManager");
    ds::View* root = tree.get();
    auto* canvas = root->AddComponent<ds::Canvas>();
    canvas->sortingOrder = kManagerSortingOrder;
    auto* manager = root->AddComponent<KZ_UserDataManager>();
    if (!firstCopy) {  // a later copy removes itself at once: nothing else to build
        Survivor(std::move(tree));
        return;
    }
    manager->strListNames = kEnemyNames;
    manager->localization = root->AddComponent<KZ_Localization>();
    KZ_UserDataManager::hooks().loadLocalizationOnStart = [] {
        if (KZ_Localization* loc = KZ_Localization::instance) {
            loc->LoadDataOnStartGame();
            loc->RefreshAllLocalizeElement();
        }
        // A consent dialog still up speaks the language the game now runs in.
        KZ_ServiceGDPR::RefreshShownTexts();
    };
    // The settings popup's store buttons.
    KZ_PopupSettingController::hooks().restorePurchases = [](std::function<void()> done) {
        StorePurchases::RestorePurchases([done](int) {
            if (done) done();
        });
    };
    KZ_PopupSettingController::hooks().noAdsOwned = [] { return KZ_ServiceData::noAds(); };
    KZ_PopupSettingController::hooks().buyNoAds = [](std::function<void(bool)> done) {
        StorePurchases::BuyNoAds([done] {
            if (done) done(true);
        });
    };
    KZ_NotificationWish::wishPrice() = [] {
        KZ_GameService* hub = KZ_GameService::instance;
        return hub && hub->configController() ? hub->configController()->configValues.wish_price
                                              : KZ_ConfigValues{}.wish_price;
    };
    KZ_RatePrompt::firstShowLevel() = [] {
        KZ_GameService* hub = KZ_GameService::instance;
        return hub && hub->configController()
                   ? hub->configController()->remoteConfigData.rateFirstShowLevel
                   : KZ_RatePrompt::kDefaultFirstShowLevel;
    };
    KZ_RatePrompt::showPopup() = [] {
        if (KZ_MainPopupController* c = KZ_MainPopupController::Live()) c->ShowRate();
    };
    KZ_Localization::remoteSwitch() = [] {
        KZ_GameService* hub = KZ_GameService::instance;
        return hub && hub->configController() && hub->configController()->isEnableLocalize;
    };
    root->AddComponent<KZ_DailyDayWatch>();  // a new day beginning while the game runs

    manager->objBannerTop = BannerBar(root, "BannerTop", false);
    manager->objBannerBottom = BannerBar(root, "BannerBottom", true);

    KZ_MainPopupController* popups = KZ_MainPopupController::Build(root);
    manager->mainPopupController = popups;
    manager->popupWardrobe = popups->popupCacheWardrobe;
    manager->popupStore = popups->popupCacheStore;
    manager->objPopupDaily = popups->popupCacheDaily ? popups->popupCacheDaily->view() : nullptr;
    // The wish, doll test and character reward holders, the tip card and the random gift.
    CollectionPrefabs::BuildShared(popups);

    BuildCoinRewardPopup(root, manager);
    BuildReceiveItemPopup(root, manager);
    manager->toast = KZ_Toast::Build(root);
    StartLevelAnimation::Build(root);  // the versus intro plays over the scene change
    // The purchase flow's waiting panel, above the shared popups it waits for.
    LoadingController::Build(root);
    BuildLoadingPopup(root, manager);  // last: it covers everything else of the manager
    Survivor(std::move(tree));
}

// The consent dialog, on a canvas of its own above the game. It stays across the change to the
// main screen until it is answered: otherwise a player still reading it would lose it and play
// the whole session without sound.
void BuildConsent() {
    ds::View holder("Holder");
    KZ_ServiceGDPR* gdpr = BuildConsentDialog(&holder);
    std::unique_ptr<ds::View> tree = gdpr->view()->Detach();
    ds::Ref<ds::View> root = tree.get();
    gdpr->onLoadGame = [root] {
        if (root) ds::Destroy(root.get());
    };
    Survivor(std::move(tree));
}

void BuildSplash(ds::Scene& s) {
    // The ad popups the hub and the ad controller open by their paths.
    AdsPrefabs::RegisterPrefabs();
    KZ_PopupSettingController::RegisterPrefab();
    KZ_PopupRate::RegisterPrefab();
    KZ_PopupLanguages::RegisterPrefab();
    KZ_PopupSettingController::ApplyStoredTextSize();
    KZ_UIContainer* splashLayout = BuildSplashBackground(s);
    BuildGameService(KZ_GameService::instance == nullptr);
    BuildUserDataManager(KZ_UserDataManager::instance == nullptr);
    if (KZ_UserDataManager* manager = KZ_UserDataManager::instance)
        manager->uiContainerSplash = splashLayout;
    // Every tap clicks and the music plays from here on (a later copy removes itself).
    KZ_SoundManager::CreateIn(s);
    // The touch sparkle under the finger, on every screen from here on.
    if (!KZ_TapFz::instance) {
        auto fx = std::make_unique<ds::View>("TapFzCanvas");
        fx->AddComponent<ds::Canvas>()->sortingOrder =
            31000;  // above the game, below system dialogs
        KZ_TapFz::Build(fx.get());
        Survivor(std::move(fx));
    }
    // An unanswered dialog of an earlier splash load is still up.
    if (ds::Engine::Get().FindAll<KZ_ServiceGDPR>().empty()) BuildConsent();
}

// ---- main screen (6) -------------------------------------------------------------------------

// The avatar: the profile's face on its background, in a white tile.
ds::View* BuildAvatar(ds::View* parent, ds::Image** icon, ds::Image** background) {
    ds::Image* frame = Picture(parent, "Avatar", "ui/cell");
    frame->view()->Place({0, 0.5f}, {32 + 76, 0}, {152, 152});
    frame->view()->SetPivot({0.5f, 0.5f});
    BattleMainScreen::BuildAvatar(frame->view(), icon, background);
    return frame->view();
}

// The profile card; its avatar pictures and views are handed back for the battle side.
struct ProfileViews {
    ds::View* card = nullptr;
    ds::View* avatar = nullptr;
    ds::Image* icon = nullptr;
    ds::Image* background = nullptr;
};

ProfileViews BuildProfile(ds::View* canvas) {
    ProfileViews out;
    ds::Image* card = Picture(canvas, "Profile", "ui/panel");
    card->view()->Place({0, 1}, {48, -48 - TopInset()}, {600, 200});
    card->view()->SetPivot({0, 1});
    out.card = card->view();
    out.avatar = BuildAvatar(card->view(), &out.icon, &out.background);
    ds::Text* name =
        Label(card->view(), "Name", KZ_GameData::username(), 52, ds::FontStyle::Bold, kPlum);
    name->SetAlignment(ds::TextAnchor::MiddleLeft);
    name->view()->Place({0, 0.5f}, {212, 24}, {360, 72});
    name->view()->SetPivot({0, 0.5f});
    ds::Text* wins = Label(card->view(), "Wins", std::to_string(KZ_GameData::totalWins()) + " wins",
                           34, ds::FontStyle::Medium, kAccentLavender);
    wins->SetAlignment(ds::TextAnchor::MiddleLeft);
    wins->view()->Place({0, 0.5f}, {284, -38}, {290, 50});
    wins->view()->SetPivot({0, 0.5f});
    wins->SetBestFit(true, 22);
    int totalWins = KZ_GameData::totalWins();
    KZ_LocalizeElement::SetPattern(wins, totalWins == 1 ? "1 win" : "{0} wins",
                                   {std::to_string(totalWins)});
    ds::Image* star = Picture(card->view(), "Star", "ui/star", kGold);
    star->view()->Place({0, 0.5f}, {232, -38}, {44, 44});
    return out;
}

// One of the two big mode buttons: a white badge with the mode's icon beside the label.
ds::Button* ModeButton(ds::View* parent, const std::string& name, const std::string& label,
                       const std::string& sprite, const std::string& icon, float x) {
    ds::Button* b = PopupKit::BuildButton(parent, name, label, sprite, {480, 200});
    b->view()->Place({0.5f, 0.5f}, {x, 0}, {480, 200});
    ds::Image* badge = Picture(b->view(), "IconBack", "ui/circle", Color{1, 1, 1, 0.92f});
    badge->view()->Place({0, 0.5f}, {88, 3}, {116, 116});
    badge->view()->SetPivot({0.5f, 0.5f});
    ds::Image* glyph = Picture(b->view(), "Icon", icon);
    glyph->view()->Place({0, 0.5f}, {88, 3}, {88, 88});
    glyph->view()->SetPivot({0.5f, 0.5f});
    if (ds::Text* text = PopupKit::ButtonLabel(b)) text->view()->StretchToParent(156, 6, 24, 0);
    return b;
}

// The studio's other games: a round button at the doll's feet on the right opens a popup that
// hosts the cross-promotion card (its showing and tapping log their events). Left out when the
// configuration lists no other game.
void BuildMoreGames(ds::View* root, float floor) {
    KZ_GameService* hub = KZ_GameService::instance;
    const KZ_GameConfigScriptableObject* config = hub ? hub->gameConfig.get() : nullptr;
    if (!config || config->crossPromotionConfigData.crossProducts.empty()) return;

    ds::View* popup = root->CreateChild("PopupMoreGames");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(popup, {.title = "", .panelSize = {960, 880}, .cream = true});
    // The card brings its own ribbon with the game's name.
    KZ_CrossController* cross = BuildCrossPromotionPanel(p.body, config);
    cross->view()->Place({0.5f, 0.5f}, {0, -20}, {900, 760});

    ds::Button* open = PopupKit::BuildIconButton(root, "MoreGamesButton", "ui/icon_play", 132);
    open->view()->Place({1, 0}, {-48 - 66, floor + 40}, {132, 132});
    open->view()->SetPivot({0.5f, 0.5f});
    ds::Text* label = Label(open->view(), "Label", "More games", 28, ds::FontStyle::Bold, kPlum);
    label->view()->Place({0.5f, 0}, {0, -30}, {220, 36});
    label->SetRaycastTarget(true);  // part of the button
    label->shadow = true;
    label->shadowColor = Color{1, 1, 1, 0.9f};
    label->shadowOffset = {0, -3};
    ds::Ref<ds::View> ref = popup;
    open->onClick.AddListener([ref] {
        if (ref) {
            ref->SetAsLastSibling();
            ref->SetActive(true);
        }
    });
}

void BuildMainScreen(ds::Scene& s) {
    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    Gradient(root, kCream, Mix(kLavender, kPink, 0.4f));
    Blobs(root);
    Sprinkles(root, 0.85f);
    const DollContent* dolls = Dolls();

    ds::SceneManager& scenes = ds::Engine::Get().scenes();
    bool dollMaker = scenes.HasScene(KZ_SceneType::home);
    bool battle = scenes.HasScene(KZ_SceneType::battle);

    // Vertical layout, bottom up: the banner's bar, the mode buttons, the doll on its spot, the
    // title (left out on squat screens such as tablets) and the profile card.
    float h = CanvasHeight();
    float buttonsBottom = kBannerReserve + 24 + BottomInset();
    float floor = dollMaker || battle ? buttonsBottom + kButtonRowHeight + 70 : buttonsBottom + 90;
    // Squat screens (tablets) keep the title, smaller and closer under the profile card.
    bool tall = h >= 1700;
    float top = h - TopInset() - (tall ? 450 : 380);
    float dollHeight = std::min(1000.0f, (top - floor) / (1 - kDollFeet));

    ds::View* stage = root->CreateChild("Stage");
    stage->StretchToParent();
    SoftDisc(stage, "Spot", {0.5f, 0}, {0, floor - 70}, {640, 160}, Color::White(), 0.8f);
    ds::Image* shadow = Picture(stage, "Shadow", "ui/shadow_soft", Color::Hex(0x5B3A5E, 0.22f));
    shadow->view()->Place({0.5f, 0}, {0, floor - 50}, {380, 100});
    if (dolls) {
        // The selected doll, or a premium one before the first save.
        KZ_CharacterImage* doll = Doll(stage, *dolls, "Character", {0.5f, 0},
                                       {0, floor - kDollFeet * dollHeight}, dollHeight);
        KZ_UserDataManager* data = KZ_UserDataManager::instance;
        const KZ_CharacterDecoreData* saved =
            data ? data->GetCharacterDataWithId(KZ_GameData::selectedCharacterId()) : nullptr;
        if (saved) {
            KZ_ItemArray items = saved->listSelectedItemId;
            doll->UpdateSkinWithData(items, Color{saved->hairR, saved->hairG, saved->hairB, 1});
        } else if (!dolls->premiumCharacters.empty()) {
            const KZ_PremiumCharacterScriptable& look = dolls->premiumCharacters.front();
            KZ_ItemArray items = look.itemIds;
            doll->UpdateSkinWithData(items, look.hairColor);
        }
    }

    ProfileViews profile = BuildProfile(root);

    // The gear at the top right opens the settings.
    ds::Button* settings = PopupKit::BuildIconButton(root, "SettingsButton", "ui/icon_settings");
    settings->view()->Place({1, 1}, {-48 - 70, -48 - 70 - TopInset()}, {140, 140});
    settings->onClick.AddListener([] {
        if (KZ_MainPopupController* c = KZ_MainPopupController::Live()) c->ShowSetting();
    });

    {
        ds::Text* title = Label(root, "Title", ds::Application::productName(), tall ? 96 : 80,
                                ds::FontStyle::Bold, kPlum);
        title->view()->Place({0.5f, 1}, {0, (tall ? -360 : -310) - TopInset()},
                             {900, tall ? 130.0f : 110.0f});
        title->view()->SetPivot({0.5f, 0.5f});
        title->shadow = true;
        title->shadowColor = Color{1, 1, 1, 0.9f};
        title->shadowOffset = {0, -6};
    }

    BuildMoreGames(root, floor);

    // Each mode's button appears only once its scene is part of the game.
    ds::View* buttons = root->CreateChild("Buttons");
    buttons->Place({0.5f, 0}, {0, buttonsBottom}, {1000, kButtonRowHeight});
    float both = dollMaker && battle ? 1.0f : 0.0f;
    if (dollMaker) {
        ds::Button* b = ModeButton(buttons, "DollMakerButton", "Doll Maker", "ui/button_pink",
                                   "ui/icon_dress", -252 * both);
        b->onClick.AddListener([] {
            if (HomeController* home = HomeController::instance) home->OnDollMakerTapped();
        });
    }
    if (battle) {
        ds::Button* b = ModeButton(buttons, "BattleButton", "Battle", "ui/button_lavender",
                                   "ui/icon_battle", 252 * both);
        b->onClick.AddListener([] {
            if (HomeController* home = HomeController::instance) home->OnBattleTapped();
        });
    }
    // Last: its popups cover the whole screen.
    BattleMainScreen::Install(root, profile.card, profile.avatar, profile.icon, profile.background);
}

}  // namespace

void RegisterCoreScenes(ds::SceneManager& scenes) {
    scenes.Register(0, "startup", BuildStartup);
    scenes.Register(KZ_SceneType::splash, "splash", BuildSplash);
    scenes.Register(KZ_SceneType::main, "main", BuildMainScreen);
}
