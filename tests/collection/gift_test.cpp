// The random gift: its timing and path, never in the paint scene (gone the moment a dress design
// is chosen), gone before a capture, the doll it offers and the videos toward it, the coin gift.
#include "collection/KZ_RandomGiftController.h"
#include "collection/KZ_RandomGiftSkin.h"
#include "collection_fixture.h"
#include "core/KZ_Utilities.h"
#include "paint/PopupPaintGallery.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using collection_test::CollectionFixture;

namespace {

// Drives the falling gift and its reward popup by hand. SetUp fetches the gift controller from the
// fixture's popups, and the tests then call EnableGift and the tap handlers directly instead of
// waiting for the timer, while Run and Frames move the game time. Video requests gather in the
// fixture's videos list, and Grant reports one of them as watched. The results are read from the
// views and from the counters in KZ_GameData, so each step depends on the balance and video counts
// left by the step before.
class GiftTest : public CollectionFixture {
  protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        gift = dynamic_cast<KZ_RandomGiftController*>(popups->giftController.get());
        // A controller of another type makes the cast null; a fatal failure in SetUp keeps the
        // test body from running with it.
        ASSERT_NE(gift, nullptr);
    }
    // Puts a gift up at once, taps it and allows half a second for the popup to open. Callers
    // check the result for null before using it.
    KZ_RandomGiftSkin* TapGift() {
        gift->EnableGift();
        gift->OnGiftTapped();
        Run(0.5);
        return gift->popupCacheRandomGiftReward->GetOriginComponent<KZ_RandomGiftSkin>();
    }
    KZ_RandomGiftController* gift = nullptr;
};

TEST_F(GiftTest, TheFirstGiftFallsAfterTheDefaultWaitAndEveryGiftKeepsOutOfTheOuterColumns) {
    ds::View* box = gift->movingGift.get();
    Run(60.0);
    EXPECT_FALSE(Shows(box));
    Run(0.5);  // 0.2 s for the remote values, then 60 s
    EXPECT_TRUE(Shows(box));
    EXPECT_FLOAT_EQ(gift->movingDuration, 15);
    // The gift came at about 60.2 s and the clock now stands at 60.5 s. Its fall ends near 75.2 s,
    // and these 15.2 s reach 75.7 s.
    Run(15.2);
    EXPECT_FALSE(Shows(box)) << "gone after its 15 s fall";

    // A fixed seed repeats the same 40 random places on each run, so a failure can be reproduced.
    KZ_Utilities::Seed(5);
    for (int i = 0; i < 40; ++i) {
        gift->EnableGift();
        float x = box->position().x;  // the shared canvas: units are pixels here
        // The allowed band is 180 to 900 of the 1080 units, with half a unit of tolerance for
        // rounding. The start height lies beyond the canvas height of 1920, so a gift enters from
        // outside the picture.
        EXPECT_GE(x, 1080.0f / 6 - 0.5f);
        EXPECT_LE(x, 1080.0f * 5 / 6 + 0.5f);
        EXPECT_GT(box->position().y, 1920.0f);
    }
}

TEST_F(GiftTest, NoGiftInThePaintSceneAndNoneInACapture) {
    engine.scenes().LoadSceneNow(4);
    Frames(1);
    // A refused gift must still schedule the next attempt, or one visit to the paint scene would
    // end the gifts for good.
    gift->EnableGift();
    EXPECT_FALSE(Shows(gift->movingGift));
    EXPECT_TRUE(gift->IsInvoking("EnableGift")) << "the wait starts again";

    engine.scenes().LoadSceneNow(3);
    Frames(1);
    gift->EnableGift();
    ASSERT_TRUE(Shows(gift->movingGift));
    // No frame runs between this call and the check: the gift has to be hidden before the call
    // returns, since a capture may follow straight away.
    popups->DisableGiftImmediate();
    EXPECT_FALSE(Shows(gift->movingGift));
    EXPECT_TRUE(gift->IsInvoking("EnableGift"));

    // A gift falling over the studio goes when a dress design opens the paint scene.
    gift->EnableGift();
    ASSERT_TRUE(Shows(gift->movingGift));
    ds::View* design = engine.scenes().GetActiveScene()->CreateRoot("Design");
    auto* button = design->AddComponent<IconButtonController>();
    button->Page = {"dress_a", "PaintDressOutline/dress_a"};
    // Here too the click itself must hide the gift, with no frame in between.
    button->OnButtonClick();
    EXPECT_FALSE(Shows(gift->movingGift));
}

TEST_F(GiftTest, ADollWithTwoVideosIsStillOfferedWithThreeItIsNot) {
    const KZ_PremiumCharacterScriptable only = gift->listLockedSkins[0];
    // Three videos each take every doll but the first out of the offer by count alone, without
    // setting their unlock flags. The first doll is then the single candidate, offered at two
    // videos and refused at three.
    for (size_t i = 1; i < gift->listLockedSkins.size(); ++i)
        for (int k = 0; k < 3; ++k)
            KZ_GameData::IncreaseAdCountWardrobe(gift->listLockedSkins[i].characterId);
    KZ_GameData::IncreaseAdCountWardrobe(only.characterId);
    KZ_GameData::IncreaseAdCountWardrobe(only.characterId);
    ASSERT_NE(gift->GetLockedPremium(), nullptr);
    EXPECT_EQ(gift->GetLockedPremium()->characterId, only.characterId);
    KZ_GameData::IncreaseAdCountWardrobe(only.characterId);
    EXPECT_EQ(gift->GetLockedPremium(), nullptr);

    // No doll left: a coin gift of the remote amount for one video.
    KZ_RandomGiftSkin* popup = TapGift();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shows(popup->objCoinPopup));
    EXPECT_FALSE(Shows(popup->objSkinPopup));
    EXPECT_EQ(popup->coinText->text(), "+200");
    popup->OnCoinClaimTapped();
    ASSERT_EQ(videos.back().place, "gift_coin_video_claim");
    Grant(videos.size() - 1);
    // The same video is reported twice. The balance must go from 0 to 200 and not to 400.
    Grant(videos.size() - 1);
    EXPECT_EQ(KZ_GameData::coin(), 200);
    Run(0.5);
    EXPECT_FALSE(Shows(popup->view()));
    EXPECT_TRUE(gift->IsInvoking("EnableGift")) << "the next gift once the popup closed";
}

TEST_F(GiftTest, GiftVideosCountTowardTheDollAndTheLastOneUnlocksIt) {
    // With a target of two, the first video pays coins and the second unlocks the doll.
    KZ_WardrobeCharacterCell::COUNT_AD_UNLOCK = 2;
    // This time the other dolls leave the offer through their unlock flag, so the gift has to show
    // entry 0.
    for (size_t i = 1; i < gift->listLockedSkins.size(); ++i)
        KZ_GameData::SetPremiumUnlocked(gift->listLockedSkins[i].characterId);
    const KZ_PremiumCharacterScriptable doll = gift->listLockedSkins[0];
    KZ_RandomGiftSkin* popup = TapGift();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->premiumCharacter);
    EXPECT_TRUE(Shows(popup->objSkinPopup));
    EXPECT_EQ(popup->btnAdText->text(), "AD (0/2)");
    // The item pictures from the last item to the first; the slots past them hidden.
    int count = static_cast<int>(doll.rewardItems.size());
    for (int i = 0; i < KZ_RandomGiftSkin::kItemSlots; ++i)
        EXPECT_EQ(Shows(popup->listItemImages[i]->view()), i < count) << i;

    popup->OnAdTapped();
    Grant(videos.size() - 1);
    EXPECT_EQ(KZ_GameData::coin(), 100);
    EXPECT_EQ(popup->btnAdText->text(), "AD (1/2)");
    popup->OnAdTapped();
    Grant(videos.size() - 1);
    // Repeats the unlocking report, and the next line replays the first request after the unlock.
    // Neither may move the coins past 100, the video count past 2 or the wardrobe quest past 1.
    Grant(videos.size() - 1);
    Grant(0);
    EXPECT_EQ(KZ_GameData::coin(), 100) << "the unlocking video and late reports pay nothing";
    EXPECT_EQ(KZ_GameData::GetAdCountWardrobeCell(doll.characterId), 2);
    for (const auto& it : doll.rewardItems) EXPECT_TRUE(Owned(it));
    EXPECT_TRUE(KZ_GameData::IsPremiumUnlocked(doll.characterId));
    EXPECT_EQ(KZ_GameData::questCountWardrobe(), 1);
    EXPECT_TRUE(Shows(popup->objPopupReceive));
    EXPECT_FALSE(Shows(popup->objSkinPopup));
}

}  // namespace
