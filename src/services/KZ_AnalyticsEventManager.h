// The analytics logger the whole game reports through (reached as the hub's analyticsEvent).
// It turns each call into one event of the analytics service (a name and up to a few typed
// parameters) and, for most forms, a console line. It holds no state: every call reads the
// current service from ds::GameServices, so tests can swap in a fake at any time.
//
// The first block is the generic interface; below it, one operation per event of the game's
// vocabulary, so event and parameter names are spelled in this one place.
#pragma once
#include <cstdint>
#include <string>

#include "platform/services/AnalyticsParam.h"

class KZ_AnalyticsEventManager {
  public:
    // ---- generic forms (console line as noted; "none" writes nothing) --------------------------
    // "eventname: <name>".
    void LogEvent(const std::string& eventType);
    // One text parameter; "eventname: <name>" and "<param>: <value>".
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue);
    // One integer parameter; console as above, the value in decimal.
    void LogEvent(const std::string& eventType, const std::string& paramName, int paramValue);
    // Two text parameters; one console line per parameter.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2);
    // Two integers; no console line.
    void LogEvent(const std::string& eventType, const std::string& paramName, int paramValue,
                  const std::string& paramName2, int paramValue2);
    // Text, integer; no console line.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2, int paramValue2);
    // Three texts; no console line.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2, const std::string& paramName3,
                  const std::string& paramValue3);
    // Text, text, integer; "eventname: <name>" then one line per parameter.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2, const std::string& paramName3, int paramValue3);
    // Four texts; no console line.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2, const std::string& paramName3,
                  const std::string& paramValue3, const std::string& paramName4,
                  const std::string& paramValue4);
    // Text, text, integer, integer; no console line.
    void LogEvent(const std::string& eventType, const std::string& paramName,
                  const std::string& paramValue, const std::string& paramName2,
                  const std::string& paramValue2, const std::string& paramName3, int paramValue3,
                  const std::string& paramName4, int paramValue4);
    // `eventType` with "level_name" = `level`.
    void LogLevelEvent(const std::string& eventType, const std::string& level);
    // "economy_spend" (position, type "coin", value), then LogEventCurrencySpend.
    void LogEventEconomySpend(const std::string& position, int value);
    // "economy_earn" (position, type "coin", value), then LogEventCurrencyEarn.
    void LogEventEconomyEarn(const std::string& position, int value);
    // The platform's spend-virtual-currency event: item name, value, currency "coin".
    void LogEventCurrencySpend(const std::string& position, int value);
    // The platform's earn-virtual-currency event: value, currency "coin".
    void LogEventCurrencyEarn(int value);
    // "campaign_ad_inter_view_" + count.
    void LogEventInterCountPerday(const std::string& viewCount);
    // "campaign_ad_video_view_" + count.
    void LogEventVideoCountPerday(const std::string& viewCount);
    // "campaign_ad_total_view_" + count.
    void LogEventAdsPerday(const std::string& viewCount);
    // "campaign_complete_level_" + count.
    void LogEventCompleteLevelCount(const std::string& viewCount);
    // A name-only event to the attribution service; any error it raises is swallowed.
    void SendAttributionEvent(const std::string& eventName);

    // ---- milestone rules ---------------------------------------------------------------------
    // A per-count ad event is due at n = 5, 10, ..., 50.
    static bool IsAdCountMilestone(int n) { return n >= 5 && n <= 50 && n % 5 == 0; }
    // Its attribution copy only at 5 and 30.
    static bool IsAttributionAdCount(int n) { return n == 5 || n == 30; }
    // "campaign_day" is due on active days 1, 7, 14, 21 and 28.
    static bool IsCampaignDay(int day) {
        return day == 1 || (day >= 2 && day <= 28 && day % 7 == 0);
    }

    // ---- events with parameters ---------------------------------------------------------------
    // Ads.
    void LogAdBannerLoad(bool success);                  // "ad_banner_load"
    void LogAdInterLoad(bool success);                   // "ad_inter_load"
    void LogAdInterShow(const std::string& place);       // "ad_inter_show", "ad_inter_position"
    void LogAdVideoShow(const std::string& screenName);  // "ad_video_show", "screen_name"
    void LogAdInterRewardShow(const std::string& screenName);  // "ad_interreward_show"
    void LogAdVideoReward(const std::string& screenName);      // "ad_video_reward"
    void LogAdInterRewardPaid(const std::string& screenName);  // "ad_interreward_paid"
    // "paid_ad_impression": valuemicros (text), value (float), currency, precision, adunitid,
    // network. Any thread (paid-value callbacks). No console line.
    void LogPaidAdImpression(int64_t valueMicros, const std::string& currency,
                             const std::string& precision, const std::string& adUnitId,
                             const std::string& network);
    void LogAdOpenLoadFailed(const std::string& message);  // "ad_open_load_failed"
    // Life cycle.
    void LogUserActive(int day);  // "user_active", "day" (int)
    // "campaign_battle_number": day and session as text, number (int).
    void LogCampaignBattleNumber(int day, int session, int number);
    // Battle and main screen.
    void LogGeneralGameMode(const std::string& gameMode);  // "battle" or "dollmaker"
    void LogBattleStart(const std::string& theme);         // "skirts", "dresses", "pants"
    // "battle_complete": "True"/"False", both scores as text.
    void LogBattleComplete(bool won, int yourScore, int botScore);
    // Cross-promotion.
    void LogCrossPromotionShow(const std::string& gameId);   // "cross_promotion_show"
    void LogCrossPromotionClick(const std::string& gameId);  // "cross_promotion_click"
    // Dress painting.
    void LogPaintTry(const std::string& pageId);              // "paint_try", "paint_item_name"
    void LogPaintDressSelectPage(const std::string& pageId);  // "dress_name"
    void LogPaintDressAddPage(const std::string& pageId, int pageCount);  // + "page_count" (int)
    void LogPaintDressUnlockTapped(int designIndex);                      // "paint_item_id" as text
    void LogPaintDesign(int designIndex);  // "paint_design", "paint_item_id" as text
    void LogPaintUnlock(int designIndex);  // "paint_unlock", "paint_item_id" as text
    // Profile.
    void LogProfileChangeAva(int avatarIndex);  // "profile_change_ava", "ava_id" (int)
    // Item unlocks.
    void LogAdRewardedImageDecoreItem(int decoreId, int itemIndex);  // "item_id" = "<id>_<i>"
    void LogAdRewardedCharacterItem(int category, int itemIndex);    // "item_id" = "<c>_<i>"
    // "item_unlock": unlock_type "ad"/"coin", position "battle_item_unlock", item_id.
    void LogItemUnlock(const std::string& unlockType, const std::string& itemSpriteName);
    // Purchases.
    void LogIapCheckout(const std::string& productName);  // "iap_checkout", "iap_item_name"
    void LogIapPurchase(const std::string& productName);  // "iap_purchase", "iap_item_name"
    void LogIapPurchaseFromSettings();                    // "iap_purchase", "iap_position"
    // Daily systems.
    void LogPopupDailySigninTapped(int day);                   // "day_signin" (int)
    void LogStartSpin(const std::string& actionType);          // "coin" or "free"
    void LogSpinRewarded(const std::string& rewardType);       // "reward_type"
    void LogAdRewardedQuestSkip(const std::string& taskType);  // "task_type"
    // Gallery, test doll, language, rating.
    void LogPopupGalleryAction(const std::string& actionType);  // create/share/edit/download/remove
    void LogTestDollClaim(int index);                           // "test_doll_id" as text
    void LogPopupLanguageSelected(const std::string& language);  // "language"
    void LogRateSubmit(int stars);                               // "rate_star" (int)
    // Wardrobe, wish and gift ("wardrobe_id" int, "wish_type" text).
    void LogWardrobeTry(int id);
    void LogHalloweenTry(int id);
    void LogWardrobeUnlocked(int id);
    void LogHalloweenUnlocked(int id);
    void LogPopupWishCoinWish(const std::string& wishType);  // "this_period" / "next_issue"
    void LogAdRewardedWish(const std::string& wishType);
    void LogGiftSkinUnlocked(int id);
    // An item bought for coins in the unlock popup: the spend event for 500 coins.
    void LogPopupUnlockItemSpend() { LogEventCurrencySpend("popup_unlock_item", 500); }

    // ---- campaign milestones (analytics only; the caller adds the social sink and attribution)
    void LogCampaignFirstOpen() { LogEvent("campaign_first_open"); }
    void LogCampaignDay(int day) { LogEvent("campaign_day" + std::to_string(day)); }
    void LogCampaignDollSave(int count) { LogEvent("campaign_doll_save_" + std::to_string(count)); }

    // ---- events without parameters --------------------------------------------------------------
    // Remote configuration.
    void LogRemoteConfigFailed() { LogEvent("remote_config_failed"); }
    void LogRemoteConfigSuccess() { LogEvent("remote_config_success"); }
    // Ads and ad popups.
    void LogAdBannerShow() { LogEvent("ad_banner_show"); }
    void LogAdOpenShow() { LogEvent("ad_open_show"); }
    void LogAdOpenLoadSuccess() { LogEvent("ad_open_load_success"); }
    void LogPopupVideoNotReady() { LogEvent("popup_video_not_ready"); }
    void LogPopupShowWatchVideo() { LogEvent("popup_show_watch_video"); }
    void LogPopupRewardInterCloseTapped() { LogEvent("popup_rewardinter_closetapped"); }
    void LogPopupRewardInterCoinReward() { LogEvent("popup_rewardinter_coinreward"); }
    void LogPopupRewardInterUnlockItem() { LogEvent("popup_rewardinter_unlockitem"); }
    // Doll maker.
    void LogCharacterRandom() { LogEvent("character_random"); }
    void LogCharacterUndo() { LogEvent("character_undo"); }
    void LogResetCharacterDecore() { LogEvent("reset_character_decore"); }
    void LogAdRewardedSaveTryDoll() { LogEvent("ad_rewarded_saveTryDoll"); }
    // Colour pickers.
    void LogPopupShowRgbHair() { LogEvent("popup_show_rgb_hair"); }
    void LogPopupShowRgbBackground() { LogEvent("popup_show_rgb_background"); }
    void LogPopupShowRgbPaint() { LogEvent("popup_show_rgb_paint"); }
    void LogApplyRgbColorHair() { LogEvent("apply_rgb_color_hair"); }
    void LogApplyRgbColorBackground() { LogEvent("apply_rgb_color_background"); }
    void LogApplyRgbColorPaint() { LogEvent("apply_rgb_color_paint"); }
    // Saving dolls.
    void LogCreateCharacter() { LogEvent("create_character"); }
    void LogCharacterSpawned() { LogEvent("character_spawned"); }
    void LogScrollCharacterDelete() { LogEvent("scrollcharacter_delete"); }
    // Photo studio, screenshots and sharing.
    void LogCreateNewPhoto() { LogEvent("create_new_photo"); }
    void LogSaveToGalleryTapped() { LogEvent("save_to_gallery_tapped"); }
    void LogScreenshotTappedSave() { LogEvent("screenshot_tapped_save"); }
    void LogScreenshotTappedShare() { LogEvent("screenshot_tapped_share"); }
    void LogBattleShare() { LogEvent("battle_share"); }
    void LogBattleScreenshot() { LogEvent("battle_screenshot"); }
    void LogShowPopupPermissionPhotos() { LogEvent("show_popup_permission_photos"); }
    void LogOpenSettingPhotosTapped() { LogEvent("open_setting_photos_tapped"); }
    // Battle, chest room, profile.
    void LogBattleSubmit() { LogEvent("battle_submit"); }
    void LogBattleReview() { LogEvent("battle_review"); }
    void LogLevelEndHomeTapped() { LogEvent("level_end_home_tapped"); }
    void LogBattleChestRoom() { LogEvent("battle_chest_room"); }
    void LogPopupAvatarShow() { LogEvent("popup_avatar_show"); }
    void LogProfileShow() { LogEvent("profile_show"); }
    void LogProfileChangeName() { LogEvent("profile_change_name"); }
    // Dress painting.
    void LogPaintStart() { LogEvent("paint_start"); }
    // Wardrobe, random gift, doll test.
    void LogPopupShowWardrobe() { LogEvent("popup_show_wardrobe"); }
    void LogPopupShowHalloween() { LogEvent("popup_show_halloween"); }
    void LogAdRewardedWardrobeUnlock() { LogEvent("ad_rewarded_wardrobe_unlock"); }
    void LogAdRewardedHalloweenUnlock() { LogEvent("ad_rewarded_halloween_unlock"); }
    void LogRandomGiftTapped() { LogEvent("random_gift_tapped"); }
    void LogAdRewardedGiftSkinUnlock() { LogEvent("ad_rewarded_gift_skin_unlock"); }
    void LogAdRewardedGiftCoinVideoClaim() { LogEvent("ad_rewarded_gift_coin_video_claim"); }
    void LogAdRewardedTestDollClaim() { LogEvent("ad_rewarded_test_doll_claim"); }
    // Store and daily deal.
    void LogPopupShowStore() { LogEvent("popup_show_store"); }
    void LogAdRewardedMoreCoin() { LogEvent("ad_rewarded_morecoin"); }
    void LogUserIap() { LogEvent("user_iap"); }
    void LogAdRewardedDailyDeal() { LogEvent("ad_rewarded_dailydeal"); }
    // Language, settings and rating.
    void LogPopupLanguageShow() { LogEvent("popup_language_show"); }
    void LogPopupSettingShow() { LogEvent("popup_setting_show"); }
    void LogRateShow() { LogEvent("rate_show"); }
    void LogRateNotNow() { LogEvent("rate_notNow"); }

  private:
    // Hands the event to the current analytics service; a throwing service is logged, not
    // passed on.
    static void Send(const std::string& name, const ds::AnalyticsParams& params);
};
