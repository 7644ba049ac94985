/*
 * Builds the paint scene in code and connects painting with the doll maker and the photo studio.
 * RegisterPaintScene installs the hooks, then registers BuildPaint, which creates one LineConfig
 * and hands it to the canvas, the controller and the tool, colour and texture controls, so a tap
 * on a control reaches the canvas through that shared object. Positions are canvas units on a
 * width of 1080, with the controls stacked up from the bottom inset. The page is set last, when
 * the canvas has its line settings and page list.
 */
#include "paint/PaintScene.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "doll/ColourPickerViews.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_PanelRGB.h"
#include "paint/CharacterPaintDress.h"
#include "paint/PaintContent.h"
#include "paint/PaintController.h"
#include "paint/PaintTools.h"
#include "paint/PopupPaintGallery.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PaintKit.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "studio/StudioEntry.h"
#include "ui/home/HomeLook.h"
#include "ui/home/KZ_UIContainer.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;

namespace {

constexpr float kRound = 140;
constexpr float kMaxPaper = 1000;  // the page view at most, canvas units

// Fixed size with its centre at `centre` (from the parent's bottom-left corner).
void PlaceCentre(ds::View* v, Vec2 centre, Vec2 size) {
    // Turns the centre into the lower-left corner that Place takes here: the back button's centre
    // x of 118 and width of 140 give 48.
    v->Place({0, 0}, {centre.x - size.x / 2, centre.y - size.y / 2}, size);
}

ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                   Color color = Color::White()) {
    // A sprite that cannot be found is dropped, but the image is still made in its colour, so
    // layout and child order do not depend on the pictures.
    return PopupKit::BuildImage(parent, name, ds::Sprites::Has(sprite) ? sprite : "", color);
}

// A toggle cell: a white rounded square (the "off" look) holding the selected look as the
// toggle's graphic, and the icon as child 1 (grown and made opaque while on by
// DisableToggleGraphicThenOn).
ds::Toggle* ToolToggle(ds::View* parent, const std::string& name, const std::string& icon, Vec2 at,
                       float size, ds::ToggleGroup* group) {
    ds::View* v = parent->CreateChild(name);
    v->Place({0, 0}, at, {size, size});
    ds::Image* bg = Picture(v, "Background", "ui/cell");
    bg->view()->StretchToParent();
    // Nested in the background rather than in the cell, so that the icon stays child 1 of the
    // cell.
    ds::Image* on = Picture(bg->view(), "Selected", "ui/cell_selected");
    on->view()->StretchToParent();
    on->SetRaycastTarget(false);
    if (!icon.empty()) {
        // 1.4 times this size while on still sits inside the cell.
        ds::Image* ic = Picture(v, "Icon", icon, Color::White());
        ic->view()->Place({0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f});
        ic->SetRaycastTarget(false);
    }
    auto* t = v->AddComponent<ds::Toggle>();
    t->graphic = on;
    t->SetGroup(group);
    return t;
}

void BuildPaint(ds::Scene& s) {
    // May be null: the palettes are then empty and there is no fallback design, but the rest of
    // the scene is still built.
    const PaintContent* content = PaintContent::Get();
    float h = HomeLook::CanvasHeight();
    float top = HomeLook::TopInset();
    float bottom = HomeLook::BottomInset() + KZ_UIContainer::BottomBannerBarHeight();

    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    ds::Image* bg = Picture(root, "Background", "bg/scene_03", Color::Hex(0xFFF6EC));
    // Keeps the picture's 1080 by 1920 shape while covering taller canvases: at a height of 2340
    // the factor is 1.21875 and the picture 1316.25 by 2340. Shorter canvases keep the factor at
    // 1.
    float cover = std::max(1.0f, h / 1920.0f);
    bg->view()->Place({0.5f, 0.5f}, {0, 0}, {1080 * cover, 1920 * cover});
    bg->SetRaycastTarget(false);
    ds::Image* wash = Picture(root, "Wash", "", Color::Hex(0xFFF6EC, 0.55f));
    wash->view()->StretchToParent();
    wash->SetRaycastTarget(false);

    auto* ctrl = root->AddComponent<PaintController>();
    // Shared by pointer, not copied: the controls below write brush, colour and size into it, and
    // the canvas holds the same object.
    auto line = std::make_shared<ds::LineConfig>();
    ctrl->lineConfig = line;

    // ---- the page ----
    // Bottom up: palette (2 rows), tools, page list; the page takes what is left under the top
    // bar, square and at most kMaxPaper.
    float paletteBottom = bottom + 20;
    constexpr float kPaletteHeight = 210;
    float toolsY = paletteBottom + kPaletteHeight + 12;
    float pagesY = toolsY + 140 + 16;
    // With h 1920, top 80 and bottom 150, toolsY is 392 and pagesY 548, so the room runs from 708
    // to 1640 and the page is 932. The 200 at the top clears the bar: 40 plus kRound, with 20 to
    // spare.
    float roomTop = h - top - 200, roomBottom = pagesY + 120 + 40;
    // The lower limit of 420 can exceed the room. The min with roomTop below then holds the page's
    // top edge, so the page grows down over the page list instead of up into the top bar: in a
    // room from 700 to 1000, centring would put the top at 1060, and 1000 is used.
    float paper = std::clamp(roomTop - roomBottom, 420.0f, kMaxPaper);
    // Centred in the room between the top bar and the page list.
    float paperTop = std::min(roomTop, (roomTop + roomBottom) / 2 + paper / 2);
    ds::View* frame = root->CreateChild("PaperFrame");
    PlaceCentre(frame, {540, paperTop - paper / 2}, {paper + 24, paper + 24});
    ds::Image* shadow = Picture(frame, "Shadow", "ui/shadow_soft", Color::Hex(0x5B3A5E, 0.18f));
    shadow->view()->Place({0.5f, 0}, {0, -36}, {paper * 0.9f, 90});
    shadow->SetRaycastTarget(false);
    ds::Image* card = Picture(frame, "Card", "ui/panel");
    card->view()->StretchToParent();
    card->SetRaycastTarget(false);
    ds::View* pageView = frame->CreateChild("Page");
    pageView->Place({0.5f, 0.5f}, {0, 0}, {paper, paper});
    auto* canvas = pageView->AddComponent<ds::PaintCanvas>();
    canvas->lineConfig = line;
    ctrl->canvasController = canvas;
    ds::Ref<PaintController> ctrlRef = ctrl;
    // The callbacks hold a Ref and test it, so a late call after the controller is gone does
    // nothing.
    canvas->onCameraGestureFailed = [ctrlRef] {
        if (ctrlRef) ctrlRef->ResetCameraZoom();
    };

    // ---- top bar ----
    float barY = h - top - 40 - kRound / 2;
    ds::Button* back = PopupKit::BuildIconButton(root, "BackButton", "ui/icon_back", kRound);
    PlaceCentre(back->view(), {48 + kRound / 2, barY}, {kRound, kRound});
    back->onClick.AddListener([ctrlRef] {
        if (ctrlRef) ctrlRef->OnBackToHome();
    });
    ds::Button* undo = PopupKit::BuildIconButton(root, "UndoButton", "ui/icon_undo", kRound);
    // Each slot further right adds one button width and a gap of 24: the back button ends at 188,
    // this one starts at 212, redo at 376 and reset at 540.
    PlaceCentre(undo->view(), {48 + kRound * 1.5f + 24, barY}, {kRound, kRound});
    undo->view()->AddComponent<UndoActiveButtonController>()->Canvas = canvas;
    ds::Button* redo = PopupKit::BuildIconButton(root, "RedoButton", "ui/paint/redo", kRound);
    PlaceCentre(redo->view(), {48 + kRound * 2.5f + 48, barY}, {kRound, kRound});
    redo->view()->AddComponent<RedoActiveButtonController>()->Canvas = canvas;
    ds::Button* reset =
        PopupKit::BuildIconButton(root, "ResetZoomButton", "ui/paint/zoom_reset", kRound);
    PlaceCentre(reset->view(), {48 + kRound * 3.5f + 72, barY}, {kRound, kRound});
    reset->onClick.AddListener([ctrlRef] {
        if (ctrlRef) ctrlRef->ResetCameraZoom();
    });
    ctrl->objButtonResetZoom = reset->view();
    ds::Button* tryOn =
        PopupKit::BuildButton(root, "TryButton", "Try on", "ui/button_pink", {300, 128});
    PlaceCentre(tryOn->view(), {1080 - 48 - 150, barY}, {300, 128});
    tryOn->onClick.AddListener([ctrlRef] {
        if (ctrlRef) ctrlRef->OnTryTapped();
    });

    // ---- page list ----
    ds::View* pages = root->CreateChild("Pages");
    pages->Place({0.5f, 0}, {0, pagesY}, {1080, 120});
    auto* pageManager = pages->AddComponent<PaintPageManager>();
    canvas->pageManager = pageManager;
    ds::View* list = pages->CreateChild("List");
    // The 200 on the right keeps the row clear of the custom colour cell, which takes 120 plus its
    // margin of 48. At most five cells show, since the add button goes away at five pages: 5 * 120
    // + 4 * 16 = 664.
    list->StretchToParent(48, 0, 200, 0);
    auto* row = list->AddComponent<ds::HorizontalLayoutGroup>();
    row->spacing = 16;
    row->childAlignment = ds::TextAnchor::MiddleLeft;
    // The buttons for the maximum are made up front; RefreshView shows as many as the design has
    // pages.
    for (int i = 0; i < PaintPageManager::MAX_PAGE_COUNT; ++i) {
        ds::View* b = list->CreateChild("Page" + std::to_string(i));
        b->SetSizeDelta({120, 120});
        ds::Image* mark =
            Picture(b, "Selected", "ui/cell_selected");  // child 0: the selection mark
        mark->view()->StretchToParent(-6, -6, -6, -6);
        mark->SetRaycastTarget(false);
        ds::Image* cell = Picture(b, "Cell", "ui/cell");
        cell->view()->StretchToParent(6, 6, 6, 6);
        ds::Text* n =
            PopupKit::BuildText(b, "Number", std::to_string(i + 1), 48, ds::FontStyle::Bold);
        n->view()->StretchToParent();
        auto* button = b->AddComponent<ds::Button>();
        ds::Ref<PaintPageManager> pm = pageManager;
        button->onClick.AddListener([pm, i] {
            if (pm) pm->OnPageSelected(i);
        });
        pageManager->listPageButtons.push_back(b);
    }
    ds::Button* add = PopupKit::BuildIconButton(list, "AddPageButton", "ui/icon_plus", 120);
    add->view()->SetSizeDelta({120, 120});
    // The video badge sits on the button's corner, clear of the plus.
    ds::Image* badge = Picture(add->view(), "AdBadge", "ui/badge_ad");
    badge->view()->Place({1, 0}, {-12, 12}, {52, 52});
    badge->view()->SetPivot({0.5f, 0.5f});
    badge->SetRaycastTarget(false);
    {
        ds::Ref<PaintPageManager> pm = pageManager;
        add->onClick.AddListener([pm] {
            if (pm) pm->OnCreateTapped();
        });
    }
    pageManager->objAddPageButton = add->view();
    // The custom colour: a swatch toggle and the RGB popup behind the palette button.
    ds::View* custom = pages->CreateChild("CustomColour");
    custom->Place({1, 0.5f}, {-48, 0}, {120, 120});

    // ---- tools ----
    ds::View* tools = root->CreateChild("Tools");
    tools->Place({0.5f, 0}, {0, toolsY}, {1080, 140});
    auto* brushGroup = tools->AddComponent<ds::ToggleGroup>();
    // Brush and texture share the Round kind; the texture flag is what tells them apart and goes
    // to isTextureUsed.
    struct ToolDef {
        const char* name;
        const char* icon;
        ds::BrushKind kind;
        bool texture;
    } toolDefs[] = {{"brush", "ui/paint/brush", ds::BrushKind::Round, false},
                    {"texture", "ui/paint/texture", ds::BrushKind::Round, true},
                    {"fill", "ui/paint/bucket", ds::BrushKind::Fill, false},
                    {"eraser", "ui/paint/eraser", ds::BrushKind::Eraser, false}};
    // Gives the line a brush before any tool is tapped; it matches the first tool's definition.
    line->brush = ds::Brush{"brush", ds::BrushKind::Round, 120};
    for (size_t i = 0; i < std::size(toolDefs); ++i) {
        const ToolDef& d = toolDefs[i];
        ds::Toggle* t = ToolToggle(tools, std::string("Tool_") + d.name, d.icon,
                                   {48 + i * 128.0f, 14}, 116, brushGroup);
        auto* c = t->view()->AddComponent<ChangeBrushOnClickController>();
        c->LineConfig = line;
        c->Brush = std::make_shared<ds::Brush>(ds::Brush{d.name, d.kind, 120});
        c->isTextureUsed = d.texture;
        if (content && !content->textureNames.empty()) c->defaultTexture = content->Texture(0);
        c->Awake();  // the toggle is there now
        t->view()->AddComponent<DisableToggleGraphicThenOn>();
    }
    // Brush sizes: four dots of growing size.
    for (int i = 0; i < 4; ++i) {
        ds::View* b = tools->CreateChild("Size" + std::to_string(i));
        b->Place({1, 0}, {-48 - (3 - i) * 112.0f, 20}, {100, 100});
        ds::Image* cell = Picture(b, "Cell", "ui/cell");
        cell->view()->StretchToParent();
        // Filled in index order: i picks both this cell in SelectSizeView and the scale in
        // listSize, so the loop's 4 has to match the four scales there.
        ctrl->listSizeImage.push_back(cell);
        float dot = 16 + i * 14.0f;
        ds::Image* d = Picture(b, "Dot", "ui/circle", Color::Hex(0x5B3A5E));
        d->view()->Place({0.5f, 0.5f}, {0, 0}, {dot, dot});
        d->SetRaycastTarget(false);
        auto* button = b->AddComponent<ds::Button>();
        button->onClick.AddListener([ctrlRef, i] {
            if (ctrlRef) ctrlRef->ChangePenSizeScale(i);
        });
    }

    // ---- palettes ----
    ds::View* colours = root->CreateChild("ColourPalette");
    colours->Place({0.5f, 0}, {0, paletteBottom}, {1080, kPaletteHeight});
    colours->SetPivot({0.5f, 0});
    auto* colourGroup = colours->AddComponent<ds::ToggleGroup>();
    ctrl->objColorPicker = colours;
    size_t n = content ? content->palette.size() : 0;
    int perRow = 12;
    float cellSize = 80, step = (1080 - 96) / static_cast<float>(perRow);
    for (size_t i = 0; i < n; ++i) {
        int row = static_cast<int>(i) / perRow, col = static_cast<int>(i) % perRow;
        // The step is 984 / 12 = 82. Colour 13 falls in row 1, column 1: x is 48 + 82 * 1.5 - 40 =
        // 131 and y is 210 - 20 - 200 = -10. The second row thus hangs 10 below the palette,
        // inside the 20 kept above the bottom inset; there is no room for a third, so 24 colours
        // are the limit.
        Vec2 at{48 + step * (col + 0.5f) - cellSize / 2,
                colours->sizeDelta().y - 20 - (row + 1) * (cellSize + 20)};
        ds::View* v = colours->CreateChild("Colour" + std::to_string(i));
        v->Place({0, 0}, at, {cellSize, cellSize});
        v->SetPivot({0, 0});
        // A plum ring around a white rim marks the colour in use (it shows on every swatch).
        ds::Image* ring = Picture(v, "Ring", "ui/circle", Color::Hex(PopupKit::kPlum));
        // Ring, rim and swatch are made back to front; with overhangs of 9 and 3, 6 units of ring
        // show around the rim.
        ring->view()->StretchToParent(-9, -9, -9, -9);
        ring->SetRaycastTarget(false);
        ds::Image* rim = Picture(v, "Rim", "ui/circle", Color::White());
        rim->view()->StretchToParent(-3, -3, -3, -3);
        rim->SetRaycastTarget(false);
        ds::Image* sw = Picture(v, "Swatch", "ui/circle", content->palette[i]);
        sw->view()->StretchToParent();
        auto* t = v->AddComponent<ds::Toggle>();
        t->graphic = ring;
        t->SetGroup(colourGroup);
        auto* bc = v->AddComponent<BrushColorToggle>();
        bc->lineConfig = line;
        bc->swatch = sw;
        bc->toggle = t;
        // The swatch has to be assigned first, because SetColor tints it only if it is set.
        bc->SetColor(content->palette[i]);
        if (i == 0) {
            // Set without notifying, so no listener passes the colour on; the line is given it
            // directly in the next statement.
            t->SetIsOnWithoutNotify(true);
            line->color = content->palette[i];
            ctrl->tutorialColor = bc;
        }
    }
    {
        ds::Image* ring = Picture(custom, "Ring", "ui/circle", Color::Hex(PopupKit::kPlum));
        ring->view()->StretchToParent(-8, -8, -8, -8);
        ring->SetRaycastTarget(false);
        ds::Image* sw = Picture(custom, "Swatch", "ui/circle", Color::Hex(0x9B7BFF));
        sw->view()->StretchToParent(8, 8, 8, 8);
        ds::Image* icon = Picture(custom, "Icon", "ui/icon_palette", Color::White());
        icon->view()->Place({0.5f, 0.5f}, {0, 0}, {60, 60});
        icon->SetRaycastTarget(false);
        auto* t = custom->AddComponent<ds::Toggle>();
        t->graphic = ring;
        // In the palette's group although it sits in the page row, so the custom colour and a
        // palette colour exclude each other.
        t->SetGroup(colourGroup);
        auto* bc = custom->AddComponent<BrushColorToggle>();
        bc->lineConfig = line;
        bc->swatch = sw;
        bc->toggle = t;
        // A starting look for the swatch; without Apply the line keeps the first palette colour.
        bc->SetColor(Color::Hex(0x9B7BFF));
        ctrl->brushColorTogglePicker = bc;
        // A tap opens the RGB popup (the toggle turns on with the colour picked there).
        t->SetInteractable(true);
        auto* open = custom->AddComponent<ds::Button>();
        open->onClick.AddListener([ctrlRef] {
            if (ctrlRef) ctrlRef->ShowColorPicker();
        });
    }

    ds::View* textures = root->CreateChild("TexturePalette");
    // Same place and height as the colour palette, as CheckTextureOrColorPicker shows one and
    // hides the other.
    textures->Place({0.5f, 0}, {0, paletteBottom}, {1080, colours->sizeDelta().y});
    textures->SetPivot({0.5f, 0});
    auto* texGroup = textures->AddComponent<ds::ToggleGroup>();
    auto* setup = textures->AddComponent<PaintSetupController>();
    ctrl->objTexturePicker = textures;
    size_t tn = content ? content->textureNames.size() : 0;
    // A single row with a step of 123: cell 0 starts at 48 + 61.5 - 56 = 53.5 and the eighth ends
    // at 1026.5, within the 1080; a ninth would run past the edge.
    float texSize = 112, texStep = (1080 - 96) / 8.0f;
    for (size_t i = 0; i < tn; ++i) {
        ds::View* v = textures->CreateChild("Texture" + std::to_string(i));
        v->Place({0, 0},
                 {48 + texStep * (i + 0.5f) - texSize / 2, textures->sizeDelta().y - 24 - texSize},
                 {texSize, texSize});
        v->SetPivot({0, 0});
        // Child 0 is the frame (the selected look), its child 0 the swatch.
        ds::Image* ring = Picture(v, "Frame", "ui/cell_selected");
        ring->view()->StretchToParent(-10, -10, -10, -10);
        // Left without a picture here; PaintSetupController::Start puts in the texture, finding
        // this view as child 0 of child 0.
        ds::Image* sw = Picture(ring->view(), "Swatch", "");
        sw->view()->StretchToParent(12, 12, 12, 12);
        auto* t = v->AddComponent<ds::Toggle>();
        t->graphic = ring;
        t->SetGroup(texGroup);
        if (i == 0) t->SetIsOnWithoutNotify(true);
        auto tex = content->Texture(i);
        // Pushed even when the texture is null, to keep both lists in step; SetTexturePickerImage
        // then hides that button.
        setup->listTextures.push_back(tex);
        setup->listTextureButtons.push_back(v);
        auto* c = v->AddComponent<ChangeLineTextureOnClickController>();
        c->LineConfig = line;
        c->Texture = tex;
        ds::Ref<ChangeLineTextureOnClickController> cref = c;
        t->onValueChanged.AddListener([cref](bool on) {
            if (cref && on) cref->OnClick();
        });
    }
    textures->SetActive(false);

    // ---- popups ----
    ds::View* popups = root->CreateChild("Popups");
    popups->StretchToParent();
    KZ_PanelRGB* rgb = ColourPickerViews::BuildPanelRGB(popups, "PopupRGB");
    ctrl->objPopupColorPicker = rgb->view();

    // The page the gallery chose, or the first design.
    std::optional<ds::PageConfig> page = ds::PaintKit::CurrentPage();
    // Without a page from the kit or a design to fall back on, the canvas is left without a page.
    if (!page && content && !content->designs.empty()) page = content->designs.front();
    if (page) {
        canvas->SetActivePageConfig(*page);
        // Also makes a fallback design the kit's current page, which OnTryTapped asks for first.
        ds::PaintKit::SetCurrentPage(*page);
    }
}

}  // namespace

void InstallPaintHooks() {
    // Gives the kit the page index that OnPageSelected stored, so both work from one saved value.
    ds::PaintKit::selectedPageHook() = [](const ds::PageConfig& page) {
        return KZ_GameData::GetPaintSelectedPage(page.UniqueId);
    };
    DollPrefabs::paintDressHook() = [](ds::View* holder, KZ_CharacterImage* image) {
        CharacterPaintDress::Attach(holder, image);
    };
    // The photo studio's paint button opens the gallery over its scene.
    StudioEntry::hooks().showPaintGallery = [] { PopupPaintGallery::Show(); };
}

void RegisterPaintScene(ds::SceneManager& scenes) {
    // Done before registration, so the hooks are in place by the time the scene can be built. Two
    // of them serve the doll and the studio, outside this scene.
    InstallPaintHooks();
    // BuildPaint runs anew on a page change too, since OnPageSelected loads this same scene type.
    scenes.Register(KZ_SceneType::paint, "paint", BuildPaint);
}
