// A live scene holding one doll image built from the shipped content, and helpers that read back
// what the doll shows: which layers are active with which sprite, in which sibling order, and
// which arm and hand pictures are attached.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace doll_test {

class DollFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(DollContent::Load(&err)) << err;
        content = DollContent::Get();
        engine.scenes().Register(0, "doll", [this](ds::Scene& s) { root = s.CreateRoot("Root"); });
        engine.scenes().LoadSceneNow(0);
        ASSERT_NE(root, nullptr);
        image = DollPrefabs::BuildCharacterImage(root, *content);
    }

    // Redraws from `items` and lets the frame end, so removed arms are gone.
    void Draw(KZ_ItemArray& items) {
        image->UpdateSkinWithData(items);
        engine.Frame(1.0 / 60);
    }

    ds::View* Layer(int c) const { return image->listDecoreObjects[c]->view(); }
    // Sprite name shown by layer `c` ("" when it has none).
    std::string SpriteOf(int c) const {
        const ds::Sprite* s = image->listDecoreObjects[c]->sprite();
        return s ? s->name : "";
    }
    std::string Picture(int c, int i) const { return *content->decoreConfig.SpriteName(c, i); }
    // category -> sprite of every active layer.
    std::map<int, std::string> ActiveLayers() const {
        std::map<int, std::string> out;
        for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c)
            if (Layer(c)->activeSelf()) out[c] = SpriteOf(c);
        return out;
    }
    // Names of the children of `holder` that are not waiting for their destroy.
    static std::vector<std::string> Live(ds::View* holder) {
        std::vector<std::string> out;
        for (size_t k = 0; k < holder->childCount(); ++k)
            if (!holder->child(k)->pendingDestroy()) out.push_back(holder->child(k)->name());
        return out;
    }
    // The colour of the part image named `part` of the first live arm under `holder`.
    static ds::Color PartColor(ds::View* holder, const std::string& part) {
        for (size_t k = 0; k < holder->childCount(); ++k) {
            ds::View* arm = holder->child(k);
            if (arm->pendingDestroy()) continue;
            if (ds::View* p = arm->Find(part)) return p->GetComponent<ds::Image>()->color();
        }
        ADD_FAILURE() << "no part " << part << " under " << holder->name();
        return {};
    }
    int SiblingIndexOf(const std::string& name) const {
        return image->view()->Find(name)->GetSiblingIndex();
    }

    ds::Engine engine;
    const DollContent* content = nullptr;
    ds::View* root = nullptr;
    KZ_CharacterImage* image = nullptr;
};

}  // namespace doll_test
