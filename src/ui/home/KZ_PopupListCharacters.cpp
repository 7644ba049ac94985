/*
 * Builds the template of the doll list popup and fills its grid from the saved dolls. The factory
 * in RegisterPrefab makes the scrolling grid and hands it to the component, and Awake hooks
 * RefreshList to the end of the show animation. RefreshList compares a text signature of the saved
 * data with the one the present cells were built from, and on a difference destroys the cells and
 * builds the new-doll cell, then the dolls. Taps go to the home controller, which is looked up at
 * the moment of the tap.
 */
#include "ui/home/KZ_PopupListCharacters.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/home/KZ_HomeController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;

void KZ_PopupListCharacters::RegisterPrefab() {
    ds::Resources::RegisterPrefab(std::string("Popups/") + kFileName, [] {
        auto root = std::make_unique<ds::View>(kFileName);
        // Fits the short tablet canvas (1440 units) as well as the tall phones.
        // Clear of the top bar and of the banner bar, which draws above the scene.
        float panelHeight = std::min(1080.0f, HomeLook::CanvasHeight() - 560);
        // On a 1440-unit canvas the panel is 1440 - 560 = 880 units high; from 1640 units up it
        // stays at 1080.
        PopupKit::PopupViews p = PopupKit::BuildPopup(
            root.get(), {.title = "MY DOLLS", .panelSize = {940, panelHeight}, .cream = true});
        p.panel->SetAnchoredPosition({0, 90});

        ds::View* scrollView = p.body->CreateChild("Scroll");
        scrollView->StretchToParent(0, 16, 0, 8);
        auto* layout = PopupKit::BuildVerticalScrollGrid(scrollView);
        ds::View* grid = layout->view();
        layout->cellSize = {kCellWidth, kCellHeight};
        layout->spacing = {24, 24};
        layout->padding.top = 16;
        layout->padding.bottom = 32;
        // Three 250-unit columns and two 24-unit gaps take 798 units, which fits the 940-unit
        // panel.
        layout->constraint = ds::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 3;

        auto* list = root->AddComponent<KZ_PopupListCharacters>();
        // RefreshList fills this view and returns early while the reference is null.
        list->content = grid;
        return root;
    });
}

void KZ_PopupListCharacters::Awake() {
    // The cells come once the show has settled, as every list popup of the game does.
    if (auto* anim = GetComponent<KZ_PopupAnimation>()) {
        // The callback keeps a ds::Ref and tests it before the call. The end of a hide arrives
        // with shown false and builds nothing.
        ds::Ref<KZ_PopupListCharacters> self = this;
        anim->onAnimationCompleted = [self](bool shown) {
            if (shown && self) self->RefreshList();
        };
    }
}

// Joins the selected id and, for each doll in list order, its id, name, worn item ids and a
// weighted sum of its hair colour. With doll 7 selected and a doll 7 named Ann wearing items 3 and
// 5, the text starts "7|7:Ann:3,5,". A new selection changes it too, so the selected mark moves
// with the next refresh.
std::string KZ_PopupListCharacters::Signature() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    std::string s = std::to_string(KZ_GameData::selectedCharacterId()) + "|";
    if (!data) return s;
    for (const KZ_CharacterDecoreData& c : data->userData().listCharacters) {
        s += std::to_string(c.characterId) + ":" + c.characterName + ":";
        for (int id : c.listSelectedItemId) s += std::to_string(id) + ",";
        s += std::to_string(c.hairR + 2 * c.hairG + 4 * c.hairB) + ";";
    }
    return s;
}

void KZ_PopupListCharacters::RefreshList() {
    ds::View* grid = content.get();
    if (!grid) return;
    std::string signature = Signature();
    // The signature holds at least the "|", so the first call never matches the empty
    // builtSignature_. The child count makes an emptied grid build again even when the data is
    // unchanged.
    if (signature == builtSignature_ && grid->childCount() > 0) return;
    // The loop below ends because each immediate destroy lowers childCount; with a deferred
    // destroy the count would not fall and the loop would not end.
    builtSignature_ = signature;
    while (grid->childCount() > 0) ds::DestroyImmediate(grid->child(grid->childCount() - 1));
    cellCount_ = 0;

    // Built first so that it leads the grid, and before the hub check so that it is there even
    // without user data. Its button is usable only when the character scene exists.
    BuildNewCell(ds::Engine::Get().scenes().HasScene(KZ_SceneType::character));
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!data) return;
    // May be null: BuildDollCell then leaves out the picture and still builds the cell with its
    // name.
    const DollContent* dolls = DollContent::Get();
    int selected = KZ_GameData::selectedCharacterId();
    const auto& list = data->userData().listCharacters;
    // Newest first: the last saved doll opens the list.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i)
        BuildDollCell(dolls, i, list[i].characterId == selected);
}

void KZ_PopupListCharacters::BuildNewCell(bool canCreate) {
    ds::Button* cell = PopupKit::BuildButton(content.get(), "NewCell", "", "ui/button_round_white",
                                             {kCellWidth, kCellHeight});
    if (auto* img = cell->view()->GetComponent<ds::Image>()) {
        img->SetSprite("ui/cell");
        img->SetType(ds::Image::Type::Sliced);
    }
    ds::Image* tile = HomeLook::Flat(cell->view(), "Tile", HomeLook::kPink);
    tile->view()->StretchToParent(18, 84, 18, 18);
    ds::Image* plus = HomeLook::Picture(cell->view(), "Plus", "ui/icon_plus", Color::Hex(0xFF5FA2));
    plus->view()->Place({0.5f, 0.5f}, {0, 30}, {110, 110});
    ds::Text* name = HomeLook::Label(cell->view(), "Name", "New doll", 34, ds::FontStyle::Bold,
                                     Color::Hex(PopupKit::kPlum));
    name->view()->Place({0.5f, 0}, {0, 36}, {kCellWidth - 24, 50});
    cell->SetInteractable(canCreate);
    cell->onClick.AddListener([] {
        if (KZ_HomeController* home = KZ_HomeController::instance) home->CreateNewCharacter();
    });
}

// Needs a live data hub and an index inside listCharacters; neither is checked here, as
// RefreshList has just read both.
void KZ_PopupListCharacters::BuildDollCell(const DollContent* dolls, int index, bool selected) {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    const KZ_CharacterDecoreData& doll = data->userData().listCharacters[index];
    ds::Button* cell = PopupKit::BuildButton(content.get(), "Cell_" + std::to_string(index), "",
                                             "ui/button_round_white", {kCellWidth, kCellHeight});
    if (auto* img = cell->view()->GetComponent<ds::Image>()) {
        img->SetSprite(selected ? "ui/cell_selected" : "ui/cell");
        img->SetType(ds::Image::Type::Sliced);
    }
    // The colour follows the doll's place in the saved list, not in the grid: index 7 gives 7 % 5
    // = 2, the sky tile. A doll keeps its colour when newer ones are appended.
    static const Color kTiles[] = {HomeLook::kLavender, HomeLook::kMint, HomeLook::kSky,
                                   HomeLook::kButter, HomeLook::kPink};
    ds::Image* tile = HomeLook::Flat(cell->view(), "Tile", kTiles[index % 5]);
    tile->view()->StretchToParent(18, 84, 18, 18);
    // The doll hangs 150 units below the tile's bottom edge, so the mask has to cut off what falls
    // outside.
    tile->view()->AddComponent<ds::Mask>()->showMaskGraphic = true;
    if (dolls) {
        // Head to knees: the face reads at this size.
        KZ_CharacterImage* image =
            HomeLook::Doll(tile->view(), *dolls, "Character", {0.5f, 0}, {0, -150}, 460);
        KZ_ItemArray items = doll.listSelectedItemId;
        image->UpdateSkinWithData(items, Color{doll.hairR, doll.hairG, doll.hairB, 1});
        image->LoadPaintDress(doll.paintImagePath, doll.iconImageName);
    }
    ds::Text* name = HomeLook::Label(cell->view(), "Name", doll.characterName, 34,
                                     ds::FontStyle::Bold, Color::Hex(PopupKit::kPlum));
    name->view()->Place({0.5f, 0}, {0, 36}, {kCellWidth - 24, 50});
    if (selected) {
        ds::Image* tick = HomeLook::Picture(cell->view(), "Tick", "ui/tick");
        tick->view()->Place({1, 1}, {-8, -8}, {64, 64});
    }
    // Counts doll cells alone; the new-doll cell is not included.
    ++cellCount_;
    // The listener keeps the id, not the index or the reference, because the saved list can change
    // while the cell lives. An id that is no longer found makes the tap do nothing.
    int id = doll.characterId;
    cell->onClick.AddListener([id] {
        KZ_UserDataHub* manager = KZ_UserDataHub::instance;
        KZ_HomeController* home = KZ_HomeController::instance;
        if (!manager || !home) return;
        if (const KZ_CharacterDecoreData* pick = manager->GetCharacterDataWithId(id)) {
            // SelectCharacter gets a local copy, so its argument does not point into the hub's
            // list while the selection is changed.
            KZ_CharacterDecoreData copy = *pick;
            home->SelectCharacter(copy);
        }
    });
}
