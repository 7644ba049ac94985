// The picture flows: saving order and reload, the first save's counters, back with and without
// changes, the background draw modes, palette locks, and stored pictures that are partly bad.
#include <gtest/gtest.h>

#include "core/KZ_Keyname.h"
#include "core/KZ_RecordStore.h"
#include "doll/KZ_DecoreControllerBase.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "platform/device/Device.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/KZ_ImageDecoreButton.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "studio/KZ_ScrollCharacters.h"
#include "studio/StudioViews.h"
#include "studio_fixture.h"

namespace studio_test {
namespace {

using Picture = StudioFixture;

// Flattens a saved item list to comparable numbers: a doll becomes 100 plus its characterId,
// anything else its bare itemId. Doll 4 gives 104 and sticker 3 gives 3. The decoreId is not
// encoded, so a sticker and a bubble with the same itemId look alike here; the tests need distinct
// ids.
std::vector<int> Ids(const std::vector<ImageDecoreItemData>& items) {
    std::vector<int> out;
    for (const auto& i : items) out.push_back(i.characterId >= 0 ? 100 + i.characterId : i.itemId);
    return out;
}

// Two orders meet in this round trip: the record lists items front first, while PlacedItems() runs
// back to front. The doll is saved before the studio opens so that SpawnCharacter has a record to
// draw, and a selected photo of -1 asks for a new picture.
TEST_F(Picture, SavesFrontFirstCountsTheFirstSaveOnceAndReloadsBackToFront) {
    SaveDoll(4, "Mia");
    KZ_GameData::SetCurrentPhotoCount(2);
    KZ_GameData::SetSelectedPhoto(-1);
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    EXPECT_EQ(manager->selectedPhoto().imageId, 2) << "a new picture takes the counter";

    studio->SpawnItem(1, 3);  // A, at the back
    // Decore id 2 is a bubble, so this item has a message text to carry through the save; the
    // sticker behind it is decore id 1.
    KZ_ItemImageDecore* b = studio->SpawnItem(2, 1);
    b->messageText = "Hello";
    ImageDecoreItemData doll;
    doll.characterId = 4;
    // The negative x scale is how a mirrored doll is stored. Position, scale and the 30 degree
    // turn are odd values on purpose here, so a field lost on the way through the record shows up.
    KZ_ItemImageDecore* c =
        studio->SpawnCharacter(doll, {120, -300}, {-1.2f, 1.2f}, 30, nullptr, true);  // front
    ASSERT_NE(c, nullptr);
    Frames(1);
    // The first save of picture 2 appends its record, moves the photo counter from 2 to 3 and
    // selects photo 2, which is what the reopening further down loads.
    studio->SaveData();
    EXPECT_FALSE(studio->hasChangeData);
    EXPECT_TRUE(KZ_GameData::hasNewImageData());
    EXPECT_EQ(KZ_GameData::questCountPhoto(), 1);
    EXPECT_EQ(KZ_GameData::currentPhotoCount(), 3);
    EXPECT_EQ(KZ_GameData::selectedPhoto(), 2);
    ASSERT_EQ(manager->userDecoreData().listImageDatas.size(), 1u);
    // A reference into the manager's own list, so it is read before the second save, which may
    // change that list.
    const ImageDecoreData& saved = manager->userDecoreData().listImageDatas[0];
    // Spawned as sticker 3, bubble 1, doll 4 from back to front, hence stored as 104, 1, 3.
    EXPECT_EQ(Ids(saved.listImageDecoreItems), (std::vector<int>{104, 1, 3}));
    EXPECT_EQ(saved.listImageDecoreItems[1].messageText, "Hello");
    EXPECT_NEAR(saved.listImageDecoreItems[0].scaleX, -1.2f, 1e-5);
    EXPECT_NEAR(saved.listImageDecoreItems[0].localRotation.ZDegrees(), 30, 1e-3);
    EXPECT_EQ(saved.listImageDecoreItems[0].posY, -300);

    studio->SaveData();  // again: nothing more is counted
    EXPECT_EQ(KZ_GameData::questCountPhoto(), 1);
    EXPECT_EQ(KZ_GameData::currentPhotoCount(), 3);
    EXPECT_EQ(manager->userDecoreData().listImageDatas.size(), 1u);

    // The stored text reloads into a studio in the same order, back to front.
    manager->LoadImageDecoreData();
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    std::vector<KZ_ItemImageDecore*> placed = studio->PlacedItems();
    ASSERT_EQ(placed.size(), 3u);
    // The stored order reversed again: the sticker saved last is at the back, index 0, and the
    // doll saved first is in front, index 2.
    EXPECT_EQ(placed[0]->itemId, 3);
    EXPECT_EQ(placed[1]->messageText, "Hello");
    EXPECT_EQ(placed[1]->inputText->text(), "Hello");
    EXPECT_EQ(placed[2]->characterId, 4);
    EXPECT_NEAR(placed[2]->view()->localScale().x, -1.2f, 1e-5);
    // The mirror sign has to agree with the negative x scale after a reload, since the gestures
    // and the flip button work from both.
    EXPECT_EQ(placed[2]->xFlip, -1);
    EXPECT_FALSE(placed[2]->IsPanelShown());
}

// Picture 0 already exists while the counter also says 0. The new picture must step past it to id
// 1, and the save must then add a second record instead of replacing the first.
TEST_F(Picture, ANewPictureNeverTakesTheIdOfASavedOne) {
    // A counter that fell behind the saved pictures must not make the first save overwrite one.
    ImageDecoreData old;
    old.imageId = 0;
    old.idBackground = 5;
    manager->userDecoreData().listImageDatas.push_back(old);
    // Written to the store as well as held in memory, so the old picture is there whichever of the
    // two the studio reads on opening.
    KZ_RecordStore::SaveUserDecoreData(manager->userDecoreData());
    KZ_GameData::SetCurrentPhotoCount(0);
    KZ_GameData::SetSelectedPhoto(-1);
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    EXPECT_EQ(manager->selectedPhoto().imageId, 1);
    studio->SpawnItem(1, 0);
    studio->SaveData();
    ASSERT_EQ(manager->userDecoreData().listImageDatas.size(), 2u);
    // The old picture's background still being 5 shows its record was left as it was, not just
    // that the list grew.
    EXPECT_EQ(manager->userDecoreData().listImageDatas[0].idBackground, 5);
}

TEST_F(Picture, BackGoesHomeAtOnceOrAsksToSaveFirst) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    studio->OnBackTapped();
    EXPECT_FALSE(studio->objPopupSave->activeSelf());
    EXPECT_TRUE(manager->IsLoading()) << "no change: straight home";
    // Lets the load that Back started run its course before OpenStudio loads scene 3 again.
    Run(1.5);

    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    studio->SpawnItem(1, 0);
    Frames(1);
    // Spawning through SpawnItem does not set the change flag, so the item is dragged to give Back
    // something to ask about.
    studio->PlacedItems()[0]->OnDragged({10, 10});
    EXPECT_TRUE(studio->hasChangeData);
    studio->OnBackTapped();
    EXPECT_TRUE(studio->objPopupSave->activeSelf());
    EXPECT_FALSE(manager->IsLoading());

    // Clear all with nothing placed still counts as a change.
    studio->hasChangeData = false;
    studio->OnClearAll();
    studio->OnClearAll();
    EXPECT_TRUE(studio->hasChangeData);
}

TEST_F(Picture, BackgroundsAreStretchedTiledOrTiledLarge) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    ASSERT_NE(config, nullptr);
    // Finds a background by the base name of its sprite and returns its index, which serves as its
    // id. A name missing from the config gives -1, caught by the ASSERT_GE in the loop below.
    auto idOf = [&](const std::string& name) {
        for (size_t i = 0; i < config->backgrounds.size(); ++i)
            if (KZ_ImageDecoreConfigScriptable::BaseName(config->backgrounds[i].sprite) == name)
                return static_cast<int>(i);
        return -1;
    };
    ASSERT_GE(config->backgrounds.size(), 40u);
    ASSERT_GE(config->listSpecialBackgroundName.size(), 4u);
    // One case for each draw mode. The factor is what GetBackgroundPixelPerUnit returns; bg33 has
    // one too, 1.25, although it is stretched, so the image's own multiplier is compared only for
    // the tiled cases.
    struct Case {
        int id;
        float factor;
        ds::Image::Type type;
    } cases[] = {
        {idOf("bg33"), 1.25f, ds::Image::Type::Simple},
        {idOf(config->listSpecialBackgroundName[0]), 0.46f, ds::Image::Type::Tiled},
        {idOf("bg3"), 1.0f, ds::Image::Type::Tiled},
    };
    ds::Image* bg = studio->backgroundImage.get();
    for (const Case& c : cases) {
        ASSERT_GE(c.id, 0);
        EXPECT_FLOAT_EQ(studio->GetBackgroundPixelPerUnit(c.id), c.factor);
        studio->OnImageItemTapped(0, c.id);
        EXPECT_EQ(bg->type(), c.type) << c.id;
        if (c.type == ds::Image::Type::Tiled)
            EXPECT_FLOAT_EQ(bg->pixelsPerUnitMultiplier(), c.factor);
        // A patterned background is drawn untinted; a colour left over from the plain one would
        // stain it.
        EXPECT_EQ(bg->color(), ds::Color::White());
        EXPECT_EQ(studio->selectedBackgroundId, c.id);
    }
    EXPECT_TRUE(KZ_ImageDecoreManager::IsSpecialBackground("studiobg/bg33"));
    EXPECT_FALSE(KZ_ImageDecoreManager::IsSpecialBackground("studio/bg/bg3"));

    // The plain background takes the picture's colour and opens the colour panel.
    studio->OnImageItemTapped(0, 0);
    // Background 0 is the plain one: it is tinted with the picture's bgColor, and
    // ChangeBackgroundColor must update both the image on screen and the selected picture's
    // record.
    EXPECT_EQ(bg->color(), manager->selectedPhoto().bgColor);
    EXPECT_TRUE(studio->objColorPicker->activeSelf());
    studio->ChangeBackgroundColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(bg->color(), (ds::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(manager->selectedPhoto().bgColor, (ds::Color{0.2f, 0.4f, 0.6f, 1}));

    // Random picks a background that becomes the picture's: it is what a save keeps.
    for (int i = 0; i < 5; ++i) {
        // Cleared on every pass so that the flag checked below can only come from this tap, not
        // from an earlier one.
        studio->hasChangeData = false;
        studio->OnRandomTapped();
        int shown = studio->selectedBackgroundId;
        // The first argument is the palette group, 0 for backgrounds. The same background may come
        // up twice in a row; the test asks only that the id, the sprite shown and the saved record
        // agree.
        ASSERT_NE(config->Item(0, shown), nullptr);
        ASSERT_NE(bg->sprite(), nullptr);
        EXPECT_EQ(bg->sprite()->name, config->Item(0, shown)->sprite) << shown;
        EXPECT_TRUE(studio->hasChangeData);
        studio->SaveData();
        EXPECT_EQ(manager->userDecoreData().listImageDatas.back().idBackground, shown);
    }
}

// Follows the stored unlock state of one sticker: 0 while locked, 2 once the video is rewarded,
// which shows the NEW mark on the next showing, then 1 after the tap that clears it.
TEST_F(Picture, LockedStickersUnlockByVideoAndCarryTheNewMarkOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    int locked = -1;
    // Stops at the first sticker that is unlocked by a video, so the test does not depend on where
    // the config puts it.
    for (int i = 0; i < config->ItemCount(1) && locked < 0; ++i)
        if (config->stickers[i].unlock == ItemConditionType::AD) locked = i;
    ASSERT_GE(locked, 0);
    ds::View* page = nullptr;
    // Opens the sticker tab and looks up the locked cell by its name, such as Item_7 for index 7.
    // It also fills in `page`, which is null until this has been called.
    auto button = [&]() -> KZ_ImageDecoreButton* {
        auto* tabs = dynamic_cast<KZ_DecoreControllerBase*>(manager->decoreController.get());
        tabs->OnDecoreTabClicked(1);
        page = tabs->GetScrollItemWithDecoreId(1);
        ds::View* cell = page->FindDeep("Item_" + std::to_string(locked));
        return cell ? cell->GetComponent<KZ_ImageDecoreButton>() : nullptr;
    };
    KZ_ImageDecoreButton* b = button();
    ASSERT_NE(b, nullptr);
    Frames(1);
    EXPECT_FALSE(b->isAvailable);
    EXPECT_TRUE(b->objAdIcon->activeSelf());
    b->OnClick();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0].place, "item_unlock");
    EXPECT_TRUE(studio->PlacedItems().empty()) << "nothing placed before the reward";
    // Plays the part of a video watched to the end. The reward stores the unlock, counts the ad
    // and places the sticker without a second tap.
    videos[0].rewarded();
    EXPECT_EQ(KZ_GameData::GetImageItemUnlockState(1, locked), 2);
    ASSERT_EQ(studio->PlacedItems().size(), 1u) << "placed at once";
    EXPECT_EQ(KZ_GameData::questCountAds(), 1);
    EXPECT_FALSE(b->objAdIcon->activeSelf());
    EXPECT_EQ(events.back(), "ad_rewarded_imagedecore_item item_id=1_" + std::to_string(locked));

    // Shown again: the NEW mark, cleared by the next tap.
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_TRUE(b->objNewTag->activeSelf());
    b->OnClick();
    EXPECT_FALSE(b->objNewTag->activeSelf());
    EXPECT_EQ(KZ_GameData::GetImageItemUnlockState(1, locked), 1);

    // Everything bought: no lock at all.
    KZ_GameData::SetImageItemUnlockState(1, locked, 0);
    // The single unlock was put back to 0 just before, so the button can only be available through
    // the global flag. Hiding and showing the page makes the button read its state again.
    KZ_GameData::SetIsUnlockedAllDecoreItems(true);
    page->SetActive(false);
    page->SetActive(true);
    EXPECT_TRUE(b->isAvailable);
    EXPECT_FALSE(b->objAdIcon->activeSelf());
}

// Each bad entry is bad in one respect, so each reason for refusing an item is exercised on its
// own. An item that cannot be placed must not take the others down with it, and opening the
// picture must not rewrite the stored text.
TEST_F(Picture, APartlyBadRecordLoadsWhatItCanAndIsKeptUntilSaved) {
    SaveDoll(1, "Ann");
    ImageDecoreData pic;
    pic.imageId = 0;
    pic.idBackground = 999;  // unknown: the plain one shows
    auto sticker = [](int item) {
        ImageDecoreItemData d;
        d.itemId = item;
        return d;
    };
    ImageDecoreItemData good = sticker(2), unknown = sticker(5000), absurd = sticker(1),
                        far = sticker(1), gone, text = sticker(0), fine = sticker(0);
    absurd.scaleX = 1e9f;
    far.posX = 900000;
    gone.characterId = 77;  // deleted doll
    text.decoreId = 2;
    // The two bytes are not valid UTF-8. Dropping them leaves the spaces on either side, so "Hi
    // there" is expected with two spaces.
    text.messageText = std::string("Hi \xff\xfe there");
    ImageDecoreItemData doll;
    doll.characterId = 1;
    pic.listImageDecoreItems = {good, unknown, absurd, far, gone, text, doll, fine};
    manager->userDecoreData().listImageDatas.push_back(pic);
    KZ_RecordStore::SaveUserDecoreData(manager->userDecoreData());
    // Snapshot of the stored text before the studio sees it, compared at the end to show that
    // loading alone changes nothing.
    const std::string stored =
        ds::PrefsStore::Default().GetString(KZ_Keyname::keyUserDecoreImageData, "");
    KZ_GameData::SetSelectedPhoto(0);

    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    // Of the eight entries, unknown, absurd, far and gone are dropped. The unknown background is
    // not counted, and the bubble with bad bytes is repaired, not refused.
    EXPECT_EQ(studio->droppedOnLoad(), 4);
    std::vector<KZ_ItemImageDecore*> placed = studio->PlacedItems();
    ASSERT_EQ(placed.size(), 4u);
    // Listed front first, the survivors are good, text, doll, fine. Placed back to front they
    // become fine at 0, the doll at 1, the bubble at 2 and sticker 2 at 3.
    EXPECT_EQ(placed[1]->characterId, 1);
    EXPECT_EQ(placed[2]->messageText, "Hi  there");
    EXPECT_EQ(placed[3]->itemId, 2);
    Run(0.5);
    EXPECT_EQ(ds::PrefsStore::Default().GetString(KZ_Keyname::keyUserDecoreImageData, ""), stored)
        << "nothing is rewritten until the player saves";
}

TEST_F(Picture, TheDollListPlacesRenamesAndDeletesDolls) {
    SaveDoll(1, "Ann");
    SaveDoll(2, "Bea");
    SaveDoll(3, "Cat");
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    auto* tabs = dynamic_cast<KZ_DecoreControllerBase*>(manager->decoreController.get());
    tabs->OnDecoreTabClicked(3);
    Frames(2);
    KZ_ScrollCharacters* list = KZ_ScrollCharacters::instance;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->listCharacters.size(), 3u);
    EXPECT_EQ(list->listCharacters[0]->data.characterName, "Cat") << "newest first";
    EXPECT_EQ(list->listCharacters[2]->data.characterName, "Ann");

    // Placing a doll twice makes two items of the same doll at (0, 90), panel shown.
    list->listCharacters[1]->OnClick();
    list->listCharacters[1]->OnClick();
    ASSERT_EQ(studio->PlacedItems().size(), 2u);
    for (KZ_ItemImageDecore* item : studio->PlacedItems()) {
        EXPECT_EQ(item->characterId, 2);
        EXPECT_EQ(item->view()->anchoredPosition(), (ds::Vec2{0, 90}));
    }
    EXPECT_TRUE(studio->hasChangeData);
    // The doll stands in its touch area (so in its panel), and where the gallery draws it.
    Frames(1);
    KZ_ItemImageDecore* placed = studio->PlacedItems()[0];
    // Centre of a part relative to its item, which takes out where the item itself stands. Studio
    // and gallery copies can then be compared although they hang under different parents.
    auto offset = [](ds::View* item, ds::View* part) {
        return part->WorldRect().center() - item->WorldRect().center();
    };
    ds::Vec2 drawn = offset(placed->view(), placed->view()->Find("Doll"));
    ds::Vec2 area = offset(placed->view(), placed->characterControlImage.get());
    EXPECT_NEAR(drawn.x, area.x, 1);
    EXPECT_NEAR(drawn.y, area.y, 20);
    ImageDecoreData record;
    ImageDecoreItemData entry;
    entry.characterId = 2;
    entry.posY = 90;
    record.listImageDecoreItems = {entry};
    // Built at scale 1 so that its offsets are in the same units as the studio's and need no
    // conversion.
    ds::View* elsewhere =
        StudioViews::BuildPicture(studio->view()->CreateChild("Gallery"), record, 1);
    ds::View* galleryItem = elsewhere->Find("DecoreView")->child(0);
    ds::Vec2 gallery = offset(galleryItem, galleryItem->Find("Doll"));
    EXPECT_NEAR(drawn.x, gallery.x, 1);
    EXPECT_NEAR(drawn.y, gallery.y, 1);

    // Rename: the popup opens on the doll's name; an empty name is stored as empty.
    list->listCharacters[2]->OnEdit();
    Frames(1);
    KZ_SaveCharacterPreview* naming = studio->popupName.get();
    ASSERT_TRUE(naming->view()->activeSelf());
    EXPECT_EQ(naming->inputName->text(), "Ann");
    naming->inputName->SetText("Annie");
    naming->StartSaving();
    Frames(1);
    // The name lives both in the manager's record and in the list cell's copy; a rename has to
    // reach the two of them.
    EXPECT_EQ(manager->GetCharacterDataWithId(1)->characterName, "Annie");
    EXPECT_EQ(list->listCharacters[2]->data.characterName, "Annie");

    // Delete asks first; yes removes the doll, rebuilds the list and saves the dolls.
    list->listCharacters[0]->OnDelete();
    EXPECT_TRUE(studio->objClearPopup->view()->activeSelf());
    studio->buttonYesClearPopup->onClick.Invoke();
    Frames(1);
    ASSERT_EQ(manager->userData().listCharacters.size(), 2u);
    EXPECT_EQ(list->listCharacters.size(), 2u);
    // With Cat (id 3) gone the cells are Bea, Ann. Sprites are looked up by doll id, not by
    // position, so id 1 must still resolve while id 3 gives null.
    EXPECT_EQ(list->listCharacters[0]->data.characterName, "Bea");
    EXPECT_EQ(list->GetSpriteCharacterWithId(3), nullptr);
    EXPECT_NE(list->GetSpriteCharacterWithId(1), nullptr);
}

// The studio's controls fit every screen shape: the left column (doll maker, paint, photo,
// share) and the right one sit between the top row's labels and the palette with their labels
// clear of both and of each other, the save pill's word stands clear of its icon, and a doll
// placed from the list has all its handles in the open picture.
TEST_F(Picture, ControlsFitPhoneTabletAndNotchedScreens) {
    SaveDoll(1, "Ann");
    const char* devices[] = {"phone", "tablet", "notch"};
    for (const char* name : devices) {
        SCOPED_TRACE(name);
        ds::DeviceProfile profile;
        ASSERT_TRUE(ds::DeviceProfile::FromName(name, profile));
        // Set before OpenStudio, because scene 3 is built anew there and takes its layout from the
        // current screen.
        ds::Screen::SetProfile(profile);
        OpenStudio();
        ds::View* ui = studio->objMainUIHolder.get();
        ASSERT_NE(ui, nullptr);
        // Uses EXPECT and an empty rectangle for a missing view, since ASSERT cannot be used in a
        // lambda that returns a value.
        auto rect = [&](const std::string& path) {
            ds::View* v = ui->Find(path);
            EXPECT_NE(v, nullptr) << path;
            return v ? v->WorldRect() : ds::Rect{};
        };
        // World y grows upwards: yMax is a view's top edge and y its bottom edge. The side columns
        // must fit between the bottom of the gallery label and the top of the palette.
        float paletteTop = rect("Palette/Panel").yMax();
        float topRowBottom = rect("Top/GalleryButton/Label").y;
        for (const char* column : {"DollMakerButton/PaintButton/PhotoButton/ShareButton",
                                   "WardrobeButton/StoreButton/SigninButton"}) {
            float above = topRowBottom;
            std::string rest = column;
            while (!rest.empty()) {
                // Takes the names off the slash-separated list from the top down: "A/B/C" yields A
                // and leaves "B/C". The last name has no slash, so it is taken whole and the empty
                // rest ends the loop.
                std::string button = rest.substr(0, rest.find('/'));
                rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
                SCOPED_TRACE(button);
                ds::Rect face = rect("Side/" + button);
                ds::Rect label = rect("Side/" + button + "/Label");
                EXPECT_LE(face.yMax(), above);
                EXPECT_GE(label.y, paletteTop);
                EXPECT_GE(face.w, 100);  // still a comfortable tap
                // The next button's face must start below this label, which keeps labels clear of
                // the buttons under them.
                above = label.y;
            }
        }
        ds::Rect icon = rect("Top/SaveButton/Icon");
        ds::Rect word = rect("Top/SaveButton/Label");
        EXPECT_GE(word.x, icon.xMax() + 8);

        // A doll from the list can be handled where it lands: its four handles lie between
        // the top row and the palette. Where it fits it lands at (0, 90) at full size.
        auto* tabs = dynamic_cast<KZ_DecoreControllerBase*>(manager->decoreController.get());
        tabs->OnDecoreTabClicked(3);
        Frames(2);
        ASSERT_NE(KZ_ScrollCharacters::instance, nullptr);
        ASSERT_FALSE(KZ_ScrollCharacters::instance->listCharacters.empty());
        KZ_ScrollCharacters::instance->listCharacters[0]->OnClick();
        Frames(2);
        KZ_ItemImageDecore* doll = studio->PlacedItems().back();
        for (const char* h : {"DeleteHandle", "FlipHandle", "RotateHandle", "ScaleHandle"}) {
            ds::Rect r = doll->characterSettingUI->Find(h)->WorldRect();
            EXPECT_LE(r.yMax(), topRowBottom) << h;
            EXPECT_GE(r.y, paletteTop) << h;
        }
        // The tablet is exempt: there the doll may be moved or shrunk so that its handles stay in
        // the open picture, which the loop above has already checked.
        if (std::string(name) != "tablet") {
            EXPECT_EQ(doll->view()->anchoredPosition(), (ds::Vec2{0, 90}));
            EXPECT_EQ(doll->view()->localScale().x, 1);
        }
        studio->OnClearAll();
        Frames(1);
    }
}

}  // namespace
}  // namespace studio_test

namespace studio_test {
namespace {

TEST_F(Picture, OtherScreensBuildTheSamePictureWithoutTouches) {
    SaveDoll(1, "Ann");
    ImageDecoreData pic;
    pic.idBackground = 3;
    ImageDecoreItemData bubble, doll, bad;
    bubble.decoreId = 2;
    bubble.messageText = "Hey";
    bubble.posX = 40;
    doll.characterId = 1;
    doll.scaleX = -1;
    bad.itemId = 9999;
    // Listed front first, so the built children come out as the doll, then the bubble, with
    // sticker 9999 skipped and no gap left for it.
    pic.listImageDecoreItems = {bubble, doll, bad};
    ASSERT_NO_FATAL_FAILURE(OpenStudio());
    ds::View* holder = studio->view()->CreateChild("Holder");
    ds::View* picture = StudioViews::BuildPicture(holder, pic, 1.0f / 3);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->localScale().x, 1.0f / 3);
    ds::View* decore = picture->Find("DecoreView");
    ASSERT_EQ(decore->childCount(), 2u) << "the unknown sticker is left out";
    EXPECT_EQ(decore->child(0)->name(), "Doll") << "back to front";
    EXPECT_EQ(decore->child(0)->localScale().x, -1);
    // Still 40, not a third of it: the scale sits on the picture's root, and the items inside keep
    // their canvas units.
    EXPECT_EQ(decore->child(1)->anchoredPosition().x, 40);
    EXPECT_EQ(decore->child(1)->Find("Text")->GetComponent<ds::Text>()->text(), "Hey");
    auto* bg = picture->Find("Background")->GetComponent<ds::Image>();
    EXPECT_EQ(bg->type(), ds::Image::Type::Tiled);
    // Passing true includes inactive children. A graphic that still took touches would get in the
    // way of whatever holds the picture, such as a gallery cell.
    for (ds::Graphic* g : picture->GetComponentsInChildren<ds::Graphic>(true))
        EXPECT_FALSE(g->raycastTarget());
}

}  // namespace
}  // namespace studio_test
