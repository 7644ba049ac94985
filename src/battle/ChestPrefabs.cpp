/*
 * Builds the view trees of the chest preview, the chest popup and the chest room, and registers
 * each builder under the path it is loaded by. A builder puts the controlling component on the
 * root and fills its fields with the views it lays out, so the component reaches its parts through
 * those fields. Taps come back through references that are tested before use. RegisterPrefabs has
 * to run before these paths are loaded; it also links the battle and chest hooks, which look up
 * the current controller when called.
 */
#include "battle/ChestPrefabs.h"

#include <memory>
#include <string>

#include "battle/BattleController.h"
#include "battle/Chest.h"
#include "battle/ChestCamera.h"
#include "battle/ChestHooks.h"
#include "battle/ChestRewardAnimation.h"
#include "battle/CoinImage.h"
#include "battle/PopupChest.h"
#include "battle/PopupChestRoom.h"
#include "collection/CollectionLook.h"
#include "platform/rig/RigPlayer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/home/MainCanvas.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

const Color kGoldText = Color::Hex(0xE89A00);

// A ribbon title `name` under `parent` (the sprite carries its own colours: a tint over the pink
// ribbon would turn it magenta).
ds::View* Ribbon(ds::View* parent, const std::string& name, const std::string& text,
                 const std::string& sprite) {
    ds::Image* ribbon = L::Picture(parent, name, sprite);
    ribbon->SetType(ds::Image::Type::Sliced);
    // The ribbon fills its parent, so two ribbons under one parent cover each other and the caller
    // has to hide one.
    ribbon->view()->StretchToParent();
    ds::Text* t = L::Label(ribbon->view(), "Text", text, 64, ds::FontStyle::Bold, Color::White());
    t->view()->StretchToParent(110, 20, 110, 12);
    t->shadow = true;
    return ribbon->view();
}

// A butter chip anchored at a top corner: an icon and a label.
ds::View* CornerChip(ds::View* parent, const std::string& name, Vec2 anchor,
                     const std::string& icon, ds::Text** label, ds::View** iconView) {
    ds::Image* chip = L::Picture(parent, name, "ui/panel", L::kButter);
    chip->SetType(ds::Image::Type::Sliced);
    ds::View* v = chip->view();
    v->SetAnchors(anchor, anchor);
    // Anchor and pivot are the same point: with {1, 1} the chip's own top right corner lies on the
    // parent's and its 300 units reach inward. An x of 0 is therefore the resting place at the
    // screen edge.
    v->SetPivot(anchor);
    v->SetSizeDelta({300, 100});
    v->SetAnchoredPosition({0, -(L::TopInset() + 40)});
    ds::Image* pic = L::Picture(v, "Icon", icon);
    pic->SetPreserveAspect(true);
    pic->view()->Place({0, 0.5f}, {18, 0}, {76, 76});
    ds::Text* t = L::Label(v, "Amount", "0", 44, ds::FontStyle::Bold, L::kPlum);
    t->view()->StretchToParent(100, 8, 20, 8);
    *label = t;
    *iconView = pic->view();
    return v;
}

// A popup panel built at its design size, scaled down as a whole (ribbon, cards and buttons
// together) where the canvas is shorter than `designHeight` plus `margin` (tablets).
void FitPanel(const PopupKit::PopupViews& p, float designHeight, float margin) {
    // The scale goes on an extra view around the panel, so code that scales the panel itself can
    // still treat 1 as its full size.
    ds::View* fit = p.root->CreateChild("Fit");
    fit->StretchToParent();
    p.panel->SetParent(fit, false);
    // The chest popup passes 1480 and, with no top inset, a margin of 300: a canvas 1600 high
    // gives 1300 / 1480, about 0.88, while from 1780 upward the factor stays at 1 and the panel is
    // never enlarged.
    float k = std::min(1.0f, (L::CanvasHeight() - margin) / designHeight);
    fit->SetLocalScale(k);
}

// The chest preview: a frame of kPreviewSize units the engine camera on its root draws into a
// texture; the popup shows that picture in its chest spot.
constexpr Vec2 kPreviewSize{700, 580};

std::unique_ptr<ds::View> BuildChestPreview() {
    auto root = std::make_unique<ds::View>("ChestHolder");
    root->StretchToParent();
    auto* camera = root->AddComponent<ds::Camera>();
    // The clear colour has zero alpha, so the popup shows through wherever neither chest nor glow
    // is drawn.
    camera->backgroundColor = Color(1, 1, 1, 0);
    auto* chest = root->AddComponent<Chest>();
    // The soft light behind an opened chest, centred on the chest body.
    ds::Image* glow = L::Picture(root.get(), "Glow", "chest/glow", Color::White());
    glow->view()->Place({0.5f, 0}, {0, 290}, {560, 560});
    // With the pivot in the middle, the y of 290 is half of the 580 frame height, which puts the
    // light at the frame's centre.
    glow->view()->SetPivot({0.5f, 0.5f});
    glow->SetColor(Color::White().WithAlpha(0.75f));
    // Stays dark until Chest::EnableGlow switches it on through the `glow` field set next.
    glow->view()->SetActive(false);
    chest->glow = glow->view();
    ds::View* rigView = root->CreateChild("Chest");
    rigView->Place({0.5f, 0}, {0, 120}, {10, 10});
    auto* rig = rigView->AddComponent<ds::RigPlayer>();
    rig->Load(ds::RigData::LoadAsset("data/rigs/chest"));
    root->AddComponent<ChestRewardAnimation>();
    // ShowIn looks for the engine camera on its own view, so this component has to share the root
    // with it. Until ShowIn runs, the camera has no target texture.
    root->AddComponent<ChestCamera>();
    return root;
}

// The chest popup at its design size (FitPanel scales it for short canvases). From the bottom of
// the body: the close button, the x2 video button (where the key hint stands until then), the
// prize cards, the chest picture, the key slots.
constexpr float kChestPanelHeight = 1420;

// Views under the panel shrink with FitPanel. The balance chips and the flying templates hang on
// the root instead, so they keep their full size and the chips stay at the screen corners.
std::unique_ptr<ds::View> BuildPopupChest() {
    auto root = std::make_unique<ds::View>(ChestPrefabs::kPopupChest);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(),
        {.title = "", .panelSize = {960, kChestPanelHeight}, .closeButton = false, .cream = true});
    // Clear of the balance chips that slide in at the top corners.
    FitPanel(p, kChestPanelHeight + 60, 2 * (L::TopInset() + 150));
    auto* popup = root->AddComponent<PopupChest>();
    // The button callbacks copy this reference rather than the raw pointer, so a tap that comes
    // after the component is gone is dropped.
    ds::Ref<PopupChest> ref = popup;

    ds::View* titles = p.panel->CreateChild("Title");
    titles->Place({0.5f, 1}, {0, 60}, {720, 150});
    Ribbon(titles, "Win", "YOU WIN!", "ui/ribbon");
    Ribbon(titles, "Lose", "NICE TRY!", "chest/ribbon_lavender")->SetActive(false);
    // The popup receives the parent of both ribbons. "Win" starts active, so a loss has to hide it
    // as well as show "Lose".
    popup->textTitle = titles;

    // Key slots: three keys open the chest room.
    ds::View* keys = p.body->CreateChild("Keys");
    keys->Place({0.5f, 1}, {0, -30}, {520, 150});
    keys->SetPivot({0.5f, 1});
    for (int i = 0; i < 3; ++i) {
        ds::Image* slot = L::Picture(keys, "Slot_" + std::to_string(i), "chest/key_slot");
        // The slots stand at x -170, 0 and 170; at 140 wide they leave gaps of 30. Each key starts
        // hidden, so a slot looks empty until its entry in `listGoKeys` is activated.
        slot->view()->Place({0.5f, 0.5f}, {(i - 1) * 170.0f, 0}, {140, 140});
        ds::Image* key = L::Picture(slot->view(), "Key", "chest/key");
        key->view()->Place({0.5f, 0.5f}, {0, 0}, {116, 60});
        key->view()->SetLocalRotation(30);
        key->view()->SetActive(false);
        popup->listGoKeys[i] = key->view();
    }

    // The chest picture: what the preview's camera draws.
    ds::View* spot = p.body->CreateChild("ChestSpot");
    // The spot has exactly the preview frame's size, so the camera's picture fills it without
    // being stretched.
    spot->Place({0.5f, 1}, {0, -175}, kPreviewSize);
    spot->SetPivot({0.5f, 1});
    popup->chestSpot = spot;
    ds::Image* picture = L::Picture(spot, "Picture", "");
    picture->view()->StretchToParent();
    // There is no sprite yet, so the image is kept fully clear. ShowIn sets the sprite but not the
    // colour: the alpha has to be raised separately before the chest can be seen.
    picture->SetColor(Color::White().WithAlpha(0));
    popup->chestPicture = picture;

    // The prizes: coins (and a key for a win), each with its collect button.
    auto prize = [&](const std::string& name, float x, const std::string& icon, Vec2 iconSize,
                     const std::string& button, const std::string& sprite, ds::Text** amount,
                     ds::View** iconView, ds::View** buttonView) {
        ds::Image* card = L::Picture(p.body, name, "ui/panel", Color::White());
        card->SetType(ds::Image::Type::Sliced);
        // The callers pass x -200 and 200, so two cards 380 wide stand side by side with 20
        // between them.
        card->view()->Place({0.5f, 0}, {x, 310}, {380, 236});
        ds::Image* pic = L::Picture(card->view(), "Icon", icon);
        pic->view()->Place({0.5f, 0.5f}, {-80, 30}, iconSize);
        ds::Text* t = L::Label(card->view(), "Amount", "", 72, ds::FontStyle::Bold, kGoldText);
        t->view()->Place({0.5f, 0.5f}, {70, 30}, {200, 100});
        ds::Button* b = PopupKit::BuildButton(card->view(), "Collect", button, sprite, {300, 112});
        b->view()->Place({0.5f, 0}, {0, -40}, {300, 112});
        ds::Text* done = L::Label(card->view(), "Collected", "Collected!", 40, ds::FontStyle::Bold,
                                  Color::Hex(0x3AA886));
        done->view()->Place({0.5f, 0}, {0, 20}, {300, 70});
        // This label is not handed out with the other views; code that swaps it in for the button
        // has to find it by name under the card.
        done->view()->SetActive(false);
        *amount = t;
        *iconView = pic->view();
        *buttonView = b->view();
        return b;
    };
    // These variables serve both cards, so the first card's views must be copied into the popup
    // before the second `prize` call overwrites them.
    ds::Text* amount = nullptr;
    ds::View *icon = nullptr, *button = nullptr;
    prize("DiamondPrize", -200, "chest/coin", {110, 110}, "Collect", "ui/button_gold", &amount,
          &icon, &button)
        ->onClick.AddListener([ref] {
            if (ref) ref->OnGetDiamondTapped();
        });
    popup->textDiamonReward = amount;
    popup->flyInitDiamond = icon;
    popup->buttonGetDiamond = button;
    // The icon's parent is the whole card, so hiding `diamondPrize` takes icon, amount and button
    // with it.
    popup->diamondPrize = icon->parent();
    prize("TicketPrize", 200, "chest/key", {150, 78}, "Collect", "ui/button_pink", &amount, &icon,
          &button)
        ->onClick.AddListener([ref] {
            if (ref) ref->OnGetTicketTapped();
        });
    popup->textTicketReward = amount;
    popup->flyInitTicket = icon;
    popup->buttonGetTicket = button;
    popup->ticketPrize = icon->parent();

    // Until the follow-up buttons come, the way to the chest room is told where they will stand.
    ds::Text* hint = L::Label(p.body, "KeyHint", "Three keys open the chest room!", 40,
                              ds::FontStyle::Bold, L::kPlum);
    hint->view()->Place({0.5f, 0}, {0, 160}, {820, 60});
    popup->keyHint = hint->view();

    ds::Button* x2 = CollectionLook::VideoButton(p.body, "GetX2", "Get 220", {520, 136});
    // The button covers the place of the key hint, so `keyHint` has to be hidden when this is
    // shown. Both are left for the popup to switch.
    x2->view()->Place({0.5f, 0}, {0, 146}, {520, 136});
    x2->onClick.AddListener([ref] {
        if (ref) ref->OnGetX2();
    });
    popup->buttonGetX2 = x2->view();
    popup->textGetX2 = PopupKit::ButtonLabel(x2);
    ds::Button* close =
        PopupKit::BuildButton(p.body, "Close", "Continue", "ui/button_sky", {400, 116});
    close->view()->Place({0.5f, 0}, {0, 12}, {400, 116});
    close->onClick.AddListener([ref] {
        if (ref) ref->OnHideTapped();
    });
    popup->buttonClose = close->view();

    // The balance views that slide in from the edges while coins and keys fly.
    ds::Text* label = nullptr;
    ds::View* chipIcon = nullptr;
    popup->rectDiamondView =
        CornerChip(root.get(), "DiamondView", {1, 1}, "ui/coin", &label, &chipIcon);
    popup->textCurrentDiamond = label;
    popup->flyTargetDiamond = chipIcon;
    // This call overwrites `label` and `chipIcon`, which is safe only because the coin chip's
    // views were stored first. The key chip shows a fixed "+1" rather than a balance.
    ds::View* ticketView =
        CornerChip(root.get(), "TicketView", {0, 1}, "chest/key", &label, &chipIcon);
    label->SetText("+1");
    popup->rectTicketView = ticketView;

    ds::Image* coin = L::Picture(root.get(), "FlyingCoin", "chest/coin");
    coin->view()->Place({0.5f, 0.5f}, {0, 0}, {90, 90});
    // Inactive, so the template itself does not show in the middle of the popup.
    coin->view()->SetActive(false);
    popup->diamondTemplate = coin->view();
    ds::Image* key = L::Picture(root.get(), "FlyingKey", "chest/key");
    key->view()->Place({0.5f, 0.5f}, {0, 0}, {150, 78});
    key->view()->SetActive(false);
    popup->ticketTemplate = key->view();
    return root;
}

// The rows hang at fixed distances from the top of the body: coin chip, keys and best prize, then
// the hint at -400 and the chests from -440. Making an upper row taller means moving the hint and
// `gridTop` down too.
std::unique_ptr<ds::View> BuildChestRoom() {
    auto root = std::make_unique<ds::View>(ChestPrefabs::kPopupChestRoom);
    const float panelHeight = 1560;
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(),
        {.title = "CHEST ROOM", .panelSize = {1000, panelHeight}, .closeButton = false});
    FitPanel(p, panelHeight + 70, 2 * L::TopInset() + 120);
    auto* room = root->AddComponent<PopupChestRoom>();
    ds::Ref<PopupChestRoom> ref = room;

    ds::Text* coins = CollectionLook::CoinChip(p.body, {30, -30});
    room->textCoin = coins;
    // Relies on the chip built by CollectionLook having a child named "Coin" as the place the
    // coins fly to.
    room->flyTargetDiamond = coins->view()->parent()->Find("Coin");
    // Awake makes this the current CoinImage, the one the KZ_GameData hook refreshes. It does not
    // fill the label: the balance appears with a later RefreshCoinView or when the room writes it.
    auto* coinImage = coins->view()->parent()->AddComponent<CoinImage>();
    coinImage->txtCoin = coins;

    // The best reward: a locked item seen in the battle.
    ds::View* frame = p.body->CreateChild("BestReward");
    frame->Place({1, 1}, {-140, -150}, {220, 250});
    ds::Text* best = L::Label(frame, "Label", "Best prize", 32, ds::FontStyle::Bold, L::kPlum);
    best->view()->Place({0.5f, 1}, {0, 0}, {220, 44});
    ds::Image* card = CollectionLook::ItemCell(frame, "Card", 180);
    // ItemCell returns the picture inside the cell, so the cell to be placed is its parent.
    card->view()->parent()->Place({0.5f, 0}, {0, 0}, {180, 180});
    room->imageBestReward = card;

    ds::View* keys = p.body->CreateChild("Keys");
    keys->Place({0, 1}, {30, -170}, {420, 110});
    for (int i = 0; i < PopupChestRoom::kKeys; ++i) {
        ds::Image* key = L::Picture(keys, "Key_" + std::to_string(i), "chest/key");
        // The first keys stand at x 70, 200 and 330. Unlike the popup's keys they start visible,
        // so a used key has to be hidden.
        key->view()->Place({0, 0.5f}, {70 + i * 130.0f, 0}, {116, 60});
        key->view()->SetLocalRotation(30);
        room->listGoKeys[i] = key->view();
    }
    ds::Text* hint = L::Label(p.body, "Hint", "Tap a chest to open it with a key!", 38,
                              ds::FontStyle::Bold, L::kPlum);
    hint->view()->Place({0.5f, 1}, {0, -400}, {900, 56});

    // Nine chests in three rows.
    const char* designs[] = {"pink", "mint", "lavender"};
    // With a panel of 1560 the rows have 910 units, or 303 each, and the cap of 300 applies. A
    // panel of 1500 would give rows of about 283, so the grid shrinks with `panelHeight`.
    float gridTop = -440, cell = std::min(300.0f, (panelHeight - 120 - 440 - 90) / 3);
    for (int i = 0; i < 9; ++i) {
        int row = i / 3, col = i % 3;
        ds::View* slot = p.body->CreateChild("Slot_" + std::to_string(i));
        // Slot 0 has its centre at (-300, -590) and slot 4, in row 1 and column 1, at (0, -890).
        // The half added to `row` aims at the middle of the cell, which is why the pivot is
        // centred next.
        slot->Place({0.5f, 1}, {(col - 1) * 300.0f, gridTop - cell * (row + 0.5f)}, {280, cell});
        slot->SetPivot({0.5f, 0.5f});
        // Adding `row` shifts the colours by one per row: pink, mint, lavender, then mint,
        // lavender, pink, then lavender, pink, mint. No colour repeats within a row or a column.
        ds::Image* chest = L::Picture(
            slot, "Chest", std::string("chest/chest_") + designs[(i + row) % 3] + "_closed");
        chest->SetPreserveAspect(true);
        // The button sits on this picture, so the picture itself has to receive the touches.
        chest->SetRaycastTarget(true);
        chest->view()->StretchToParent();
        auto* b = chest->view()->AddComponent<ds::Button>();
        // `i` is copied into the callback and is also this chest's place in `listGoChests` and
        // `listTextRewards`. Both lists need exactly one entry per pass, or a tap would reveal the
        // amount of another chest.
        b->onClick.AddListener([ref, i] {
            if (ref) ref->OnRewardTapped(i);
        });
        room->listGoChests.push_back(chest->view());
        ds::Image* plate = L::Picture(slot, "Reward", "ui/panel", L::kButter);
        plate->SetType(ds::Image::Type::Sliced);
        plate->view()->Place({0.5f, 0.5f}, {0, 0}, {220, 110});
        ds::Image* c = L::Picture(plate->view(), "Coin", "chest/coin");
        c->view()->Place({0, 0.5f}, {16, 0}, {70, 70});
        ds::Text* t = L::Label(plate->view(), "Amount", "", 56, ds::FontStyle::Bold, kGoldText);
        t->view()->StretchToParent(90, 6, 14, 6);
        // Only the text goes into the room's list, so revealing a reward means activating the
        // text's parent plate as well as setting the amount.
        plate->view()->SetActive(false);
        room->listTextRewards.push_back(t);
    }
    // Makes sure that slots 0 to 8 have an amount entry while keeping a list that is already
    // longer.
    room->listCoinRewards.resize(std::max<size_t>(room->listCoinRewards.size(), 9));

    ds::Image* coin = L::Picture(root.get(), "FlyingCoin", "chest/coin");
    coin->view()->Place({0.5f, 0.5f}, {0, 0}, {90, 90});
    coin->view()->SetActive(false);
    room->diamondTemplate = coin->view();
    return root;
}

}  // namespace

// The lambdas capture nothing and look up the current controller or canvas when called, so wiring
// can come before any battle exists and still serves later ones. ChestHooks::Reset empties the
// chest hooks, after which this has to run again.
void ChestPrefabs::WireBattle() {
    // Without a holder, or when it yields no PopupChest, the result of the battle is dropped.
    BattleController::hooks().setChestWin = [](KZ_PopupCache* holder, bool isWin) {
        if (PopupChest* p = holder ? holder->GetOriginComponent<PopupChest>() : nullptr)
            p->isWin = isWin;
    };
    ChestHooks& h = ChestHooks::hooks();
    h.showHomeButton = [] {
        if (BattleController* b = BattleController::instance) b->ShowHomeButton();
    };
    h.showChestRoom = [] {
        BattleController* b = BattleController::instance;
        if (b && b->goPopupChestRoom) b->goPopupChestRoom->SetActive(true);
    };
    h.getRandomLockedIcon = []() -> const ds::Sprite* {
        BattleController* b = BattleController::instance;
        return b ? b->GetRandomLockedIcon() : nullptr;
    };
    h.changeToCameraRenderMode = [] {
        if (MainCanvas* c = MainCanvas::instance) c->ChangeToCameraRenderMode();
    };
}

void ChestPrefabs::RegisterPrefabs() {
    WireBattle();
    ds::Resources::RegisterPrefab(PopupChest::chest_preview_path, BuildChestPreview);
    // The popups are keyed by the KZ_PopupCache folder plus their name, while the preview uses
    // PopupChest's own path. A name changed on one side only would no longer match at load time.
    ds::Resources::RegisterPrefab(std::string(KZ_PopupCache::kFolder) + kPopupChest,
                                  BuildPopupChest);
    ds::Resources::RegisterPrefab(std::string(KZ_PopupCache::kFolder) + kPopupChestRoom,
                                  BuildChestRoom);
}

// Opens a newly built popup each time and returns it, or null when there is no holder or the
// holder yields no PopupChest.
PopupChest* ChestPrefabs::OpenChestPopup(KZ_PopupCache* holder, bool isWin) {
    if (!holder) return nullptr;
    if (holder->objCache) {
        // A cached popup would come back with the state of its last showing, such as prizes
        // already collected. It is destroyed at once, before the holder is switched on again, and
        // the pointer is cleared so that the holder does not reuse it.
        ds::DestroyImmediate(holder->objCache.get());
        holder->objCache = nullptr;
    }
    // Switching off first makes the next line a real activation even when the holder was already
    // active.
    holder->view()->SetActive(false);
    holder->view()->SetActive(true);
    auto* popup = holder->GetOriginComponent<PopupChest>();
    // Set after the activation, so code that runs while the holder is being switched on does not
    // see this value yet.
    if (popup) popup->isWin = isWin;
    return popup;
}
