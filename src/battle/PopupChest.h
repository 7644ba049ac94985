// The chest popup at the end of every battle: the chest opens (won or lost), the coin prize and,
// for a win, one chest key wait to be collected; then a video can pay the coin prize twice more,
// and a close button leads to the battle's home button or, with three keys, to the chest room.
// Balances are written the moment a prize is collected, before any animation.
#pragma once
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ds {
class Image;
class Text;
class RigPlayer;
}  // namespace ds

class PopupChest : public ds::ComponentT<PopupChest> {
  public:
    static constexpr int win_diamond_reward = 110;
    static constexpr int lose_min_diamond_reward = 20;
    static constexpr int lose_max_diamond_reward = 35;  // exclusive
    static constexpr int ticket_reward = 1;
    static constexpr int diamond_view_x = 20;
    static constexpr int ticket_view_x = 20;
    static constexpr const char* keyname_animation_win = "isWin";
    static constexpr const char* chest_preview_path = "Previews/ChestHolder";
    static constexpr int kFlyingCoins = 5;

    // ---- set in the scene ---------------------------------------------------------------------
    std::array<ds::Ref<ds::View>, 3> listGoKeys;
    ds::Ref<ds::Text> textDiamonReward, textTicketReward, textCurrentDiamond, textGetX2;
    ds::Ref<ds::View> textTitle;  // child 0 the win title, child 1 the lose title
    ds::Ref<ds::View> rectDiamondView, rectTicketView;
    ds::Ref<ds::View> flyTargetDiamond, flyInitDiamond, flyTargetTicket, flyInitTicket;
    ds::Ref<ds::View> diamondTemplate, ticketTemplate;
    ds::Ref<ds::View> buttonGetX2, buttonClose, buttonGetDiamond, buttonGetTicket;
    ds::Ref<ds::View> chestSpot;      // where the chest preview is shown
    ds::Ref<ds::Image> chestPicture;  // the preview camera's picture, in the spot
    ds::Ref<ds::View> keyHint;        // stands where the follow-up buttons come
    ds::Ref<ds::View> ticketPrize;   // the key prize with its button (win only)
    ds::Ref<ds::View> diamondPrize;  // the coin prize card (centred for a loss)

    // ---- state --------------------------------------------------------------------------------
    bool isWin = true;  // set by the battle before the popup first runs
    int diamondReward = 110;
    ds::Ref<ds::View> chestPreview;
    ds::Ref<ds::RigPlayer> rewardAnimator;  // the preview's chest presentation
    bool gotDiamond = false, gotTicket = false, gotX2 = false;

    void Start() override;

    // ---- buttons ------------------------------------------------------------------------------
    void OnGetDiamondTapped();
    void OnGetTicketTapped();
    void OnGetX2();
    void OnHideTapped();

    // ---- steps --------------------------------------------------------------------------------
    void UpdateView();
    void GenerateChestPreview();
    void ShowMoreButton();
    // Hides a collect button and shows its card's "Collected!" line.
    void ShowCollected(ds::View* button);
    void ShowCloseButton();
    void RefreshTextDiamond();
    void UpdateViewKeys();
    void HideCurrencyView();
    static int GetRandomLoseDiamond();

    ds::Vec2 GetHidePositionDiamond() const;
    ds::Vec2 GetShowPositionDiamond() const;
    ds::Vec2 GetHidePositionTicket() const;
    ds::Vec2 GetShowPositionTicket() const;

    void FlyDiamond();
    void FlyTicket();
    void RunDiamondCounter();

    // The x2 prize: what a watched video pays (the video request goes through the collection's
    // once-only reward guard; this pays at most once per popup as well).
    void GrantX2();
};

// The shared coin flight of the chest popup and the chest room: after 0.1 s to `burst` in 0.3 s,
// then after 0.3 s more to the target's world position in 0.5 s, then `done` (1.2 s in all).
void ChestFlyToTarget(ds::View* coin, ds::View* target, ds::Vec2 burst, std::function<void()> done);
// Counts `label` up through the last `span` units of the coin balance, one every 0.03 s (a
// delayed call "DiamondCounter" on `owner`; cancel it to stop and show the exact balance).
void ChestCountUp(ds::Component& owner, ds::Text* label, int span);
// The burst point of a coin starting at `p`: 100 units from p away from a random nearby point
// (p itself when both draws land on p).
ds::Vec2 ChestBurstPoint(ds::Vec2 p);
