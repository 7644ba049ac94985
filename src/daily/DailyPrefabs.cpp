/*
 * Builds the daily quest page, the sign-in popup and the spin popup as view trees in code, and
 * registers the builders with ds::Resources under the popup cache's folder. A builder creates a
 * detached root, adds the popup's component to it, lays out pictures, labels and buttons, and
 * stores the ones that change later in the component's fields. Taps go the other way: button
 * listeners call the component through a ds::Ref that they test first. The root is returned as a
 * unique_ptr, so whoever runs the builder owns the whole tree. Canvas size, doll content and
 * localisation are read while a builder runs, not at registration.
 */
#include "daily/DailyPrefabs.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "core/DailyTaskType.h"
#include "core/KZ_CharacterItemType.h"
#include "daily/KZ_DailyRewardItem.h"
#include "daily/KZ_PopupDailyQuest.h"
#include "daily/KZ_PopupDailyReward.h"
#include "daily/KZ_PopupSpin.h"
#include "daily/KZ_TaskCell.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "ui/home/HomeLook.h"
#include "ui/home/TabBarFollower.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/localization/KZ_LocalizeElement.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

constexpr float kTopBarHeight = 188;  // the home scene's top bar with its back button

const Color kGoldText = Color::Hex(0xC77800);
constexpr int kStickerSet = 1;  // the studio's decoreId of stickers

// The prefix comes from the popup cache's own constant, so the registered keys follow if that
// folder changes.
std::string Path(const char* name) {
    return std::string(KZ_PopupCache::kFolder) + name;
}

// A pill button with a small picture left of its label.
ds::Button* PictureButton(ds::View* parent, const std::string& name, const std::string& label,
                          const std::string& sprite, const std::string& picture, Vec2 size) {
    // All offsets derive from the height. For a 600 x 128 button the picture is 71.7 wide and
    // starts 53.8 from the left, so the label starts at 53.8 + 71.7 + 8 = 133.4.
    ds::Button* b = PopupKit::BuildButton(parent, name, label, sprite, size);
    float icon = size.y * 0.56f;
    // The child's name matters: BuildTaskCell finds this picture again as "Icon" to move it.
    ds::Image* glyph = L::Picture(b->view(), "Icon", picture);
    glyph->SetPreserveAspect(true);
    glyph->view()->Place({0, 0.5f}, {size.y * 0.42f, 4}, {icon, icon});
    // Without this the label would keep the area BuildButton gave it and could run under the
    // picture. The step is skipped when the button has no label.
    if (ds::Text* text = PopupKit::ButtonLabel(b))
        text->view()->StretchToParent(size.y * 0.42f + icon + 8, 6, 28, 0);  // right of the picture
    return b;
}

// ---- quests ------------------------------------------------------------------------------------

struct QuestRow {
    // Its name from DailyTaskTypeName also forms the cell's view name and the path of its icon
    // (ui/daily/q_ plus the name), so a new row needs a picture under that name.
    DailyTaskType type;
    TaskRewardType reward;
    // Serves as the visible label, as the cell's description and as the text looked up in the
    // localisation, so rewording it here also changes what is looked up.
    const char* text;
};
// The day's quests in list order, with what each pays.
const QuestRow kQuests[] = {
    {DailyTaskType::login, TaskRewardType::coin, "Claim your daily sign-in"},
    {DailyTaskType::addDoll, TaskRewardType::item, "Save a new doll"},
    {DailyTaskType::spin, TaskRewardType::coin, "Spin the lucky wheel"},
    {DailyTaskType::photo, TaskRewardType::coin, "Save a picture in the studio"},
    {DailyTaskType::ads, TaskRewardType::item, "Watch videos"},
    {DailyTaskType::hair, TaskRewardType::coin, "Unlock a hairstyle"},
    {DailyTaskType::dress, TaskRewardType::item, "Unlock an outfit"},
    {DailyTaskType::subface, TaskRewardType::coin, "Unlock a face accessory"},
    {DailyTaskType::share, TaskRewardType::coin, "Share a picture"},
    {DailyTaskType::wardrobe, TaskRewardType::item, "Unlock a wardrobe doll"},
    {DailyTaskType::dailyDeal, TaskRewardType::coin, "Buy a daily deal"},
};

// Builds one row of the quest list and appends its component to the popup's taskCells, so that
// vector has the order of kQuests. The inner positions are computed from `size` once, here; it
// must be the size the list's grid gives its cells, or the name, bar and reward no longer fit the
// row.
void BuildTaskCell(ds::View* list, KZ_PopupDailyQuest* popup, const QuestRow& q, Vec2 size) {
    std::string typeName(DailyTaskTypeName(q.type));
    ds::View* cellView = list->CreateChild("Task_" + typeName);
    cellView->SetSizeDelta(size);
    ds::Image* bg = L::Picture(cellView, "Background", "ui/panel");
    bg->SetType(ds::Image::Type::Sliced);
    bg->view()->StretchToParent();
    auto* cell = cellView->AddComponent<KZ_TaskCell>();
    cell->taskType = q.type;
    cell->rewardType = q.reward;
    cell->textDescription = q.text;
    // The index is resolved once, while the cell is built. With no localisation alive at that
    // moment the cell keeps its own default index and has only the authored text.
    if (KZ_Localization* loc = KZ_Localization::instance)
        cell->localizeIndex = loc->IndexOfAuthoredText(q.text);
    cell->popupDailyQuest = popup;
    // Both reward pictures are handed over whatever this quest pays, so the cell can pick one by
    // its rewardType.
    cell->imageCoinReward = "ui/coin";
    cell->imageItemReward = "ui/daily/gift";

    float h = size.y;
    // The icon is 56 less than the row's height: 114 in a 170 row, 94 in a 150 row. It starts at
    // 24, so the text edge at icon + 44 leaves a gap of 20.
    float icon = h - 56;
    ds::Image* qIcon = L::Picture(cellView, "Icon", "ui/daily/q_" + typeName);
    qIcon->view()->Place({0, 0.5f}, {24, 2}, {icon, icon});

    // Right of the icon: the name on top; the quest's own progress and its reward below it.
    float left = icon + 44;
    // Width kept free on the right, summed from the edge inwards: margin 24, main button 200, gap
    // 12, skip button 110, gap 16, which makes 362. Change it together with buttonSize and the
    // skip button's size below. In a 1000 x 170 row the name gets 1000 - 158 - 362 = 480.
    float buttons = 24 + 200 + 12 + 110 + 16;
    ds::Text* name = L::Label(cellView, "Name", q.text, 36, ds::FontStyle::Bold, L::kPlum);
    name->SetAlignment(ds::TextAnchor::MiddleLeft);
    name->view()->Place({0, 1}, {left, -20}, {size.x - left - buttons, 56});
    cell->txtTaskName = name;

    // The 170 is the room for the reward: a gap of 16 and a box of 150, with 4 to spare. In a 1000
    // x 170 row the bar is 310 wide and the reward spans 484 to 634, just short of the buttons at
    // 638.
    float trackW = size.x - left - buttons - 170;
    ds::Image* track = L::Picture(cellView, "Track", "ui/progress_track");
    track->SetType(ds::Image::Type::Sliced);
    track->view()->Place({0, 0}, {left, 34}, {trackW, 26});
    ds::Image* fill = L::Picture(track->view(), "Fill", "ui/progress_fill");
    // As a filled image the bar shows progress through its fill amount and its rectangle stays the
    // same. It starts empty and the cell gets the pointer to update it.
    fill->SetType(ds::Image::Type::Filled);
    fill->SetFillMethod(ds::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->view()->StretchToParent();
    cell->imgProgressFill = fill;

    // The reward: a coin with its amount, or a gift for a doll item.
    ds::View* reward = cellView->CreateChild("Reward");
    reward->Place({0, 0}, {left + trackW + 16, 18}, {150, 60});
    ds::Image* rewardImage = L::Picture(reward, "Picture", "ui/coin");
    rewardImage->SetPreserveAspect(true);
    rewardImage->view()->Place({0, 0.5f}, {0, 0}, {58, 58});
    cell->imgReward = rewardImage;
    ds::Text* amount = L::Label(reward, "Amount", "200", 34, ds::FontStyle::Bold, kGoldText);
    amount->SetAlignment(ds::TextAnchor::MiddleLeft);
    amount->view()->Place({0, 0.5f}, {66, 0}, {84, 48});
    cell->txtCoinReward = amount;

    // The listeners hold this reference instead of the raw pointer and test it on each tap.
    ds::Ref<KZ_TaskCell> ref = cell;
    Vec2 buttonSize{200, 110};
    Vec2 buttonPos{-24, 0};
    // Go, Collect and the Done mark take the same rectangle, 24 from the row's right edge. None of
    // them is hidden here, so the cell has to leave just one of them active, or they cover each
    // other.
    ds::Button* go =
        PopupKit::BuildButton(cellView, "GoButton", "Go", "ui/button_pink", buttonSize);
    go->view()->Place({1, 0.5f}, buttonPos, buttonSize);
    go->onClick.AddListener([ref] {
        if (ref) ref->OnGoToTapped();
    });
    cell->objGoto = go->view();
    ds::Button* collect =
        PopupKit::BuildButton(cellView, "CollectButton", "Collect", "ui/button_gold", buttonSize);
    collect->view()->Place({1, 0.5f}, buttonPos, buttonSize);
    collect->onClick.AddListener([ref] {
        if (ref) ref->OnCollectTapped();
    });
    cell->objCollect = collect->view();
    ds::View* done = cellView->CreateChild("Completed");
    done->Place({1, 0.5f}, buttonPos, buttonSize);
    ds::Image* tick = L::Picture(done, "Tick", "ui/daily/claimed");
    tick->view()->Place({0.5f, 0.5f}, {-44, 0}, {72, 72});
    ds::Text* doneText =
        L::Label(done, "Text", "Done", 34, ds::FontStyle::Bold, Color::Hex(0x3DAE82));
    doneText->view()->Place({0.5f, 0.5f}, {40, 0}, {110, 50});
    cell->objCompleted = done;

    // Skip by video: a small lavender button left of go-to (alone for the video quest).
    float skipX = q.type == DailyTaskType::ads ? -24 - 45 : -24 - buttonSize.x - 12;
    ds::Button* skip = PictureButton(cellView, "SkipButton", q.type == DailyTaskType::ads ? "" : "",
                                     "ui/button_lavender", "ui/icon_play", {110, 110});
    skip->view()->Place({1, 0.5f}, {skipX, 0}, {110, 110});
    // PictureButton puts the picture at the left to make room for a label. This button has none,
    // so the picture moves to the middle, 4 off in both directions. If the child were renamed in
    // PictureButton, the lookup would fail silently and the picture would stay at the left.
    if (ds::View* glyph = skip->view()->Find("Icon")) glyph->Place({0.5f, 0.5f}, {4, 4}, {56, 56});
    skip->onClick.AddListener([ref] {
        if (ref) ref->OnSkipTapped();
    });
    cell->objSkip = skip->view();
    if (q.type == DailyTaskType::ads) {
        // The video quest's own button is the video: it stands where go-to stands.
        skip->view()->Place({1, 0.5f}, buttonPos, buttonSize);
        if (ds::View* glyph = skip->view()->Find("Icon"))
            glyph->Place({0.5f, 0.5f}, {0, 4}, {64, 64});
    }
    popup->taskCells.push_back(cell);
}

// Builds the quest page for phone or tablet. The flag changes only heights and spacing (card 220
// or 250, rows 150 or 170, gaps 14 or 20); the widths and the quests are the same in both.
std::unique_ptr<ds::View> BuildQuestPopup(bool tablet) {
    auto root = std::make_unique<ds::View>("PopupDailyQuest");
    ds::View* page = PopupKit::BuildPage(root.get(), PopupAnimationType::scale).page;

    float h = L::CanvasHeight();
    float top = L::TopInset() + kTopBarHeight;
    // The list and the lower glow are positioned from this height, taken once at build time; the
    // TabBarFollower below is given both of them.
    float bottom = L::TabBarTop();

    L::Flat(page, "Cream", L::kCream)->view()->StretchToParent();
    L::SoftDisc(page, "GlowTop", {0.5f, 1}, {0, -top + 120}, {1400, 900}, L::kMint, 0.5f);
    ds::View* glowBottom =
        L::SoftDisc(page, "GlowBottom", {0, 0}, {-200, bottom - 200}, {900, 900}, L::kPink, 0.45f);
    // Fully transparent but still a raycast target. It is created before the ribbon, card and
    // list, so those lie in front of it and receive their own taps.
    ds::Image* raycast = L::Flat(page, "Catcher", Color{1, 1, 1, 0});
    raycast->SetRaycastTarget(true);  // taps on the page stay on the page
    raycast->view()->StretchToParent();

    auto* popup = root->AddComponent<KZ_PopupDailyQuest>();
    // When the content cannot be loaded the page is still built and lockedItems keeps its default.
    if (const DollContent* content = DollContent::GetOrLoad("daily quests"))
        popup->lockedItems = content->lockedItems;

    // Title ribbon between the top bar's buttons.
    ds::Image* ribbon = L::Picture(page, "Ribbon", "ui/ribbon", Color::Hex(PopupKit::kHotPink));
    ribbon->SetType(ds::Image::Type::Sliced);
    ribbon->view()->Place({0.5f, 1}, {0, -L::TopInset() - 40}, {600, 116});
    ds::Text* title =
        L::Label(ribbon->view(), "Title", "DAILY QUESTS", 56, ds::FontStyle::Bold, Color::White());
    title->view()->StretchToParent(60, 18, 60, 12);
    title->shadow = true;

    // The day's card: countdown, then the bar toward the full reward or the reward button.
    float cardH = tablet ? 220 : 250;
    ds::Image* card = L::Picture(page, "Card", "ui/panel");
    card->SetType(ds::Image::Type::Sliced);
    card->view()->Place({0.5f, 1}, {0, -top - 8}, {1000, cardH});
    ds::Image* clock = L::Picture(card->view(), "Clock", "ui/daily/q_login");
    clock->view()->Place({0, 1}, {34, -26}, {64, 64});
    ds::Text* refresh = L::Label(card->view(), "RefreshTime", "Refresh in: 00h00m", 36,
                                 ds::FontStyle::Bold, L::kPlum);
    refresh->SetAlignment(ds::TextAnchor::MiddleLeft);
    refresh->view()->Place({0, 1}, {112, -30}, {560, 56});
    popup->txtRefreshTime = refresh;
    ds::Text* hint = L::Label(card->view(), "Hint", "Collect every quest for a gift!", 30,
                              ds::FontStyle::Medium, L::kPlum.WithAlpha(0.8f));
    hint->SetAlignment(ds::TextAnchor::MiddleRight);
    hint->view()->Place({1, 1}, {-36, -34}, {380, 48});

    ds::View* process = card->view()->CreateChild("Process");
    // The gift hangs over the right end of this group. The bar covers 0 to 740 of its 800, and the
    // gift, 120 wide with its right edge 70 outside, covers 750 to 870. Shifting the group 50 to
    // the left brings bar and gift together near the middle of the card.
    process->Place({0.5f, 0}, {-50, 40}, {800, 100});
    ds::Image* barTrack = L::Picture(process, "Track", "ui/progress_track");
    barTrack->SetType(ds::Image::Type::Sliced);
    barTrack->view()->Place({0, 0.5f}, {0, 0}, {740, 52});
    ds::Image* barFill = L::Picture(barTrack->view(), "Fill", "ui/progress_fill");
    barFill->SetType(ds::Image::Type::Filled);
    barFill->SetFillMethod(ds::Image::FillMethod::Horizontal);
    barFill->SetFillAmount(0);
    barFill->view()->StretchToParent(4, 4, 4, 4);
    popup->imgProcessValue = barFill;
    popup->objProcess = process;
    ds::Image* barGift = L::Picture(process, "Gift", "ui/daily/gift");
    barGift->view()->Place({1, 0.5f}, {70, 6}, {120, 120});

    // Lies over the same part of the card as the progress group. The root stays active and only
    // the glow and the button are switched off below, so a new page shows the bar; the popup turns
    // these two on through objGiftGlow and objButtonReward.
    ds::View* rewardRoot = card->view()->CreateChild("FullReward");
    rewardRoot->Place({0.5f, 0}, {0, 26}, {960, 140});
    ds::Image* glow = L::Picture(rewardRoot, "Glow", "ui/daily/burst");
    glow->view()->Place({0.5f, 0.5f}, {-250, 8}, {260, 260});
    popup->objGiftGlow = glow->view();
    ds::Button* claim = PictureButton(rewardRoot, "RewardButton", "Open your gift!",
                                      "ui/button_gold", "ui/daily/gift", {600, 128});
    claim->view()->Place({0.5f, 0.5f}, {0, 0}, {600, 128});
    ds::Ref<KZ_PopupDailyQuest> ref = popup;
    claim->onClick.AddListener([ref] {
        if (ref) ref->OnFullRewardTapped();
    });
    popup->objButtonReward = claim->view();
    glow->view()->SetActive(false);
    claim->view()->SetActive(false);

    // The list of quests.
    ds::View* scroll = page->CreateChild("Scroll");
    // The insets run left, bottom, right, top. The card starts 8 below `top` and is cardH high, so
    // top + cardH + 24 leaves 16 between the card and the list; the lower edge stays 8 above the
    // tab bar.
    scroll->StretchToParent(0, bottom + 8, 0, top + cardH + 24);
    TabBarFollower* follow = TabBarFollower::On(root.get());
    follow->Follow(scroll);
    follow->Follow(glowBottom);
    auto* layout = PopupKit::BuildVerticalScrollGrid(scroll);
    // Passed both to the grid and to BuildTaskCell, which must agree. With eleven quests the phone
    // list is 11 * 170 + 10 * 20 + 8 + 24 = 2102 high, the tablet list 11 * 150 + 10 * 14 + 32 =
    // 1822.
    Vec2 cellSize{1000, tablet ? 150.0f : 170.0f};
    layout->cellSize = cellSize;
    layout->spacing = {0, tablet ? 14.0f : 20.0f};
    layout->padding.top = 8;
    layout->padding.bottom = 24;
    // One fixed column turns the grid into a plain vertical list.
    layout->constraint = ds::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 1;
    popup->rectListCells = layout->view();
    for (const QuestRow& q : kQuests) BuildTaskCell(layout->view(), popup, q, cellSize);

    // Back, shown only when the page was opened as a popup rather than as the tab.
    ds::Button* back = PopupKit::BuildIconButton(page, "BackButton", "ui/icon_close", 120);
    // The offsets give the button's centre, which is why the pivot is set to the middle next.
    // Horizontally that is a margin of 48 plus half of 120. Vertically it is the ribbon's top
    // offset of 40 plus half the ribbon's height of 116, so the button lines up with the title.
    back->view()->Place({1, 1}, {-48 - 60, -L::TopInset() - 40 - 58}, {120, 120});
    back->view()->SetPivot({0.5f, 0.5f});
    back->onClick.AddListener([ref] {
        if (ref) ref->OnBackTapped();
    });
    popup->objBackButton = back->view();

    (void)h;
    // The page is handed over inactive; whoever shows it has to activate it.
    root->SetActive(false);
    return root;
}

// ---- sign-in ------------------------------------------------------------------------------------

std::unique_ptr<ds::View> BuildSigninPopup() {
    auto root = std::make_unique<ds::View>("PopupDailyReward");
    float h = L::CanvasHeight();
    bool shortScreen = h < 1700;
    // The panel stops growing at a canvas height of 1760. A canvas of 1920 gives 1580, one of 1600
    // gives 1420.
    float panelH = std::min(1580.0f, h - 180);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "DAILY REWARD", .panelSize = {960, panelH}, .cream = true});
    auto* popup = root->AddComponent<KZ_PopupDailyReward>();
    const DollContent* content = DollContent::GetOrLoad("daily sign-in");
    // The weeks arrive already ordered by SigninWeeks. Without content the list stays empty and
    // the stage below has no doll, but the popup is still built.
    if (content) popup->premiumCharacters = DailyPrefabs::SigninWeeks(*content);

    ds::View* body = p.body;
    // The week's doll, standing on a soft glow, with its name.
    float dollH = shortScreen ? 320 : 520;
    ds::View* stage = body->CreateChild("Stage");
    stage->Place({0.5f, 1}, {0, 0}, {860, dollH + 20});
    L::SoftDisc(stage, "Glow", {0.5f, 0}, {0, dollH * 0.42f}, {dollH * 0.8f, dollH * 0.8f},
                L::kPink, 0.5f);
    ds::Image* shadow = L::Picture(stage, "Shadow", "ui/shadow_soft", L::kPlum.WithAlpha(0.22f));
    shadow->view()->Place({0.5f, 0}, {0, 18}, {dollH * 0.36f, dollH * 0.08f});
    if (content) {
        KZ_CharacterImage* doll = L::Doll(stage, *content, "Character", {0.5f, 0}, {0, 22}, dollH);
        popup->characterImage = doll;
    }
    ds::Image* sparkA = L::Picture(stage, "SparkleA", "ui/sparkle");
    sparkA->view()->Place({0.5f, 0}, {-dollH * 0.42f, dollH * 0.7f}, {70, 70});
    ds::Image* sparkB = L::Picture(stage, "SparkleB", "ui/sparkle");
    sparkB->view()->Place({0.5f, 0}, {dollH * 0.40f, dollH * 0.4f}, {54, 54});

    ds::Image* plate = L::Picture(body, "NamePlate", "ui/ribbon", Color::Hex(PopupKit::kLavender));
    plate->SetType(ds::Image::Type::Sliced);
    plate->view()->Place({0.5f, 1}, {0, -dollH + 4}, {440, 84});
    ds::Text* name = L::Label(plate->view(), "Name", "", 42, ds::FontStyle::Bold, Color::White());
    name->view()->StretchToParent(40, 12, 40, 8);
    name->shadow = true;
    popup->textSkinName = name;

    ds::Text* count = L::Label(body, "CountDay", "Sign-in within 7 days (0/7)", 36,
                               ds::FontStyle::Bold, L::kPlum);
    count->view()->Place({0.5f, 1}, {0, -dollH - 92}, {820, 52});
    popup->textCountDay = count;

    // The seven days: four across, then three with the seventh twice as wide.
    float slotW = 196, slotH = shortScreen ? 190 : 232, gap = 16;
    // Measured down from the body's top. Regular: the rows start at 680 and end at 680 + 2 * 232 +
    // 16 = 1160. Short screens: from 480 to 876. The claim button takes the lowest 136 of the
    // body, so the body needs at least 1296 or 1012.
    float gridTop = -dollH - 160;
    ds::Ref<KZ_PopupDailyReward> ref = popup;
    for (int i = 0; i < KZ_PopupDailyReward::kDays; ++i) {
        int row = i < 4 ? 0 : 1;
        int col = i < 4 ? i : i - 4;
        float w = i == 6 ? slotW * 2 + gap : slotW;
        // Centre of the slot, counted from the left edge of a row 4 * 196 + 3 * 16 = 832 wide. Day
        // 1 is at -416 + 98 = -318. Day 7 is in column 2 and 408 wide, so its centre is -416 + 424
        // + 204 = 212 and its right edge 416, flush with day 4 above it.
        float x = -(4 * slotW + 3 * gap) / 2 + col * (slotW + gap) + w / 2;
        float y = gridTop - row * (slotH + gap);
        ds::Button* button = PopupKit::BuildButton(body, "Day_" + std::to_string(i + 1), "",
                                                   "ui/daily/slot", {w, slotH});
        button->view()->Place({0.5f, 1}, {x, y}, {w, slotH});
        button->view()->SetPivot({0.5f, 1});
        // Relies on BuildButton putting its Image on the button's own view. The slot shares that
        // image, so swapping between its two background sprites changes the button itself.
        auto* bg = button->view()->GetComponent<ds::Image>();
        bg->SetType(ds::Image::Type::Sliced);
        auto* slot = button->view()->AddComponent<KZ_DailyRewardItem>();
        slot->imageBG = bg;
        slot->defaultBG = "ui/daily/slot";
        slot->currentCurrentBG = "ui/daily/slot_current";
        ds::Text* day = L::Label(button->view(), "DayLabel", "Day " + std::to_string(i + 1), 30,
                                 ds::FontStyle::Bold, L::kPlum);
        day->view()->Place({0.5f, 1}, {0, -14}, {w - 20, 40});
        day->SetBestFit(true, 20);
        // The number is passed apart from the pattern, so all seven labels share one text to
        // translate.
        KZ_LocalizeElement::SetPattern(day, "Day {0}", {std::to_string(i + 1)});
        float pic = slotH - 110;
        ds::Image* item = L::Picture(button->view(), "Item", KZ_PopupDailyReward::kCoinDaySprite);
        item->SetPreserveAspect(true);
        item->view()->Place({0.5f, 0.5f}, {0, -6}, {i == 6 ? pic * 1.3f : pic, pic});
        slot->imageItem = item;
        ds::Text* amount =
            L::Label(button->view(), "Amount", "", 30, ds::FontStyle::Bold, kGoldText);
        amount->view()->Place({0.5f, 0}, {0, 12}, {w - 20, 40});
        slot->txtAmount = amount;
        ds::Image* claimed = L::Picture(button->view(), "Claimed", "ui/daily/claimed");
        claimed->view()->Place({0.5f, 0.5f}, {0, -8}, {96, 96});
        claimed->view()->SetActive(false);
        slot->objClaim = claimed->view();
        // The index is zero-based, though the view names and labels count from 1. Slots are
        // appended in the same loop, so index i also selects dailyRewardItems[i].
        button->onClick.AddListener([ref, i] {
            if (ref) ref->OnItemSign(i);
        });
        popup->dailyRewardItems.push_back(slot);
    }

    ds::Button* sign =
        PopupKit::BuildButton(body, "ClaimButton", "Claim", "ui/button_pink", {440, 128});
    sign->view()->Place({0.5f, 0}, {0, 8}, {440, 128});
    sign->onClick.AddListener([ref] {
        if (ref) ref->OnSignInTapped();
    });
    popup->buttonSign = sign;
    return root;
}

// ---- spin ---------------------------------------------------------------------------------------

std::unique_ptr<ds::View> BuildSpinPopup() {
    auto root = std::make_unique<ds::View>("PopupSpin");
    float h = L::CanvasHeight();
    float panelH = std::min(1620.0f, h - 180);
    bool shortScreen = h < 1700;
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "LUCKY SPIN", .panelSize = {980, panelH}, .cream = true});
    auto* spin = root->AddComponent<KZ_PopupSpin>();
    spin->btnBack = p.closeButton;
    if (const DollContent* content = DollContent::GetOrLoad("spin wheel")) {
        spin->lockedWings = DailyPrefabs::PremiumItemsOf(*content, {KZ_CharacterItemType::wing});
        spin->lockedPantShirts = DailyPrefabs::PremiumItemsOf(
            *content, {KZ_CharacterItemType::insideshirt, KZ_CharacterItemType::pant});
        spin->lockedDress = DailyPrefabs::PremiumItemsOf(
            *content, {KZ_CharacterItemType::dress, KZ_CharacterItemType::skirt});
    }
    // The studio's stickers that are unlocked by videos, in their order.
    if (const KZ_ImageDecoreConfigScriptable* studio = KZ_ImageDecoreConfigScriptable::Get()) {
        KZ_LockedItemScriptable stickers;
        for (int i = 0; i < static_cast<int>(studio->stickers.size()); ++i) {
            if (studio->stickers[i].unlock == ItemConditionType::NONE) continue;
            // The item id is the sticker's index in the studio's full list, not its place in this
            // pool. If stickers 0 and 2 have no condition and 1 and 3 do, the pool holds ids 1 and
            // 3. Counting only the kept ones would hand out the wrong stickers.
            stickers.lockedItems.push_back({{kStickerSet, i}, studio->stickers[i].sprite});
        }
        // With no conditional sticker, lockedStickers is not assigned at all, so no empty pool is
        // set.
        if (!stickers.lockedItems.empty()) spin->lockedStickers = stickers;
    }

    ds::View* body = p.body;
    // Balance and tickets.
    auto pill = [&](const char* name, const char* icon, float x) {
        ds::Image* bg = L::Picture(body, name, "ui/panel");
        bg->SetType(ds::Image::Type::Sliced);
        bg->view()->Place({0.5f, 1}, {x, 0}, {360, 96});
        ds::Image* ic = L::Picture(bg->view(), "Icon", icon);
        ic->SetPreserveAspect(true);
        ic->view()->Place({0, 0.5f}, {20, 4}, {70, 64});
        ds::Text* t = L::Label(bg->view(), "Value", "0", 40, ds::FontStyle::Bold, L::kPlum);
        t->view()->StretchToParent(100, 10, 24, 6);
        return t;
    };
    spin->txtCoin = pill("Coins", "ui/coin", -200);
    spin->txtTicket = pill("Tickets", "ui/ticket", 200);

    float wheelD = shortScreen ? 700 : 840;
    // The wheel with its pointer sits in the middle of the band between the pills (96 high at
    // the top) and the spin button (its top 176 above the bottom), whatever the body's height.
    ds::View* stand = body->CreateChild("WheelStand");
    // Half of 176 - 96 raises the middle of the free band by 40. The further 30 down makes room
    // for the pointer, which rises about 55 above the rim of the 840 wheel, so the net offset is
    // 10. The 176 is buttonY + size.y from below and the 96 is the pill height; keep them in step.
    stand->Place({0.5f, 0.5f}, {0, (176.0f - 96.0f) / 2 - 30}, {wheelD, wheelD});
    stand->SetPivot({0.5f, 0.5f});
    L::SoftDisc(stand, "Halo", {0.5f, 0.5f}, {0, 0}, {wheelD * 1.18f, wheelD * 1.18f},
                Color::Hex(0xFFC53D), 0.35f);
    ds::Image* wheelShadow =
        L::Picture(stand, "Shadow", "ui/shadow_soft", L::kPlum.WithAlpha(0.2f));
    wheelShadow->view()->Place({0.5f, 0}, {0, -34}, {wheelD * 0.8f, 70});
    ds::Image* wheel = L::Picture(stand, "Wheel", "ui/daily/wheel");
    wheel->view()->Place({0.5f, 0.5f}, {0, 0}, {wheelD, wheelD});
    // Only children of the wheel turn with it. The halo, shadow, win glow, hub and pointer belong
    // to the stand and stay still, so the segments must be parented to the wheel.
    spin->targetTranform = wheel->view();
    // Segment k sits 45k degrees clockwise from the top; its picture points outward.
    float scale = wheelD / 880;
    int coinIndex = 0;
    const char* itemIcons[] = {"ui/daily/seg_wing", "ui/daily/seg_sticker", "ui/daily/seg_shirt",
                               "ui/daily/seg_dress"};
    for (int k = 1; k <= 8; ++k) {
        ds::View* arm = wheel->view()->CreateChild("Segment_" + std::to_string(k));
        // The arm covers the whole wheel, so turning it swings its content round the wheel's
        // centre and a child's y is its distance from there. Segment 2 turns by -90 and its coin
        // ends up at the right; segment 8 turns a full circle and sits at the top.
        arm->StretchToParent();
        arm->SetLocalRotation(-45.0f * k);
        if (k % 2 == 1) {
            // Odd segments 1, 3, 5, 7 give k / 2 = 0, 1, 2, 3 by integer division, so the order of
            // itemIcons decides which prize stands where: wing, sticker, shirt, dress going
            // clockwise.
            ds::Image* icon = L::Picture(arm, "Icon", itemIcons[k / 2]);
            icon->view()->Place({0.5f, 0.5f}, {0, 258 * scale}, {136 * scale, 136 * scale});
        } else {
            ds::Image* c = L::Picture(arm, "Coin", "ui/coin");
            c->view()->Place({0.5f, 0.5f}, {0, 290 * scale}, {84 * scale, 84 * scale});
            ds::Text* t = L::Label(arm, "Amount", "0", static_cast<int>(44 * scale),
                                   ds::FontStyle::Bold, L::kPlum);
            t->view()->Place({0.5f, 0.5f}, {0, 206 * scale}, {190 * scale, 60 * scale});
            // Segments 2, 4, 6, 8 fill entries 0 to 3, so entry i belongs to segment 2i + 2. The
            // array must have room for four.
            spin->txtCoinRewards[coinIndex++] = t;
        }
    }
    ds::Image* burst = L::Picture(stand, "WinGlow", "ui/daily/burst");
    // Placed on the stand at a third of the diameter above the centre, so it lights whichever
    // segment has stopped under the pointer.
    burst->view()->Place({0.5f, 0.5f}, {0, wheelD * 0.33f}, {wheelD * 0.5f, wheelD * 0.5f});
    burst->view()->SetActive(false);
    spin->objWinGlow = burst->view();
    ds::Image* hub = L::Picture(stand, "Hub", "ui/daily/wheel_hub");
    hub->view()->Place({0.5f, 0.5f}, {0, 0}, {170 * scale, 170 * scale});
    ds::Image* pointer = L::Picture(stand, "Pointer", "ui/daily/wheel_pointer");
    pointer->view()->Place({0.5f, 1}, {0, 58 * scale}, {120 * scale, 140 * scale});

    // The spin buttons: the ticket spin while there are tickets, else the coin spin.
    Vec2 size{520, 136};
    float buttonY = 40;
    // Both spin buttons take exactly the same rectangle and both are left active here; the popup
    // gets both pointers and has to hide one.
    ds::Button* free =
        PictureButton(body, "FreeButton", "Free spin", "ui/button_gold", "ui/ticket", size);
    free->view()->Place({0.5f, 0}, {0, buttonY}, size);
    spin->btnFree = free;
    ds::Button* start =
        PictureButton(body, "StartButton", "Spin", "ui/button_pink", "ui/coin", size);
    start->view()->Place({0.5f, 0}, {0, buttonY}, size);
    ds::Text* price =
        L::Label(start->view(), "Price", "500", 44, ds::FontStyle::Bold, Color::White());
    price->view()->Place({1, 0.5f}, {-40, 4}, {170, 60});
    price->SetAlignment(ds::TextAnchor::MiddleRight);
    price->shadow = true;
    // Makes room for the price, which takes 170 up to 40 from the right edge. The left inset of
    // 150 replaces the 141 or so that PictureButton worked out for this height.
    if (ds::Text* label = PopupKit::ButtonLabel(start)) {
        label->SetAlignment(ds::TextAnchor::MiddleLeft);
        label->view()->StretchToParent(150, 6, 200, 0);
    }
    spin->txtPrice = price;
    spin->btnStart = start;

    ds::Image* note = L::Picture(body, "NotEnoughCoins", "ui/panel_cream");
    note->SetType(ds::Image::Type::Sliced);
    // Stands 20 above the spin button, at 40 + 136 + 20 = 196 from the body's bottom.
    note->view()->Place({0.5f, 0}, {0, buttonY + size.y + 20}, {620, 96});
    ds::Text* noteText = L::Label(note->view(), "Text", "Not enough coins", 38, ds::FontStyle::Bold,
                                  Color::Hex(0xE8488C));
    noteText->view()->StretchToParent(24, 10, 24, 6);
    note->view()->SetActive(false);
    spin->objNotEnoughCoins = note->view();
    return root;
}

}  // namespace

// Returns copies of all premium dolls, those that cannot be got in the wardrobe first. Two passes
// keep the content's order within both groups: A and C from the wardrobe, B and D not, gives B, D,
// A, C. The position in the result is the week's place, so reordering the content reorders the
// weeks.
std::vector<KZ_PremiumCharacterScriptable> DailyPrefabs::SigninWeeks(const DollContent& content) {
    std::vector<KZ_PremiumCharacterScriptable> weeks;
    for (const auto& c : content.premiumCharacters)
        if (!c.canGotInWardrobe) weeks.push_back(c);
    for (const auto& c : content.premiumCharacters)
        if (c.canGotInWardrobe) weeks.push_back(c);
    return weeks;
}

// Collects the reward items of the premium dolls that fall in one of `categories`. The result
// follows the order of the dolls and their rewards, not the order of the categories, and is empty
// when nothing matches.
KZ_LockedItemScriptable DailyPrefabs::PremiumItemsOf(const DollContent& content,
                                                     std::initializer_list<int> categories) {
    KZ_LockedItemScriptable out;
    std::set<std::pair<int, int>> seen;
    for (const auto& c : content.premiumCharacters) {
        for (size_t i = 0; i < c.rewardItems.size(); ++i) {
            const KZ_ItemInfoData& it = c.rewardItems[i];
            if (std::find(categories.begin(), categories.end(), it.decoreId) == categories.end())
                continue;
            // An item counts once even if several dolls reward it; the first occurrence wins, with
            // its sprite. Category and id are compared together, so item 3 of two categories stays
            // two entries.
            if (!seen.insert({it.decoreId, it.itemId}).second) continue;
            // The sprites are a parallel list that may be shorter than the items; the check keeps
            // the index in range and such an item gets an empty sprite name.
            std::string sprite = i < c.rewardItemsSprite.size() ? c.rewardItemsSprite[i] : "";
            out.lockedItems.push_back({it, sprite});
        }
    }
    return out;
}

// Registers functions, not finished views, so nothing is built here. It has to run before one of
// these popups is requested by its path.
void DailyPrefabs::RegisterPrefabs() {
    ds::Resources::RegisterPrefab(Path(KZ_MainPopupController::kQuest),
                                  [] { return BuildQuestPopup(false); });
    // Only the quest page has a tablet entry of its own. The sign-in and spin builders adapt to
    // the canvas height themselves, switching to smaller pieces below 1700.
    ds::Resources::RegisterPrefab(Path("tablet_PopupDailyQuest"),
                                  [] { return BuildQuestPopup(true); });
    ds::Resources::RegisterPrefab(Path(KZ_MainPopupController::kDaily), &BuildSigninPopup);
    ds::Resources::RegisterPrefab(Path(KZ_MainPopupController::kSpin), &BuildSpinPopup);
}
