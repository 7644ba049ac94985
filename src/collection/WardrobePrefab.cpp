// The wardrobe's template: the panel, the strip of tabs, the list of doll cells and the receive
// overlay; and the popup controller's hooks that set it up when it opens and settles.
#include <algorithm>
#include <memory>

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_PopupWardrobe.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

// One size for the cell, its face, the grid and the popup's cellBaseSize. The face's views are
// placed by hand for these numbers, so a change here means checking their offsets too.
constexpr Vec2 kCellSize{436, 680};
// The doll stands at 214 and so ends at 580, just below the name plate, which spans 594 to 666 of
// the card's 680. A taller doll would run into the plate.
constexpr float kDollHeight = 366;

KZ_WardrobeCharacterCell* BuildCell(ds::View* grid, const DollContent& content,
                                    const KZ_PremiumCharacterScriptable& doll,
                                    KZ_PopupWardrobe* popup) {
    // The topic id alone decides the variant: the card's colour, the snow and isHalloweenCell all
    // follow from this flag and so cannot disagree.
    bool holiday = doll.characterTopicId == CollectionLook::kHolidayTopic;
    ds::View* v = grid->CreateChild("Cell_" + std::to_string(doll.characterId));
    v->SetSizeDelta(kCellSize);
    auto* cell = v->AddComponent<KZ_WardrobeCharacterCell>();
    cell->popupWardrobe = popup;
    cell->premiumCharacterData = doll;
    cell->isHalloweenCell = holiday;
    // The card is drawn at its full size on its own view, which a short list scales down whole.
    ds::View* face = v->CreateChild("Face");
    face->Place({0.5f, 0.5f}, {0, 0}, kCellSize);
    cell->face = face;

    CollectionLook::Card(face, holiday ? CollectionLook::kHolly : L::kLavender);
    if (holiday) CollectionLook::Snow(face);
    L::SoftDisc(face, "Glow", {0.5f, 0}, {0, 400}, {340, 340}, Color::White(), 0.5f);
    cell->characterImage = L::Doll(face, content, "Character", {0.5f, 0}, {0, 214}, kDollHeight);

    ds::Image* plate = L::Picture(face, "NamePlate", "ui/ribbon");
    plate->SetType(ds::Image::Type::Sliced);
    plate->view()->Place({0.5f, 1}, {0, -14}, {330, 72});
    ds::Text* name =
        L::Label(plate->view(), "Name", doll.skinName, 36, ds::FontStyle::Bold, Color::White());
    name->view()->StretchToParent(36, 10, 36, 8);
    name->shadow = true;

    ds::Image* lock = L::Picture(face, "Lock", "ui/circle", Color::White());
    lock->view()->Place({1, 1}, {-22, -104}, {76, 76});
    ds::Image* padlock = L::Picture(lock->view(), "Icon", "ui/icon_lock", L::kPlum);
    padlock->view()->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    // The disc is the view handed to the cell. The padlock is its child, so hiding the disc hides
    // both.
    cell->objLock = lock->view();

    ds::Text* progress = L::Label(face, "Progress", "", 26, ds::FontStyle::Medium, L::kPlum);
    progress->view()->Place({0.5f, 0}, {0, 158}, {404, 44});
    cell->adText = progress;

    // Both click handlers hold this reference and test it on each tap instead of keeping the raw
    // pointer.
    ds::Ref<KZ_WardrobeCharacterCell> ref = cell;
    ds::Button* ad = CollectionLook::VideoButton(face, "AdButton", "AD (0/3)", {380, 120});
    ad->view()->Place({0.5f, 0}, {0, 26}, {380, 120});
    ad->onClick.AddListener([ref] {
        if (ref) ref->OnAdTapped();
    });
    cell->adButton = ad->view();
    ds::Button* tryOn =
        PopupKit::BuildButton(face, "TryButton", "Try on", "ui/button_pink", {380, 120});
    // Same place and size as the ad button, so the two would cover each other if both were shown.
    // Move or resize them together.
    tryOn->view()->Place({0.5f, 0}, {0, 26}, {380, 120});
    tryOn->onClick.AddListener([ref] {
        if (ref) ref->OnTryTapped();
    });
    cell->tryButton = tryOn->view();
    return cell;
}

// Here x is the distance from the strip's left edge. The tabs sit at 0, 230, 460 and 690, each 214
// wide, so the gaps are 16 and the last one ends at 904, the strip's full width. A fifth tab would
// need a wider strip.
ds::Button* StripTab(ds::View* strip, const std::string& name, const std::string& label,
                     const std::string& sprite, float x) {
    ds::Button* b = PopupKit::BuildButton(strip, name, label, sprite, {214, 104});
    b->view()->Place({0, 0.5f}, {x, 0}, {214, 104});
    if (ds::Text* t = PopupKit::ButtonLabel(b)) {
        t->SetFontSize(34);
        t->view()->StretchToParent(10, 6, 10, 0);
    }
    return b;
}

// The first two tabs choose the variant within this popup, which keeps their views. The other two
// hand over to KZ_CollectionHolders and need nothing from the popup.
void BuildStrip(ds::View* body, KZ_PopupWardrobe* popup) {
    ds::View* strip = body->CreateChild("Categories");
    strip->SetAnchors({0, 1}, {0, 1});
    strip->SetPivot({0, 1});
    strip->SetSizeDelta({904, 104});
    strip->SetAnchoredPosition({0, -8});
    popup->rectCategoryContent = strip;
    // Has to equal the x given to SetAnchoredPosition above; shifting the strip there means
    // changing this value as well.
    popup->categoryRestX = 0;

    ds::Ref<KZ_PopupWardrobe> ref = popup;
    ds::Button* dolls = StripTab(strip, "DollsTab", "Dolls", "ui/button_pink", 0);
    dolls->onClick.AddListener([ref] {
        if (ref) ref->ShowVariant(false);
    });
    popup->tabWardrobe = dolls->view();
    ds::Image* badge = L::Picture(dolls->view(), "Badge", "ui/dot");
    badge->view()->Place({1, 1}, {-14, -10}, {44, 44});
    badge->view()->SetActive(false);
    popup->objTabNotification = badge->view();

    ds::Button* holiday = StripTab(strip, "ChristmasTab", "Christmas", "ui/button_sky", 230);
    holiday->onClick.AddListener([ref] {
        if (ref) ref->ShowVariant(true);
    });
    popup->tabHalloween = holiday->view();

    ds::Button* wish = StripTab(strip, "WishTab", "Wishes", "ui/button_gold", 460);
    // The holders are looked up at the tap, not while building, so the template can be built
    // before they exist; a tap without them does nothing.
    wish->onClick.AddListener([] {
        if (KZ_CollectionHolders* h = KZ_CollectionHolders::instance) h->ShowWish();
    });
    ds::Button* test = StripTab(strip, "DollTestTab", "Doll test", "ui/button_mint", 690);
    test->onClick.AddListener([] {
        if (KZ_CollectionHolders* h = KZ_CollectionHolders::instance) h->ShowDollTest();
    });
}

// Over the panel, so that it stays between the home scene's bars when the wardrobe is a tab page.
void BuildReceiveOverlay(ds::View* panel, KZ_PopupWardrobe* popup) {
    ds::View* overlay = panel->CreateChild("PopupReceive");
    overlay->StretchToParent();
    ds::Image* dim = L::Picture(overlay, "Dim", "ui/panel", Color::Hex(0x3A2340, 0.92f));
    dim->SetType(ds::Image::Type::Sliced);
    dim->SetRaycastTarget(true);  // nothing below takes a tap meanwhile
    dim->view()->StretchToParent();
    ds::View* middle = overlay->CreateChild("Middle");
    // The insets keep the rays and the doll's holder between the ribbon at the top and the message
    // and OK button at the bottom.
    middle->StretchToParent(0, 240, 0, 110);
    CollectionLook::Rays(middle, {0, 0}, 900);
    ds::Image* ribbon = L::Picture(overlay, "Ribbon", "ui/ribbon");
    ribbon->SetType(ds::Image::Type::Sliced);
    // Right over the wardrobe's own ribbon.
    ribbon->view()->Place({0.5f, 1}, {0, -4}, {720, 144});
    ribbon->view()->SetPivot({0.5f, 0.5f});
    ds::Text* title =
        L::Label(ribbon->view(), "Title", "NEW DOLL!", 64, ds::FontStyle::Bold, Color::White());
    title->view()->StretchToParent(110, 20, 110, 10);
    title->shadow = true;
    ds::View* holder = middle->CreateChild("Content");
    holder->StretchToParent();
    popup->popupReceiveContent = holder;
    ds::Text* line = L::Label(overlay, "Message", "She is yours! Tap Try on to dress her up.", 38,
                              ds::FontStyle::Bold, Color::White());
    line->view()->Place({0.5f, 0}, {0, 184}, {860, 60});
    ds::Button* ok = PopupKit::BuildButton(overlay, "OkButton", "Yay!", "ui/button_pink");
    ok->view()->Place({0.5f, 0}, {0, 40}, {440, 128});
    ds::Ref<ds::View> ref = overlay;
    // OK hides only the overlay; the wardrobe beneath stays open.
    ok->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    overlay->SetActive(false);
    popup->objPopupReceive = overlay;
}

std::unique_ptr<ds::View> BuildWardrobe() {
    const DollContent* content = CollectionKit::Dolls();
    // Every cell is made from the doll content, so without it there is no template and the result
    // is null.
    if (!content) return nullptr;
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kWardrobe);
    // Leaves 420 of the canvas free, up to a cap of 1560: a canvas of 1920 gives 1500, while 2400
    // would give 1980 and is cut to 1560.
    float height = std::min(1560.0f, L::CanvasHeight() - 420);
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root.get(), {.title = KZ_PopupWardrobe::TEXT_TITLE_WARDROBE,
                                          .panelSize = {1000, height},
                                          .cream = true});
    p.panel->SetAnchoredPosition({0, 90});  // clear of the banner below
    auto* popup = root->AddComponent<KZ_PopupWardrobe>();
    popup->txtTitle = p.title;
    popup->isUnlockFullWardrobe = false;

    BuildStrip(p.body, popup);
    ds::View* scroll = p.body->CreateChild("Scroll");
    // The 128 at the top clears the strip, which starts 8 down and is 104 high, and leaves a gap
    // of 16.
    scroll->StretchToParent(0, 0, 0, 128);
    ds::GridLayoutGroup* grid = PopupKit::BuildVerticalScrollGrid(scroll);
    grid->cellSize = kCellSize;
    popup->cellBaseSize = kCellSize;
    grid->spacing = {28, 28};
    grid->padding.top = 12;
    grid->padding.bottom = 24;
    grid->constraint = ds::GridLayoutGroup::Constraint::FixedColumnCount;
    // Two columns of 436 with a spacing of 28 take 900, close to the strip's 904.
    grid->constraintCount = 2;
    popup->rectListCells = grid->view();
    popup->objListCells = scroll;
    // The one grid gets a cell for each premium doll, holiday ones included, in the content's
    // order.
    for (const KZ_PremiumCharacterScriptable& doll : content->premiumCharacters)
        popup->listWardrobeCells.push_back(BuildCell(grid->view(), *content, doll, popup));
    scroll->SetActive(false);  // the cells come once the show has settled

    BuildReceiveOverlay(p.panel, popup);
    return root;
}

}  // namespace

// Registers the builder under the cache folder plus the wardrobe's name, and fills the two hooks
// through which the popup controller reaches the wardrobe. The hooks receive a plain view, so each
// looks the component up and does nothing for a null root or one without it.
void KZ_PopupWardrobe::RegisterPrefab() {
    ds::Resources::RegisterPrefab(
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kWardrobe, BuildWardrobe);
    KZ_MainPopupController::Hooks& h = KZ_MainPopupController::hooks();
    h.wardrobeOpened = [](ds::View* root, bool isHalloween) {
        auto* popup = root ? root->GetComponent<KZ_PopupWardrobe>() : nullptr;
        if (!popup) return;
        // The show has already refreshed the cells for the previous variant: refresh them for
        // this one too, or the Christmas wardrobe would open on the normal dolls.
        popup->ShowVariant(isHalloween);
    };
    h.wardrobeContent = [](ds::View* root, bool shown) {
        auto* popup = root ? root->GetComponent<KZ_PopupWardrobe>() : nullptr;
        if (!popup) return;
        popup->SetEnabled(shown);
        // Undoes the SetActive(false) from the build: the list is active only while the content is
        // meant to be shown.
        if (popup->objListCells) popup->objListCells->SetActive(shown);
    };
}
