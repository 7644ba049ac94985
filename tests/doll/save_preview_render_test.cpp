// The naming popup drawn headless at the reference size, written next to the test programs as
// save_preview.png (a Korean name that can be saved) and save_preview_too_long.png (a Vietnamese
// name past 12 units: the status line and the faded save button), for a look.
#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "doll/SaveCharacterPreviewViews.h"
#include "platform/render/Png.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "support/RenderFixture.h"

namespace {

TEST(SavePreviewRender, AnAllowedNameAndATooLongOne) {
    UserData user;
    KZ_SaveCharacterPreview::ResetHooks();
    KZ_SaveCharacterPreview::hooks().userData = [&] { return &user; };
    struct Shot {
        const char* name;
        const char* file;
        bool canSave;
    } shots[] = {{"김민지", "save_preview.png", true},
                 {"Nguyễn Thị Ánh", "save_preview_too_long.png", false}};
    for (const Shot& shot : shots) {
        ds::test::RenderFixture f(1080, 1920);
        ds::View* canvas = nullptr;
        f.engine().scenes().Register(2, "dollmaker", [&](ds::Scene& s) {
            canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
        });
        f.engine().scenes().LoadSceneNow(2);
        ds::View* page = canvas->CreateChild("Page");
        page->StretchToParent();
        page->AddComponent<ds::Image>()->SetColor(ds::Color::Hex(0xFFD3E6));
        KZ_SaveCharacterPreview* popup = SaveCharacterPreviewViews::Build(canvas);
        popup->view()->SetActive(true);
        popup->inputName->SetText(shot.name);
        for (int i = 0; i < 40; ++i) f.engine().Frame(1.0 / 60.0);
        ds::ImageRGBA img = f.Frame();
        std::string err;
        EXPECT_TRUE(ds::Png::Save(img, std::string(DS_TEST_BINARY_DIR) + "/" + shot.file, &err))
            << err;
        EXPECT_EQ(popup->btnSave->IsInteractable(), shot.canSave);
        EXPECT_EQ(popup->txtStatus->text().empty(), shot.canSave);
    }
    KZ_SaveCharacterPreview::ResetHooks();
}

}  // namespace
