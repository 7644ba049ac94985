/*
 * Builds the collection's popups in code and connects them to the components that run them.
 * RegisterPrefabs files builders under the popup folder, and BuildShared creates holders with the
 * same names, so the name constants tie the two halves together. A builder lays out its views,
 * stores the changing ones in its component's fields and points the buttons at that component's
 * methods. The falling gift, the coin notice and the tip card are built straight into the shared
 * layer instead. Builders that draw dolls need the loaded doll content and return null without it.
 */
#include "collection/CollectionPrefabs.h"

#include <algorithm>
#include <memory>

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_PopupCharacterReward.h"
#include "collection/KZ_PopupDollTest.h"
#include "collection/KZ_PopupWardrobe.h"
#include "collection/KZ_PopupWish.h"
#include "collection/KZ_RandomGiftController.h"
#include "collection/KZ_RandomGiftSkin.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "collection/PopupTabInter.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

// ---- the doll test ------------------------------------------------------------------------------

// The five looks of the doll test (skin, front hair, back hair, eye, eyebrow, lip, face detail,
// inside shirt, outcoat, pant, skirt, dress, sock, shoe, hat, neckbow, bag, wing) and their hair.
constexpr KZ_ItemArray kTestLooks[KZ_PopupDollTest::kLookCount] = {
    {1, 0, -1, 2, 0, 0, 0, 0, -1, 0, -1, 0, 0, 1, 6, 2, -1, -1},    // sailor
    {2, 4, 2, 5, 2, 1, 1, 0, -1, 0, -1, 7, 1, 2, 7, -1, 4, -1},     // picnic
    {3, 3, -1, 1, 1, 3, 2, 4, 2, 1, -1, -1, -1, 0, 8, 6, 0, -1},    // cosy
    {6, 13, 0, 0, 0, 9, 7, 0, -1, 0, -1, 13, -1, 2, 5, -1, -1, 2},  // fairy
    {0, 5, 3, 6, 4, 5, 4, 6, 0, 2, -1, -1, 0, 0, 3, 1, 2, -1},      // sporty
};
// Entry i colours the hair of row i in kTestLooks, so both tables must keep the same order. A
// missing entry would compile and be filled with zero, which is black hair.
const uint32_t kTestHair[KZ_PopupDollTest::kLookCount] = {0xFFE3A3, 0xFF9E7A, 0x8B5A3C, 0xC8A8FF,
                                                          0x4A3040};

// Builds both stages of the test in the same place: the teaser with its start button, and the
// result with its two buttons. The result stage and the reward overlay start inactive, and their
// views are handed to KZ_PopupDollTest through its obj fields.
std::unique_ptr<ds::View> BuildDollTest() {
    const DollContent* content = CollectionKit::Dolls();
    if (!content) return nullptr;
    auto root = std::make_unique<ds::View>(KZ_CollectionHolders::kDollTest);
    float panelHeight = std::min(1460.0f, L::CanvasHeight() - 420);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "DOLL TEST", .panelSize = {960, panelHeight}, .cream = true});
    p.panel->SetAnchoredPosition({0, 90});  // clear of the banner below
    auto* test = root->AddComponent<KZ_PopupDollTest>();
    // The looks go into five separate fields while the hair colours go into an array, so row 0
    // belongs to listItemIdSkin_1 and hairColors[0]. Raising kLookCount extends the loop below but
    // not these assignments.
    test->listItemIdSkin_1 = kTestLooks[0];
    test->listItemIdSkin_2 = kTestLooks[1];
    test->listItemIdSkin_3 = kTestLooks[2];
    test->listItemIdSkin_4 = kTestLooks[3];
    test->listItemIdSkin_5 = kTestLooks[4];
    for (int i = 0; i < KZ_PopupDollTest::kLookCount; ++i)
        test->hairColors[i] = Color::Hex(kTestHair[i]);
    test->txtCoin = CollectionLook::CoinChip(p.body, {0, 0});
    // On a canvas 1920 high the panel is 1460, the body 1284 and the doll 864. At 1600 they are
    // 1180, 1004 and 584. Below a body height of 780 the doll stays at 360, so the layout no
    // longer shrinks with the screen.
    float bodyHeight = panelHeight - 176;
    float dollHeight = std::max(360.0f, bodyHeight - 420);
    float feet = 260;
    // The button listeners capture this reference and test it before use, so a tap does nothing
    // once it is empty.
    ds::Ref<KZ_PopupDollTest> ref = test;

    // Before the draw: three dolls with a question over them.
    ds::View* many = p.body->CreateChild("MultipleCharacters");
    many->StretchToParent();
    // These are rows of kTestLooks, matched by position with xs. The middle doll comes last so
    // that it is drawn over its neighbours.
    const int teaser[] = {2, 3, 0};
    const float xs[] = {-250, 250, 0};
    for (int k = 0; k < 3; ++k) {
        // With a doll height of 864 the middle one is 794.88 high with its feet at 260. The side
        // ones are 622.08 high and stand 40 higher, at 300, which makes them look further back.
        float h = k == 2 ? dollHeight * 0.92f : dollHeight * 0.72f;
        KZ_CharacterImage* doll =
            L::Doll(many, *content, "Doll", {0.5f, 0}, {xs[k], feet + (k == 2 ? 0 : 40)}, h);
        KZ_ItemArray items = kTestLooks[teaser[k]];
        // Dressing comes before the tint below, since dressing afterwards could replace the
        // silhouette colour with the look's own.
        doll->UpdateSkinWithData(items, Color::Hex(kTestHair[teaser[k]]));
        // Silhouettes: which one is yours is the surprise.
        for (ds::Image* layer : doll->view()->GetComponentsInChildren<ds::Image>(true))
            layer->SetColor(k == 2 ? Color::Hex(0x8466F0) : Color::Hex(0x9B7BFF));
    }
    ds::Image* bubble = L::Picture(many, "Question", "ui/circle", Color::White());
    bubble->view()->Place({0.5f, 0}, {0, feet + dollHeight * 0.55f}, {170, 170});
    ds::Text* mark = L::Label(bubble->view(), "Mark", "?", 110, ds::FontStyle::Bold,
                              Color::Hex(PopupKit::kHotPink));
    mark->view()->StretchToParent();
    ds::Text* ask = L::Label(many, "Hint", "Which doll suits you? Take the test!", 40,
                             ds::FontStyle::Bold, L::kPlum);
    ask->view()->Place({0.5f, 0}, {0, 200}, {860, 60});
    test->objMultipeCharacters = many;
    ds::Button* draw = PopupKit::BuildButton(p.body, "DrawButton", "Start the test");
    draw->view()->Place({0.5f, 0}, {0, 76}, {520, 136});
    draw->onClick.AddListener([ref] {
        if (ref) ref->GetRandomDoll();
    });
    test->objMultipeCharacterButton = draw->view();

    // After the draw: the doll, its claim and another go.
    ds::View* single = p.body->CreateChild("SingleCharacter");
    single->StretchToParent();
    // Rays counts from the centre of the body while the doll stands on its bottom edge, hence the
    // subtracted half height. With a body of 1284 and a doll of 864, the doll's middle is 260 +
    // 432 = 692 from the bottom, which is 692 - 642 = 50 above the centre. The glow below is
    // anchored to the bottom and uses 692 directly.
    CollectionLook::Rays(single, {0, feet + dollHeight * 0.5f - bodyHeight * 0.5f}, dollHeight);
    L::SoftDisc(single, "Glow", {0.5f, 0}, {0, feet + dollHeight * 0.5f},
                {dollHeight * 0.7f, dollHeight * 0.7f}, Color::White(), 0.7f);
    test->resultCharacterImage =
        L::Doll(single, *content, "Character", {0.5f, 0}, {0, feet}, dollHeight);
    ds::Text* found =
        L::Label(single, "Result", "This is your doll!", 44, ds::FontStyle::Bold, L::kPlum);
    found->view()->Place({0.5f, 0}, {0, 200}, {860, 60});
    single->SetActive(false);
    test->objSingleCharacter = single;
    // The buttons are a sibling of the result view, not its child, so both views have to be
    // switched together.
    ds::View* buttons = p.body->CreateChild("SingleButtons");
    buttons->Place({0.5f, 0}, {0, 76}, {880, 140});
    ds::Button* claim = CollectionLook::VideoButton(buttons, "ClaimButton", "Keep her", {420, 136});
    // Measured from the middle of the 880 wide row, this button spans -430 to -10 and the next one
    // 20 to 420, which leaves a gap of 30.
    claim->view()->Place({0.5f, 0.5f}, {-220, 0}, {420, 136});
    claim->onClick.AddListener([ref] {
        if (ref) ref->OnAdTapped();
    });
    ds::Button* again =
        PopupKit::BuildButton(buttons, "AgainButton", "Try again", "ui/button_sky", {400, 136});
    again->view()->Place({0.5f, 0.5f}, {220, 0}, {400, 136});
    // Another go calls the same method as the start button, so GetRandomDoll has to work from the
    // teaser and from a result already on show.
    again->onClick.AddListener([ref] {
        if (ref) ref->GetRandomDoll();
    });
    buttons->SetActive(false);
    test->objSingleCharacterButton = buttons;

    // The claimed doll, celebrated.
    ds::View* reward = root->CreateChild("PopupReward");
    reward->StretchToParent();
    PopupKit::BuildImage(reward, "Dim", "", Color::Hex(PopupKit::kDim, 0.8f))
        ->view()
        ->StretchToParent();
    CollectionLook::Rays(reward, {0, 80}, 1000);
    // The doll is 1000 high on a canvas of 1900 or more and shrinks below that: a canvas of 1700
    // gives 800.
    test->rewardCharacterImage = L::Doll(reward, *content, "Character", {0.5f, 0.5f}, {0, -420},
                                         std::min(1000.0f, L::CanvasHeight() - 900));
    ds::Text* saved =
        L::Label(reward, "Message", "Saved to My dolls!", 56, ds::FontStyle::Bold, Color::White());
    saved->view()->Place({0.5f, 0.5f}, {0, 640}, {900, 80});
    saved->shadow = true;
    ds::Button* ok = PopupKit::BuildButton(reward, "OkButton", "Great!");
    ok->view()->Place({0.5f, 0.5f}, {0, -560}, {440, 128});
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    ds::Ref<ds::View> rewardRef = reward;
    // The overlay is switched off before the popup hides, so it is not still covering the test if
    // the same view is shown again.
    ok->onClick.AddListener([rewardRef, anim] {
        if (rewardRef) rewardRef->SetActive(false);
        if (anim) anim->OnHide();
    });
    reward->SetActive(false);
    test->objPopupReward = reward;
    return root;
}

// ---- the character reward -------------------------------------------------------------------

std::unique_ptr<ds::View> BuildCharacterReward() {
    // The doll and the item catalogue both come from this content, so it is checked before any
    // view is made.
    const DollContent* content = CollectionKit::Dolls();
    if (!content) return nullptr;
    auto root = std::make_unique<ds::View>(KZ_CollectionHolders::kCharacterReward);
    float panelHeight = std::min(1360.0f, L::CanvasHeight() - 360);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "NEW DOLL!", .panelSize = {980, panelHeight}, .cream = true});
    auto* reward = root->AddComponent<KZ_PopupCharacterReward>();
    // This is a pointer into the loaded content, not a copy, so the content must outlive the
    // popup.
    reward->iconConfig = &content->decoreConfig;
    float bodyHeight = panelHeight - 176;
    // A panel of 1360 gives a body of 1184 and a doll of 854; the doll is never lower than 400.
    float dollHeight = std::max(400.0f, bodyHeight - 330);
    float feet = 190;
    CollectionLook::Rays(p.body, {0, feet + dollHeight * 0.5f - bodyHeight * 0.5f}, dollHeight);
    reward->characterImage =
        L::Doll(p.body, *content, "Character", {0.5f, 0}, {0, feet}, dollHeight);
    // Three slots down each side of the doll.
    for (int i = 0; i < KZ_PopupCharacterReward::kSlotCount; ++i) {
        // Slots 0 to 2 go down the left side and the rest down the right, with i % 3 as the row.
        // For a doll of 854 the rows lie at about 890, 634 and 378 from the bottom. Slot 4 is
        // therefore on the right in the middle row.
        float x = i < 3 ? -330 : 330;
        float y = feet + dollHeight * (0.82f - 0.3f * (i % 3));
        ds::Image* icon = CollectionLook::ItemCell(p.body, "Slot_" + std::to_string(i), 180);
        // ItemCell returns the inner picture, so the cell to move is its parent. Placing the
        // picture itself would shift it inside its frame.
        icon->view()->parent()->Place({0.5f, 0}, {x, y}, {180, 180});
        reward->itemImages[i] = icon;
    }
    ds::Image* plate = L::Picture(p.body, "NamePlate", "ui/ribbon");
    plate->SetType(ds::Image::Type::Sliced);
    plate->view()->Place({0.5f, 0}, {0, 160}, {460, 90});
    // The label starts empty and is stored in txtName, so the plate stays blank until the
    // component writes a name.
    ds::Text* name = L::Label(plate->view(), "Name", "", 44, ds::FontStyle::Bold, Color::White());
    name->view()->StretchToParent(40, 12, 40, 8);
    name->shadow = true;
    reward->txtName = name;
    ds::Button* claim = PopupKit::BuildButton(p.body, "ClaimButton", "Collect", "ui/button_gold");
    claim->view()->Place({0.5f, 0}, {0, 40}, {440, 128});
    ds::Ref<KZ_PopupCharacterReward> ref = reward;
    claim->onClick.AddListener([ref] {
        if (ref) ref->OnClaimTapped();
    });
    return root;
}

// ---- the random gift ------------------------------------------------------------------------

std::unique_ptr<ds::View> BuildGiftPopup() {
    // Three panels are built for one popup: the doll offer, the coin offer and the celebration.
    // All of them start inactive, so the popup has no content of its own until KZ_RandomGiftSkin
    // turns one on.
    const DollContent* content = CollectionKit::Dolls();
    if (!content) return nullptr;
    auto root = std::make_unique<ds::View>(KZ_CollectionHolders::kRandomGift);
    float panelHeight = std::min(1400.0f, L::CanvasHeight() - 360);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "SURPRISE GIFT!", .panelSize = {960, panelHeight}, .cream = true});
    auto* gift = root->AddComponent<KZ_RandomGiftSkin>();
    gift->objTitle = p.ribbon;
    ds::Ref<KZ_RandomGiftSkin> ref = gift;
    // The close button loses the listeners it got from BuildPopup, so that closing goes through
    // OnCloseTapped alone. If they were kept, both would run on one tap.
    p.closeButton->onClick.RemoveAllListeners();
    p.closeButton->onClick.AddListener([ref] {
        if (ref) ref->OnCloseTapped();
    });
    float bodyHeight = panelHeight - 176;

    // The doll panel: 0 the doll, 1 the item slots, 2 the progress lines, 3 the video button.
    ds::View* skin = p.body->CreateChild("SkinPopup");
    skin->StretchToParent();
    ds::View* stage = skin->CreateChild("Stage");
    stage->StretchToParent();
    // A panel of 1400 gives a body of 1224 and a doll of 724. Its feet are at 420, above the
    // progress line, the video button and the note, which are placed from the bottom.
    float dollHeight = std::max(360.0f, bodyHeight - 500);
    float feet = 420;
    // The rays share the doll's shift of 150 to the left, which makes room for the item slots on
    // the right.
    CollectionLook::Rays(stage, {-150, feet + dollHeight * 0.5f - bodyHeight * 0.5f}, dollHeight);
    gift->characterImage =
        L::Doll(stage, *content, "Character", {0.5f, 0}, {-150, feet}, dollHeight);
    ds::View* slots = skin->CreateChild("Items");
    slots->StretchToParent();
    for (int i = 0; i < KZ_RandomGiftSkin::kItemSlots; ++i) {
        // Slots fill two columns row by row, and i / 2 is a whole-number division. With a doll of
        // 724 the first row is at 1054, so slot 3 lands in the second column at x 370 and y 874.
        float x = 200 + (i % 2) * 170;
        float y = feet + dollHeight - 90 - (i / 2) * 180;
        ds::Image* icon = CollectionLook::ItemCell(slots, "Slot_" + std::to_string(i), 156);
        icon->view()->parent()->Place({0.5f, 0}, {x, y}, {156, 156});
        gift->listItemImages[i] = icon;
    }
    ds::View* info = skin->CreateChild("Info");
    info->StretchToParent();
    ds::Text* progress = L::Label(info, "Progress", "", 36, ds::FontStyle::Medium, L::kPlum);
    progress->view()->Place({0.5f, 0}, {0, 346}, {860, 56});
    // The progress line and the video button's label are separate texts, and both are handed over
    // because each can change as videos are watched.
    gift->adText = progress;
    ds::Text* note = L::Label(info, "Note", "Every video pays 100 coins until she is yours!", 32,
                              ds::FontStyle::Medium, L::kPlum);
    note->view()->Place({0.5f, 0}, {0, 80}, {860, 50});
    ds::Button* ad = CollectionLook::VideoButton(skin, "AdButton", "AD (0/3)", {480, 136});
    ad->view()->Place({0.5f, 0}, {0, 196}, {480, 136});
    gift->btnAdText = PopupKit::ButtonLabel(ad);
    ad->onClick.AddListener([ref] {
        if (ref) ref->OnAdTapped();
    });
    skin->SetActive(false);
    gift->objSkinPopup = skin;

    // The coin panel.
    ds::View* coins = p.body->CreateChild("CoinPopup");
    coins->StretchToParent();
    CollectionLook::Rays(coins, {0, 120}, 760);
    ds::Image* pile = L::Picture(coins, "Coin", "ui/coin");
    pile->view()->Place({0.5f, 0.5f}, {0, 150}, {320, 320});
    // The amount is a starting text; the label goes into coinText so that the component can
    // replace it.
    ds::Text* amount =
        L::Label(coins, "Amount", "+200", 96, ds::FontStyle::Bold, Color::Hex(0xE89A00));
    amount->view()->Place({0.5f, 0.5f}, {0, -90}, {600, 120});
    gift->coinText = amount;
    ds::Button* claim = CollectionLook::VideoButton(coins, "ClaimButton", "Claim", {440, 136});
    claim->view()->Place({0.5f, 0}, {0, 120}, {440, 136});
    claim->onClick.AddListener([ref] {
        if (ref) ref->OnCoinClaimTapped();
    });
    coins->SetActive(false);
    gift->objCoinPopup = coins;

    // The unlocked doll, celebrated.
    ds::View* receive = p.panel->CreateChild("PopupReceive");
    receive->StretchToParent();
    ds::Image* ribbon = L::Picture(receive, "Ribbon", "ui/ribbon");
    ribbon->SetType(ds::Image::Type::Sliced);
    ribbon->view()->Place({0.5f, 1}, {0, -4}, {680, 144});
    ds::Text* title =
        L::Label(ribbon->view(), "Title", "SHE IS YOURS!", 60, ds::FontStyle::Bold, Color::White());
    title->view()->StretchToParent(110, 20, 110, 10);
    title->shadow = true;
    // This holder stays empty here and is passed on as the place for the unlocked doll. The button
    // is created after it, so whatever is put in the holder is drawn below the button.
    ds::View* holder = receive->CreateChild("Content");
    holder->StretchToParent(48, 56, 48, 120);
    gift->popupReceiveContent = holder;
    ds::Button* yay = PopupKit::BuildButton(receive, "OkButton", "Yay!", "ui/button_pink");
    yay->view()->Place({0.5f, 0}, {0, 120}, {440, 136});
    // The button ends the popup through the same method as the close button, so OnCloseTapped has
    // to handle being called from the celebration as well.
    yay->onClick.AddListener([ref] {
        if (ref) ref->OnCloseTapped();
    });
    receive->SetActive(false);
    gift->objPopupReceive = receive;
    return root;
}

// The box that falls: a tap target with a sparkle.
void BuildGift(ds::View* layer, KZ_MainPopupController* popups, KZ_PopupCache* holder,
               const DollContent& content) {
    // The layer spans its parent and carries the controller, while the box inside it is the part
    // that moves. Hiding the box leaves the controller's own view active.
    ds::View* v = layer->CreateChild("RandomGift");
    v->StretchToParent();
    auto* controller = v->AddComponent<KZ_RandomGiftController>();
    controller->popupCacheRandomGiftReward = holder;
    // Dolls are chosen by canGotInWardrobe alone and copied into the list. Whether a doll is
    // already unlocked is not checked at this point, despite the list's name.
    for (const KZ_PremiumCharacterScriptable& doll : content.premiumCharacters)
        if (doll.canGotInWardrobe) controller->listLockedSkins.push_back(doll);
    ds::Image* box = L::Picture(v, "Gift", "ui/gift");
    // The box must accept touches for the button added to the same view to be tapped.
    box->SetRaycastTarget(true);
    ds::View* g = box->view();
    // Anchors at the bottom-left corner with a central pivot make the box's position the distance
    // of its middle from that corner, at any screen size.
    g->SetAnchors({0, 0}, {0, 0});
    g->SetPivot({0.5f, 0.5f});
    g->SetSizeDelta({220, 220});
    auto* button = g->AddComponent<ds::Button>();
    ds::Image* sparkle = L::Picture(g, "Sparkle", "ui/sparkle");
    sparkle->view()->Place({1, 1}, {-24, -20}, {84, 84});
    ds::Ref<KZ_RandomGiftController> ref = controller;
    button->onClick.AddListener([ref] {
        if (ref) ref->OnGiftTapped();
    });
    g->SetActive(false);
    controller->movingGift = g;
    // The popup controller keeps this reference to the gift; the disableGift hook set in
    // RegisterPrefabs turns a component of this kind back into the gift controller.
    popups->giftController = controller;
}

// ---- notices ----------------------------------------------------------------------------------

ds::View* BuildNotEnoughCoins(ds::View* parent) {
    // The notice needs neither doll content nor a prefab, so it can still be shown when the doll
    // data or the store's offer is not available.
    ds::View* root = parent->CreateChild("PopupNotEnoughCoins");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "OOPS!", .panelSize = {840, 760}, .cream = true});
    ds::Image* coin = L::Picture(p.body, "Coin", "ui/coin");
    coin->view()->Place({0.5f, 1}, {0, -110}, {180, 180});
    ds::Text* line = PopupKit::BuildText(
        p.body, "Message",
        "Not enough coins yet!\nWatch videos in the wardrobe, spin the wheel or win battles to "
        "earn more.",
        40, ds::FontStyle::Medium, L::kPlum);
    line->SetAlignment(ds::TextAnchor::MiddleCenter);
    line->view()->Place({0.5f, 0.5f}, {0, -40}, {720, 200});
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "OK");
    ok->view()->Place({0.5f, 0}, {0, 24}, {400, 128});
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    // Only the animation is captured, because the notice has no component of its own to inform.
    ok->onClick.AddListener([anim] {
        if (anim) anim->OnHide();
    });
    return root;
}

ds::View* BuildTabInter(ds::View* parent) {
    ds::View* root = parent->CreateChild("PopupTabInter");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "TIP", .panelSize = {860, 780}, .cream = true});
    auto* card = root->AddComponent<PopupTabInter>();
    // A missing tips file gives a warning and leaves the component's list as it was; the card is
    // still built, so callers get a view either way.
    if (auto text = ds::Resources::LoadText(PopupTabInter::kTipsPath)) {
        card->listTextTipMessage = *text;
    } else {
        ds::Log::Warn("tip card: no tips at {}", PopupTabInter::kTipsPath);
    }
    ds::Image* badge = L::Picture(p.body, "Badge", "ui/circle", L::kButter);
    badge->view()->Place({0.5f, 1}, {0, -100}, {170, 170});
    ds::Image* star = L::Picture(badge->view(), "Star", "ui/star");
    star->view()->Place({0.5f, 0.5f}, {0, 0}, {110, 110});
    ds::Text* tip = PopupKit::BuildText(p.body, "Tip", "", 42, ds::FontStyle::Medium, L::kPlum);
    tip->SetAlignment(ds::TextAnchor::MiddleCenter);
    tip->view()->Place({0.5f, 0.5f}, {0, -50}, {740, 190});
    // The text starts empty, and the component receives the label so that it can fill in a tip.
    card->txtTipMessage = tip;
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "OK");
    ok->view()->Place({0.5f, 0}, {0, 24}, {400, 128});
    ds::Ref<PopupTabInter> ref = card;
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    // The component hears of the tap before the popup starts to hide. The two references are
    // tested separately, so the card still closes if its component is gone.
    ok->onClick.AddListener([ref, anim] {
        if (ref) ref->OnOkTapped();
        if (anim) anim->OnHide();
    });
    return root;
}

// The folder is put before the name here, so callers pass the bare constant that the holders also
// use. Builders are plain functions without captures, and they are not run by this call.
void Register(const char* name, std::unique_ptr<ds::View> (*build)()) {
    ds::Resources::RegisterPrefab(std::string(KZ_PopupCache::kFolder) + name, build);
}

}  // namespace

// Wardrobe and wish register themselves, while the other three popups use the builders above. A
// new popup needs a registration here and a holder with the same name in BuildShared.
void CollectionPrefabs::RegisterPrefabs() {
    KZ_PopupWardrobe::RegisterPrefab();
    KZ_PopupWish::RegisterPrefab();
    Register(KZ_CollectionHolders::kDollTest, BuildDollTest);
    Register(KZ_CollectionHolders::kCharacterReward, BuildCharacterReward);
    Register(KZ_CollectionHolders::kRandomGift, BuildGiftPopup);
    KZ_WardrobeCharacterCell::InstallRemoteTarget();
    // The hook passes a general component, so the cast picks out the gift controller. A null
    // pointer or another type of component fails the cast and is ignored.
    KZ_MainPopupController::hooks().disableGift = [](ds::Component* gift) {
        if (auto* g = dynamic_cast<KZ_RandomGiftController*>(gift)) g->DisableGiftImmediate();
    };
}

// Builds the shared layer under the popup controller's view and returns the component that keeps
// the holders. Calling it again would add a second layer and replace the controller's tip card.
KZ_CollectionHolders* CollectionPrefabs::BuildShared(KZ_MainPopupController* popups) {
    ds::View* layer = popups->view()->CreateChild("Collection");
    layer->StretchToParent();
    // The falling gift goes first: every popup draws above it.
    ds::View* giftLayer = layer->CreateChild("GiftLayer");
    giftLayer->StretchToParent();
    auto* holders = layer->AddComponent<KZ_CollectionHolders>();
    holders->popupCacheWish =
        KZ_PopupCache::CreateHolder(layer, "PopupCacheWish", KZ_CollectionHolders::kWish);
    holders->popupCacheDollTest =
        KZ_PopupCache::CreateHolder(layer, "PopupCacheDollTest", KZ_CollectionHolders::kDollTest);
    holders->popupCacheCharacterReward = KZ_PopupCache::CreateHolder(
        layer, "PopupCacheCharacterReward", KZ_CollectionHolders::kCharacterReward);
    // This holder is not stored in KZ_CollectionHolders; it is passed to the gift's controller,
    // which opens the reward popup through it.
    KZ_PopupCache* giftHolder = KZ_PopupCache::CreateHolder(layer, "PopupCacheRandomGift",
                                                            KZ_CollectionHolders::kRandomGift);
    popups->objPopupTabInter = BuildTabInter(layer);
    holders->objNotEnoughCoins = BuildNotEnoughCoins(layer);
    // Without doll content no gift is built and popups->giftController keeps its earlier value,
    // while the holders and notices above exist all the same.
    if (const DollContent* content = CollectionKit::Dolls())
        BuildGift(giftLayer, popups, giftHolder, *content);
    return holders;
}
