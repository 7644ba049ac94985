// The doll as it reaches the screen: pixels probed at the face, the hair and the arm of a rendered
// doll show the skin colour, the hair tint multiplied into the hair art, and an arm tinted to
// match the body.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/DollTools.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/render/Png.h"
#include "support/RenderFixture.h"

namespace {

using ds::test::Rgba;

// Probe points in pixels of the art's 1024 x 2048 canvas (y down), all in flat colour:
constexpr ds::Vec2 kFace{512, 705};    // cheek level, between the eyes and the mouth
constexpr ds::Vec2 kHair{512, 235};    // crown of the default bob
constexpr ds::Vec2 kWrist{300, 1250};  // the left arm above the hand

class DollRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string err;
        ASSERT_TRUE(DollContent::Load(&err)) << err;
        image = DollPrefabs::BuildCharacterImage(fx.root(), *DollContent::Get());
        image->view()->SetLocalScale(kScale);
    }
    // The screen pixel over art pixel `p` of the doll drawn at the canvas centre.
    Rgba At(const ds::ImageRGBA& img, ds::Vec2 p) const {
        return fx.At(img, {540 + (p.x - 512) * kScale, 960 + (1024 - p.y) * kScale});
    }
    ds::ImageRGBA Draw(int skin, ds::Color hair) {
        KZ_ItemArray items = KZ_DefaultItemIds();
        items[0] = skin;
        image->UpdateSkinWithData(items, hair);
        return fx.Frame();
    }

    static constexpr float kScale = 0.9f;
    ds::test::RenderFixture fx{540, 960};
    KZ_CharacterImage* image = nullptr;
};

TEST_F(DollRenderTest, FaceShowsTheSkinHairTakesItsTintArmsMatchTheBody) {
    const auto& skins = DollContent::Get()->armsUIConfig.listSkinColors;
    ds::ImageRGBA plain = Draw(0, ds::Color::White());
    Rgba face0 = At(plain, kFace), hairWhite = At(plain, kHair);
    EXPECT_TRUE(ds::test::Near(face0, ds::test::ToRgba(skins[0]))) << ds::test::ToString(face0);
    EXPECT_TRUE(ds::test::Near(At(plain, kWrist), face0)) << ds::test::ToString(At(plain, kWrist));
    // The hair art is a light neutral that the tint multiplies, never pure white nor the skin.
    EXPECT_GT(hairWhite.r, 200);
    EXPECT_FALSE(ds::test::Near(hairWhite, face0, 8));

    const ds::Color tint(0.6f, 0.8f, 1.0f, 1);
    ds::ImageRGBA dressed = Draw(3, tint);
    Rgba face3 = At(dressed, kFace), hair = At(dressed, kHair), wrist = At(dressed, kWrist);
    EXPECT_TRUE(ds::test::Near(face3, ds::test::ToRgba(skins[3]))) << ds::test::ToString(face3);
    EXPECT_TRUE(ds::test::Near(wrist, face3)) << "arm " << ds::test::ToString(wrist);
    Rgba wantHair{static_cast<uint8_t>(hairWhite.r * tint.r + 0.5f),
                  static_cast<uint8_t>(hairWhite.g * tint.g + 0.5f),
                  static_cast<uint8_t>(hairWhite.b * tint.b + 0.5f), 255};
    EXPECT_TRUE(ds::test::Near(hair, wantHair, 4))
        << ds::test::ToString(hair) << " want " << ds::test::ToString(wantHair);
}

TEST(DollToolsTest, RenderAndContactSheetWritePicturesOrRefuseBadInput) {
    namespace fs = std::filesystem;
    fs::path dir =
        fs::temp_directory_path() / ("doll-tools-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "doll.json")
            << R"({"characterId": 3, "listSelectedItemId": [2, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1,)"
               R"( -1, -1, -1, -1, -1, -1, -1], "hairR": 1, "hairG": 0.5, "hairB": 0.5})";
        std::ofstream(dir / "broken.json") << "{\"listSelectedItemId\": [";
    }
    ASSERT_EQ(RenderDollTool((dir / "doll.json").string(), (dir / "doll.png").string()), 0);
    auto doll = ds::Png::Load((dir / "doll.png").string());
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->w, 1024);
    EXPECT_EQ(doll->h, 2048);
    EXPECT_EQ(ds::test::PixelAt(*doll, 4, 4).a, 0);  // transparent around the doll
    Rgba face = ds::test::PixelAt(*doll, static_cast<int>(kFace.x), static_cast<int>(kFace.y));
    EXPECT_TRUE(
        ds::test::Near(face, ds::test::ToRgba(DollContent::Get()->armsUIConfig.listSkinColors[2])))
        << ds::test::ToString(face);

    EXPECT_EQ(RenderDollTool((dir / "broken.json").string(), (dir / "x.png").string()), 1);
    EXPECT_EQ(RenderDollTool((dir / "missing.json").string(), (dir / "x.png").string()), 1);
    EXPECT_FALSE(fs::exists(dir / "x.png"));

    ASSERT_EQ(ContactSheetTool(8, 7, (dir / "sheet.png").string()), 0);
    auto sheet = ds::Png::Load((dir / "sheet.png").string());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->w, 7 * 300);  // the default doll and 8 looks: two rows of cards
    EXPECT_EQ(sheet->h, 2 * 600);
    EXPECT_EQ(ContactSheetTool(-1, 7, (dir / "x.png").string()), 1);
    fs::remove_all(dir);
}

}  // namespace
