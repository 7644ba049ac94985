/*
 * Turns the content's layer list into the stacked views of one doll and records each view in the
 * KZ_CharacterImage on the root. The same filling step serves a doll placed under a parent, a
 * detached tree and the registered prefab, so all three have the same structure.
 */
#include "doll/DollPrefabs.h"

#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"

namespace {

void Fill(ds::View* root, const DollContent& content) {
    root->Place({0.5f, 0.5f}, {0, 0}, {DollPrefabs::kWidth, DollPrefabs::kHeight});
    auto* image = root->AddComponent<KZ_CharacterImage>();
    // The doll keeps pointers into the content, so the content must outlive it.
    image->decoreConfig = &content.decoreConfig;
    image->armsUIConfig = &content.armsUIConfig;
    image->listSpecialWings = content.characterImage.listSpecialWings;
    // Children are created in list order, which therefore sets the stacking.
    for (const std::string& entry : content.characterImage.layerOrder) {
        ds::View* v = root->CreateChild(entry);
        v->StretchToParent();
        if (entry == KZ_CharacterImageScriptable::kArmBottom) {
            image->armBottomHolder = v;
        } else if (entry == KZ_CharacterImageScriptable::kArmTop) {
            image->armTopHolder = v;
        } else if (entry == KZ_CharacterImageScriptable::kHand) {
            image->armBehindHolder = v;
        } else if (entry == KZ_CharacterImageScriptable::kPaintDress) {
            // The painted page is a square picture the painting feature places and scales itself.
            for (const char* part : {"PaintDress", "PaintOutline"}) {
                ds::View* p = v->CreateChild(part);
                p->Place({0.5f, 0.5f}, {0, 0}, {1024, 1024});
                auto* img = p->AddComponent<ds::Image>();
                img->SetRaycastTarget(false);
                img->SetEnabled(false);
            }
            // Runs once both paint parts exist, so the hook can find them under the holder.
            if (auto& hook = DollPrefabs::paintDressHook()) hook(v, image);
        } else {
            for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
                // The entry's name picks the slot: a match with category c puts the image at index
                // c. An entry that matches nothing stays an empty view, and a repeated one
                // replaces the earlier image in the slot.
                if (entry != KZ_CharacterItemTypeName(c)) continue;
                auto* img = v->AddComponent<ds::Image>();
                img->SetRaycastTarget(false);
                image->listDecoreObjects[c] = img;
                v->SetActive(false);
            }
        }
    }
}

}  // namespace

KZ_CharacterImage* DollPrefabs::BuildCharacterImage(ds::View* parent, const DollContent& content,
                                                    const std::string& name) {
    ds::View* root = parent->CreateChild(name);
    Fill(root, content);
    return root->GetComponent<KZ_CharacterImage>();
}

// The caller owns the returned tree, which has no parent yet.
std::unique_ptr<ds::View> DollPrefabs::MakeCharacterImage(const DollContent& content,
                                                          const std::string& name) {
    auto root = std::make_unique<ds::View>(name);
    Fill(root.get(), content);
    return root;
}

// Returned by reference so it can be assigned. Only dolls built afterwards see a new hook.
std::function<void(ds::View*, KZ_CharacterImage*)>& DollPrefabs::paintDressHook() {
    static std::function<void(ds::View*, KZ_CharacterImage*)> hook;
    return hook;
}

bool DollPrefabs::RegisterPrefabs() {
    if (!DollContent::Get()) return false;
    ds::Resources::RegisterPrefab(kCharacterImagePath, [] {
        // The content is looked up on each call instead of being captured, so no old pointer is
        // kept. Without content the result is a bare view with no KZ_CharacterImage on it.
        const DollContent* c = DollContent::Get();
        return c ? MakeCharacterImage(*c) : std::make_unique<ds::View>("Character");
    });
    return true;
}
