/*
 * Turns the game's reporting calls into named events with typed parameters and passes them to the
 * analytics service. Most named methods choose an event name and parameter names, then call a
 * LogEvent overload, which picks the parameter types and whether a console line is written. The
 * overloads, the currency methods and the paid-impression method all end in Send, which looks up
 * the service and stops its exceptions. Attribution events take their own path through a second
 * service. Nothing is stored between calls, so no order of calls is needed.
 */
#include "services/KZ_AnalyticsEventManager.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/GameServices.h"

using ds::AnalyticsParams;
using ds::AnalyticsService;
using ds::Log;

namespace {

// The result has no line break, so callers put "\n" between the parts and the last line ends
// without one.
std::string Line(const std::string& name, const std::string& value) {
    return name + ": " + value;
}

}  // namespace

// Without a service the event is dropped silently: it is neither queued nor retried. An exception
// from LogEvent of the service ends here, so callers carry on as if the event had been sent.
void KZ_AnalyticsEventManager::Send(const std::string& name, const AnalyticsParams& params) {
    // The local shared_ptr keeps this service alive for the whole call, even if GameServices is
    // given another one meanwhile.
    std::shared_ptr<AnalyticsService> service = ds::GameServices::Get().analytics;
    if (!service) return;
    try {
        service->LogEvent(name, params);
    } catch (const std::exception& e) {
        // Exceptions derived from std::exception carry a text worth logging; the catch-all below
        // can give just the event name.
        Log::Error("analytics: '{}' was not sent: {}", name, e.what());
    } catch (...) {
        Log::Error("analytics: '{}' was not sent", name);
    }
}

// ---- generic forms ---------------------------------------------------------------------------

void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType) {
    // Send returns normally with no service or a failing one, so the console line is written in
    // those cases too and does not prove that the event went out.
    Send(eventType, {});
    Log::Info("eventname: " + eventType);
}

void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue) {
    Send(eventType, {{paramName, paramValue}});
    Log::Info("eventname: " + eventType + "\n" + Line(paramName, paramValue));
}

// The C++ type of the third argument chooses between this overload and the text one. Passing 7
// sends an integer, passing "7" sends text, so a change of argument type at a call site changes
// the type of the reported parameter.
void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        int paramValue) {
    // The braces widen int to int64_t, the integer type used for parameters throughout; they would
    // refuse to compile a narrowing conversion.
    Send(eventType, {{paramName, int64_t{paramValue}}});
    Log::Info("eventname: " + eventType + "\n" + Line(paramName, std::to_string(paramValue)));
}

void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue,
                                        const std::string& paramName2,
                                        const std::string& paramValue2) {
    // Parameters go into the list in argument order, each name directly followed by its value.
    Send(eventType, {{paramName, paramValue}, {paramName2, paramValue2}});
    Log::Info("eventname: " + eventType + "\n" + Line(paramName, paramValue) + "\n" +
              Line(paramName2, paramValue2));
}

void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        int paramValue, const std::string& paramName2,
                                        int paramValue2) {
    Send(eventType, {{paramName, int64_t{paramValue}}, {paramName2, int64_t{paramValue2}}});
}

// Differs from the two-text overload in the last argument alone. An integer there also means no
// console line, so such events can't be followed in the log.
void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue,
                                        const std::string& paramName2, int paramValue2) {
    Send(eventType, {{paramName, paramValue}, {paramName2, int64_t{paramValue2}}});
}

void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue,
                                        const std::string& paramName2,
                                        const std::string& paramValue2,
                                        const std::string& paramName3,
                                        const std::string& paramValue3) {
    Send(eventType,
         {{paramName, paramValue}, {paramName2, paramValue2}, {paramName3, paramValue3}});
}

// The integer stays a number in the event and is turned into decimal text for the console alone.
// The three-text overload above writes no console line, so changing the last argument to text
// would silence the log as well.
void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue,
                                        const std::string& paramName2,
                                        const std::string& paramValue2,
                                        const std::string& paramName3, int paramValue3) {
    Send(eventType,
         {{paramName, paramValue}, {paramName2, paramValue2}, {paramName3, int64_t{paramValue3}}});
    Log::Info("eventname: " + eventType + "\n" + Line(paramName, paramValue) + "\n" +
              Line(paramName2, paramValue2) + "\n" + Line(paramName3, std::to_string(paramValue3)));
}

void KZ_AnalyticsEventManager::LogEvent(
    const std::string& eventType, const std::string& paramName, const std::string& paramValue,
    const std::string& paramName2, const std::string& paramValue2, const std::string& paramName3,
    const std::string& paramValue3, const std::string& paramName4, const std::string& paramValue4) {
    Send(eventType, {{paramName, paramValue},
                     {paramName2, paramValue2},
                     {paramName3, paramValue3},
                     {paramName4, paramValue4}});
}

// The two texts must come before the two integers; no overload takes them in another order.
void KZ_AnalyticsEventManager::LogEvent(const std::string& eventType, const std::string& paramName,
                                        const std::string& paramValue,
                                        const std::string& paramName2,
                                        const std::string& paramValue2,
                                        const std::string& paramName3, int paramValue3,
                                        const std::string& paramName4, int paramValue4) {
    Send(eventType, {{paramName, paramValue},
                     {paramName2, paramValue2},
                     {paramName3, int64_t{paramValue3}},
                     {paramName4, int64_t{paramValue4}}});
}

// Takes the level as text and fixes the parameter name to "level_name", while the console line
// labels the same value "level".
void KZ_AnalyticsEventManager::LogLevelEvent(const std::string& eventType,
                                             const std::string& level) {
    Send(eventType, {{"level_name", level}});
    Log::Info("eventname: " + eventType + "\nlevel: " + level);
}

// One spend produces two events with the same amount. For position "shop" and value 500,
// "economy_spend" goes out with 500, then the platform's spend event with item name "shop" and
// 500. Calling LogEventCurrencySpend directly, as LogPopupUnlockItemSpend does, gives the second
// event alone. The value is passed on unchecked, zero and negative numbers included.
void KZ_AnalyticsEventManager::LogEventEconomySpend(const std::string& position, int value) {
    // The literal "coin" is wrapped in std::string so that the parameter is built from the same
    // type as the position, not from a const char pointer.
    Send("economy_spend", {{"economy_spend_position", position},
                           {"economy_spend_type", std::string("coin")},
                           {"economy_spend_value", int64_t{value}}});
    LogEventCurrencySpend(position, value);
    // The log shows the method's name here, not "economy_spend", so a search of the console for
    // the event name won't find this line.
    Log::Info("eventname: LogEventEconomySpend \nscreen: " + position +
              "\nvalue: " + std::to_string(value));
}

// Mirrors the spend method with two events per call, but the position reaches "economy_earn"
// alone, because the platform's earn event below has no parameter for it.
void KZ_AnalyticsEventManager::LogEventEconomyEarn(const std::string& position, int value) {
    Send("economy_earn", {{"economy_earn_position", position},
                          {"economy_earn_type", std::string("coin")},
                          {"economy_earn_value", int64_t{value}}});
    LogEventCurrencyEarn(value);
    Log::Info("eventname: LogEventEconomyEarn \nscreen: " + position +
              "\nvalue: " + std::to_string(value));
}

// Uses the service's own constants for the event and parameter names, so these are not spelled
// here as the game's other events are. It writes no console line itself.
void KZ_AnalyticsEventManager::LogEventCurrencySpend(const std::string& position, int value) {
    Send(AnalyticsService::kEventSpendVirtualCurrency,
         {{AnalyticsService::kParamItemName, position},
          {AnalyticsService::kParamValue, int64_t{value}},
          {AnalyticsService::kParamVirtualCurrencyName, std::string("coin")}});
}

void KZ_AnalyticsEventManager::LogEventCurrencyEarn(int value) {
    Send(AnalyticsService::kEventEarnVirtualCurrency,
         {{AnalyticsService::kParamValue, int64_t{value}},
          {AnalyticsService::kParamVirtualCurrencyName, std::string("coin")}});
}

// The count becomes part of the event name: "15" gives "campaign_ad_inter_view_15" with no
// parameters. The text is not checked here; IsAdCountMilestone holds the rule for which counts are
// due, and the caller has to apply it. The three methods below build their names the same way.
void KZ_AnalyticsEventManager::LogEventInterCountPerday(const std::string& viewCount) {
    LogEvent("campaign_ad_inter_view_" + viewCount);
}

void KZ_AnalyticsEventManager::LogEventVideoCountPerday(const std::string& viewCount) {
    LogEvent("campaign_ad_video_view_" + viewCount);
}

void KZ_AnalyticsEventManager::LogEventAdsPerday(const std::string& viewCount) {
    LogEvent("campaign_ad_total_view_" + viewCount);
}

// IsAdCountMilestone speaks of ad counts, so it does not cover this one; whatever text is passed
// ends up in the name.
void KZ_AnalyticsEventManager::LogEventCompleteLevelCount(const std::string& viewCount) {
    LogEvent("campaign_complete_level_" + viewCount);
}

// Does not go through Send: it uses the attribution service, writes no console line and reports no
// failure. A missing service makes the call do nothing. An event wanted in both services needs a
// second call to one of the analytics methods.
void KZ_AnalyticsEventManager::SendAttributionEvent(const std::string& eventName) {
    std::shared_ptr<ds::AttributionService> service = ds::GameServices::Get().attribution;
    if (!service) return;
    try {
        service->SendEvent(eventName);
    } catch (...) {
        // The attribution SDK's failures never reach the game.
    }
}

// ---- events with parameters ------------------------------------------------------------------

void KZ_AnalyticsEventManager::LogAdBannerLoad(bool success) {
    // The result is sent as the text "success" or "failed", not as a flag, which selects the
    // one-text overload and its console line.
    LogEvent("ad_banner_load", "ad_banner_load_result", success ? "success" : "failed");
}

void KZ_AnalyticsEventManager::LogAdInterLoad(bool success) {
    LogEvent("ad_inter_load", "ad_inter_load_result", success ? "success" : "failed");
}

// The parameter is "ad_inter_position" here, while the video and inter-reward events below use
// "screen_name" for their place.
void KZ_AnalyticsEventManager::LogAdInterShow(const std::string& place) {
    LogEvent("ad_inter_show", "ad_inter_position", place);
}

void KZ_AnalyticsEventManager::LogAdVideoShow(const std::string& screenName) {
    LogEvent("ad_video_show", "screen_name", screenName);
}

void KZ_AnalyticsEventManager::LogAdInterRewardShow(const std::string& screenName) {
    LogEvent("ad_interreward_show", "screen_name", screenName);
}

// Separate from LogAdVideoShow, so that ads shown and rewards given can be counted apart under the
// same "screen_name". The inter-reward pair is split in the same way.
void KZ_AnalyticsEventManager::LogAdVideoReward(const std::string& screenName) {
    LogEvent("ad_video_reward", "screen_name", screenName);
}

void KZ_AnalyticsEventManager::LogAdInterRewardPaid(const std::string& screenName) {
    LogEvent("ad_interreward_paid", "screen_name", screenName);
}

// Calls Send directly because no LogEvent overload takes a floating-point value or six parameters.
// The amount is sent twice: 1250000 micros become the text "1250000" and the number 1.25.
void KZ_AnalyticsEventManager::LogPaidAdImpression(int64_t valueMicros, const std::string& currency,
                                                   const std::string& precision,
                                                   const std::string& adUnitId,
                                                   const std::string& network) {
    Send("paid_ad_impression", {{"valuemicros", std::to_string(valueMicros)},
                                {"value", static_cast<double>(valueMicros) / 1000000.0},
                                {"currency", currency},
                                {"precision", precision},
                                {"adunitid", adUnitId},
                                {"network", network}});
}

void KZ_AnalyticsEventManager::LogAdOpenLoadFailed(const std::string& message) {
    LogEvent("ad_open_load_failed", "ad_open_failed_message", message);
}

void KZ_AnalyticsEventManager::LogUserActive(int day) {
    LogEvent("user_active", "day", day);
}

// Day and session are turned into text and the number stays an integer, which selects the text,
// text, integer overload. Day 3, session 2 and number 7 are sent as "3", "2" and 7, with a console
// line for each.
void KZ_AnalyticsEventManager::LogCampaignBattleNumber(int day, int session, int number) {
    LogEvent("campaign_battle_number", "day", std::to_string(day), "session",
             std::to_string(session), "number", number);
}

void KZ_AnalyticsEventManager::LogGeneralGameMode(const std::string& gameMode) {
    LogEvent("general_gamemode", "game_mode", gameMode);
}

void KZ_AnalyticsEventManager::LogBattleStart(const std::string& theme) {
    LogEvent("battle_start", "battle_theme", theme);
}

// The result is the text "True" or "False", with a capital letter. Both scores are text as well,
// so this uses the three-text overload and leaves no console line.
void KZ_AnalyticsEventManager::LogBattleComplete(bool won, int yourScore, int botScore) {
    LogEvent("battle_complete", "battle_result", won ? "True" : "False", "your_score",
             std::to_string(yourScore), "bot_score", std::to_string(botScore));
}

void KZ_AnalyticsEventManager::LogCrossPromotionShow(const std::string& gameId) {
    LogEvent("cross_promotion_show", "game_id", gameId);
}

void KZ_AnalyticsEventManager::LogCrossPromotionClick(const std::string& gameId) {
    LogEvent("cross_promotion_click", "game_id", gameId);
}

// The page id goes out as "paint_item_name" here but as "dress_name" in the two page events below.
void KZ_AnalyticsEventManager::LogPaintTry(const std::string& pageId) {
    LogEvent("paint_try", "paint_item_name", pageId);
}

void KZ_AnalyticsEventManager::LogPaintDressSelectPage(const std::string& pageId) {
    LogEvent("paint_dress_select_page", "dress_name", pageId);
}

// The integer count selects the text and integer overload, so unlike the page selection above this
// event leaves no console line.
void KZ_AnalyticsEventManager::LogPaintDressAddPage(const std::string& pageId, int pageCount) {
    LogEvent("paint_dress_add_page", "dress_name", pageId, "page_count", pageCount);
}

// The index is sent as text: design 4 becomes "4". The two methods below use the same parameter
// name and type, so the three events can be compared by design.
void KZ_AnalyticsEventManager::LogPaintDressUnlockTapped(int designIndex) {
    LogEvent("paint_dress_unlock_tapped", "paint_item_id", std::to_string(designIndex));
}

void KZ_AnalyticsEventManager::LogPaintDesign(int designIndex) {
    LogEvent("paint_design", "paint_item_id", std::to_string(designIndex));
}

void KZ_AnalyticsEventManager::LogPaintUnlock(int designIndex) {
    LogEvent("paint_unlock", "paint_item_id", std::to_string(designIndex));
}

// Here the index stays an integer, unlike the design indexes above.
void KZ_AnalyticsEventManager::LogProfileChangeAva(int avatarIndex) {
    LogEvent("profile_change_ava", "ava_id", avatarIndex);
}

// Joins both numbers into one id. The underscore keeps pairs apart: 3 and 12 give "3_12", while 31
// and 2 give "31_2"; without it both would be "312".
void KZ_AnalyticsEventManager::LogAdRewardedImageDecoreItem(int decoreId, int itemIndex) {
    LogEvent("ad_rewarded_imagedecore_item", "item_id",
             std::to_string(decoreId) + "_" + std::to_string(itemIndex));
}

// Builds the id in the same way as the image decoration event, so equal ids can occur in both and
// the event name is what tells them apart.
void KZ_AnalyticsEventManager::LogAdRewardedCharacterItem(int category, int itemIndex) {
    LogEvent("ad_rewarded_character_item", "item_id",
             std::to_string(category) + "_" + std::to_string(itemIndex));
}

// The position is fixed to "battle_item_unlock" and the caller supplies the other two texts. Three
// texts mean no console line.
void KZ_AnalyticsEventManager::LogItemUnlock(const std::string& unlockType,
                                             const std::string& itemSpriteName) {
    LogEvent("item_unlock", "unlock_type", unlockType, "position", "battle_item_unlock", "item_id",
             itemSpriteName);
}

void KZ_AnalyticsEventManager::LogIapCheckout(const std::string& productName) {
    LogEvent("iap_checkout", "iap_item_name", productName);
}

void KZ_AnalyticsEventManager::LogIapPurchase(const std::string& productName) {
    LogEvent("iap_purchase", "iap_item_name", productName);
}

// Shares the event name "iap_purchase" with LogIapPurchase but sends a position instead of a
// product name. Counting by event name adds both together; the parameter present tells them apart.
void KZ_AnalyticsEventManager::LogIapPurchaseFromSettings() {
    LogEvent("iap_purchase", "iap_position", "popup_setting");
}

void KZ_AnalyticsEventManager::LogPopupDailySigninTapped(int day) {
    LogEvent("popup_daily_signin_tapped", "day_signin", day);
}

void KZ_AnalyticsEventManager::LogStartSpin(const std::string& actionType) {
    LogEvent("start_spin", "action_type", actionType);
}

void KZ_AnalyticsEventManager::LogSpinRewarded(const std::string& rewardType) {
    LogEvent("spin_rewarded", "reward_type", rewardType);
}

void KZ_AnalyticsEventManager::LogAdRewardedQuestSkip(const std::string& taskType) {
    LogEvent("ad_rewarded_quest_skip", "task_type", taskType);
}

void KZ_AnalyticsEventManager::LogPopupGalleryAction(const std::string& actionType) {
    LogEvent("popup_gallery_action", "action_type", actionType);
}

// The index is converted to text before sending, while the day and star events nearby keep their
// integers.
void KZ_AnalyticsEventManager::LogTestDollClaim(int index) {
    LogEvent("test_doll_claim", "test_doll_id", std::to_string(index));
}

void KZ_AnalyticsEventManager::LogPopupLanguageSelected(const std::string& language) {
    LogEvent("popup_language_selected", "language", language);
}

void KZ_AnalyticsEventManager::LogRateSubmit(int stars) {
    LogEvent("rate_submit", "rate_star", stars);
}

void KZ_AnalyticsEventManager::LogWardrobeTry(int id) {
    LogEvent("wardrobe_try", "wardrobe_id", id);
}

// Keeps the parameter name "wardrobe_id" although the event differs, so a Halloween id and a
// wardrobe id are told apart by event name alone. The unlock events and the gift skin event below
// do the same.
void KZ_AnalyticsEventManager::LogHalloweenTry(int id) {
    LogEvent("halloween_try", "wardrobe_id", id);
}

void KZ_AnalyticsEventManager::LogWardrobeUnlocked(int id) {
    LogEvent("wardrobe_unlocked", "wardrobe_id", id);
}

void KZ_AnalyticsEventManager::LogHalloweenUnlocked(int id) {
    LogEvent("halloween_unlocked", "wardrobe_id", id);
}

void KZ_AnalyticsEventManager::LogPopupWishCoinWish(const std::string& wishType) {
    LogEvent("popup_wish_coin_wish", "wish_type", wishType);
}

// Same "wish_type" parameter as the coin wish above; the event name shows whether coins or an ad
// was involved.
void KZ_AnalyticsEventManager::LogAdRewardedWish(const std::string& wishType) {
    LogEvent("ad_rewarded_wish", "wish_type", wishType);
}

void KZ_AnalyticsEventManager::LogGiftSkinUnlocked(int id) {
    LogEvent("gift_skin_unlocked", "wardrobe_id", id);
}
