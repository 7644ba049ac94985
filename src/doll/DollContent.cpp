/*
 * Loads the doll assets into one DollContent object and refuses the whole set if any cross-check
 * fails. Load supplies the file and sprite lookups to Parse, which reads the assets one after
 * another into a fresh object and then runs Check on it. Only a fully checked object replaces the
 * one held by Loaded(), which Get, GetOrLoad and Set share. Check walks through the assets in a
 * fixed order, catalogue first, because the later blocks index lists whose sizes the earlier ones
 * have proved. The first fault ends the work and becomes the single error line.
 */
#include "doll/DollContent.h"

#include <set>

#include "core/KZ_CharacterItemType.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"

namespace {

// The one owner of the loaded content, created on first use. Replacing the content through Load or
// Set destroys the previous object, so a pointer obtained from Get must not be kept across either
// call.
std::unique_ptr<DollContent>& Loaded() {
    static std::unique_ptr<DollContent> content;
    return content;
}

// Collects the first fault of the cross-checks as "<asset>.json: <entry>: <what>".
struct Faults {
    std::string first;
    // Keeps only the first message, so a later call cannot hide the original cause. Since a
    // recorded fault turns ok() false, it also serves as the stop signal for the loops and blocks
    // in Check.
    bool Fail(const char* asset, const std::string& where, const std::string& what) {
        if (first.empty()) first = std::string(asset) + ".json: " + where + ": " + what;
        return false;
    }
    bool ok() const { return first.empty(); }
};

// Calls can be nested to build a path: At(At("listArmsTop", 2) + ".parts", 0) gives
// "listArmsTop[2].parts[0]".
std::string At(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

std::string Quote(const std::string& s) {
    return "'" + s + "'";
}

}  // namespace

const DollContent* DollContent::Get() {
    return Loaded().get();
}

const DollContent* DollContent::GetOrLoad(const char* who) {
    // This test comes before the failure flag, so content supplied by Set or by a direct Load is
    // returned even after an earlier failure here.
    if (const DollContent* c = Get()) return c;
    // Remembers a failed attempt for the rest of the run. Without it, each caller that needs a
    // doll would read the files again and log the same error again.
    static bool failed = false;
    if (failed) return nullptr;
    std::string error;
    if (!Load(&error)) {
        failed = true;
        ds::Log::Error("{}: doll content: {} (no dolls are drawn)", who, error);
        return nullptr;
    }
    return Get();
}

void DollContent::Set(std::unique_ptr<DollContent> content) {
    Loaded() = std::move(content);
}

// Linear search that returns the first match; Check rejects repeated ids, so in parsed content
// there is no second one. The pointer refers into the vector and lives only as long as this
// content.
const KZ_PremiumCharacterScriptable* DollContent::FindPremium(int characterId) const {
    for (const auto& p : premiumCharacters)
        if (p.characterId == characterId) return &p;
    return nullptr;
}

bool DollContent::Load(std::string* error) {
    auto text = [](const std::string& asset) {
        return ds::Resources::LoadText(std::string(kFolder) + asset + ".json");
    };
    auto hasSprite = [](const std::string& name) { return ds::Sprites::Has(name); };
    // The new set is built and checked apart from the loaded one, so a failure here leaves
    // existing pointers from Get valid.
    auto content = Parse(text, hasSprite, error);
    if (!content) return false;
    Loaded() = std::move(content);
    return true;
}

std::unique_ptr<DollContent> DollContent::Parse(
    const std::function<std::optional<std::string>(const std::string& asset)>& text,
    const std::function<bool(const std::string& sprite)>& hasSprite, std::string* error) {
    auto c = std::make_unique<DollContent>();
    // Each asset in turn; the first one missing or malformed stops the load.
    auto read = [&](const char* asset, auto&& parse) {
        // The text is fetched only when its turn comes, so files after the first failing one are
        // not read at all.
        std::optional<std::string> t = text(asset);
        if (!t) {
            if (error) *error = std::string(asset) + ".json: (file): not found in " + kFolder;
            return false;
        }
        return parse(*t);
    };
    // The && chain stops at the first reader that returns false, which keeps its message in error
    // from being overwritten. Each lambda writes into its own member of the new object, so a
    // failed load may leave that object half filled; it is then dropped and never returned.
    bool ok =
        read(KZ_DecoreConfigScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_DecoreConfigScriptable::FromJson(t, c->decoreConfig, error);
             }) &&
        read(KZ_ItemConditionScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_ItemConditionScriptable::FromJson(t, c->itemConditions, error);
             }) &&
        read(KZ_ListItemInfoScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_ListItemInfoScriptable::FromJson(t, c->listAvailableItems, error);
             }) &&
        read(KZ_LockedItemScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_LockedItemScriptable::FromJson(t, c->lockedItems, error);
             }) &&
        read(KZ_PremiumCharacterScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_PremiumCharacterScriptable::FromJson(t, c->premiumCharacters, error);
             }) &&
        read(KZ_PremiumSkinPreviewScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_PremiumSkinPreviewScriptable::FromJson(t, c->premiumSkinPreview, error);
             }) &&
        read(KZ_ArmsUIConfigScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_ArmsUIConfigScriptable::FromJson(t, c->armsUIConfig, error);
             }) &&
        read(KZ_CharacterItemTypeTransformScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_CharacterItemTypeTransformScriptable::FromJson(t, c->itemTransforms,
                                                                          error);
             }) &&
        read(KZ_CharacterImageScriptable::kAsset,
             [&](const std::string& t) {
                 return KZ_CharacterImageScriptable::FromJson(t, c->characterImage, error);
             }) &&
        read(KZ_LookHintsScriptable::kAsset, [&](const std::string& t) {
            return KZ_LookHintsScriptable::FromJson(t, c->lookHints, error);
        });
    // The cross-checks compare assets with each other, so they run only when all of them have been
    // parsed.
    if (!ok || !c->Check(hasSprite, error)) return nullptr;
    return c;
}

// Runs one block per asset, each guarded by f.ok(). The guards are more than a shortcut: the
// blocks index into lists and dereference sprite names on the strength of what the previous blocks
// established, so reordering them or dropping a guard can lead to reads outside a list.
bool DollContent::Check(const std::function<bool(const std::string&)>& hasSprite,
                        std::string* error) const {
    Faults f;
    const int kCategories = KZ_Const::CATEGORY_COUNT;
    const KZ_DecoreConfigScriptable& cat = decoreConfig;
    // The category is tested before ItemCount is asked about it. In a category with 5 items,
    // indices 0 to 4 pass, while -1 and 5 do not.
    auto inRange = [&](int c, int i) {
        return c >= 0 && c < kCategories && i >= 0 && i < cat.ItemCount(c);
    };
    auto itemText = [](int c, int i) {
        return "category " + std::to_string(c) + " item " + std::to_string(i);
    };

    // The catalogue: 18 lists of existing sprites, none empty (never-empty categories need a
    // picture 0, and an empty page is a content mistake everywhere else).
    {
        const char* a = KZ_DecoreConfigScriptable::kAsset;
        // A wrong list count is recorded before the loop, whose f.ok() condition then keeps it
        // from starting. With 17 lists, for instance, listDecoreSprites[17] is never touched.
        if (static_cast<int>(cat.listDecoreSprites.size()) != kCategories)
            f.Fail(a, "listDecoreSprites",
                   "has " + std::to_string(cat.listDecoreSprites.size()) + " lists, needs " +
                       std::to_string(kCategories));
        for (int c = 0; c < kCategories && f.ok(); ++c) {
            const auto& sprites = cat.listDecoreSprites[c].sprites;
            std::string where = At("listDecoreSprites", c) + ".sprites";
            if (sprites.empty()) f.Fail(a, where, "is empty");
            for (size_t i = 0; i < sprites.size() && f.ok(); ++i)
                if (!hasSprite(sprites[i]))
                    f.Fail(a, At(where, i), "no sprite named " + Quote(sprites[i]));
        }
    }

    // Unlock conditions: one per item.
    if (f.ok()) {
        const char* a = KZ_ItemConditionScriptable::kAsset;
        const auto& rows = itemConditions.listItemConditions;
        if (static_cast<int>(rows.size()) != kCategories)
            f.Fail(a, "listItemConditions",
                   "has " + std::to_string(rows.size()) + " entries, needs " +
                       std::to_string(kCategories));
        // Requires the condition rows to match the catalogue one to one: 12 sprites need exactly
        // 12 conditions. The blocks below rely on this when they ask UnlockCondition about any
        // item that is inside its category.
        for (int c = 0; c < kCategories && f.ok(); ++c)
            if (static_cast<int>(rows[c].size()) != cat.ItemCount(c))
                f.Fail(a, At("listItemConditions", c) + ".conditions",
                       "has " + std::to_string(rows[c].size()) + " entries for " +
                           std::to_string(cat.ItemCount(c)) + " items");
    }

    // Free items: exactly the NONE items, each in its own category's entry; the default doll's
    // items among them.
    if (f.ok()) {
        const char* a = KZ_ListItemInfoScriptable::kAsset;
        const auto& lists = listAvailableItems.listItemsInfo;
        if (static_cast<int>(lists.size()) != kCategories)
            f.Fail(a, "listItemsInfo",
                   "has " + std::to_string(lists.size()) + " entries, needs " +
                       std::to_string(kCategories));
        // Checks both directions for each category. The first inner loop proves that what is
        // listed is in range and has condition NONE; the second proves that each NONE item is
        // listed. A change to one asset therefore needs the matching change in the other.
        for (int c = 0; c < kCategories && f.ok(); ++c) {
            std::string where = At("listItemsInfo", c) + ".listItemsInfo";
            const auto& items = lists[c].listItemsInfo;
            for (size_t k = 0; k < items.size() && f.ok(); ++k) {
                const KZ_ItemInfoData& it = items[k];
                // The range test has to come before UnlockCondition, which is then asked only
                // about items that exist.
                if (it.decoreId != c)
                    f.Fail(a, At(where, k),
                           "decoreId " + std::to_string(it.decoreId) +
                               " in the entry of category " + std::to_string(c));
                else if (!inRange(c, it.itemId))
                    f.Fail(a, At(where, k),
                           "itemId " + std::to_string(it.itemId) + " is outside category " +
                               std::to_string(c) + " (" + std::to_string(cat.ItemCount(c)) +
                               " items)");
                else if (UnlockCondition(c, it.itemId) != ItemConditionType::NONE)
                    f.Fail(a, At(where, k), itemText(c, it.itemId) + " is free here but not NONE");
            }
            for (int i = 0; i < cat.ItemCount(c) && f.ok(); ++i)
                if (UnlockCondition(c, i) == ItemConditionType::NONE &&
                    !listAvailableItems.Contains(c, i))
                    f.Fail(a, At("listItemsInfo", c), itemText(c, i) + " is NONE but not listed");
        }
        // Entries of -1 mean that the default doll wears nothing in that category, so they need no
        // free item.
        KZ_ItemArray def = KZ_DefaultItemIds();
        for (int c = 0; c < kCategories && f.ok(); ++c)
            if (def[c] >= 0 && !listAvailableItems.Contains(c, def[c]))
                f.Fail(a, At("listItemsInfo", c),
                       "the default doll's " + itemText(c, def[c]) + " is not free");
    }

    // The reward pool: locked items (never free) with their own pictures.
    if (f.ok()) {
        const char* a = KZ_LockedItemScriptable::kAsset;
        // An empty pool passes, since there is nothing to contradict the catalogue.
        for (size_t k = 0; k < lockedItems.lockedItems.size() && f.ok(); ++k) {
            const auto& e = lockedItems.lockedItems[k];
            std::string where = At("lockedItems", k);
            int c = e.itemInfo.decoreId, i = e.itemInfo.itemId;
            // The order of these tests matters: SpriteName is dereferenced in the last one, and
            // that is valid only because the first has proved that the item exists.
            if (!inRange(c, i))
                f.Fail(a, where + ".itemInfo", itemText(c, i) + " is not in the catalogue");
            else if (UnlockCondition(c, i) == ItemConditionType::NONE)
                f.Fail(a, where + ".itemInfo", itemText(c, i) + " is free, not a reward");
            else if (!hasSprite(e.itemSprite))
                f.Fail(a, where + ".itemSprite", "no sprite named " + Quote(e.itemSprite));
            else if (e.itemSprite != *cat.SpriteName(c, i))
                f.Fail(a, where + ".itemSprite",
                       Quote(e.itemSprite) + " is not the picture of " + itemText(c, i));
        }
    }

    // Premium dolls: complete looks inside the catalogue, rewards with their own pictures.
    if (f.ok()) {
        const char* a = KZ_PremiumCharacterScriptable::kAsset;
        // insert() reports false in .second when the id is already in the set, which is how a
        // repeated id is found.
        std::set<int> ids;
        for (size_t k = 0; k < premiumCharacters.size() && f.ok(); ++k) {
            const auto& p = premiumCharacters[k];
            std::string where = At("characters", k);
            if (!ids.insert(p.characterId).second)
                f.Fail(a, where + ".characterId",
                       "id " + std::to_string(p.characterId) + " is used twice");
            // This line may run after the id fault above, but Fail keeps the earlier message.
            if (p.skinName.empty()) f.Fail(a, where + ".skinName", "is empty");
            for (int c = 0; c < kCategories && f.ok(); ++c) {
                // A negative index means nothing is worn. It is accepted where the category may be
                // empty and refused where KZ_IsNotAllowNone says it may not; other values must
                // name a catalogue item.
                int i = p.itemIds[c];
                if (i < 0 && KZ_IsNotAllowNone(c))
                    f.Fail(a, At(where + ".itemIds", c),
                           "-1 in category " + std::to_string(c) + ", which is never empty");
                else if (i >= 0 && !inRange(c, i))
                    f.Fail(a, At(where + ".itemIds", c),
                           "item " + std::to_string(i) + " is outside category " +
                               std::to_string(c) + " (" + std::to_string(cat.ItemCount(c)) +
                               " items)");
            }
            // Index 8 is the outcoat and 11 the dress. A look with 4 and -1 passes, as does one
            // with -1 in both; 4 and 2 together are refused.
            if (f.ok() && p.itemIds[8] >= 0 && p.itemIds[11] >= 0)
                f.Fail(a, where + ".itemIds",
                       "wears an outcoat and a dress, which exclude each other");
            // The two reward lists run in parallel, entry r of one describing entry r of the
            // other. Their sizes must agree before the loop below, which is bounded by rewardItems
            // but also indexes rewardItemsSprite.
            if (f.ok() && p.rewardItemsSprite.size() != p.rewardItems.size())
                f.Fail(a, where + ".rewardItemsSprite",
                       "has " + std::to_string(p.rewardItemsSprite.size()) + " pictures for " +
                           std::to_string(p.rewardItems.size()) + " reward items");
            for (size_t r = 0; r < p.rewardItems.size() && f.ok(); ++r) {
                int c = p.rewardItems[r].decoreId, i = p.rewardItems[r].itemId;
                const std::string& s = p.rewardItemsSprite[r];
                if (!inRange(c, i))
                    f.Fail(a, At(where + ".rewardItems", r),
                           itemText(c, i) + " is not in the catalogue");
                else if (!hasSprite(s))
                    f.Fail(a, At(where + ".rewardItemsSprite", r), "no sprite named " + Quote(s));
                else if (s != *cat.SpriteName(c, i))
                    f.Fail(a, At(where + ".rewardItemsSprite", r),
                           Quote(s) + " is not the picture of " + itemText(c, i));
            }
        }
    }

    // Loading backgrounds.
    if (f.ok()) {
        const char* a = KZ_PremiumSkinPreviewScriptable::kAsset;
        const auto& bgs = premiumSkinPreview.listBackgroundLoading;
        if (bgs.empty()) f.Fail(a, "listBackgroundLoading", "is empty");
        // Unlike the item pictures, backgrounds belong to no category, so it is enough that the
        // sprite exists.
        for (size_t k = 0; k < bgs.size() && f.ok(); ++k)
            if (!hasSprite(bgs[k]))
                f.Fail(a, At("listBackgroundLoading", k), "no sprite named " + Quote(bgs[k]));
    }

    // Arms: existing pictures, a default arm, a colour per skin, and arms for every outcoat and
    // dress (without them the doll would be drawn armless).
    if (f.ok()) {
        const char* a = KZ_ArmsUIConfigScriptable::kAsset;
        const auto& arms = armsUIConfig;
        // An empty top list is accepted, but the bottom list needs at least its default entry.
        if (arms.listArmsBottom.empty())
            f.Fail(a, "listArmsBottom", "is empty (entry 0 is the default arm)");
        // Shared by both arm lists, with the key passed in so that the message names the right
        // one. Each part needs one of the two known image names, spelled exactly, and an existing
        // sprite.
        auto checkArms = [&](const std::vector<KZ_ArmsUIConfigScriptable::ArmPicture>& list,
                             const char* key) {
            for (size_t k = 0; k < list.size() && f.ok(); ++k)
                for (size_t p = 0; p < list[k].parts.size() && f.ok(); ++p) {
                    const auto& part = list[k].parts[p];
                    std::string where = At(At(key, k) + ".parts", p);
                    if (part.imageName != "Arm" && part.imageName != "NotArm")
                        f.Fail(a, where + ".imageName",
                               Quote(part.imageName) + " is neither 'Arm' nor 'NotArm'");
                    else if (!hasSprite(part.sprite))
                        f.Fail(a, where + ".sprite", "no sprite named " + Quote(part.sprite));
                }
        };
        checkArms(arms.listArmsBottom, "listArmsBottom");
        checkArms(arms.listArmsTop, "listArmsTop");
        for (size_t k = 0; k < arms.listHandItems.size() && f.ok(); ++k) {
            const auto& h = arms.listHandItems[k];
            // A hand item is tied to its outcoat by picture name and not by index, so each outcoat
            // in category 8 is compared with it. Renaming an outcoat sprite breaks that link, and
            // this check reports it.
            bool ofCoat = false;
            for (int i = 0; i < cat.ItemCount(8); ++i)
                ofCoat |= KZ_DecoreConfigScriptable::PictureName(*cat.SpriteName(8, i)) == h.name;
            if (!hasSprite(h.sprite))
                f.Fail(a, At("listHandItems", k) + ".sprite", "no sprite named " + Quote(h.sprite));
            else if (!ofCoat)
                f.Fail(a, At("listHandItems", k) + ".name",
                       Quote(h.name) + " is not an outcoat picture, so it would never be shown");
        }
        // Uses less-than, so spare colours are allowed: 6 skins need at least 6 entries, and 8
        // would pass too.
        if (f.ok() && static_cast<int>(arms.listSkinColors.size()) < cat.ItemCount(0))
            f.Fail(a, "listSkinColors",
                   "has " + std::to_string(arms.listSkinColors.size()) + " colours for " +
                       std::to_string(cat.ItemCount(0)) + " skins");
        // Covers category 8, the outcoats, and 11, the dresses. An arm in either the bottom or the
        // top list is enough; only a garment found in neither is a fault.
        for (int c : {8, 11})
            for (int i = 0; i < cat.ItemCount(c) && f.ok(); ++i) {
                std::string name(KZ_DecoreConfigScriptable::PictureName(*cat.SpriteName(c, i)));
                if (!KZ_ArmsUIConfigScriptable::FindLast(arms.listArmsBottom, name) &&
                    !KZ_ArmsUIConfigScriptable::FindLast(arms.listArmsTop, name))
                    f.Fail(a, "listArmsBottom/listArmsTop",
                           "no arm named " + Quote(name) + " for " + itemText(c, i));
            }
    }

    // The stack: every category and holder exactly once; special wings are wing pictures.
    if (f.ok()) {
        const char* a = KZ_CharacterImageScriptable::kAsset;
        // The expected set is the 18 category names plus the 4 holder names. Refusing unknown
        // names, refusing repeats and then looking for missing ones together prove that layerOrder
        // is a reordering of exactly this set. A new category or holder must therefore be added to
        // the asset as well.
        std::set<std::string> wanted;
        for (int c = 0; c < kCategories; ++c) wanted.insert(KZ_CharacterItemTypeName(c));
        for (const char* h :
             {KZ_CharacterImageScriptable::kArmBottom, KZ_CharacterImageScriptable::kArmTop,
              KZ_CharacterImageScriptable::kHand, KZ_CharacterImageScriptable::kPaintDress})
            wanted.insert(h);
        std::set<std::string> seen;
        const auto& order = characterImage.layerOrder;
        for (size_t k = 0; k < order.size() && f.ok(); ++k) {
            if (!wanted.count(order[k]))
                f.Fail(a, At("layerOrder", k), Quote(order[k]) + " is not a layer or holder");
            else if (!seen.insert(order[k]).second)
                f.Fail(a, At("layerOrder", k), Quote(order[k]) + " appears twice");
        }
        // The set iterates in sorted order, so if several layers are missing, the message names
        // the one that sorts first.
        for (const std::string& w : wanted)
            if (f.ok() && !seen.count(w)) f.Fail(a, "layerOrder", "misses " + Quote(w));
        // The list may be empty. Each name in it must equal the picture name of an item in
        // category 17, the wings; a full sprite name would match only if PictureName returns it
        // unchanged.
        const auto& wings = characterImage.listSpecialWings;
        for (size_t k = 0; k < wings.size() && f.ok(); ++k) {
            bool found = false;
            for (int i = 0; i < cat.ItemCount(17); ++i)
                found |= KZ_DecoreConfigScriptable::PictureName(*cat.SpriteName(17, i)) == wings[k];
            if (!found)
                f.Fail(a, At("listSpecialWings", k), Quote(wings[k]) + " is not a wing picture");
        }
    }

    // Look hints: a back hair (or none) for every front hair.
    if (f.ok()) {
        const char* a = KZ_LookHintsScriptable::kAsset;
        const auto& pairs = lookHints.frontHairBackHair;
        // Entry k belongs to front hair k, so the list must be exactly as long as category 1. A
        // value of -1 means no back hair; a value of 7 needs category 2 to hold at least 8 items.
        if (static_cast<int>(pairs.size()) != cat.ItemCount(1))
            f.Fail(a, "frontHairBackHair",
                   "has " + std::to_string(pairs.size()) + " entries for " +
                       std::to_string(cat.ItemCount(1)) + " front hairs");
        for (size_t k = 0; k < pairs.size() && f.ok(); ++k)
            if (pairs[k] != -1 && !inRange(2, pairs[k]))
                f.Fail(a, At("frontHairBackHair", k),
                       "back hair " + std::to_string(pairs[k]) + " is not in the catalogue");
        if (f.ok() && lookHints.suggestedHairColors.empty())
            f.Fail(a, "suggestedHairColors", "is empty");
    }

    // The caller's string is written only on failure and keeps its previous text on success. A
    // null error pointer is accepted, and the result is then given by the return value alone.
    if (!f.ok() && error) *error = f.first;
    return f.ok();
}
