// The painting canvas on a live scene: touches paint where the finger is, in the same frame;
// pinch, wheel and right-drag move the page camera; making a page active tells the page list.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintKit.h"

using namespace ds;

namespace {

// Drives a PaintCanvas on a simulated page view with fake pointer, wheel and button input, then
// reads back page pixels, camera, undo history and saved files. Input is queued and Step runs a
// frame, so a check follows the Step that handles its event. PageList stands in as the page
// manager and records the id of each page made active. SetUp opens one page, so a test starts with
// one id already seen and a 40-pixel round brush.
struct PageList : ComponentT<PageList>, IPaintPageManager {
    std::vector<std::string> seen;
    void UpdateData(const PageConfig& c) override { seen.push_back(c.UniqueId); }
};

class PaintCanvasTest : public test::UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 1024 × 1024 view at (28, 448): at the home camera one view unit is one page pixel.
        View* v = Box("Page", {28, 448, 1024, 1024}, false);
        canvasComp = v->AddComponent<PaintCanvas>();
        list = v->AddComponent<PageList>();
        // Set before SetActivePageConfig below, so that the first page opened is reported too; the
        // first test expects its id in the list.
        canvasComp->pageManager = list;
        canvasComp->lineConfig->brush = Brush{"round", BrushKind::Round, 40};
        canvasComp->lineConfig->Scale = 1;
        canvasComp->lineConfig->color = Color::Hex(0x3366FF);
        canvasComp->SetActivePageConfig(PageConfig{"canvas_test", "none/none"});
        Step();
    }
    // Screen point of page pixel (x, y).
    Vec2 At(float x, float y) const { return {28 + x, 448 + 1024 - y}; }
    // The mask drops the top byte and leaves red, green and blue as 0xRRGGBB, to compare directly
    // with the Color::Hex values.
    uint32_t Rgb(int x, int y) { return canvasComp->page().PixelAt(x, y) & 0xFFFFFFu; }

    PaintCanvas* canvasComp = nullptr;
    PageList* list = nullptr;
};

}  // namespace

TEST_F(PaintCanvasTest, AFingerPaintsUnderItselfAndLiftingMakesOneUndoStep) {
    EXPECT_EQ(list->seen, std::vector<std::string>{"canvas_test"});
    Input::PointerDown(1, At(100, 500));
    Step();
    EXPECT_EQ(Rgb(100, 500), 0x3366FFu) << "painted in the frame of the touch";
    // Samples land 130 pixels apart (230, 360, up to 880) under a 40-pixel brush, so separate dabs
    // would leave gaps. The check at every 20 pixels passes when the canvas joins the samples.
    for (int i = 1; i <= 6; ++i) {
        Input::PointerMove(1, At(100 + i * 130.0f, 500));
        Step();
    }
    Input::PointerUp(1, At(880, 500));
    Step();
    for (int x = 100; x <= 880; x += 20) EXPECT_EQ(Rgb(x, 500), 0x3366FFu) << x;
    EXPECT_EQ(canvasComp->history().steps(), 1);
    canvasComp->Undo();
    EXPECT_EQ(Rgb(400, 500), 0xFFFFFFu);
    canvasComp->Redo();
    EXPECT_EQ(Rgb(400, 500), 0x3366FFu);
}

TEST_F(PaintCanvasTest, PinchWheelAndRightDragMoveTheCameraAndASecondFingerStopsPainting) {
    Input::PointerDown(1, At(400, 400));
    Step();
    Input::PointerDown(2, At(600, 600));
    Step();
    EXPECT_EQ(Rgb(400, 400), 0xFFFFFFu) << "the stroke turned into a pinch is taken back";
    // Fingers apart to twice the distance: twice the zoom.
    Input::PointerMove(1, At(300, 300));
    Input::PointerMove(2, At(700, 700));
    Step();
    // The fingers go from 200 to 400 pixels apart on each axis around the same centre (500, 500).
    // A smaller orthographicSize is a closer view, so doubling the zoom halves it.
    EXPECT_NEAR(canvasComp->camera.orthographicSize, 0.25f, 0.01f);
    Input::PointerUp(1, At(300, 300));
    Input::PointerUp(2, At(700, 700));
    Step();
    // The first finger had already painted; neither that stroke nor the pinch may leave an undo
    // step.
    EXPECT_EQ(canvasComp->history().steps(), 0);

    PageCamera before = canvasComp->camera;
    Input::PointerMove(0, At(512, 512));
    Input::Scroll({0, 2});
    Step();
    EXPECT_LT(canvasComp->camera.orthographicSize, before.orthographicSize);

    before = canvasComp->camera;
    Input::SecondaryButton(true);
    Step();
    Input::PointerMove(0, At(612, 512));
    Step();
    Input::SecondaryButton(false);
    Step();
    EXPECT_LT(canvasComp->camera.position.x, before.position.x) << "the page follows the mouse";
    EXPECT_EQ(canvasComp->history().steps(), 0) << "panning paints nothing";

    int failed = 0;
    canvasComp->onCameraGestureFailed = [&] { ++failed; };
    // A zoom factor that is not a number is refused: the call returns false and the failure
    // callback runs once.
    EXPECT_FALSE(canvasComp->ZoomAbout(std::nanf(""), {0, 0}));
    EXPECT_EQ(failed, 1);
    // An extreme but valid factor is clamped, so the size stops exactly at kMinSize.
    canvasComp->ZoomAbout(1000, {0, 0});
    EXPECT_EQ(canvasComp->camera.orthographicSize, PaintCanvas::kMinSize);
}

TEST_F(PaintCanvasTest, SwitchingPagesSavesTheOneLeftAndOpensTheOther) {
    canvasComp->lineConfig->brush.kind = BrushKind::Fill;
    Input::PointerDown(1, At(50, 50));
    Step();
    Input::PointerUp(1, At(50, 50));
    Step();
    EXPECT_EQ(Rgb(500, 500), 0x3366FFu);
    canvasComp->SetActivePageConfig(PageConfig{"canvas_other", "none/none"});
    EXPECT_EQ(Rgb(500, 500), 0xFFFFFFu);
    EXPECT_TRUE(std::filesystem::exists(PaintKit::SavePath(PageConfig{"canvas_test", ""}, 0)));
    EXPECT_TRUE(std::filesystem::exists(PaintKit::IconPath(PageConfig{"canvas_test", ""}, 0)));
    canvasComp->SetActivePageConfig(PageConfig{"canvas_test", "none/none"});
    // The page comes back from a JPEG, which is lossy, so each channel may be off by 3.
    EXPECT_NEAR(static_cast<int>(Rgb(500, 500) & 0xFF), 0xFF, 3);
    EXPECT_NEAR(static_cast<int>((Rgb(500, 500) >> 8) & 0xFF), 0x66, 3);
    // One id from SetUp and one for each of the two switches; returning to an earlier page is
    // reported again.
    EXPECT_EQ(list->seen.size(), 3u);
}

TEST_F(PaintCanvasTest, APageChosenWhileTheLastStrokeIsUnsavedKeepsThatStrokeOnItsOwnPage) {
    // The page list stores the new page before the scene reloads and the canvas saves on its way
    // out: the stroke belongs to the page it was painted on, not to the one chosen.
    int selected = 0;
    PaintKit::selectedPageHook() = [&selected](const PageConfig&) { return selected; };
    // The hook holds a reference to the local selected and outlives the test body unless cleared.
    // A destructor clears it even when an ASSERT returns early.
    struct Unhook {
        ~Unhook() { PaintKit::selectedPageHook() = nullptr; }
    } unhook;
    canvasComp->SetActivePageConfig(PageConfig{"canvas_pages", "none/none"});
    canvasComp->lineConfig->brush.kind = BrushKind::Fill;
    Input::PointerDown(1, At(50, 50));
    Step();
    Input::PointerUp(1, At(50, 50));
    Step();
    // Changes what the hook answers without telling the canvas. Save must use the index fixed when
    // the page was opened, so the file for page 0 appears and none for page 2.
    selected = 2;
    ASSERT_TRUE(canvasComp->Save());
    PageConfig design{"canvas_pages", ""};
    EXPECT_TRUE(std::filesystem::exists(PaintKit::SavePath(design, 0)));
    EXPECT_FALSE(std::filesystem::exists(PaintKit::SavePath(design, 2)));
    // Same design id, but opening it asks the hook again and now gets page 2.
    canvasComp->SetActivePageConfig(PageConfig{"canvas_pages", "none/none"});
    EXPECT_EQ(canvasComp->activePageIndex(), 2);
    EXPECT_EQ(Rgb(500, 500), 0xFFFFFFu) << "page 2 opens blank";
}
