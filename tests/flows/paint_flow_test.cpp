// A player paints a dress and wears it: the gallery over the photo studio's scene, a design
// unlocked by a video, strokes, a texture and a fill, undo and redo, a page added by a video,
// try-on in the doll maker, the doll saved, and after a restart the home scene shows the doll in
// the painted dress. DS_PAINT_SHOTS=<folder> also writes the screens it passes through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/hub/KZ_UserDataManager.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "paint/CharacterPaintDress.h"
#include "paint/PaintController.h"
#include "paint/PopupPaintGallery.h"
#include "platform/core/Engine.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "studio/KZ_CharacterCell.h"
#include "support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

void Shot(ds::test::GameHarness& game, const std::string& name) {
    if (const char* dir = std::getenv("DS_PAINT_SHOTS"))
        game.Shot((fs::path(dir) / (name + ".png")).string());
}

// The active views of the live scene, parents before children.
std::vector<ds::View*> ActiveViews() {
    std::vector<ds::View*> out, stack;
    ds::Scene* s = ds::Engine::Get().scenes().GetActiveScene();
    if (!s) return out;
    for (const auto& r : s->roots()) stack.push_back(r.get());
    while (!stack.empty()) {
        ds::View* v = stack.back();
        stack.pop_back();
        if (!v->activeInHierarchy()) continue;
        out.push_back(v);
        for (size_t i = v->childCount(); i-- > 0;) stack.push_back(v->child(i));
    }
    return out;
}

// The painted-dress layers of the live scene's dolls that show a dress.
int ShownPaintedDresses() {
    int shown = 0;
    for (ds::View* v : ActiveViews())
        if (auto* d = v->GetComponent<CharacterPaintDress>())
            if (d->paintImage && d->paintImage->enabled() && d->paintImage->sprite()) ++shown;
    return shown;
}

// The path of `v` from its scene root, as the harness's taps take it.
std::string PathOf(const ds::View* v) {
    std::string path = v->name();
    for (const ds::View* p = v->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// The first live doll cell of the studio's doll list (not the add cell), or null.
ds::View* FirstDollCell() {
    for (ds::View* v : ActiveViews())
        if (auto* c = v->GetComponent<KZ_CharacterCell>(); c && !c->isAddButton) return v;
    return nullptr;
}

constexpr const char* kGallery = "Canvas/PopupPaintGallery/Panel/Body/Designs/";

TEST(PaintFlow, PaintTryOnSaveAndFindTheDollInThePaintedDressAfterARestart) {
    fs::path data = ds::test::MakeTempDir("ds-paint-flow");
    const std::vector<std::string> flags = {"--ads", "fill=1,latency=0.1,countdown=0.3",
                                            "--data-dir", data.string()};
    std::string savedPath;
    {
        ds::test::GameHarness game(flags);
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
        ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));
        ASSERT_TRUE(game.WaitScene(6, 8));
        ASSERT_TRUE(game.SetPref("keyTutorialStep", "int", "7"));  // a player past the tutorial
        game.CloseDailySignin();
        ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 2));
        ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
        ASSERT_TRUE(game.WaitScene(3, 6));

        // The studio's paint button opens the gallery: design 0 free, design 1 behind a video.
        ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/StudioButton"));
        game.Wait(1);
        Shot(game, "studio");
        ASSERT_TRUE(game.Tap("Canvas/Studio/MainUI/Side/PaintButton"));
        ASSERT_TRUE(game.WaitActive(std::string(kGallery) + "Design1/AdButton", 2));
        game.Wait(0.6);
        Shot(game, "gallery_locked");
        ASSERT_TRUE(game.Tap(std::string(kGallery) + "Design1/AdButton"));
        game.Wait(2);
        EXPECT_EQ(game.Pref("keynamePaintDressUnlocked1"), "keynamePaintDressUnlocked1=1");
        ASSERT_TRUE(game.WaitActive(std::string(kGallery) + "Design1/EditButton", 2));
        ASSERT_TRUE(game.Tap(std::string(kGallery) + "Design1/Card"));
        ASSERT_TRUE(game.WaitScene(4, 6));

        ds::PaintCanvas* canvas =
            PaintController::instance ? PaintController::instance->canvasController.get() : nullptr;
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->activePageConfig());
        EXPECT_EQ(canvas->activePageConfig()->UniqueId, "dress_b");
        const std::string page = "Canvas/PaperFrame/Page";
        game.Wait(0.3);
        Shot(game, "paint_open");
        // A fill in the middle of the dress, a stroke, a textured stroke; undo and redo the last.
        ASSERT_TRUE(game.Tap("Canvas/Tools/Tool_fill"));
        ASSERT_TRUE(game.Tap(page));
        // The chosen tool's icon stands out: larger and opaque, the others small and faded.
        for (auto [tool, on] : {std::pair{"Tool_fill", true}, {"Tool_brush", false}}) {
            ds::View* icon =
                PaintController::instance->view()->Find(std::string("Tools/") + tool + "/Icon");
            ASSERT_NE(icon, nullptr) << tool;
            EXPECT_FLOAT_EQ(icon->localScale().x, on ? 1.4f : 1.0f) << tool;
            EXPECT_FLOAT_EQ(icon->GetComponent<ds::Image>()->color().a, on ? 1.0f : 0.5f) << tool;
        }
        ASSERT_TRUE(game.Tap("Canvas/Tools/Tool_brush"));
        ASSERT_TRUE(game.Tap("Canvas/ColourPalette/Colour16"));
        ASSERT_TRUE(game.Drag(page, 300, -120));
        ASSERT_TRUE(game.Tap("Canvas/Tools/Tool_texture"));
        ASSERT_TRUE(game.WaitActive("Canvas/TexturePalette/Texture0", 1));
        ASSERT_TRUE(game.Tap("Canvas/TexturePalette/Texture6"));
        ASSERT_TRUE(game.Drag(page, -250, 200));
        EXPECT_EQ(canvas->history().steps(), 3);
        ASSERT_TRUE(game.Tap("Canvas/UndoButton"));
        EXPECT_TRUE(canvas->history().HasRedoStep());
        ASSERT_TRUE(game.Tap("Canvas/RedoButton"));
        EXPECT_FALSE(canvas->history().HasRedoStep());
        game.Wait(0.3);
        Shot(game, "paint_page");

        // Zoom in on the bodice: the reset button appears and puts the whole page back.
        EXPECT_FALSE(game.WaitActive("Canvas/ResetZoomButton", 0.1));
        ASSERT_TRUE(canvas->ZoomAbout(2.5f, {0, 200}));
        ASSERT_TRUE(game.WaitActive("Canvas/ResetZoomButton", 1));
        Shot(game, "paint_zoomed");
        ASSERT_TRUE(game.Tap("Canvas/ResetZoomButton"));
        EXPECT_FLOAT_EQ(canvas->camera.orthographicSize, 0.5f);

        // Back to the studio, which reopens the gallery; the design's thumbnail shows the page.
        ASSERT_TRUE(game.Tap("Canvas/BackButton"));
        ASSERT_TRUE(game.WaitScene(3, 6));
        ASSERT_TRUE(game.WaitActive(std::string(kGallery) + "Design1/EditButton", 3));
        game.Wait(0.6);
        Shot(game, "gallery_back");
        ASSERT_TRUE(game.Tap(std::string(kGallery) + "Design1/Card"));
        ASSERT_TRUE(game.WaitScene(4, 6));
        canvas = PaintController::instance->canvasController.get();
        EXPECT_EQ(canvas->history().steps(), 0)
            << "a page opened from its file starts a new history";

        // A third page by video, then painting on it.
        ASSERT_TRUE(game.Tap("Canvas/Pages/List/AddPageButton"));
        game.Wait(2);
        EXPECT_EQ(game.Pref("keyPaintPageCountdress_b"), "keyPaintPageCountdress_b=3");
        ASSERT_TRUE(game.WaitActive("Canvas/Pages/List/Page2", 2));
        ASSERT_TRUE(game.Tap("Canvas/Pages/List/Page2"));
        game.Wait(0.5);
        ASSERT_TRUE(game.WaitScene(4, 6));
        canvas = PaintController::instance->canvasController.get();
        ASSERT_TRUE(game.Tap("Canvas/Tools/Tool_fill"));
        ASSERT_TRUE(game.Tap("Canvas/ColourPalette/Colour4"));
        ASSERT_TRUE(game.Tap(page));

        // Try it on: a new doll wearing page 2 in the doll maker.
        ASSERT_TRUE(game.Tap("Canvas/TryButton"));
        ASSERT_TRUE(game.WaitScene(2, 6));
        savedPath = (data / "Saves" / "dress_b2.jpg").string();
        EXPECT_TRUE(fs::exists(savedPath));
        ASSERT_NE(KZ_CharacterSkinController::instance, nullptr);
        EXPECT_EQ(KZ_CharacterSkinController::instance->data.paintImagePath, savedPath);
        EXPECT_EQ(KZ_CharacterSkinController::instance->data.iconImageName, "dress_b");
        game.Wait(0.3);
        {
            auto* img = KZ_CharacterSkinController::instance->characterImage.get();
            ASSERT_NE(img, nullptr);
            auto* d = dynamic_cast<CharacterPaintDress*>(img->paintDress.get());
            ASSERT_NE(d, nullptr) << "the doll maker's doll has a painted-dress layer";
            EXPECT_TRUE(d->paintImage && d->paintImage->enabled() && d->paintImage->sprite());
        }
        Shot(game, "dollmaker_tryon");

        ASSERT_TRUE(game.SaveDollFromMaker());
        ASSERT_EQ(KZ_UserDataManager::instance->userData().listCharacters.size(), 1u);
        EXPECT_EQ(KZ_UserDataManager::instance->userData().listCharacters[0].paintImagePath,
                  savedPath);
    }
    {
        ds::test::GameHarness game(flags);
        ASSERT_TRUE(game.ok()) << game.error();
        ASSERT_TRUE(game.WaitScene(6, 8));
        game.CloseDailySignin();
        ASSERT_TRUE(game.WaitActive("Canvas/Buttons/DollMakerButton", 2));
        ASSERT_TRUE(game.Tap("Canvas/Buttons/DollMakerButton"));
        ASSERT_TRUE(game.WaitScene(3, 6));
        game.Wait(0.5);
        EXPECT_GE(ShownPaintedDresses(), 1) << "the saved doll wears its painted dress at home";
        Shot(game, "home_painted_doll");

        // In a studio picture: the doll list's cell and the doll placed from it wear it too.
        ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/StudioButton"));
        game.Wait(1);
        ASSERT_TRUE(game.TapLabel("Dolls"));
        game.Wait(1);
        ds::View* cell = FirstDollCell();
        ASSERT_NE(cell, nullptr);
        ASSERT_TRUE(game.Tap(PathOf(cell) + "/Doll"));
        game.Wait(0.5);
        EXPECT_GE(ShownPaintedDresses(), 2);
        Shot(game, "studio_picture");
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
