// The more-coins popup on the main popup controller: it opens through its holder, shows the
// remote reward, and pays it with the ads quest and its event only when the video was watched.
#include <gtest/gtest.h>

#include "StoreUiFixture.h"
#include "store/KZ_PopupMoreCoin.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

using store_test::StoreUiFixture;

class MoreCoinTest : public StoreUiFixture {};

TEST_F(MoreCoinTest, OpensFromTheControllerAndPaysOnlyAWatchedVideo) {
    KZ_PopupMoreCoin::RegisterPrefab();
    KZ_MainPopupController* popups = KZ_MainPopupController::Build(canvasView);
    popups->ShowPopupMoreCoin();
    Run(0.5);
    KZ_PopupCache* holder = popups->popupCacheMoreCoin.get();
    ASSERT_TRUE(holder && holder->view()->activeInHierarchy());
    auto* popup = holder->GetOriginComponent<KZ_PopupMoreCoin>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->txtCoinReward->text(), "+200");

    watch = false;
    popup->OnAdTapped();
    EXPECT_EQ(KZ_GameData::coin(), 0);
    EXPECT_EQ(KZ_GameData::questCountAds(), 0);

    watch = true;
    popup->OnAdTapped();
    Run(0.5);
    EXPECT_EQ(videos, (std::vector<std::string>{"popup_more_coin", "popup_more_coin"}));
    EXPECT_EQ(KZ_GameData::coin(), 200);
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_EQ(env_.Count("ad_rewarded_morecoin"), 1);
    EXPECT_FALSE(holder->view()->activeSelf());  // hidden once paid
}
