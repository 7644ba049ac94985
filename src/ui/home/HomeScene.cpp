#include "ui/home/HomeScene.h"

#include <algorithm>
#include <string>

#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/KZ_PopupDecore.h"
#include "studio/StudioEntry.h"
#include "studio/StudioScene.h"
#include "ui/helpers/KZ_MatchWidth.h"
#include "ui/helpers/KZ_TapFz.h"
#include "ui/helpers/SafeAreaTopBar.h"
#include "ui/home/HomeLook.h"
#include "ui/home/KZ_HomeController.h"
#include "ui/home/KZ_MainButtonController.h"
#include "ui/home/KZ_PopupListCharacters.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/home/MainCanvas.h"
#include "ui/home/TabBarFollower.h"
#include "ui/home/TabPopupType.h"
#include "ui/notification/KZ_NotificationManager.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"
#include "ui/tutorial/KZ_TutorialController.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

constexpr float kTabBarHeight = 210;
constexpr float kTopBarHeight = 188;

struct TabInfo {
    const char* icon;
    const char* label;
    Color pill;
};
const TabInfo kTabs[TabPopupType::count] = {
    {"ui/icon_store", "Store", L::kButter}, {"ui/icon_wardrobe", "Wardrobe", L::kLavender},
    {"ui/icon_home", "Home", L::kPink},     {"ui/icon_gallery", "Gallery", L::kSky},
    {"ui/icon_quest", "Quests", L::kMint},
};

const DollContent* Dolls() {
    return DollContent::GetOrLoad("home");
}

// Where the tab bar will sit once KZ_UIContainer has placed it.
float ExpectedLift() {
    return L::TabBarLift();
}

// The tab bar keeps its tabs above the home indicator itself only when no banner lifts it.
float BarInset() {
    return ExpectedLift() > 0 ? 0 : L::BottomInset();
}

// A pill button with an icon to the left of its label.
ds::Button* IconPill(ds::View* parent, const std::string& name, const std::string& label,
                     const std::string& sprite, const std::string& icon, Vec2 pos, Vec2 size) {
    ds::Button* b = PopupKit::BuildButton(parent, name, label, sprite, size);
    b->view()->Place({0.5f, 0.5f}, pos, size);
    ds::Image* glyph = L::Picture(b->view(), "Icon", icon, Color::White());
    glyph->view()->Place({0, 0.5f}, {74, 4}, {72, 72});
    if (ds::Text* text = PopupKit::ButtonLabel(b)) text->view()->StretchToParent(120, 6, 28, 0);
    return b;
}

// ---- tab bar ---------------------------------------------------------------------------------

ds::View* BuildTab(ds::View* bar, int index, KZ_TabBarController* tabs, float y) {
    const TabInfo& info = kTabs[index];
    ds::View* tab = bar->CreateChild("Tab_" + std::to_string(index));
    tab->SetAnchors({index / 5.0f, 0}, {(index + 1) / 5.0f, 0});
    tab->SetPivot({0.5f, 0});
    tab->SetAnchoredPosition({0, y});
    tab->SetSizeDelta({0, kTabBarHeight});
    tab->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});  // the whole cell takes the tap
    auto* button = tab->AddComponent<ds::Button>();

    // Child 0 holds the icon (its first child, which lifts) and the label; child 1 is the mark.
    ds::View* iconRoot = tab->CreateChild("IconRoot");
    iconRoot->StretchToParent();
    ds::Image* pill = L::Picture(iconRoot, "Icon", "ui/tab_pill", info.pill);
    pill->view()->Place({0.5f, 0.5f}, tabs->defaultPosition, {150, 110});
    ds::Image* glyph = L::Picture(pill->view(), "Glyph", info.icon, L::kPlum);
    glyph->SetPreserveAspect(true);
    glyph->view()->Place({0.5f, 0.5f}, {0, 2}, {76, 76});
    ds::Text* label = L::Label(iconRoot, "Label", info.label, 30, ds::FontStyle::Bold, L::kPlum);
    // Low enough that a full-height CJK glyph clears the pill above it.
    label->view()->Place({0.5f, 0}, {0, 30}, {204, 36});

    ds::View* mark = tab->CreateChild("Selected");
    mark->StretchToParent();
    ds::Image* line = L::Picture(mark, "Underline", "ui/tab_underline", L::kHotPink);
    line->view()->Place({0.5f, 0}, {0, 14}, {96, 14});
    ds::Image* dot = L::Picture(mark, "Sparkle", "ui/sparkle", Color::White());
    dot->view()->Place({0.5f, 0.5f}, {56, 78}, {40, 40});
    mark->SetActive(false);

    ds::Ref<KZ_TabBarController> ref = tabs;
    button->onClick.AddListener([ref, index] {
        if (ref) ref->OnSelectTab(index);
    });
    return tab;
}

KZ_TabBarController* BuildTabBar(ds::View* canvas, ds::View* holder) {
    ds::View* container = canvas->CreateChild("UIContainer");
    container->StretchToParent();
    container->AddComponent<KZ_UIContainer>();

    ds::View* bar = container->CreateChild("TabBar");
    float height = kTabBarHeight + BarInset();
    // Reaches well below the screen so a lifted bar still meets the banner bar without a gap.
    bar->SetAnchors({0, 0}, {1, 0});
    bar->SetPivot({0.5f, 0});
    bar->SetAnchoredPosition({0, -400});
    bar->SetSizeDelta({0, height + 400});
    ds::Image* shade = L::Picture(bar, "Shadow", "ui/panel", L::kPlum.WithAlpha(0.10f));
    shade->SetType(ds::Image::Type::Sliced);
    shade->view()->StretchToParent(-4, 0, -4, -10);
    ds::Image* panel = L::Picture(bar, "Panel", "ui/panel");
    panel->SetType(ds::Image::Type::Sliced);
    panel->view()->StretchToParent(-4, 0, -4, 0);
    panel->SetRaycastTarget(true);  // taps between the tabs stop at the bar

    auto* tabs = bar->AddComponent<KZ_TabBarController>();
    tabs->popupHolder = holder;
    tabs->defaultPosition = {0, 16};
    tabs->selectedPosition = {0, 42};
    for (int i = 0; i < TabPopupType::count; ++i)
        tabs->listTabButtons[i] = BuildTab(bar, i, tabs, 400 + BarInset());
    tabs->listPopupPath[TabPopupType::store] =
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kStore;
    tabs->listPopupPath[TabPopupType::wardrobe] =
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kWardrobe;
    tabs->listPopupPath[TabPopupType::decore] =
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kGallery;
    tabs->listPopupPath[TabPopupType::quest] =
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kQuest;
    return tabs;
}

// ---- home tab --------------------------------------------------------------------------------

ds::View* BuildHomeTemplate(ds::View* templates, KZ_TabBarController* tabs, KZ_PopupCache* list) {
    float h = L::CanvasHeight();
    float top = L::TopInset();
    float bottom = ExpectedLift() + kTabBarHeight + BarInset();

    ds::View* root = templates->CreateChild("HomePopup");
    // The first tab shows at once; the tab bar picks the slide for every later switch.
    ds::View* page = PopupKit::BuildPage(root, PopupAnimationType::none).page;

    ds::Image* cream = L::Flat(page, "Cream", L::kCream);
    cream->view()->StretchToParent();
    ds::Image* room = L::Picture(page, "Room", "bg/scene_01");
    room->view()->Place({0.5f, 0.5f}, {0, 0}, L::CoverSize());
    // A milky veil keeps the room soft so the doll stands out.
    ds::Image* veil = L::Flat(page, "Veil", Color{1, 0.97f, 0.95f, 0.28f});
    veil->view()->StretchToParent();

    auto* home = root->AddComponent<KZ_HomeController>();
    home->tabBarController = tabs;
    home->popupCacheListCharacters = list;
    home->imageBackground = room;

    // Buttons, the name plate and the doll stack up from the tab bar.
    float buttonsY = bottom + 40 + 70;
    float nameY = buttonsY + 70 + 28 + 46;
    // The shoes stand just above the hint that shows before the first save.
    float feetY = nameY + 44;
    float headRoom = h - top - kTopBarHeight;
    float dollHeight = std::clamp((headRoom - feetY) * 1.02f, 420.0f, 1180.0f);

    ds::View* stage = page->CreateChild("Stage");
    stage->StretchToParent();
    L::SoftDisc(stage, "Glow", {0.5f, 0}, {0, feetY + dollHeight * 0.45f},
                {dollHeight * 0.7f, dollHeight * 0.7f}, Color::White(), 0.16f);
    ds::Image* shadow = L::Picture(stage, "Shadow", "ui/shadow_soft", L::kPlum.WithAlpha(0.24f));
    shadow->view()->Place({0.5f, 0}, {0, feetY + 6}, {dollHeight * 0.36f, dollHeight * 0.09f});
    if (const DollContent* dolls = Dolls()) {
        KZ_CharacterImage* doll =
            L::Doll(stage, *dolls, "Character", {0.5f, 0}, {0, feetY}, dollHeight);
        // Before the first save the room shows a ready-made doll as an example.
        if (!dolls->premiumCharacters.empty()) {
            const KZ_PremiumCharacterScriptable& look = dolls->premiumCharacters.front();
            KZ_ItemArray items = look.itemIds;
            doll->UpdateSkinWithData(items, look.hairColor);
        } else {
            KZ_ItemArray items = KZ_DefaultItemIds();
            doll->UpdateSkinWithData(items);
        }
        home->characterImage = doll;
    }

    ds::Image* plate = L::Picture(page, "NamePlate", "ui/ribbon");
    plate->SetType(ds::Image::Type::Sliced);
    plate->view()->Place({0.5f, 0}, {0, nameY - 46}, {520, 96});
    ds::Text* name = L::Label(plate->view(), "Name", "", 48, ds::FontStyle::Bold, Color::White());
    name->view()->StretchToParent(40, 14, 40, 10);
    name->shadow = true;
    home->txtCharacterName = name;
    home->objNamePlate = plate->view();

    ds::Image* hint = L::Picture(page, "EmptyHint", "ui/panel_cream");
    hint->SetType(ds::Image::Type::Sliced);
    hint->view()->Place({0.5f, 0}, {0, buttonsY + 70 + 16}, {760, 100});
    ds::Text* hintText = L::Label(hint->view(), "Text", "Tap Create to make your first doll!", 38,
                                  ds::FontStyle::Bold, L::kPlum);
    hintText->view()->StretchToParent(32, 8, 32, 8);
    home->objEmptyHint = hint->view();

    ds::View* buttons = page->CreateChild("Buttons");
    buttons->Place({0.5f, 0}, {0, buttonsY - 70}, {1000, 140});
    bool dollMaker = ds::Engine::Get().scenes().HasScene(KZ_SceneType::character);
    ds::Ref<KZ_HomeController> ref = home;
    ds::Button* create = IconPill(buttons, "CreateButton", "Create", "ui/button_pink",
                                  "ui/icon_plus", {-236, 0}, {440, 140});
    create->SetInteractable(dollMaker);
    create->onClick.AddListener([ref] {
        if (ref) ref->CreateNewCharacter();
    });
    ds::Button* edit = IconPill(buttons, "EditButton", "Edit", "ui/button_lavender", "ui/icon_edit",
                                {236, 0}, {440, 140});
    edit->onClick.AddListener([ref] {
        if (ref) ref->OpenCharacterDecoreScene();
    });
    home->btnEdit = edit;

    // The saved dolls, top right across from the back button.
    ds::Button* listButton = PopupKit::BuildIconButton(page, "ListButton", "ui/icon_dress", 140);
    listButton->view()->Place({1, 1}, {-48 - 70, -top - 24 - 70}, {140, 140});
    listButton->view()->SetPivot({0.5f, 0.5f});
    ds::Text* listLabel =
        L::Label(listButton->view(), "Label", "My dolls", 30, ds::FontStyle::Bold, L::kPlum);
    listLabel->view()->Place({0.5f, 0}, {0, -34}, {200, 40});
    listLabel->SetRaycastTarget(true);  // the label is part of the button
    listLabel->shadow = true;
    listLabel->shadowColor = Color{1, 1, 1, 0.9f};
    listLabel->shadowOffset = {0, -3};
    listButton->onClick.AddListener([ref] {
        if (ref) ref->ShowListCharacters();
    });
    home->btnList = listButton;

    // The doll, its name and the buttons stand on the tab bar and go with it.
    TabBarFollower* follow = TabBarFollower::On(root);
    for (ds::View* v : {stage, plate->view(), hint->view(), buttons}) follow->Follow(v);

    // The photo studio, under the saved dolls.
    ds::Button* studioButton =
        PopupKit::BuildIconButton(page, "StudioButton", "ui/icon_camera", 140);
    studioButton->view()->Place({1, 1}, {-48 - 70, -top - 24 - 70 - 230}, {140, 140});
    studioButton->view()->SetPivot({0.5f, 0.5f});
    ds::Text* studioLabel =
        L::Label(studioButton->view(), "Label", "Studio", 30, ds::FontStyle::Bold, L::kPlum);
    studioLabel->view()->Place({0.5f, 0}, {0, -34}, {200, 40});
    studioLabel->shadow = true;
    studioLabel->shadowColor = Color{1, 1, 1, 0.9f};
    studioLabel->shadowOffset = {0, -3};
    studioButton->onClick.AddListener([] { StudioEntry::OpenStudio(); });

    // The shared popups whose templates have landed, down the left side under the back button.
    auto* mainButtons = page->AddComponent<KZ_MainButtonController>();
    ds::Ref<KZ_MainButtonController> mb = mainButtons;
    struct Side {
        const char* popup;
        const char* name;
        const char* icon;
        const char* label;
        void (KZ_MainButtonController::*tap)();
    } sides[] = {
        {KZ_MainPopupController::kDaily, "SigninButton", "ui/star", "Daily",
         &KZ_MainButtonController::OnSigninTapped},
        {KZ_MainPopupController::kSpin, "SpinButton", "ui/ticket", "Spin",
         &KZ_MainButtonController::OnSpinTapped},
    };
    float sideY = -top - 24 - 70 - 230;
    for (const Side& s : sides) {
        if (!KZ_MainButtonController::HasPopup(s.popup)) continue;
        ds::Button* b = PopupKit::BuildIconButton(page, s.name, s.icon, 120);
        b->view()->Place({0, 1}, {48 + 60, sideY}, {120, 120});
        b->view()->SetPivot({0.5f, 0.5f});
        ds::Text* t = L::Label(b->view(), "Label", s.label, 28, ds::FontStyle::Bold, L::kPlum);
        t->view()->Place({0.5f, 0}, {0, -30}, {180, 36});
        t->SetRaycastTarget(true);
        auto tap = s.tap;
        b->onClick.AddListener([mb, tap] {
            if (mb) (mb.get()->*tap)();
        });
        sideY -= 200;
    }

    root->SetActive(false);
    return root;
}

// ---- the scene ---------------------------------------------------------------------------------

void BuildTopBar(ds::View* canvas) {
    ds::View* bar = canvas->CreateChild("TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetAnchoredPosition({0, 0});
    bar->SetSizeDelta({0, kTopBarHeight});
    auto* safe = bar->AddComponent<SafeAreaTopBar>();
    // Local y of the bar's top edge below the inset (the bar's pivot is its top edge).
    safe->safeAnchorY = L::CanvasHeight() * 0.5f - L::TopInset();

    ds::Button* back = PopupKit::BuildIconButton(bar, "BackButton", "ui/icon_back", 140);
    back->view()->Place({0, 1}, {48 + 70, -24 - 70}, {140, 140});
    back->view()->SetPivot({0.5f, 0.5f});
    back->onClick.AddListener([] {
        if (KZ_UserDataHub* data = KZ_UserDataHub::instance)
            data->LoadToScene(KZ_SceneType::main, 1);
    });
}

// The dots of the tab bar and of the home tab's side buttons, with their manager.
void BuildNotificationDots(ds::View* root, KZ_TabBarController* tabs, ds::View* homeTemplate) {
    root->CreateChild("NotificationManager")->AddComponent<KZ_NotificationManager>();
    KZ_NotificationDot::AddTo<KZ_NotificationShop>(tabs->listTabButtons[TabPopupType::store].get());
    KZ_NotificationDot::AddTo<KZ_NotificationWardrobe>(
        tabs->listTabButtons[TabPopupType::wardrobe].get());
    if (auto* quest = KZ_NotificationDot::AddTo<KZ_NotificationQuest>(
            tabs->listTabButtons[TabPopupType::quest].get())) {
        // The last tab sits at the screen's edge: its dot comes inward to stay whole.
        if (ds::View* dot = quest->objDot.get()) dot->Place({1, 1}, {-40, -14}, {52, 52});
    }
    if (!homeTemplate) return;
    // The side buttons exist only for the popups that have landed; a missing one has no dot.
    if (ds::View* b = homeTemplate->Find("Page/SigninButton"))
        KZ_NotificationDot::AddTo<KZ_NotificationLogin>(b);
    if (ds::View* b = homeTemplate->Find("Page/SpinButton"))
        KZ_NotificationDot::AddTo<KZ_NotificationSpin>(b);
    if (ds::View* b = homeTemplate->Find("Page/WishButton"))
        KZ_NotificationDot::AddTo<KZ_NotificationWish>(b);
}

// The first-time tutorial, above everything of the scene. Its targets live in popups made on
// first use, so it finds them by path when their step comes.
void BuildTutorial(ds::View* root) {
    ds::View* v = root->CreateChild("Tutorial");
    v->StretchToParent();
    ds::View* holder = v->CreateChild("Holder");
    holder->StretchToParent();
    auto* tutorial = v->AddComponent<KZ_TutorialController>();
    tutorial->tutorialHolder = holder;
    tutorial->searchRoot = root;
    const std::string page = "PopupHolder/HomePopup/Page/";
    const std::string galleryTab = "UIContainer/TabBar/Tab_" + std::to_string(TabPopupType::decore);
    const std::string questTab = "UIContainer/TabBar/Tab_" + std::to_string(TabPopupType::quest);
    const std::string tab = "UIContainer/TabBar/Tab_";
    const std::string anyTab = galleryTab + "|" + tab + "4|" + tab + "1|" + tab + "0";
    tutorial->targetPaths = {page + "Buttons/CreateButton",
                             anyTab,
                             page + "StudioButton|" + page + "Buttons/StudioButton",
                             page + "Buttons/CreateButton",
                             page + "SpinButton|" + page + "Buttons/SpinButton|" + questTab,
                             page + "SigninButton|" + page + "DailyButton|" + questTab};
    tutorial->homeTabPopupPath = "PopupHolder/HomePopup";
    tutorial->onTipChanged = [] {
        if (KZ_HomeController* home = KZ_HomeController::instance) home->RefreshEmptyState();
    };
}

void BuildHomeScene(ds::Scene& s) {
    ds::View* cameraView = s.CreateRoot("Main Camera");
    cameraView->SetTag("MainCamera");
    cameraView->AddComponent<ds::Camera>();
    // The studio draws its world in canvas units: keep the canvas width in view.
    cameraView->AddComponent<KZ_MatchWidth>()->sceneWidth = 1080;

    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    root->AddComponent<MainCanvas>();
    L::Flat(root, "Background", L::kCream)->view()->StretchToParent();

    ds::View* holder = root->CreateChild("PopupHolder");
    holder->StretchToParent();
    // The photo studio lives in this scene; its views are built when it first opens.
    ds::View* studio = root->CreateChild("Studio");
    studio->StretchToParent();
    studio->SetActive(false);

    ds::View* templates = root->CreateChild("Templates");
    templates->StretchToParent();
    templates->SetActive(false);

    KZ_TabBarController* tabs = BuildTabBar(root, holder);
    BuildTopBar(root);

    ds::View* popups = root->CreateChild("Popups");
    popups->StretchToParent();
    KZ_PopupCache* list = KZ_PopupCache::CreateHolder(popups, KZ_PopupListCharacters::kFileName,
                                                      KZ_PopupListCharacters::kFileName);
    tabs->listPopupObj[TabPopupType::home] = BuildHomeTemplate(templates, tabs, list);
    BuildTutorial(root);
    BuildNotificationDots(root, tabs, tabs->listPopupObj[TabPopupType::home].get());

    StudioScene::Attach(studio);

    // The touch sparkle, above the scene's canvas, unless a longer-lived one already runs.
    if (!KZ_TapFz::instance) {
        ds::View* fx = s.CreateRoot("TapFzCanvas");
        fx->AddComponent<ds::Canvas>()->sortingOrder = 950;
        KZ_TapFz::Build(fx);
    }
}

}  // namespace

void RegisterHomeScene(ds::SceneManager& scenes) {
    KZ_PopupListCharacters::RegisterPrefab();
    StudioScene::RegisterPrefabs();
    KZ_TutorialController::RegisterPrefabs();
    KZ_PopupDecore::RegisterPrefabs();
    scenes.Register(KZ_SceneType::home, "home", BuildHomeScene);
}
