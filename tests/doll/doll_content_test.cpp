// The shipped doll content loads and holds what the game needs; broken content is refused with
// one line naming the asset file and the entry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "doll/DollContent.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"

namespace {

using Json = nlohmann::json;

// Takes the bare asset name and adds the folder and extension here, so the table rows below can
// name assets as the error lines do, minus ".json". An empty optional is passed on to the caller
// rather than treated as a failure.
std::optional<std::string> Shipped(const std::string& asset) {
    return ds::Resources::LoadText(std::string(DollContent::kFolder) + asset + ".json");
}

// Checks proportions and minimum sizes instead of exact contents, so items can be added without
// touching this test as long as the balance between free, video and reward-only items holds.
TEST(DollContentTest, ShippedContentLoadsWithEnoughOfEverything) {
    std::string err;
    ASSERT_TRUE(DollContent::Load(&err)) << err;
    const DollContent& c = *DollContent::Get();
    // Every item of every category lands in exactly one of these three counters, and anything that
    // is neither NONE nor AD is counted as buy.
    int free = 0, ad = 0, buy = 0;
    for (int cat = 0; cat < KZ_Const::CATEGORY_COUNT; ++cat) {
        EXPECT_GE(c.listAvailableItems.listItemsInfo[cat].listItemsInfo.size(), 3u) << cat;
        for (int i = 0; i < c.decoreConfig.ItemCount(cat); ++i) {
            ItemConditionType t = c.UnlockCondition(cat, i);
            (t == ItemConditionType::NONE ? free : t == ItemConditionType::AD ? ad : buy)++;
        }
    }
    int total = free + ad + buy;
    // Integer arithmetic sets the band: with 205 items the target is 102 and the tolerance 20, so
    // 82 to 122 free items pass.
    EXPECT_NEAR(free, total / 2, total / 10) << "about half the items are free";
    EXPECT_GT(ad, 3 * buy) << "most locked items cost a video";
    EXPECT_GT(buy, 0);
    EXPECT_GE(c.lockedItems.lockedItems.size(), 20u);
    EXPECT_GE(c.premiumCharacters.size(), 12u);
    int inWardrobe = 0;
    // The flag adds as 0 or 1, so the sum is the number of premium dolls obtainable in the
    // wardrobe. The two checks after it require some of them to be, but not all.
    for (const auto& p : c.premiumCharacters) inWardrobe += p.canGotInWardrobe;
    EXPECT_GT(inWardrobe, 0);
    EXPECT_LT(inWardrobe, static_cast<int>(c.premiumCharacters.size()));
    EXPECT_FALSE(c.premiumSkinPreview.listBackgroundLoading.empty());
    // A reward-only item must be obtainable somewhere: as a premium doll's reward or in the pool.
    for (int cat = 0; cat < KZ_Const::CATEGORY_COUNT; ++cat)
        for (int i = 0; i < c.decoreConfig.ItemCount(cat); ++i) {
            // NONE and AD items have their own way to be unlocked, so only BUY items need a source
            // among the rewards.
            if (c.UnlockCondition(cat, i) != ItemConditionType::BUY) continue;
            bool given = false;
            for (const auto& p : c.premiumCharacters)
                for (const auto& r : p.rewardItems) given |= r == KZ_ItemInfoData{cat, i};
            // The pool is searched even when a premium doll already gives the item. The |= keeps
            // an earlier hit, so one source of either kind is enough.
            for (const auto& e : c.lockedItems.lockedItems)
                given |= e.itemInfo == KZ_ItemInfoData{cat, i};
            EXPECT_TRUE(given) << "category " << cat << " item " << i << " is never handed out";
        }
    // Looking up the last entry shows that the search reaches the end of the list; an id that no
    // doll has must give null, not some default doll.
    EXPECT_NE(c.FindPremium(c.premiumCharacters.back().characterId), nullptr);
    EXPECT_EQ(c.FindPremium(-42), nullptr);
}

// One way to spoil a single asset, with the complete error line expected for it. The edit works on
// parsed JSON, so a row states only what differs from the shipped content.
struct Rejection {
    const char* name;
    const char* asset;
    std::function<void(Json&)> breakIt;  // null: the asset is missing
    std::string line;
};

TEST(DollContentTest, BrokenContentIsRefusedWithOneLineNamingAssetAndEntry) {
    // The rows lean on the shipped data: itemId 16 is the first one outside a category of 16
    // items, and erasing entry 17 of 18 leaves 17. Resizing a category or reordering entries means
    // updating the indices and counts in these lines too.
    const std::vector<Rejection> rows = {
        {"broken sprite name", "KZ_DecoreConfigScriptable",
         [](Json& j) { j["listDecoreSprites"][11]["sprites"][3] = "doll/dress/dress_99"; },
         "KZ_DecoreConfigScriptable.json: listDecoreSprites[11].sprites[3]: no sprite named "
         "'doll/dress/dress_99'"},
        {"catalogue without a category", "KZ_DecoreConfigScriptable",
         [](Json& j) { j["listDecoreSprites"].erase(17); },
         "KZ_DecoreConfigScriptable.json: listDecoreSprites: has 17 lists, needs 18"},
        {"free item out of range", "KZ_ListItemInfoScriptable",
         [](Json& j) { j["listItemsInfo"][3]["listItemsInfo"][0]["itemId"] = 16; },
         "KZ_ListItemInfoScriptable.json: listItemsInfo[3].listItemsInfo[0]: itemId 16 is "
         "outside category 3 (16 items)"},
        {"free item that costs a video", "KZ_ListItemInfoScriptable",
         [](Json& j) {
             // The appended entry is reported as index 6, so the shipped list must hold exactly
             // six entries, and item 6 of category 0 must have a condition other than NONE.
             j["listItemsInfo"][0]["listItemsInfo"].push_back({{"decoreId", 0}, {"itemId", 6}});
         },
         "KZ_ListItemInfoScriptable.json: listItemsInfo[0].listItemsInfo[6]: category 0 item 6 is "
         "free here but not NONE"},
        {"look of the wrong length", "KZ_PremiumCharacterScriptable",
         [](Json& j) { j["characters"][2]["itemIds"].erase(17); },
         "KZ_PremiumCharacterScriptable.json: characters[2].itemIds: has 17 entries, a look "
         "needs 18"},
        {"look index out of range", "KZ_PremiumCharacterScriptable",
         [](Json& j) { j["characters"][0]["itemIds"][11] = 40; },
         "KZ_PremiumCharacterScriptable.json: characters[0].itemIds[11]: item 40 is outside "
         "category 11 (16 items)"},
        {"look without eyes", "KZ_PremiumCharacterScriptable",
         [](Json& j) { j["characters"][4]["itemIds"][3] = -1; },
         "KZ_PremiumCharacterScriptable.json: characters[4].itemIds[3]: -1 in category 3, which "
         "is never empty"},
        {"missing field", "KZ_PremiumCharacterScriptable",
         [](Json& j) { j["characters"][1].erase("skinName"); },
         "KZ_PremiumCharacterScriptable.json: characters[1]: missing 'skinName'"},
        {"reward picture of another item", "KZ_PremiumCharacterScriptable",
         [](Json& j) { j["characters"][0]["rewardItemsSprite"][0] = "doll/dress/dress_04"; },
         "KZ_PremiumCharacterScriptable.json: characters[0].rewardItemsSprite[0]: "
         "'doll/dress/dress_04' is not the picture of category 11 item 3"},
        {"reward pool index out of range", "KZ_LockedItemScriptable",
         [](Json& j) { j["lockedItems"][0]["itemInfo"]["itemId"] = 99; },
         "KZ_LockedItemScriptable.json: lockedItems[0].itemInfo: category 1 item 99 is not in "
         "the catalogue"},
        {"condition table too short", "KZ_ItemConditionScriptable",
         [](Json& j) { j["listItemConditions"][5]["conditions"].erase(9); },
         "KZ_ItemConditionScriptable.json: listItemConditions[5].conditions: has 9 entries for 10 "
         "items"},
        {"unknown condition", "KZ_ItemConditionScriptable",
         [](Json& j) { j["listItemConditions"][2]["conditions"][1] = "COINS"; },
         "KZ_ItemConditionScriptable.json: listItemConditions[2].conditions[1]: 'COINS' is not "
         "NONE, AD or BUY"},
        {"dress without its arms", "KZ_ArmsUIConfigScriptable",
         [](Json& j) {
             // Bound by reference so that the erase changes the document itself and not a copy.
             auto& top = j["listArmsTop"];
             for (size_t k = 0; k < top.size(); ++k)
                 if (top[k]["name"] == "dress_03") {
                     // The arm is found by name because its position in the list is not fixed.
                     // Leaving the loop right after the erase avoids carrying on with an index
                     // whose following elements have shifted.
                     top.erase(k);
                     break;
                 }
         },
         "KZ_ArmsUIConfigScriptable.json: listArmsBottom/listArmsTop: no arm named 'dress_03' for "
         "category 11 item 3"},
        {"arm picture missing", "KZ_ArmsUIConfigScriptable",
         [](Json& j) { j["listArmsBottom"][0]["parts"][0]["sprite"] = "doll/arm/nope"; },
         "KZ_ArmsUIConfigScriptable.json: listArmsBottom[0].parts[0].sprite: no sprite named "
         "'doll/arm/nope'"},
        {"unknown special wing", "KZ_CharacterImageScriptable",
         [](Json& j) { j["listSpecialWings"][0] = "wing_99"; },
         "KZ_CharacterImageScriptable.json: listSpecialWings[0]: 'wing_99' is not a wing picture"},
        {"layer missing from the stack", "KZ_CharacterImageScriptable",
         [](Json& j) { j["layerOrder"].erase(0); },
         "KZ_CharacterImageScriptable.json: layerOrder: misses 'backhair'"},
        {"not JSON", "KZ_LookHintsScriptable", [](Json& j) { j = "{"; },
         "KZ_LookHintsScriptable.json: (file): the top level is not an object"},
        {"asset missing", "KZ_PremiumSkinPreviewScriptable", nullptr,
         "KZ_PremiumSkinPreviewScriptable.json: (file): not found in data/doll/"},
    };
    // The real sprite lookup is used, so a row fails on the name it breaks while the untouched
    // sprite names still resolve.
    auto hasSprite = [](const std::string& s) { return ds::Sprites::Has(s); };
    for (const Rejection& row : rows) {
        SCOPED_TRACE(row.name);
        // Stands in for the asset reader: the row's asset comes back spoiled and all others as
        // shipped, so the reported error can only come from that one edit.
        auto text = [&](const std::string& asset) -> std::optional<std::string> {
            std::optional<std::string> t = Shipped(asset);
            if (asset != row.asset || !t) return t;
            // An empty std::function tests as false, which makes the asset look absent.
            if (!row.breakIt) return std::nullopt;
            // Parsed afresh on each request, so an edit never leaks into another row.
            Json j = Json::parse(*t);
            row.breakIt(j);
            // A dump is always well-formed JSON. The row that assigns "{" therefore yields a
            // quoted string, refused for not being an object; malformed text is covered by the
            // next test.
            return j.dump();
        };
        std::string err;
        EXPECT_EQ(DollContent::Parse(text, hasSprite, &err), nullptr);
        // The whole line is compared, so rewording a message in the loader means changing its row
        // here.
        EXPECT_EQ(err, row.line);
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(DollContentTest, AFailedLoadKeepsTheContentLoadedBefore) {
    std::string err;
    ASSERT_TRUE(DollContent::Load(&err)) << err;
    const DollContent* before = DollContent::Get();
    // Registered text takes the place of the shipped file under the same path, and this one is cut
    // off inside an array.
    ds::Resources::RegisterText(std::string(DollContent::kFolder) + "KZ_LookHintsScriptable.json",
                                "{\"frontHairBackHair\": [1, 2,");
    EXPECT_FALSE(DollContent::Load(&err));
    EXPECT_EQ(err, "KZ_LookHintsScriptable.json: (file): not valid JSON");
    // Comparing pointers shows that the earlier content object itself is still current, not an
    // equal reload.
    EXPECT_EQ(DollContent::Get(), before);
    // Removes the registered text; otherwise later loads in this process would keep failing on it.
    // The final load proves the recovery.
    ds::Resources::ClearAll();
    EXPECT_TRUE(DollContent::Load(&err)) << err;
}

}  // namespace
