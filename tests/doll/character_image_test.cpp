// The doll image's algorithms, checked on the view tree: which layers are active with which
// sprite, in which sibling order, and which arms and hand items hang under the holders.
#include <gtest/gtest.h>

#include "DollFixture.h"
#include "core/KZ_CharacterDecoreOps.h"
#include "doll/KZ_EnabledWhenFullCharacter.h"
#include "doll/KZ_PaintDressLayer.h"

namespace doll_test {
namespace {

constexpr int kSkin = 0, kFront = 1, kBack = 2, kEye = 3, kShirt = 7, kCoat = 8, kDress = 11,
              kHat = 14, kWing = 17;

using CharacterImageTest = DollFixture;

TEST_F(CharacterImageTest, DefaultDollShowsTheBasicsWithTheDefaultArmAndWhiteHair) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    image->UpdateSkinWithData(items, ds::Color::White());
    engine.Frame(1.0 / 60);

    std::map<int, std::string> want;
    for (int c : {0, 1, 3, 4, 5, 7, 9}) want[c] = Picture(c, 0);
    EXPECT_EQ(ActiveLayers(), want);
    EXPECT_EQ(Live(image->armBottomHolder.get()), std::vector<std::string>{"arm_default"});
    EXPECT_TRUE(Live(image->armTopHolder.get()).empty());
    EXPECT_TRUE(Live(image->armBehindHolder.get()).empty());
    EXPECT_EQ(PartColor(image->armBottomHolder.get(), "Arm"),
              content->armsUIConfig.listSkinColors[0]);
    EXPECT_EQ(image->listDecoreObjects[kFront]->color(), ds::Color::White());
    EXPECT_EQ(image->listDecoreObjects[kBack]->color(), ds::Color::White());
    EXPECT_EQ(image->listItemId, KZ_DefaultItemIds());
}

TEST_F(CharacterImageTest, OutcoatAndDressExcludeEachOtherInBothOrders) {
    // A record holding both: the outcoat wins and the drawn array loses its dress.
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kCoat] = 0;
    items[kDress] = 3;
    Draw(items);
    EXPECT_TRUE(Layer(kCoat)->activeSelf());
    EXPECT_EQ(SpriteOf(kCoat), Picture(kCoat, 0));
    EXPECT_FALSE(Layer(kDress)->activeSelf());
    EXPECT_EQ(items[kDress], -1);
    EXPECT_EQ(image->listItemId[kDress], -1);
    EXPECT_EQ(Live(image->armTopHolder.get()), std::vector<std::string>{"outcoat_00"});
    EXPECT_TRUE(Live(image->armBottomHolder.get()).empty());

    // Picking a dress takes the outcoat off and changes the arm to the dress's.
    items[kDress] = 3;
    image->ChangeSpriteItem(items, kDress);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Layer(kCoat)->activeSelf());
    EXPECT_EQ(items[kCoat], -1);
    EXPECT_TRUE(Layer(kDress)->activeSelf());
    EXPECT_EQ(SpriteOf(kDress), Picture(kDress, 3));
    EXPECT_EQ(Live(image->armTopHolder.get()), std::vector<std::string>{"dress_03"});

    // And the other way round, with a coat that holds something in the hand.
    items[kCoat] = 4;
    image->ChangeSpriteItem(items, kCoat);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Layer(kDress)->activeSelf());
    EXPECT_EQ(items[kDress], -1);
    EXPECT_EQ(Live(image->armTopHolder.get()), std::vector<std::string>{"outcoat_04"});
    EXPECT_EQ(Live(image->armBehindHolder.get()), std::vector<std::string>{"outcoat_04"});

    // A dress with an arm below the clothes; the coat's umbrella goes with the coat.
    items[kDress] = 1;
    image->ChangeSpriteItem(items, kDress);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(Live(image->armBottomHolder.get()), std::vector<std::string>{"dress_01"});
    EXPECT_TRUE(Live(image->armTopHolder.get()).empty());
    EXPECT_TRUE(Live(image->armBehindHolder.get()).empty());

    // Taking the dress off brings the default arm back.
    items[kDress] = -1;
    image->ChangeSpriteItem(items, kDress);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(Layer(kDress)->activeSelf());
    EXPECT_EQ(Live(image->armBottomHolder.get()), std::vector<std::string>{"arm_default"});
}

TEST_F(CharacterImageTest, NoneInANeverEmptyCategoryShowsItsFirstPicture) {
    for (int c : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(KZ_CharacterItemTypeName(c));
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[c] = 2;
        Draw(items);
        ASSERT_EQ(SpriteOf(c), Picture(c, 2));
        items[c] = -1;
        Draw(items);
        EXPECT_TRUE(Layer(c)->activeSelf());
        EXPECT_EQ(SpriteOf(c), Picture(c, 0));
        EXPECT_EQ(items[c], -1);  // the image draws picture 0 but leaves the record alone
    }
    // A category that may be empty is simply hidden.
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kHat] = 2;
    Draw(items);
    items[kHat] = -1;
    Draw(items);
    EXPECT_FALSE(Layer(kHat)->activeSelf());
}

TEST_F(CharacterImageTest, AnIndexPastItsCategoryLeavesTheLayerAsItWas) {
    for (int c : {kEye, kHat, kCoat}) {
        SCOPED_TRACE(KZ_CharacterItemTypeName(c));
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[c] = 1;
        Draw(items);
        std::vector<std::string> arms = Live(image->armTopHolder.get());
        items[c] = content->decoreConfig.ItemCount(c);  // one past the end
        Draw(items);
        EXPECT_TRUE(Layer(c)->activeSelf());
        EXPECT_EQ(SpriteOf(c), Picture(c, 1));
        EXPECT_EQ(Live(image->armTopHolder.get()), arms);
        items[c] = 1000;
        image->ChangeSpriteItem(items, c);
        EXPECT_EQ(SpriteOf(c), Picture(c, 1));
    }
}

TEST_F(CharacterImageTest, SpecialWingsGoBehindTheBackHairOthersInFront) {
    const auto& special = content->characterImage.listSpecialWings;
    ASSERT_FALSE(special.empty());
    struct Case {
        int wing;
        bool behind;
    };
    std::vector<Case> cases;
    for (int i = 0; i < content->decoreConfig.ItemCount(kWing); ++i) {
        std::string name(KZ_DecoreConfigScriptable::PictureName(Picture(kWing, i)));
        cases.push_back({i, std::find(special.begin(), special.end(), name) != special.end()});
    }
    // Every wing in turn, so a special one is followed by an ordinary one and back.
    for (const Case& k : cases) {
        SCOPED_TRACE("wing " + std::to_string(k.wing));
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[kBack] = 0;
        items[kWing] = k.wing;
        Draw(items);
        int wing = SiblingIndexOf("wing"), back = SiblingIndexOf("backhair"),
            skin = SiblingIndexOf("skin");
        if (k.behind) {
            EXPECT_EQ(wing, 0);
            EXPECT_EQ(back, 1);
        } else {
            EXPECT_EQ(back, 0);
            EXPECT_EQ(wing, 1);
        }
        EXPECT_LT(std::max(wing, back), skin);
    }
}

TEST_F(CharacterImageTest, ArmsTakeTheSkinColourExceptNotArmParts) {
    const auto& colours = content->armsUIConfig.listSkinColors;
    for (int skin : {0, 3, 5, 7}) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[kSkin] = skin;
        Draw(items);
        EXPECT_EQ(PartColor(image->armBottomHolder.get(), "Arm"), colours[skin]);
        // A coat with a sleeve: the hand is tinted, the sleeve keeps its own colours.
        items[kCoat] = 0;
        Draw(items);
        EXPECT_EQ(PartColor(image->armTopHolder.get(), "Arm"), colours[skin]);
        EXPECT_EQ(PartColor(image->armTopHolder.get(), "NotArm"), ds::Color::White());
    }
    // The doll maker re-tints the attached arm when the skin changes.
    image->RefreshColorCurrentArm(2);
    EXPECT_EQ(PartColor(image->armTopHolder.get(), "Arm"), colours[2]);
    EXPECT_EQ(PartColor(image->armTopHolder.get(), "NotArm"), ds::Color::White());
}

TEST_F(CharacterImageTest, RemovedArmsCountUntilTheFrameEnds) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    Draw(items);
    ds::View* bottom = image->armBottomHolder.get();
    ASSERT_EQ(bottom->childCount(), 1u);
    // A redraw takes the arm off twice (outcoat and dress are both empty) and puts a new one on
    // each time; the removed ones stay children, so the redraw adds no default arm of its own.
    image->UpdateSkinWithData(items);
    EXPECT_EQ(bottom->childCount(), 3u);
    EXPECT_EQ(Live(bottom).size(), 1u);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(bottom->childCount(), 1u);
    EXPECT_EQ(Live(bottom), std::vector<std::string>{"arm_default"});
}

TEST_F(CharacterImageTest, HairTintAppliesToBothHairLayers) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    items[kBack] = 5;
    ds::Color pink = ds::Color::Hex(0xFFB3D1);
    image->UpdateSkinWithData(items, pink);
    EXPECT_EQ(image->listDecoreObjects[kFront]->color(), pink);
    EXPECT_EQ(image->listDecoreObjects[kBack]->color(), pink);
    EXPECT_EQ(image->GetHairColor(), pink);
    EXPECT_EQ(image->listDecoreObjects[kShirt]->color(), ds::Color::White());
    // A colour with no alpha means "not set": white hair.
    image->UpdateSkinWithData(items, ds::Color(0.2f, 0.3f, 0.4f, 0));
    EXPECT_EQ(image->GetHairColor(), ds::Color::White());
    image->ResetCharacter();
    EXPECT_EQ(image->listItemId, KZ_DefaultItemIds());
    EXPECT_FALSE(Layer(kBack)->activeSelf());
}

TEST_F(CharacterImageTest, ACopyOfTheDollDrawsOnItsOwn) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    Draw(items);
    ds::View* copyView = ds::Instantiate(image->view(), root);
    auto* copy = copyView->GetComponent<KZ_CharacterImage>();
    ASSERT_NE(copy, nullptr);
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c)
        EXPECT_TRUE(copy->listDecoreObjects[c]->view()->IsChildOf(copyView)) << c;
    EXPECT_TRUE(copy->armBottomHolder->IsChildOf(copyView));
    KZ_ItemArray other = KZ_DefaultItemIds();
    other[kHat] = 3;
    copy->UpdateSkinWithData(other);
    EXPECT_TRUE(copy->listDecoreObjects[kHat]->view()->activeSelf());
    EXPECT_FALSE(Layer(kHat)->activeSelf());
}

class RecordingPaintDress : public ds::ComponentT<RecordingPaintDress>, public KZ_PaintDressLayer {
  public:
    void LoadPaintDress(const std::string& path, const std::string& icon) override {
        calls.push_back("load " + path + " " + icon);
    }
    void DisablePaintDress() override { calls.push_back("disable"); }
    std::vector<std::string> calls;
};

TEST_F(CharacterImageTest, PaintedDressCallsReachItsLayerWhenThereIsOne) {
    image->LoadPaintDress("a.png", "outline_1");  // no layer: nothing happens
    image->DisablePaintDress();
    ds::View* holder = image->view()->Find("paintDress/PaintDress");
    ASSERT_NE(holder, nullptr);
    auto* layer = holder->AddComponent<RecordingPaintDress>();
    image->paintDress = layer;
    image->LoadPaintDress("a.png", "outline_1");
    image->DisablePaintDress();
    EXPECT_EQ(layer->calls, (std::vector<std::string>{"load a.png outline_1", "disable"}));
}

TEST_F(CharacterImageTest, AdButtonShowsOnlyWithMoreThanOneSavedDoll) {
    struct Case {
        bool wired;
        size_t dolls;
        bool shown;
    };
    for (Case k : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, false},
                   Case{true, 2, true}, Case{true, 7, true}}) {
        ds::View* host = root->CreateChild("Host");
        ds::View* button = host->CreateChild("AdButton");
        auto* c = host->AddComponent<KZ_EnabledWhenFullCharacter>();
        c->adButton = button;
        if (k.wired) c->savedDollCount = [n = k.dolls] { return n; };
        engine.Frame(1.0 / 60);
        EXPECT_EQ(button->activeSelf(), k.shown) << k.dolls;
        ds::Destroy(host);
        engine.Frame(1.0 / 60);
    }
}

TEST(CharacterDecoreOpsTest, CopiesKeepThePaintedDressAndCopySkinKeepsTheIdentity) {
    KZ_CharacterDecoreData src = KZ_CharacterDecoreOps::Make(7, "Mia");
    src.listSelectedItemId[kHat] = 4;
    KZ_CharacterDecoreOps::SetHairColor(src, ds::Color(0.1f, 0.2f, 0.3f, 0.5f));
    src.paintImagePath = "p.png";
    src.iconImageName = "i";

    KZ_CharacterDecoreData a;
    KZ_CharacterDecoreOps::CopyValue(a, src);
    EXPECT_EQ(a.characterId, 7);
    EXPECT_EQ(a.characterName, "Mia");
    EXPECT_EQ(a.listSelectedItemId, src.listSelectedItemId);
    EXPECT_EQ(KZ_CharacterDecoreOps::GetHairColor(a), ds::Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(a.paintImagePath, "");
    src.listSelectedItemId[kHat] = 5;  // a copy, not the same array
    EXPECT_EQ(a.listSelectedItemId[kHat], 4);

    KZ_CharacterDecoreData b = KZ_CharacterDecoreOps::Make(2, "Zoe");
    KZ_CharacterDecoreOps::CopySkin(b, src);
    EXPECT_EQ(b.characterId, 2);
    EXPECT_EQ(b.characterName, "Zoe");
    EXPECT_EQ(b.listSelectedItemId[kHat], 5);
    EXPECT_EQ(b.hairB, 0.3f);
    EXPECT_EQ(b.iconImageName, "");
}

}  // namespace
}  // namespace doll_test
