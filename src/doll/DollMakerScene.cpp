/*
 * Builds the dressing screen's whole view tree in one pass and ties its buttons and prompts to two
 * controllers. The layout is worked out in canvas units from the bottom up: the panel height sets
 * where the doll stands, and the space left under the top edge sets the doll's scale, the colour
 * strip's length and the spacing of the right-hand buttons. Views are built first and then handed
 * to the controllers as pointers. When the doll content can't be loaded, the doll and the strip
 * are left out and the rest of the screen is still built.
 */
#include "doll/DollMakerScene.h"

#include <algorithm>

#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/ColourPickerViews.h"
#include "doll/DecorePagePrefabs.h"
#include "doll/DollContent.h"
#include "doll/DollMakerServices.h"
#include "doll/DollPrefabs.h"
#include "doll/DollTabBar.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_HairColorPicker.h"
#include "doll/KZ_PanelRGB.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "doll/SaveCharacterPreviewViews.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/helpers/BannerLiftFollower.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;

namespace {

const Color kCream = Color::Hex(0xFFF6EC);
const Color kPlum = Color::Hex(0x5B3A5E);
const Color kHotPink = Color::Hex(0xFF5FA2);
const Color kGold = Color::Hex(0xFFC53D);

// Screen geometry in canvas units (the canvas is always 1080 wide).
constexpr float kMargin = 48;
constexpr float kRound = 140;        // round icon buttons
constexpr float kPanelHeight = 680;  // tab bar + page, above the bottom inset
constexpr float kTabBarHeight = 176;
constexpr float kTabSize = 148;
constexpr float kHairDollShift = 96;  // the doll steps right to make room for the strip

// Scales the screen's height by the same factor that makes its width 1080: a 1440 x 3120 screen
// gives 1080 * 3120 / 1440 = 2340. A zero width would divide by zero, so 1920 stands in for it.
float CanvasHeight() {
    return ds::Screen::width() > 0
               ? 1080.0f * static_cast<float>(ds::Screen::height()) / ds::Screen::width()
               : 1920.0f;
}
// The safe area is in pixels and counted from the bottom, so the top inset is what lies above its
// yMax, divided by pixels per canvas unit. On a 1440 x 3120 screen with yMax 3000, the scale is
// 1.333 and the inset 120 / 1.333 = 90. A zero width gives 0.
float TopInset() {
    float scale = ds::Screen::width() / 1080.0f;
    ds::Rect safe = ds::Screen::safeArea();
    return scale > 0 ? std::max(0.0f, (ds::Screen::height() - safe.yMax()) / scale) : 0;
}
// Here the safe area's own y is the gap below it, converted to canvas units as in TopInset.
float BottomInset() {
    float scale = ds::Screen::width() / 1080.0f;
    return scale > 0 ? std::max(0.0f, ds::Screen::safeArea().y / scale) : 0;
}

// A sprite name that isn't known is replaced by an empty one, but the view is still created, so
// code that places it or adds children to it needs no special case.
ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                   Color color = Color::White()) {
    return PopupKit::BuildImage(parent, name, ds::Sprites::Has(sprite) ? sprite : "", color);
}

// Loads the content on first use. A failed load is remembered for the rest of the run: it is
// logged once, and later calls return null without trying again, unless the content has been
// loaded elsewhere, because Get is asked first.
const DollContent* Dolls() {
    if (const DollContent* c = DollContent::Get()) return c;
    static bool failed = false;
    if (failed) return nullptr;
    std::string error;
    if (!DollContent::Load(&error)) {
        failed = true;
        ds::Log::Error("doll maker: {} (no doll to dress)", error);
        return nullptr;
    }
    return DollContent::Get();
}

// A round icon button at the top-left (`fromLeft`) or top-right corner's column.
ds::Button* RoundButton(ds::View* parent, const std::string& name, const std::string& icon,
                        Vec2 topLeftOffset, bool fromRight) {
    ds::Button* b = PopupKit::BuildIconButton(parent, name, icon, kRound);
    ds::View* v = b->view();
    v->SetAnchors({fromRight ? 1.0f : 0.0f, 1}, {fromRight ? 1.0f : 0.0f, 1});
    v->SetPivot({0.5f, 0.5f});
    // The pivot is the button's centre, so half its size is added to the margin: the corner button
    // sits at 48 + 70 = 118 from both edges. An offset of 168 puts the next one at 286, leaving 28
    // between them. On the right side x is mirrored, and a positive y offset moves down on both
    // sides.
    float x = kMargin + kRound / 2 + topLeftOffset.x;
    v->SetAnchoredPosition({fromRight ? -x : x, -(kMargin + kRound / 2) - topLeftOffset.y});
    v->SetSizeDelta({kRound, kRound});
    return b;
}

ds::Text* Label(ds::View* parent, const std::string& name, const std::string& text, int size,
                Color color) {
    ds::Text* t = PopupKit::BuildText(parent, name, text, size, ds::FontStyle::Bold, color);
    t->SetWrap(false);
    t->SetAlignment(ds::TextAnchor::MiddleCenter);
    // The label takes no touches itself, so a tap on it can reach the button it decorates.
    t->SetRaycastTarget(false);
    return t;
}

void BuildDollMaker(ds::Scene& s) {
    const DollContent* dolls = Dolls();
    float h = CanvasHeight();
    float top = TopInset(), bottom = BottomInset();

    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();

    // ---- background: the soft scene picture, covering the screen ----
    ds::Image* bg = Picture(root, "Background", "bg/scene_01", kCream);
    // The background keeps its 1080 x 1920 shape and grows until it covers the height: at h = 2340
    // cover is 1.219 and the picture 1316 x 2340. On shorter screens cover stays 1 and the picture
    // runs past the top and bottom.
    float cover = std::max(1.0f, h / 1920.0f);
    bg->view()->Place({0.5f, 0.5f}, {0, 0}, {1080 * cover, 1920 * cover});
    bg->SetRaycastTarget(false);

    // Everything that sits on the bottom edge stands on the banner bar instead.
    float lift = BannerLiftFollower::BannerLift(root);
    ds::View* body = root->CreateChild("Body");
    body->StretchToParent(0, lift, 0, 0);
    // The follower starts from the same lift that was just used to stretch the body, so the two
    // values must stay equal here.
    body->AddComponent<BannerLiftFollower>()->seen = lift;
    if (lift > 0) bottom = 0;  // the banner already keeps clear of the inset

    // ---- the doll ----
    float panelTop = kPanelHeight + bottom;
    float dollAreaBottom = panelTop - 20;
    // The head stays under the top row when the row holds more than the back button.
    bool topRow = ds::Resources::HasPrefab("Popups/PopupWardrobe") ||
                  ds::Resources::HasPrefab("Popups/PopupStore") ||
                  static_cast<bool>(DollMakerServices::hooks().share);
    // Measured from the body's bottom edge, hence the lift is taken off as well as the top inset.
    // With h = 2340, top = 90 and no lift, the area ends at 2050 under a top row (48 + 140 + 12 =
    // 200 taken off) and at 2226 without one.
    float dollAreaTop = h - lift - top - (topRow ? kMargin + kRound + 12 : 24);
    ds::View* stage = body->CreateChild("Stage");
    stage->StretchToParent();
    ds::Image* floor = Picture(stage, "Floor", "ui/shadow_soft", Color::Hex(0x5B3A5E, 0.2f));
    floor->view()->Place({0.5f, 0}, {0, dollAreaBottom + 30}, {440, 96});
    floor->SetRaycastTarget(false);
    // The holder is a point without size at the doll's foot. The tab controller gets it as
    // characterTransform, which keeps the sideways shift apart from the doll's own offset and
    // scale below.
    ds::View* holder = stage->CreateChild("CharacterHolder");
    holder->SetAnchors({0.5f, 0}, {0.5f, 0});
    holder->SetPivot({0.5f, 0});
    holder->SetSizeDelta({0, 0});
    holder->SetAnchoredPosition({0, dollAreaBottom});
    KZ_CharacterImage* doll = nullptr;
    if (dolls) {
        doll = DollPrefabs::BuildCharacterImage(holder, *dolls, "Character");
        ds::View* v = doll->view();
        // The art leaves a little room above the hair and below the shoes (which end 2.5 % above
        // the canvas's foot): the canvas runs past the doll area so the doll itself fills it.
        float dollHeight = std::min((dollAreaTop - dollAreaBottom) / 0.95f, 1500.0f);
        v->SetAnchors({0.5f, 0}, {0.5f, 0});
        v->SetPivot({0.5f, 0.0f});
        // The view keeps the art's full size and only its scale changes, so the layers inside need
        // no resizing. For an area from 660 to 2050, dollHeight is 1390 / 0.95 = 1463 and the
        // scale 1463 / 2048 = 0.714.
        v->SetSizeDelta({DollPrefabs::kWidth, DollPrefabs::kHeight});
        // At a height of 1463 this is 24 - 29 = -5. The shoes end 2.5 % up, about 37, so they
        // stand about 31 above the holder, close to the middle of the floor shadow at 30.
        v->SetAnchoredPosition({0, 24 - 0.02f * dollHeight});
        v->SetLocalScale(dollHeight / DollPrefabs::kHeight);
    }

    // ---- hair colour strip (hair tabs) ----
    KZ_HairColorPicker* strip = nullptr;
    if (dolls) {
        ColourPickerViews::StripOptions o;
        o.vertical = true;
        // The strip stands 20 above the panel and reaches up to the top row, or, without one,
        // stays clear of the back button in the corner.
        float clearTop = topRow ? 20 : kRound + 60;
        // For an area from 660 to 2050 with a top row, 1390 - 20 - 20 = 1350 is left and the cap
        // makes it 1040.
        o.length = std::min(1040.0f, dollAreaTop - dollAreaBottom - 20 - clearTop);
        // At least four whole swatches below the palette button, smaller ones on squat screens.
        constexpr float kMinSwatches = 4, kSwatchGap = 8, kEnds = 28 + 20;
        // The gaps and ends come off first, and the rest is shared by four swatches and the
        // palette button, hence the + 1. A length of 500 gives (500 - 48 - 32) / 5 = 84, while
        // 1040 gives 192, which is held to 112.
        o.swatch = std::clamp((o.length - kEnds - kMinSwatches * kSwatchGap) / (kMinSwatches + 1),
                              56.0f, 112.0f);
        strip =
            ColourPickerViews::BuildHairColorStrip(stage, dolls->lookHints.suggestedHairColors, o);
        ds::View* sv = strip->view();
        float mid = dollAreaBottom + 20 + o.length / 2;
        sv->SetAnchors({0, 0}, {0, 0});
        // The strip is taken to be swatch + 40 wide, so adding half of that to the margin keeps
        // its left edge on the margin whatever the swatch size.
        sv->SetAnchoredPosition({kMargin + (o.swatch + 40) / 2, mid});
        // The strip starts hidden; its view is handed to the tab controller further down.
        sv->SetActive(false);
    }

    // ---- bottom panel: tabs and pages ----
    ds::Image* panel = Picture(body, "Panel", "ui/panel");
    // The panel runs 60 below the body and 12 past each side. Its height includes those 60, so the
    // top edge still lands exactly on panelTop.
    panel->view()->Place({0.5f, 0}, {0, -60}, {1080 + 24, panelTop + 60});
    panel->view()->SetPivot({0.5f, 0});
    ds::Image* rule = Picture(panel->view(), "Rule", "", Color::Hex(0xFFD3E6));
    rule->view()->SetAnchors({0, 1}, {1, 1});
    rule->view()->SetPivot({0.5f, 1});
    rule->view()->SetSizeDelta({-96, 4});
    rule->view()->SetAnchoredPosition({0, -8 - kTabBarHeight});
    rule->SetRaycastTarget(false);
    ds::View* pages = panel->view()->CreateChild("Pages");
    // These insets undo the panel's overhang: 12 on each side, and 60 plus the safe inset at the
    // bottom. At the top, 188 starts the pages right under the rule, which lies 184 down and is 4
    // thick. That leaves 740 - 60 - 188 = 492 for a page, whatever the bottom inset.
    pages->StretchToParent(12, 60 + bottom, 12, 8 + kTabBarHeight + 4);

    ds::View* controllers = root->CreateChild("Controllers");
    auto* tabs = controllers->AddComponent<KZ_CharacterDecoreController>();
    tabs->decoreScrollHolder = pages;
    tabs->characterTransform = holder;
    tabs->defaultCharacterPosX = 0;
    tabs->pickColorCharacterPosX = kHairDollShift;
    tabs->previewCharacterPosX = 0;
    if (strip) tabs->objHairColorPicker = strip->view();
    DollTabBar::Build(panel->view(), tabs, kTabBarHeight, kTabSize);

    // ---- the controller ----
    auto* ctrl = controllers->AddComponent<KZ_CharacterSkinController>();
    // This is null when the content failed to load.
    ctrl->characterImage = doll;
    ctrl->decoreController = tabs;
    // The listeners below keep this reference instead of the raw pointer and test it on each tap,
    // so a tap that comes after the controller is gone does nothing.
    ds::Ref<KZ_CharacterSkinController> ref = ctrl;

    // ---- buttons around the doll ----
    // The right column (save, random, undo, clear) stays clear of the item panel, also once a
    // bottom banner lifts the panel: on squat screens its buttons close up.
    KZ_UserDataHub* manager = KZ_UserDataHub::instance;
    // A bottom banner that is expected but not lifting the body yet still reserves 180, so the
    // column won't be covered when the panel rises later.
    float bannerRoom = std::max(lift, manager && manager->isBannerBottom ? 180.0f : 0.0f);
    float columnRoom = h - top - kMargin - (panelTop + bannerRoom) - 24 - kRound;
    // Four buttons need three steps, and columnRoom is the distance from the first centre to the
    // last. With no top inset, panelTop 680 and bannerRoom 180, h = 1560 leaves 488 and a step of
    // 163; h = 1920 leaves 848, and the step stops at 176. The lower limit of 148 keeps 8 between
    // neighbours.
    float columnStep = std::clamp(columnRoom / 3, kRound + 8, 176.0f);
    ds::View* buttons = root->CreateChild("Buttons");
    // The buttons hang on the root, not the body, so a banner lift doesn't move them; only the top
    // inset does.
    buttons->StretchToParent(0, 0, 0, top);
    ds::Button* back = RoundButton(buttons, "BackButton", "ui/icon_back", {0, 0}, false);
    back->onClick.AddListener([ref] {
        if (ref) ref->OnBackToHomeTapped();
    });
    // Later features: present in the layout, shown once they exist.
    ds::Button* wardrobe =
        RoundButton(buttons, "WardrobeButton", "ui/icon_wardrobe", {168, 0}, false);
    wardrobe->onClick.AddListener([ref] {
        if (ref) ref->OnWardrobeTapped();
    });
    // Asked once, while the scene is being built. The topRow test above uses the same conditions
    // to lower the doll's head, so a new button in this row has to be added there too.
    wardrobe->view()->SetActive(ds::Resources::HasPrefab("Popups/PopupWardrobe"));
    ds::Button* store = RoundButton(buttons, "StoreButton", "ui/icon_store", {336, 0}, false);
    store->onClick.AddListener([ref] {
        if (ref) ref->DisplayPopupStore(true);
    });
    store->view()->SetActive(ds::Resources::HasPrefab("Popups/PopupStore"));
    ds::Button* share = RoundButton(buttons, "ShareButton", "ui/icon_share", {504, 0}, false);
    ds::Ref<KZ_CharacterDecoreController> tabsRef = tabs;
    share->onClick.AddListener([tabsRef] {
        if (tabsRef) tabsRef->OnShareTapped();
    });
    share->view()->SetActive(static_cast<bool>(DollMakerServices::hooks().share));

    ds::Button* save = RoundButton(buttons, "SaveButton", "ui/icon_save", {0, 0}, true);
    // The save button stands out by swapping colours: pink disc, white icon. The icon is expected
    // to be the button's first child.
    if (auto* img = save->view()->GetComponent<ds::Image>()) img->SetColor(kHotPink);
    if (ds::View* icon = save->view()->child(0)) {
        if (auto* img = icon->GetComponent<ds::Image>()) img->SetColor(Color::White());
    }
    save->onClick.AddListener([ref] {
        if (ref) ref->OnSaveTapped();
    });
    ds::Button* random =
        RoundButton(buttons, "RandomButton", "ui/icon_random", {0, columnStep}, true);
    random->onClick.AddListener([ref] {
        if (ref) ref->OnRandomSkin();
    });
    ds::Image* count = Picture(random->view(), "Count", "ui/circle", kGold);
    count->view()->Place({1, 1}, {-14, -14}, {60, 60});
    count->view()->SetPivot({0.5f, 0.5f});
    count->SetRaycastTarget(false);
    ds::Text* countText = Label(count->view(), "Text", "3", 32, Color::White());
    countText->view()->StretchToParent(0, 2, 0, 0);
    ds::Image* ad = Picture(random->view(), "AdBadge", "ui/badge_ad");
    ad->view()->Place({1, 1}, {-14, -14}, {64, 64});
    ad->view()->SetPivot({0.5f, 0.5f});
    ad->SetRaycastTarget(false);
    ad->view()->SetActive(false);
    // Both badges sit on the same corner and would overlap if shown together. The count starts
    // visible and the ad badge hidden; the controller gets both, with the text, to switch them.
    ctrl->objRandomAdImage = ad->view();
    ctrl->objRandomCountBadge = count->view();
    ctrl->txtRandomFreeCount = countText;
    ds::Button* undo =
        RoundButton(buttons, "UndoButton", "ui/icon_undo", {0, 2 * columnStep}, true);
    undo->onClick.AddListener([ref] {
        if (ref) ref->OnUndoDecore();
    });
    ds::Button* clear =
        RoundButton(buttons, "ClearButton", "ui/icon_clear", {0, 3 * columnStep}, true);
    clear->onClick.AddListener([ref] {
        if (ref) ref->ClearSkinDecore();
    });

    // ---- popups ----
    ds::View* popups = root->CreateChild("Popups");
    popups->StretchToParent();
    // All three prompts reuse these two pointers. Each prompt's listeners must be added before the
    // next BuildPrompt overwrites them.
    ds::Button *yes = nullptr, *no = nullptr;
    ds::View* leave =
        PopupKit::BuildPrompt(popups, "PopupSave", "SAVE YOUR DOLL?",
                              "Keep your new look before you go?", "Save", "Discard", &yes, &no);
    ds::Ref<ds::View> leaveRef = leave;
    // The prompt closes even when the controller is gone; only the save depends on it.
    yes->onClick.AddListener([ref, leaveRef] {
        PopupKit::Hide(leaveRef.get());
        if (ref) ref->SaveCurrentCharacter();
    });
    no->onClick.AddListener([ref, leaveRef] {
        PopupKit::Hide(leaveRef.get());
        if (ref) ref->ResetSkinData();
    });
    ctrl->objPopupSave = leave;

    ds::View* wardrobeSave = PopupKit::BuildPrompt(popups, "PopupWardrobeSave", "WARDROBE",
                                                   "Save your doll before opening the wardrobe?",
                                                   "Save", "Discard", &yes, &no);
    ds::Ref<ds::View> wardrobeRef = wardrobeSave;
    yes->onClick.AddListener([ref, wardrobeRef] {
        PopupKit::Hide(wardrobeRef.get());
        if (!ref) return;
        // Called before the save, and before the reset on the other button, so either one already
        // runs with it set.
        ref->SetBackToWardrobe();
        ref->SaveCurrentCharacter();
    });
    no->onClick.AddListener([ref, wardrobeRef] {
        PopupKit::Hide(wardrobeRef.get());
        if (!ref) return;
        ref->SetBackToWardrobe();
        ref->ResetSkinData();
    });
    ctrl->objPopupWardrobeSave = wardrobeSave;

    ds::View* tryDoll = PopupKit::BuildPrompt(popups, "PopupSaveTryDoll", "LOVE THIS LOOK?",
                                              "Dress your doll in it, or keep it as a new doll.",
                                              "New doll", "My doll", &yes, &no);
    ds::Ref<ds::View> tryRef = tryDoll;
    // The badge goes on the yes button, which here means "New doll"; the no button, "My doll",
    // applies the look to the existing doll.
    if (ds::View* icon = yes->view()->CreateChild("AdBadge")) {
        auto* img = icon->AddComponent<ds::Image>();
        img->SetSprite("ui/badge_ad");
        img->SetRaycastTarget(false);
        icon->Place({1, 1}, {-10, -10}, {60, 60});
        icon->SetPivot({0.5f, 0.5f});
    }
    yes->onClick.AddListener([ref, tryRef] {
        PopupKit::Hide(tryRef.get());
        if (ref) ref->CreateNewDoll();
    });
    no->onClick.AddListener([ref, tryRef] {
        PopupKit::Hide(tryRef.get());
        if (ref) ref->ApplyTryData();
    });
    ctrl->objPopupSaveTryDoll = tryDoll;

    SaveCharacterPreviewViews::Build(popups, "PopupSaveCharacter");
    // Found by name, so the string here must match the one passed to the builder above; the same
    // holds for the RGB popup.
    ctrl->objPopupName = popups->Find("PopupSaveCharacter");
    ColourPickerViews::BuildPanelRGB(popups, "PopupRGB");
    ctrl->objPopupHairColor = popups->Find("PopupRGB");
}

}  // namespace

// The item pages are registered before the scene that uses them. BuildDollMaker is passed as a
// callback, so the screen size, insets and content are read when it runs, not here.
void RegisterDollMakerScene(ds::SceneManager& scenes) {
    DecorePagePrefabs::RegisterPrefabs();
    KZ_CharacterSkinController::InstallRemoteTarget();
    scenes.Register(KZ_SceneType::character, "dollmaker", BuildDollMaker);
}
