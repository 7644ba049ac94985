/*
 * Offers a locked item for a watched video or for coins, and leaves the unlocking itself to two
 * callbacks handed over on opening. The callbacks stay stored until the next opening replaces
 * them, so a tap handler copies the one it needs before running it. The balance is read afresh on
 * each tap. When it falls short and the more-coins offer can be shown, a repeating check follows
 * the balance until the price is reached, the offer closes or this popup is disabled.
 */
#include "collection/PopupUnlockItem.h"

#include "collection/CollectionKit.h"
#include "core/KZ_GameData.h"
#include "core/KZ_ServiceHub.h"
#include "platform/tween/Tweens.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

namespace {
// Starting and cancelling the check both go by this key, so the calls must share it.
constexpr const char* kWatchBalance = "WatchBalance";
}  // namespace

void PopupUnlockItem::Open(const ds::Sprite* icon, std::function<void()> watchAd,
                           std::function<void()> useGem) {
    watchAdAction = std::move(watchAd);
    useGemAction = std::move(useGem);
    if (imageItem) {
        imageItem->SetSprite(icon);
        // A null icon switches the image off, and a later opening with a real one switches it on
        // again.
        imageItem->SetEnabled(icon != nullptr);
    }
    if (view()->activeSelf()) {
        UpdateView();  // already open for another item: only the offer changes
    } else {
        view()->SetActive(true);
    }
}

void PopupUnlockItem::OnEnable() {
    UpdateView();
}

void PopupUnlockItem::UpdateView() {
    // Exactly the price is enough: 499 coins grey the button and raise the catcher, 500 do the
    // reverse.
    bool enough = KZ_GameData::coin() >= unlock_price;
    if (buttonPrice) buttonPrice->SetInteractable(enough);
    if (shortCatcher) shortCatcher->SetActive(!enough);
    if (textNotice) textNotice->view()->SetActive(false);
}

void PopupUnlockItem::OnAdTapped() {
    // The popup is gone before the video starts; the reward comes through the action's own
    // completion (nothing is unlocked when the video is not watched to the end).
    auto action = watchAdAction;
    Hide();
    if (action) action();
}

void PopupUnlockItem::OnGemTapped() {
    int coins = KZ_GameData::coin();
    if (coins < unlock_price) {  // the balance changed under an open popup
        // Must come before OnShortTapped: UpdateView hides the notice, so in the other order a
        // notice just shown would vanish at once.
        UpdateView();
        OnShortTapped();
        return;
    }
    // Paid before the action runs. The new balance comes from the value read above, so writing it
    // after the action would overwrite any coins the action itself added or took.
    KZ_GameData::SetCoin(coins - unlock_price);
    auto action = useGemAction;
    if (action) action();
    Hide();
    KZ_ServiceHub* hub = KZ_ServiceHub::instance;
    if (hub && hub->analyticsEvent()) {
        hub->analyticsEvent()->LogEventCurrencySpend("popup_unlock_item", unlock_price);
    }
}

void PopupUnlockItem::OnShortTapped() {
    if (KZ_GameData::coin() >= unlock_price) {  // coins came meanwhile: the button is live again
        UpdateView();
        return;
    }
    if (ds::View* offer = CollectionKit::ShowMoreCoinOffer()) {
        moreCoins_ = offer;
        // Drops a check left from an earlier tap, so that at most one is running.
        CancelInvoke(kWatchBalance);
        InvokeRepeating(kWatchBalance, 0.25f, 0.25f, [this] { WatchBalance(); });
        return;
    }
    if (!textNotice) return;
    textNotice->view()->SetActive(true);
    ds::View* v = textNotice->view();
    // Each tap restarts the pop from 0.8; OutBack overshoots 1.0 a little before settling there.
    v->SetLocalScale(0.8f);
    ds::Tweens::Scale(v, 1.0f, 0.2f)->SetEase(ds::Ease::OutBack);
}

void PopupUnlockItem::WatchBalance() {
    bool open = moreCoins_ && moreCoins_->activeInHierarchy();
    bool enough = KZ_GameData::coin() >= unlock_price;
    // Either outcome ends the check. With 480 coins and 50 won, the next run sees 530 and lights
    // the button; if the offer closes without a gain, the refresh leaves it grey.
    if (enough || !open) {
        CancelInvoke(kWatchBalance);
        UpdateView();
    }
}

void PopupUnlockItem::OnDisable() {
    CancelInvoke(kWatchBalance);
}

void PopupUnlockItem::Hide() {
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    } else {
        OnHide();
    }
}

void PopupUnlockItem::OnHide() {
    view()->SetActive(false);
}

PopupUnlockItem* PopupUnlockItem::Build(ds::View* parent) {
    using ds::Color;
    ds::View* root = parent->CreateChild("PopupUnlockItem");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "UNLOCK ITEM", .panelSize = {880, 980}});
    auto* popup = root->AddComponent<PopupUnlockItem>();

    ds::Image* cell = PopupKit::BuildImage(p.body, "Cell", "ui/cell");
    cell->view()->Place({0.5f, 1}, {0, -40}, {280, 280});
    ds::Image* item = PopupKit::BuildImage(cell->view(), "Item", "");
    item->view()->StretchToParent(26, 26, 26, 26);
    item->SetPreserveAspect(true);
    // The picture and the badges below take no raycasts, so they cannot catch a tap meant for the
    // view under them.
    item->SetRaycastTarget(false);
    popup->imageItem = item;

    ds::Text* line = PopupKit::BuildText(
        p.body, "Message", "Watch a video or pay coins, and it is yours to keep!", 38);
    line->view()->Place({0.5f, 1}, {0, -350}, {720, 110});

    ds::Ref<PopupUnlockItem> self = popup;
    ds::Button* ad =
        PopupKit::BuildButton(p.body, "AdButton", "Free", "ui/button_mint", {340, 140});
    ad->view()->Place({0.5f, 0}, {-190, 150}, {340, 140});
    if (ds::Text* label = PopupKit::ButtonLabel(ad)) label->view()->StretchToParent(90, 0, 20, 0);
    ds::Image* play = PopupKit::BuildImage(ad->view(), "AdBadge", "ui/badge_ad");
    play->view()->Place({0, 0.5f}, {70, 4}, {84, 84});
    play->SetRaycastTarget(false);
    ad->onClick.AddListener([self] {
        if (self) self->OnAdTapped();
    });
    popup->buttonAd = ad;

    // The label is made from the same constant that is charged, so the shown price cannot drift
    // from the real one.
    ds::Button* pay = PopupKit::BuildButton(p.body, "PriceButton", std::to_string(unlock_price),
                                            "ui/button_gold", {340, 140});
    pay->view()->Place({0.5f, 0}, {190, 150}, {340, 140});
    if (ds::Text* label = PopupKit::ButtonLabel(pay)) label->view()->StretchToParent(90, 0, 20, 0);
    ds::Image* coin = PopupKit::BuildImage(pay->view(), "Coin", "ui/coin");
    coin->view()->Place({0, 0.5f}, {70, 4}, {80, 80});
    coin->SetRaycastTarget(false);
    pay->onClick.AddListener([self] {
        if (self) self->OnGemTapped();
    });
    popup->buttonPrice = pay;

    // Over the greyed pay button: a tap says how to get more coins instead of doing nothing.
    ds::View* catcher = pay->view()->CreateChild("ShortCatcher");
    catcher->StretchToParent();
    // Fully transparent: it draws nothing visible but gives the catcher's button a surface to be
    // tapped.
    catcher->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    catcher->AddComponent<ds::Button>()->onClick.AddListener([self] {
        if (self) self->OnShortTapped();
    });
    catcher->SetActive(false);
    popup->shortCatcher = catcher;

    ds::Text* notice =
        PopupKit::BuildText(p.body, "Notice", "Not enough coins yet. Watch a video to wear it now!",
                            34, ds::FontStyle::Bold, Color::Hex(PopupKit::kHotPink));
    notice->view()->Place({0.5f, 0}, {0, 40}, {760, 80});
    notice->view()->SetActive(false);
    popup->textNotice = notice;
    return popup;
}
