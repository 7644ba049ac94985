// The lucky wheel. Eight segments: four pay coins (multiples of the spin price) and four unlock
// the first still-locked item of a list (wings, shirts and pants, dresses and skirts, studio
// stickers). A spin is paid with a free ticket when there is one, else with coins. The result is
// drawn by weight before the wheel moves; the wheel then speeds up, comes round to its start,
// and slows down over twenty turns to stop with the drawn segment exactly under the pointer.
//
// The turning is a sequence of fixed steps (degrees per step) played at 60 steps a second
// whatever the frame rate, so a spin lasts the same on every screen and always lands on the
// drawn segment. A peg ticks each time a segment boundary passes the pointer.
#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/KZ_ItemInfoData.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class Text;
class View;
struct Sprite;
}  // namespace ds

class KZ_PopupSpin : public ds::ComponentT<KZ_PopupSpin> {
  public:
    static constexpr const char* TEXT_FORMAT_TICKET = " x{0}";
    static constexpr const char* TEXT_DEFAULT_FREE_TICKET = "Free spin";
    static constexpr int kTicketTextIndex = 20;
    static constexpr float kStepsPerSecond = 60.0f;
    static constexpr int kMaxStepsPerFrame = 8;  // a long frame catches up at most this much

    // What the wheel asks of screens that arrive later; an empty hook is skipped.
    struct Hooks {
        // The current language index (the ticket text is rebuilt when it changes).
        std::function<int()> languageIndex;
        // Shows the more-coins popup when objPopupMoreCoin is not set.
        std::function<void()> showMoreCoins;
    };
    static Hooks& hooks();

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> targetTranform;  // the wheel that turns
    ds::Ref<ds::View> objPopupMoreCoin;
    ds::Ref<ds::Button> btnStart, btnFree, btnBack;
    ds::Ref<ds::Text> txtCoin, txtTicket, txtPrice;
    std::array<ds::Ref<ds::Text>, 4> txtCoinRewards;
    // Candidate items of the item segments; empty optional = list not set.
    std::optional<KZ_LockedItemScriptable> lockedWings, lockedPantShirts, lockedDress,
        lockedStickers;
    ds::Ref<ds::View> objNotEnoughCoins;  // a short "not enough coins" note (optional)
    ds::Ref<ds::View> objWinGlow;         // the celebration under the pointer (optional)

    // ---- numbers ------------------------------------------------------------------------------
    int spinPrice = 500;
    std::vector<float> percentRewards{5, 30, 9, 40, 5, 5, 5, 1};
    std::array<int, 4> coinRewards{100, 250, 1000, 2500};
    bool rotate = false;
    bool rotationEffectBegin = false, rotationRoundEnd = false;
    float rotationAngle = 0;
    float rotationRound = 0;
    float rotationSpeed = 100;
    int configCountId = 8;
    int configRoundStart = 0;
    int configRoundEnd = 20;
    int rewardId = 1;
    float angleStop = 0;
    // The item an item segment will pay, chosen when the result is drawn.
    struct UnlockedItem {
        const ds::Sprite* sprite = nullptr;
        KZ_ItemInfoData item;
        bool isSet = false;
    } unlockedItem;
    bool isFreeTurn = false;
    int currentLocalizeIndex = -1;

    // The wheel's angle in degrees, [0, 360), counter-clockwise (turning is clockwise).
    float wheelAngle = 0;

    // Coin spin: the price in coins, or the more-coins popup when the balance is short.
    void StartSpin();
    // Ticket spin.
    void FreeSpin();
    // Draws the result and locks the buttons; false while a spin runs.
    bool StartedSpin();
    // The weighted draw of rewardId, the item it pays and angleStop.
    void CheckHasReward();
    void SetAngleStop();
    // One step of the turning toward segment `targetId`; false once stopped.
    bool LuckySpinRotation(int targetId);
    void OnSpinCompleted();
    void ShowReward();
    void ShowItemUnlockReward(bool isSticker);
    void RefreshTicket();
    void RefreshTicketText(int ticket);
    void RefreshCoin();
    void RefreshConfigValue();
    void SnapToCoinStore();

    // The segment's "reward_type" name ("wing", "coin_x0.2", ...).
    static const char* RewardTypeName(int rewardId);
    // The coin amounts for a spin price.
    static std::array<int, 4> CoinRewardsFor(int spinPrice);
    // The first still-locked entry of `list` (stickers by their studio lock state).
    static const KZ_LockedItemScriptable::Entry* FirstLocked(const KZ_LockedItemScriptable& list,
                                                             bool isSticker);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    void SetInteractable(bool on);
    void Turn(float degrees);
    void Celebrate();
    void ShowNotEnoughCoins();
    double stepClock_ = 0;  // seconds not yet turned into steps
    int lastTickSegment_ = 0;
    float turnedTotal_ = 0;
};
