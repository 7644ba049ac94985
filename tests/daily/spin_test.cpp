// The lucky wheel: the wheel stops with the drawn segment under the pointer for every segment and
// at any frame rate; tickets are used before coins; a short balance opens no spin and takes
// nothing; a tap while the wheel turns does nothing; the coin amounts follow the price.
#include <gtest/gtest.h>

#include <cmath>

#include "daily/KZ_PopupSpin.h"
#include "daily_fixture.h"
#include "platform/core/View.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using daily_test::DailyFixture;

class Spin : public DailyFixture {
  protected:
    void SetUp() override {
        DailyFixture::SetUp();
        root = Open("PopupSpin");
        ASSERT_NE(root, nullptr);
        spin = root->GetComponent<KZ_PopupSpin>();
        ASSERT_NE(spin, nullptr);
    }
    // Only segment `id` can be drawn.
    void Rig(int id) {
        spin->percentRewards.assign(8, 0.0f);
        spin->percentRewards[id - 1] = 1;
    }
    // Frames of `dt` until the wheel stops; the number of frames, or -1 after a minute.
    int TurnUntilStopped(double dt) {
        for (int i = 0; i < static_cast<int>(60 / dt); ++i) {
            engine.Frame(dt);
            if (!spin->rotate) return i + 1;
        }
        return -1;
    }
    // The wheel's drawn angle in [0, 360).
    float ShownAngle() const {
        float a = std::fmod(spin->targetTranform->localRotation(), 360.0f);
        return a < 0 ? a + 360 : a;
    }
    ds::View* root = nullptr;
    KZ_PopupSpin* spin = nullptr;
};

TEST_F(Spin, StopsOnTheDrawnSegmentForEverySegmentAndFrameRate) {
    KZ_GameData::SetCoin(100000);
    // A sticker list, so that the sticker segment is drawn too (a locked sticker never runs out:
    // the test spins it many times and it is unlocked each time).
    KZ_LockedItemScriptable stickers;
    stickers.lockedItems.push_back({{1, 0}, "ui/heart"});
    spin->lockedStickers = stickers;
    const double rates[] = {30, 60, 144, 240};
    for (int id = 1; id <= 8; ++id) {
        for (double hz : rates) {
            Rig(id);
            spin->StartSpin();
            ASSERT_TRUE(spin->rotate);
            int frames = TurnUntilStopped(1.0 / hz);
            ASSERT_GT(frames, 0) << "segment " << id << " at " << hz << " Hz never stopped";
            float want = std::fmod(45.0f * id, 360.0f);
            float d = std::fabs(ShownAngle() - want);
            EXPECT_LT(std::min(d, 360 - d), 0.1f) << "segment " << id << " at " << hz << " Hz";
            // The same number of wheel steps whatever the frame rate: about the same seconds.
            double seconds = frames / hz;
            EXPECT_GT(seconds, 5.0) << id << " " << hz;
            EXPECT_LT(seconds, 14.0) << id << " " << hz;
            EXPECT_EQ(spin->rewardId, id);
            KZ_GameData::SetImageItemUnlockState(1, 0, 0);
        }
    }
    // A peg ticked as segments went past, and the stop was celebrated.
    EXPECT_GT(std::count(sounds.begin(), sounds.end(), DailyServices::kSoundTick), 20);
    EXPECT_GT(std::count(sounds.begin(), sounds.end(), DailyServices::kSoundSpinWin), 0);
}

TEST_F(Spin, TicketsFirstThenCoins) {
    KZ_GameData::SetSpinTicket(2);
    KZ_GameData::SetCoin(1200);
    spin->RefreshTicket();
    EXPECT_EQ(spin->txtTicket->text(), "Free spin x2");
    EXPECT_TRUE(spin->btnFree->view()->activeSelf());
    EXPECT_FALSE(spin->btnStart->view()->activeSelf());
    Rig(4);  // 250 coins
    for (int i = 0; i < 2; ++i) {
        spin->FreeSpin();
        ASSERT_TRUE(spin->rotate);
        EXPECT_FALSE(spin->btnBack->interactable());
        ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
        EXPECT_TRUE(spin->btnBack->interactable());
    }
    EXPECT_EQ(KZ_GameData::spinTicket(), 0);
    EXPECT_EQ(KZ_GameData::coin(), 1200 + 2 * 250);
    EXPECT_FALSE(spin->btnFree->view()->activeSelf());
    EXPECT_TRUE(spin->btnStart->view()->activeSelf());
    EXPECT_EQ(spin->txtPrice->text(), "500");
    spin->FreeSpin();  // no ticket left: nothing turns
    EXPECT_FALSE(spin->rotate);

    spin->StartSpin();
    ASSERT_TRUE(spin->rotate);
    EXPECT_EQ(KZ_GameData::coin(), 1700 - 500);
    // A tap while the wheel turns does nothing.
    spin->StartSpin();
    spin->FreeSpin();
    EXPECT_EQ(KZ_GameData::coin(), 1200);
    ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
    EXPECT_EQ(KZ_GameData::coin(), 1450);
    // Three spins finish the spin quest; a fourth changes nothing.
    EXPECT_EQ(KZ_GameData::questCountSpin(), 3);
    spin->StartSpin();
    ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
    EXPECT_EQ(KZ_GameData::questCountSpin(), 3);
    EXPECT_EQ(events[0], "start_spin action_type=free");
    EXPECT_NE(std::find(events.begin(), events.end(), "spin_rewarded reward_type=coin_x0.5"),
              events.end());
}

TEST_F(Spin, AShortBalanceSpinsNothingAndTakesNothing) {
    KZ_GameData::SetSpinTicket(0);
    KZ_GameData::SetCoin(499);
    spin->RefreshTicket();
    spin->StartSpin();
    EXPECT_FALSE(spin->rotate);
    EXPECT_EQ(KZ_GameData::coin(), 499);
    EXPECT_EQ(KZ_GameData::questCountSpin(), 0);
    EXPECT_TRUE(spin->objNotEnoughCoins->activeSelf());
    EXPECT_EQ(sounds.back(), DailyServices::kSoundRefused);
}

TEST_F(Spin, ItemSegmentsPayTheFirstLockedItemOrNothing) {
    KZ_GameData::SetCoin(100000);
    ASSERT_TRUE(spin->lockedDress.has_value());
    const auto& dresses = spin->lockedDress->lockedItems;
    ASSERT_GE(dresses.size(), 2u);
    KZ_GameData::SetCharacterItemUnlockState(dresses[0].itemInfo.decoreId,
                                             dresses[0].itemInfo.itemId, 1);
    Rig(7);
    spin->StartSpin();
    ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
    EXPECT_TRUE(KZ_GameData::IsCharacterItemUnlock(dresses[1].itemInfo.decoreId,
                                                   dresses[1].itemInfo.itemId));
    EXPECT_EQ(receivedItems.size(), 1u);
    EXPECT_EQ(saves, 1);
    // Every dress owned: the wheel still stops there, pays nothing and logs the kind.
    for (const auto& e : dresses)
        KZ_GameData::SetCharacterItemUnlockState(e.itemInfo.decoreId, e.itemInfo.itemId, 1);
    int coins = KZ_GameData::coin();
    spin->StartSpin();
    EXPECT_EQ(spin->rewardId, 7);
    ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
    EXPECT_EQ(receivedItems.size(), 1u);
    EXPECT_EQ(KZ_GameData::coin(), coins - 500);
    EXPECT_EQ(events.back(), "spin_rewarded reward_type=dress_skirt");
    // The studio's stickers are a list; without one that segment becomes the x5 coins.
    ASSERT_TRUE(spin->lockedStickers.has_value());
    spin->lockedStickers.reset();
    Rig(3);
    spin->StartSpin();
    EXPECT_EQ(spin->rewardId, 8);
    ASSERT_GT(TurnUntilStopped(1.0 / 60), 0);
    EXPECT_EQ(paidCoins.back(), 2500);
}

TEST(SpinPrice, CoinAmountsFollowThePrice) {
    EXPECT_EQ(KZ_PopupSpin::CoinRewardsFor(500), (std::array<int, 4>{100, 250, 1000, 2500}));
    EXPECT_EQ(KZ_PopupSpin::CoinRewardsFor(600), (std::array<int, 4>{120, 300, 1200, 3000}));
    EXPECT_EQ(KZ_PopupSpin::CoinRewardsFor(5), (std::array<int, 4>{1, 2, 10, 25}));
}

}  // namespace
