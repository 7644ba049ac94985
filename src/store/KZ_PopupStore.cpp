/*
 * Builds the store page in code and runs what its sections share: the coin balance, the scroll
 * position, the parental gate and the note for deferred purchases. BuildStore lays out the header
 * and the scroll column, then adds the sections, each with its own component that gets a pointer
 * back to the popup and the labels it has to fill. While the page is enabled it occupies the price
 * hook and the billing controller's deferred callback; OnDisable gives both up. Purchases that go
 * through AskThenBuy start after the gate is passed.
 */
#include "store/KZ_PopupStore.h"

#include "core/KZ_GameData.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_ParentalGate.h"
#include "store/KZ_ShopDailyDeal.h"
#include "store/KZ_StoreConfig.h"
#include "store/KZ_StoreSections.h"
#include "store/StoreLook.h"
#include "store/StoreServices.h"
#include "ui/home/HomeLook.h"
#include "ui/home/TabBarFollower.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using ds::View;
using L = StoreLook;

// Claims two single-slot callbacks that live outside the popup, so whoever assigns them later
// replaces these. Both capture a Ref, because the services holding them can outlive this view.
void KZ_PopupStore::OnEnable() {
    RefreshCoin();
    StoreServices::LogEvent("popup_show_store");
    ds::Ref<KZ_PopupStore> self = this;
    StoreServices::hooks().pricesChanged = [self] {
        if (!self) return;
        for (auto* c : self->view()->GetComponentsInChildren<KZ_ShopCoinPack>(true))
            c->RefreshPrices();
        for (auto* c : self->view()->GetComponentsInChildren<KZ_ShopOffer>(true)) c->UpdateView();
        for (auto* c : self->view()->GetComponentsInChildren<KZ_PopupStoreIAP>(true))
            c->RefreshStore();
    };
    if (KZ_BillingController* billing = StoreServices::Billing()) {
        // The product index is ignored, since the note reads the same whatever was bought.
        billing->onDeferred = [self](int) {
            if (self) self->ShowDeferredNote();
        };
    }
}

// Must undo what OnEnable set, or a hidden store would go on reacting to price changes and
// deferred purchases.
void KZ_PopupStore::OnDisable() {
    StoreServices::hooks().pricesChanged = nullptr;
    if (KZ_BillingController* billing = StoreServices::Billing()) billing->onDeferred = nullptr;
}

// Shows the note and schedules its hiding 3.5 seconds later. The delayed call holds a Ref to the
// note, which may have been destroyed with the page by then.
void KZ_PopupStore::ShowDeferredNote() {
    View* note = objDeferredNote.get();
    if (!note) return;
    note->SetActive(true);
    ds::Ref<View> ref = note;
    Invoke("HideDeferredNote", 3.5f, [ref] {
        if (ref) ref->SetActive(false);
    });
}

// The label is a snapshot of the coin count, so this has to be called again after the balance
// changes.
void KZ_PopupStore::RefreshCoin() {
    if (ds::Text* t = txtCoin.get()) t->SetText(std::to_string(KZ_GameData::coin()));
}

void KZ_PopupStore::SnapToCoin() {
    StoreServices::ShowMoreCoin();
}

// Scrolls the daily deal to the top of the viewport by moving the content, and does nothing if
// either view is missing.
void KZ_PopupStore::SnapToDaily() {
    View* content = contentPanel.get();
    View* target = targetDailyDeal.get();
    if (!content || !target) return;
    // Section positions come from the layout group, so the layout has to be settled before they
    // are read; on a freshly opened page they could still be unset.
    ds::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The content moves up by the distance from its top to the anchor's top edge.
    Vec2 pos = content->anchoredPosition();
    // localPosition is the place of the pivot, so the part of the height above the pivot is added.
    // With y = -1500, height 908 and pivot 0.5 the top edge is -1500 + 454 = -1046, and the
    // content moves to y = 1046.
    float top = target->localPosition().y + target->sizeDelta().y * (1 - target->pivot().y);
    content->SetAnchoredPosition({pos.x, -top});
    // Ends any scrolling still in progress, which would otherwise carry the content away from the
    // new position.
    if (ds::ScrollRect* s = scrollRect.get()) s->StopMovement();
}

// Marks the column for a new layout after the delay, for sections whose height changes later than
// the call. The popup and its content are checked again when the delay ends, since either may be
// gone.
void KZ_PopupStore::RefitLater(float delay) {
    ds::Ref<KZ_PopupStore> self = this;
    Invoke("Refit", delay, [self] {
        if (self && self->contentPanel)
            ds::LayoutRebuilder::MarkForRebuild(self->contentPanel.get());
    });
}

// Puts the parental gate in front of a purchase. `buy` is moved to the gate on either path, so it
// must not be used here afterwards. A gate found or built once is kept in parentalGate and reused.
void KZ_PopupStore::AskThenBuy(std::function<void()> buy) {
    if (KZ_ParentalGate* gate = parentalGate.get()) {
        gate->Ask(std::move(buy));
        return;
    }
    // Above the tab bar and the banner: with the shared popups when they are there.
    View* layer = StoreServices::PopupLayer();
    // Without a shared popup layer the gate is built under this view, so the question can still be
    // asked.
    parentalGate = KZ_ParentalGate::AskOn(layer ? layer : view(), std::move(buy));
}

// ---- the template ------------------------------------------------------------------------------

namespace {

// Width shared by the sections and their full-width cards.
constexpr float kWidth = 1000;
// Height of the header below the top inset; the ribbon and the balance sit at 94, half of it.
constexpr float kTopBar = 188;

// Makes a titled block for the scroll column. The title takes up the top of the block, so callers
// add 90 to the height of their rows and start placing cards 90 below the top edge.
View* Section(View* content, const std::string& name, const std::string& title, float height) {
    View* s = content->CreateChild(name);
    s->SetSizeDelta({kWidth, height});
    // The column's layout works with preferred sizes, so the height is given here as well as in
    // the size delta.
    auto* le = s->AddComponent<ds::LayoutElement>();
    le->preferredWidth = kWidth;
    le->preferredHeight = height;
    ds::Text* t = L::Label(s, "Title", title, 52, ds::FontStyle::Bold, L::kPlum);
    t->SetAlignment(ds::TextAnchor::MiddleLeft);
    // Positions are those of the view's centre: a left margin of 24 plus half the width of 800.
    // Sums such as 300 + 210 further down follow the same pattern.
    L::At(t->view(), {0, 1}, {24 + 400, -40}, {800, 72});
    return s;
}

ds::Image* Card(View* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                Color tint = Color::White()) {
    ds::Image* card = L::Picture(parent, name, "ui/panel", tint);
    L::At(card->view(), anchor, pos, size);
    return card;
}

// A price button: `label` in the middle, the sprite's colour for the kind of money.
ds::Button* PriceButton(View* parent, const std::string& sprite, Vec2 size) {
    ds::Button* b = PopupKit::BuildButton(parent, "BuyButton", "", sprite, size);
    return b;
}

// Gives null when the doll content is not available or has no sprite name for the item, so callers
// must accept a missing picture.
const ds::Sprite* DollItemSprite(int category, int item) {
    const DollContent* dolls = DollContent::GetOrLoad("store");
    const std::string* name = dolls ? dolls->decoreConfig.SpriteName(category, item) : nullptr;
    return name ? ds::Sprites::Get(*name) : nullptr;
}

void BuildOffers(View* content, KZ_PopupStore* store, const KZ_StoreConfig* config) {
    View* s = Section(content, "Offers", "Special offers", 90 + 3 * 300);
    auto* offers = s->AddComponent<KZ_ShopOffer>();
    offers->popupStore = store;
    struct Info {
        const char* title;
        const char* line;
        const char* icon;
        Color tint;
    } infos[3] = {
        {"Two premium dolls", "Two exclusive dolls with all their items", "ui/store_gift",
         L::kPink},
        {"Party dress + 200 coins", "A sparkly dress and a pouch of coins", "ui/coin", L::kButter},
        {"Ball gown + No ads", "A royal gown, and ads are gone for good", "ui/store_noads",
         L::kSky},
    };
    ds::Ref<KZ_ShopOffer> ref = offers;
    for (int i = 0; i < 3; ++i) {
        // Rows are 300 apart and cards 276 high, which leaves a gap of 24. The centres lie at
        // -230, -530 and -830, inside the section's height of 990.
        ds::Image* card = Card(s, "Offer_" + std::to_string(i), {0.5f, 1},
                               {0, -90 - 140 - 300.0f * i}, {kWidth, 276});
        View* c = card->view();
        ds::Image* disc = L::Picture(c, "Disc", "ui/circle", infos[i].tint);
        L::At(disc->view(), {0, 0.5f}, {150, 0}, {220, 220});
        // The first offer shows its dolls in place of a dress. With no config it takes the other
        // branch and shows dress id 0 with the offer's icon.
        if (i == 0 && config) {
            // The two dolls themselves.
            if (const DollContent* dolls = DollContent::GetOrLoad("store")) {
                // The card has room for two dolls, so further ids are ignored. An id that
                // FindPremium does not know leaves its place empty without shifting the other
                // doll.
                for (size_t k = 0; k < config->offer1RewardSkins.size() && k < 2; ++k) {
                    const auto* doll = dolls->FindPremium(config->offer1RewardSkins[k]);
                    if (!doll) continue;
                    KZ_CharacterImage* img = HomeLook::Doll(c, *dolls, "Doll_" + std::to_string(k),
                                                            {0, 0}, {100.0f + 100 * k, 24}, 240);
                    // A local copy, so that dressing the picture works on its own array and not on
                    // the shared doll data.
                    KZ_ItemArray items = doll->itemIds;
                    img->UpdateSkinWithData(items, doll->hairColor);
                }
            }
        } else {
            int dress = i == 1 ? (config ? config->offer2DressId : 0)
                               : (config ? config->offer3DressId : 0);
            ds::Image* pic = L::Picture(c, "Dress", "");
            L::ShowItem(pic, DollItemSprite(11, dress), {0, 0.5f}, {150, 0}, 200);
            ds::Image* extra = L::Picture(c, "Extra", infos[i].icon);
            extra->SetPreserveAspect(true);
            L::At(extra->view(), {0, 0.5f}, {240, -70}, {100, 100});
        }
        ds::Text* title = L::Label(c, "Name", infos[i].title, 46, ds::FontStyle::Bold, L::kPlum);
        title->SetAlignment(ds::TextAnchor::MiddleLeft);
        L::At(title->view(), {0, 0.5f}, {300 + 210, 50}, {420, 64});
        ds::Text* line = L::Label(c, "Line", infos[i].line, 32, ds::FontStyle::Medium,
                                  L::kPlum.WithAlpha(0.75f));
        line->SetAlignment(ds::TextAnchor::UpperLeft);
        line->SetBestFit(false);
        L::At(line->view(), {0, 0.5f}, {300 + 210, -30}, {420, 90});
        ds::Button* buy = PriceButton(c, "ui/button_pink", {240, 120});
        L::At(buy->view(), {1, 0.5f}, {-150, 0}, {240, 120});
        offers->txtPrices[i] = PopupKit::ButtonLabel(buy);
        // The index is captured by value because the handler runs long after the loop, and the Ref
        // is tested in case the section has been destroyed.
        buy->onClick.AddListener([ref, i] {
            if (ref) ref->OnBuyOffer(i);
        });
        offers->listOfferObjs[i] = c;
    }
}

// Builds six slots in two rows of three and returns the section, which SnapToDaily scrolls to and
// the bundles section also refers to.
View* BuildDailyDeal(View* content, KZ_PopupStore* store, const KZ_StoreConfig* config) {
    View* s = Section(content, "DailyDeal", "Daily deal", 90 + 2 * 404 + 10);
    auto* deal = s->AddComponent<KZ_ShopDailyDeal>();
    deal->popupStore = store;
    // Without a config the component keeps the reward items and tier names it was created with.
    if (config) deal->rewardItems = config->rewardItems;
    if (config)
        for (int t = 0; t < 4; ++t) deal->typeName[t] = config->tierNames[t];
    // Four tag colours and four backgrounds, one for each of the four tier names; keep the lists
    // the same length and order.
    deal->tagColors = {Color::Hex(0x7BD389), Color::Hex(0x7FB5FF), Color::Hex(0xB28CFF),
                       Color::Hex(0xFFB13D)};
    deal->backgroundColors = {L::kMint, L::kSky, L::kLavender, L::kButter};
    ds::Text* refresh =
        L::Label(s, "RefreshTime", "", 34, ds::FontStyle::Medium, L::kPlum.WithAlpha(0.8f));
    refresh->SetAlignment(ds::TextAnchor::MiddleRight);
    L::At(refresh->view(), {1, 1}, {-24 - 230, -40}, {460, 60});
    deal->txtRefreshTime = refresh;
    ds::Ref<KZ_ShopDailyDeal> ref = deal;
    for (int i = 0; i < 6; ++i) {
        // i % 3 picks the column and i / 3 the row. Slot 4 is column 1, row 1, so x = 0 and y =
        // -90 - 192 - 404 = -686. The steps of 336 and 404 leave 20 between cards of 316 by 384.
        float x = (static_cast<float>(i % 3) - 1) * 336;
        float y = -90 - 192 - 404.0f * static_cast<float>(i / 3);
        ds::Image* cell = L::Picture(s, "Slot_" + std::to_string(i), "ui/store_deal_card");
        L::At(cell->view(), {0.5f, 1}, {x, y}, {316, 384});
        View* c = cell->view();
        deal->backgroundItemImgs[i] = cell;
        ds::Image* tag = L::Picture(c, "Tag", "ui/store_tag");
        L::At(tag->view(), {0.5f, 1}, {0, -40}, {220, 56});
        deal->tagItemImgs[i] = tag;
        ds::Text* tagText =
            L::Label(tag->view(), "Text", "", 30, ds::FontStyle::Bold, Color::White());
        tagText->view()->StretchToParent(12, 4, 12, 2);
        tagText->shadow = true;
        deal->tagItemTxts[i] = tagText;
        ds::Image* icon = L::Picture(c, "Icon", "");
        L::At(icon->view(), {0.5f, 0.5f}, {0, 14}, {230, 230});
        deal->iconItemImgs[i] = icon;
        // Slot 0 is the free one, marked with the ad badge; the others show a coin price.
        ds::Button* buy =
            i == 0 ? L::IconButton(c, "BuyButton", "Free", "ui/button_lavender", "ui/badge_ad",
                                   {260, 96})
                   : L::IconButton(c, "BuyButton", "0", "ui/button_gold", "ui/coin", {260, 96});
        L::At(buy->view(), {0.5f, 0}, {0, 62}, {260, 96});
        deal->priceViews[i] = buy->view();
        // Slot 0 has no price to write, so its txtPrices entry stays unset and code that walks the
        // array has to allow for that.
        if (i > 0) deal->txtPrices[i] = PopupKit::ButtonLabel(buy);
        buy->onClick.AddListener([ref, i] {
            if (ref) ref->OnBuyTapped(i);
        });
        // Created after the other children of the card so that it draws over them, the buy button
        // included. It starts hidden and is handed to the deal component through soldOutViews.
        View* sold = c->CreateChild("SoldOut");
        L::At(sold, {0.5f, 0.5f}, {0, 0}, {316, 384});
        // The same sprite and size as the card, so the pale veil follows its outline.
        ds::Image* veil = L::Picture(sold, "Veil", "ui/store_deal_card", Color(1, 1, 1, 0.55f));
        veil->view()->StretchToParent();
        ds::Image* tick = L::Picture(sold, "Mark", deal->soldoutImage);
        L::At(tick->view(), {0.5f, 0.5f}, {0, 24}, {150, 150});
        ds::Text* soldText =
            L::Label(sold, "Text", "Sold out", 40, ds::FontStyle::Bold, Color::Hex(0x2FA874));
        L::At(soldText->view(), {0.5f, 0}, {0, 62}, {280, 60});
        sold->SetActive(false);
        deal->soldOutViews[i] = sold;
    }
    return s;
}

void BuildCoinPacks(View* content, KZ_PopupStore* store) {
    View* s = Section(content, "CoinPacks", "Coins", 90 + 2 * 384);
    auto* packs = s->AddComponent<KZ_ShopCoinPack>();
    packs->popupStore = store;
    ds::Ref<KZ_ShopCoinPack> ref = packs;
    // Captions only: the buy handler receives just the index, so these texts must be kept in step
    // with what the packs pay.
    const char* amounts[6] = {"1,000", "2,500", "7,500", "17,500", "40,000", "125,000"};
    for (int i = 0; i < 6; ++i) {
        float x = (static_cast<float>(i % 3) - 1) * 336;
        // The same three-column grid as the daily deal, with rows 384 apart. Pack 5 lands at x =
        // 336 and y = -90 - 182 - 384 = -656.
        float y = -90 - 182 - 384.0f * static_cast<float>(i / 3);
        ds::Image* card = Card(s, "Pack_" + std::to_string(i), {0.5f, 1}, {x, y}, {316, 364});
        View* c = card->view();
        L::Glow(c, {0.5f, 1}, {0, -120}, 220);
        ds::Image* pile = L::Picture(c, "Coins", "ui/store_coins_" + std::to_string(i + 1));
        L::At(pile->view(), {0.5f, 1}, {0, -120}, {200, 200});
        ds::Text* amount = L::Label(c, "Amount", amounts[i], 44, ds::FontStyle::Bold, L::kGoldRim);
        L::At(amount->view(), {0.5f, 0}, {0, 150}, {280, 60});
        ds::Button* buy = PriceButton(c, "ui/button_pink", {250, 100});
        L::At(buy->view(), {0.5f, 0}, {0, 64}, {250, 100});
        packs->txtPrices[i] = PopupKit::ButtonLabel(buy);
        buy->onClick.AddListener([ref, i] {
            if (ref) ref->OnBuyCoinPack(i);
        });
    }
}

// Needs the daily deal's view, which is passed on to the component, so that section has to be
// built first.
void BuildBundles(View* content, KZ_PopupStore* store, View* deal) {
    View* s = Section(content, "Bundles", "Unlock everything", 90 + 2 * 280);
    auto* iap = s->AddComponent<KZ_PopupStoreIAP>();
    iap->popupStore = store;
    iap->objDaildeal = deal;
    ds::Ref<KZ_PopupStoreIAP> ref = iap;
    const char* titles[2] = {"All studio stickers", "All doll items"};
    const char* lines[2] = {"Every sticker of the photo studio", "Every hair, dress and accessory"};
    const char* icons[2] = {"ui/store_stickers", "ui/store_wardrobe"};
    Color tints[2] = {L::kLavender, L::kPink};
    for (int i = 0; i < 2; ++i) {
        // The two cards are centred at -220 and -500. At 256 high with a step of 280 they leave a
        // gap of 24.
        ds::Image* card = Card(s, i == 0 ? "DecoreItems" : "CharacterItems", {0.5f, 1},
                               {0, -90 - 130 - 280.0f * i}, {kWidth, 256});
        View* c = card->view();
        ds::Image* disc = L::Picture(c, "Disc", "ui/circle", tints[i]);
        L::At(disc->view(), {0, 0.5f}, {150, 0}, {200, 200});
        ds::Image* icon = L::Picture(c, "Icon", icons[i]);
        L::At(icon->view(), {0, 0.5f}, {150, 0}, {170, 170});
        ds::Text* title = L::Label(c, "Name", titles[i], 46, ds::FontStyle::Bold, L::kPlum);
        title->SetAlignment(ds::TextAnchor::MiddleLeft);
        L::At(title->view(), {0, 0.5f}, {290 + 210, 40}, {420, 64});
        ds::Text* line =
            L::Label(c, "Line", lines[i], 32, ds::FontStyle::Medium, L::kPlum.WithAlpha(0.75f));
        line->SetAlignment(ds::TextAnchor::MiddleLeft);
        L::At(line->view(), {0, 0.5f}, {290 + 210, -30}, {420, 60});
        ds::Button* buy = PriceButton(c, "ui/button_pink", {240, 120});
        L::At(buy->view(), {1, 0.5f}, {-150, 0}, {240, 120});
        iap->txtPrices[i] = PopupKit::ButtonLabel(buy);
        buy->onClick.AddListener([ref, i] {
            if (ref) ref->OnBuyPackage(i);
        });
        (i == 0 ? iap->objPackDecoreItems : iap->objPackCharacterItems) = c;
    }
}

// Builds one wide card with up to two dolls on the left and the texts and button on the right.
void BuildDollBundle(View* content, KZ_PopupStore* store, const KZ_StoreConfig* config) {
    View* s = Section(content, "DollBundle", "Premium doll bundle", 90 + 420);
    auto* combo = s->AddComponent<KZ_StoreSkinCombo>();
    combo->popupStore = store;
    if (config) combo->packId = config->packId;
    ds::Image* card = Card(s, "Card", {0.5f, 1}, {0, -90 - 200}, {kWidth, 400}, L::kLavender);
    View* c = card->view();
    // The content is fetched only when there is a config, so a non-null `dolls` also guarantees
    // that the loop may read comboSkins.
    if (const DollContent* dolls = config ? DollContent::GetOrLoad("store") : nullptr) {
        for (size_t k = 0; k < config->comboSkins.size() && k < 2; ++k) {
            const auto* doll = dolls->FindPremium(config->comboSkins[k]);
            if (!doll) continue;
            // The dolls stand at x = 130 and 300, left of the text column that begins at 430.
            KZ_CharacterImage* img = HomeLook::Doll(c, *dolls, "Doll_" + std::to_string(k), {0, 0},
                                                    {130.0f + 170 * k, 24}, 360);
            KZ_ItemArray items = doll->itemIds;
            img->UpdateSkinWithData(items, doll->hairColor);
        }
    }
    ds::Text* title = L::Label(c, "Name", "Two dream dolls", 48, ds::FontStyle::Bold, L::kPlum);
    title->SetAlignment(ds::TextAnchor::MiddleLeft);
    L::At(title->view(), {0, 0.5f}, {430 + 260, 90}, {520, 64});
    ds::Text* line = L::Label(c, "Line", "Both dolls and every item they wear", 32,
                              ds::FontStyle::Medium, L::kPlum.WithAlpha(0.75f));
    line->SetAlignment(ds::TextAnchor::MiddleLeft);
    L::At(line->view(), {0, 0.5f}, {430 + 260, 20}, {520, 60});
    ds::Button* buy = PriceButton(c, "ui/button_pink", {300, 120});
    // The text boxes and the button share the left edge 430: 430 + 260 with a width of 520, and
    // 430 + 150 with a width of 300.
    L::At(buy->view(), {0, 0.5f}, {430 + 150, -90}, {300, 120});
    combo->txtPrice = PopupKit::ButtonLabel(buy);
    ds::Ref<KZ_StoreSkinCombo> ref = combo;
    buy->onClick.AddListener([ref] {
        if (ref) ref->OnTapped();
    });
}

// Builds a store page and gives its ownership to the caller. Children added later draw over
// earlier ones, so the background comes first, then the header, the scroll area and the note.
std::unique_ptr<View> BuildStore() {
    auto root = std::make_unique<View>(KZ_MainPopupController::kStore);
    // Inactive from the start: OnEnable takes over shared callbacks and logs the store as shown,
    // which has to wait until the page is really opened.
    root->SetActive(false);
    View* page = PopupKit::BuildPage(root.get(), PopupAnimationType::none).page;
    auto* store = root->AddComponent<KZ_PopupStore>();
    // May be null; the builders that receive it test it and fall back to defaults or leave parts
    // out.
    const KZ_StoreConfig* config = KZ_StoreConfig::Get();

    L::Picture(page, "Cream", "", L::kCream)->view()->StretchToParent();
    // The lower edge of the header, used for the band, the scroll area and the note. With a top
    // inset of 60 it is 248, and the band is centred at -124.
    float top = HomeLook::TopInset() + kTopBar;
    // A butter band behind the header, with a soft lower edge.
    ds::Image* wash = L::Picture(page, "Wash", "", L::kButter.WithAlpha(0.55f));
    L::At(wash->view(), {0.5f, 1}, {0, -top * 0.5f}, {1080, top});
    ds::Image* edge = L::Picture(page, "WashEdge", "ui/shadow_soft", L::kButter.WithAlpha(0.5f));
    L::At(edge->view(), {0.5f, 1}, {0, -top}, {1400, 60});
    float bottom = HomeLook::TabBarTop();

    // The header: the ribbon title and the balance with its more-coins button.
    ds::Image* ribbon = L::Picture(page, "Ribbon", "ui/ribbon");
    L::At(ribbon->view(), {0.5f, 1}, {0, -HomeLook::TopInset() - 94}, {440, 120});
    ds::Text* title =
        L::Label(ribbon->view(), "Title", "STORE", 60, ds::FontStyle::Bold, Color::White());
    title->view()->StretchToParent(20, 14, 20, 8);
    title->shadow = true;
    ds::Image* pill = L::Picture(page, "Balance", "ui/panel");
    L::At(pill->view(), {1, 1}, {-48 - 150, -HomeLook::TopInset() - 94}, {300, 100});
    ds::Image* coin = L::Picture(pill->view(), "Coin", "ui/coin");
    L::At(coin->view(), {0, 0.5f}, {50, 2}, {68, 68});
    ds::Text* balance = L::Label(pill->view(), "Value", "0", 44, ds::FontStyle::Bold, L::kPlum);
    L::At(balance->view(), {0.5f, 0.5f}, {4, 2}, {140, 64});
    store->txtCoin = balance;
    ds::Button* more = PopupKit::BuildIconButton(pill->view(), "MoreCoins", "ui/icon_plus", 76);
    L::At(more->view(), {1, 0.5f}, {-44, 2}, {76, 76});
    ds::Ref<KZ_PopupStore> ref = store;
    more->onClick.AddListener([ref] {
        if (ref) ref->SnapToCoin();
    });

    View* scrollView = page->CreateChild("Scroll");
    // Keeps the scroll area between the header and the tab bar, so no section can rest beneath
    // either.
    scrollView->StretchToParent(0, bottom, 0, top);
    TabBarFollower::On(root.get())->Follow(scrollView);
    // Invisible, but it gives the scroll area a surface that receives drags in the gaps between
    // the cards.
    scrollView->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = scrollView->AddComponent<ds::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    View* viewport = scrollView->CreateChild("Viewport");
    viewport->StretchToParent();
    viewport->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    // The mask clips the sections to the viewport; its own image is needed for that but is not
    // drawn.
    viewport->AddComponent<ds::Mask>()->showMaskGraphic = false;
    View* content = viewport->CreateChild("Content");
    // Anchored and pivoted at the top, so the content grows downwards and y = 0 means scrolled to
    // the top. SnapToDaily relies on this when it measures from the content's top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 0});
    auto* column = content->AddComponent<ds::VerticalLayoutGroup>();
    column->childAlignment = ds::TextAnchor::UpperCenter;
    column->spacing = 36;
    column->padding.top = 16;
    column->padding.bottom = 60;
    // Makes the content as high as its sections together, which gives the scroll rect its range.
    content->AddComponent<ds::ContentSizeFitter>()->verticalFit =
        ds::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    store->scrollRect = scroll;
    store->contentPanel = content;

    ds::Image* note = L::Picture(page, "DeferredNote", "ui/panel_cream");
    // The centre is 70 below the header and the note is 110 high, so its upper edge keeps 15 clear
    // of the header while it covers the top of the list.
    L::At(note->view(), {0.5f, 1}, {0, -top - 70}, {900, 110});
    ds::Text* noteText =
        L::Label(note->view(), "Text", "Waiting for a grown-up to approve the purchase", 36,
                 ds::FontStyle::Bold, L::kPlum);
    noteText->view()->StretchToParent(30, 8, 30, 8);
    note->view()->SetActive(false);
    store->objDeferredNote = note->view();

    // The order of these calls is the order of the sections on the page, because the column stacks
    // its children as they were created.
    BuildOffers(content, store, config);
    View* deal = BuildDailyDeal(content, store, config);
    store->targetDailyDeal = deal;
    BuildCoinPacks(content, store);
    BuildBundles(content, store, deal);
    BuildDollBundle(content, store, config);

    return root;
}

}  // namespace

// Registers BuildStore itself, so the page is not built here but when the template is asked for
// under this key.
void KZ_PopupStore::RegisterPrefab() {
    ds::Resources::RegisterPrefab(
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kStore, BuildStore);
}
