// The painted dress on a doll image: a saved page shows cut to its design with the outline on
// top and the design's placement; paths that are not pages of this game, missing or broken files
// hide it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "doll/DollFixture.h"
#include "doll/DollTools.h"
#include "paint/CharacterPaintDress.h"
#include "paint/PaintContent.h"
#include "platform/io/Paths.h"
#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintOutline.h"
#include "platform/paint/PaintPage.h"
#include "platform/render/Png.h"
#include "platform/render/Texture.h"

namespace fs = std::filesystem;

namespace {

class PaintDressTest : public doll_test::DollFixture {
  protected:
    void SetUp() override {
        DollPrefabs::paintDressHook() = [](ds::View* holder, KZ_CharacterImage* image) {
            CharacterPaintDress::Attach(holder, image);
        };
        DollFixture::SetUp();
        DollPrefabs::paintDressHook() = nullptr;
        dress = dynamic_cast<CharacterPaintDress*>(image->paintDress.get());
        ASSERT_NE(dress, nullptr);
        ASSERT_NE(PaintContent::Get(), nullptr);
        // A page of design dress_a painted pink all over.
        ds::PaintPage page;
        ds::LineConfig fill;
        fill.brush.kind = ds::BrushKind::Fill;
        fill.color = ds::Color::Hex(0xFF5FA2);
        page.Fill({10, 10}, fill);
        ds::PageConfig cfg{"dress_a", "PaintDressOutline/dress_a"};
        saved = ds::PaintKit::SavePath(cfg, 1);
        ASSERT_TRUE(ds::PaintKit::SavePage(page, saved, ds::PaintKit::IconPath(cfg, 1)));
        CharacterPaintDress::ClearCache();
    }
    bool Shown() const {
        return dress->paintImage->enabled() && dress->paintOutline->enabled() &&
               dress->paintImage->sprite();
    }

    CharacterPaintDress* dress = nullptr;
    fs::path saved;
};

}  // namespace

TEST_F(PaintDressTest, ASavedPageIsWornCutToTheDesignWithItsPlacement) {
    KZ_ItemArray items = KZ_DefaultItemIds();
    Draw(items);
    image->LoadPaintDress(saved.string(), "dress_a");
    engine.Frame(1.0 / 60);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(dress->GetIconPath(), "PaintDressOutline/dress_a");
    // Inside the design the page shows, outside it is cut away.
    ds::Texture* t = dress->paintImage->sprite()->texture.get();
    EXPECT_EQ(t->AlphaAt(512, 600), 255);
    EXPECT_EQ(t->AlphaAt(10, 10), 0);
    // The page is drawn 440 units wide and the holder takes the design's placement.
    ds::View* holder = dress->view()->parent();
    const DressUpData* place = PaintContent::Get()->dressUp.GetTransformData("dress_a");
    ASSERT_NE(place, nullptr);
    EXPECT_FLOAT_EQ(holder->localScale().x, place->scale.x);
    EXPECT_FLOAT_EQ(dress->view()->localScale().x, CharacterPaintDress::paintScale);
    ds::Rect world = dress->view()->WorldRect();
    EXPECT_NEAR(world.w, 440 * place->scale.x, 1);
    // On the doll: over the torso, between the shoulders and the knees of the 1024 x 2048 doll.
    ds::Rect doll = image->view()->WorldRect();
    EXPECT_GT(world.center().y, doll.y + doll.h * 0.2f);
    EXPECT_LT(world.center().y, doll.y + doll.h * 0.6f);
    image->DisablePaintDress();
    EXPECT_FALSE(Shown());
}

TEST_F(PaintDressTest, PathsOutsideTheSavesFolderMissingOrBrokenFilesHideTheDress) {
    fs::path broken = ds::PaintKit::SavesDir() / "broken0.jpg";
    std::ofstream(broken, std::ios::binary) << "\xFF\xD8 half a picture";
    fs::path outside = ds::Paths::DataDir() / "elsewhere.jpg";
    fs::copy_file(saved, outside, fs::copy_options::overwrite_existing);
    struct Case {
        std::string path, icon;
    } cases[] = {{"", "dress_a"},
                 {saved.string(), ""},
                 {outside.string(), "dress_a"},
                 {(ds::PaintKit::SavesDir() / ".." / "elsewhere.jpg").string(), "dress_a"},
                 {"/etc/passwd", "dress_a"},
                 {(ds::PaintKit::SavesDir() / "missing0.jpg").string(), "dress_a"},
                 {broken.string(), "dress_a"},
                 {saved.string(), "no_such_outline"}};
    for (const Case& c : cases) {
        image->LoadPaintDress(saved.string(), "dress_a");
        ASSERT_TRUE(Shown());
        image->LoadPaintDress(c.path, c.icon);
        EXPECT_FALSE(Shown()) << c.path << " / " << c.icon;
    }
}

TEST_F(PaintDressTest, TheDrawnDollWearsThePageOverItsClothes) {
    DollPrefabs::paintDressHook() = [](ds::View* holder, KZ_CharacterImage* img) {
        CharacterPaintDress::Attach(holder, img);
    };
    fs::path dir = ds::Paths::DataDir();
    {
        std::ofstream(dir / "painted.json")
            << R"({"characterId": 3, "listSelectedItemId": [0, 0, -1, 0, 0, 0, -1, 0, -1, 0, -1,)"
               R"( -1, -1, -1, -1, -1, -1, -1], "hairR": 1, "hairG": 1, "hairB": 1,)"
               R"( "paintImagePath": ")"
            << saved.string() << R"(", "iconImageName": "dress_a"})";
    }
    int rc = RenderDollTool((dir / "painted.json").string(), (dir / "painted.png").string());
    DollPrefabs::paintDressHook() = nullptr;
    ASSERT_EQ(rc, 0);
    auto doll = ds::Png::Load((dir / "painted.png").string());
    ASSERT_TRUE(doll);
    if (const char* shots = std::getenv("DS_PAINT_SHOTS"))
        fs::copy_file(dir / "painted.png", fs::path(shots) / "painted_doll.png",
                      fs::copy_options::overwrite_existing);
    // The middle of the skirt (doll picture coordinates, y down) is the page's pink.
    const uint8_t* p = &doll->pixels[(static_cast<size_t>(1300) * doll->w + 512) * 4];
    EXPECT_NEAR(p[0], 0xFF, 8);
    EXPECT_NEAR(p[1], 0x5F, 8);
    EXPECT_NEAR(p[2], 0xA2, 8);
}
