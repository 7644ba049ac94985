// All doll content, loaded once at start-up from assets/data/doll/ and checked as a whole: every
// sprite name must exist in the atlases, every item index must be inside its category, every look
// must have 18 entries, and the assets must agree with each other (free items are the NONE items,
// every outcoat and dress has its arms, ...). Broken content fails the start-up with one line
// naming the asset file and the entry, e.g.
//   KZ_DecoreConfigScriptable.json: listDecoreSprites[11].sprites[3]: no sprite named 'doll/x'
// so a bad edit is caught at once and never half-way through a game.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ItemConditionType.h"
#include "doll/KZ_ArmsUIConfigScriptable.h"
#include "doll/KZ_CharacterImageScriptable.h"
#include "doll/KZ_CharacterItemTypeTransformScriptable.h"
#include "doll/KZ_DecoreConfigScriptable.h"
#include "doll/KZ_ItemConditionScriptable.h"
#include "doll/KZ_ListItemInfoScriptable.h"
#include "doll/KZ_LockedItemScriptable.h"
#include "doll/KZ_LookHintsScriptable.h"
#include "doll/KZ_PremiumCharacterScriptable.h"
#include "doll/KZ_PremiumSkinPreviewScriptable.h"

class DollContent {
  public:
    // Folder of the assets under the packaged assets ("data/doll/<asset>.json").
    static constexpr const char* kFolder = "data/doll/";

    KZ_DecoreConfigScriptable decoreConfig;
    KZ_ItemConditionScriptable itemConditions;
    KZ_ListItemInfoScriptable listAvailableItems;  // the free items
    KZ_LockedItemScriptable lockedItems;           // the reward pool
    std::vector<KZ_PremiumCharacterScriptable> premiumCharacters;
    KZ_PremiumSkinPreviewScriptable premiumSkinPreview;
    KZ_ArmsUIConfigScriptable armsUIConfig;
    KZ_CharacterItemTypeTransformScriptable itemTransforms;
    KZ_CharacterImageScriptable characterImage;
    KZ_LookHintsScriptable lookHints;

    // Reads and checks every asset through ds::Resources::LoadText, sprite names against
    // ds::Sprites. On success the result becomes the loaded content (Get()); on the first fault
    // returns false with one line in `error` and keeps what was loaded before. Reads ~10 small
    // files; needs the atlas indexes (not their pages).
    static bool Load(std::string* error);
    // The same from any source: `text(asset)` gives an asset's JSON (nullopt when missing) and
    // `hasSprite(name)` says whether a sprite exists. Null with `error` set on the first fault.
    static std::unique_ptr<DollContent> Parse(
        const std::function<std::optional<std::string>(const std::string& asset)>& text,
        const std::function<bool(const std::string& sprite)>& hasSprite, std::string* error);

    // The loaded content, or null before a successful Load.
    static const DollContent* Get();
    // The loaded content, loading it on first need (screens built without the app's start-up,
    // e.g. in tests). Null when it cannot be read: one console line, naming `who`, the first time.
    static const DollContent* GetOrLoad(const char* who);
    // Replaces the loaded content (tests; null forgets it).
    static void Set(std::unique_ptr<DollContent> content);

    // The unlock condition of (category, itemId).
    ItemConditionType UnlockCondition(int category, int itemId) const {
        return itemConditions.Get(category, itemId);
    }
    // The premium doll with this id, or null.
    const KZ_PremiumCharacterScriptable* FindPremium(int characterId) const;

  private:
    // Cross-checks of the parsed assets; false with `error` set on the first fault.
    bool Check(const std::function<bool(const std::string&)>& hasSprite, std::string* error) const;
};
