/*
 * Builds and runs the popup in which the player picks a dress design to paint. Show finds or
 * creates the popup under the scene's canvas, and Build fills it with one cell per design. The
 * gallery's parallel lists hold each cell's buttons and lock, and UpdateView switches them from
 * the unlock state in KZ_GameData. Tapping a card or its edit button selects the page in the paint
 * kit and loads the paint scene; the ad button runs a video whose callback stores the unlock and
 * refreshes the cells.
 */
#include "paint/PopupPaintGallery.h"

#include <algorithm>
#include <filesystem>

#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "doll/DollMakerServices.h"
#include "paint/PaintContent.h"
#include "paint/PaintServices.h"
#include "platform/core/Engine.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintKit.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/GridLayoutGroup.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/home/HomeLook.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/PopupKit.h"

namespace {

std::string OutlineIconSprite(const ds::PageConfig& page) {
    return "paintpage/" + page.outlinePath;
}

}  // namespace

// ---- design buttons -----------------------------------------------------------------------------

void IconButtonController::Start() {
    if (auto* b = view()->GetComponent<ds::Button>()) {
        ds::Ref<IconButtonController> self = this;
        b->onClick.AddListener([self] {
            if (self) self->OnButtonClick();
        });
    }
    Refresh();
}

void IconButtonController::OnEnable() {
    // The thumbnail file is read again on every enable, so a picture saved since the last showing
    // appears.
    Refresh();
}

void IconButtonController::Refresh() {
    // Build adds this component before it sets paintImage, so a refresh that comes in between has
    // nothing to fill.
    if (!paintImage) return;
    std::filesystem::path icon = ds::PaintKit::IconPath(Page);
    std::error_code ec;
    if (std::filesystem::exists(icon, ec)) {
        std::string err;
        if (auto img = ds::PaintKit::ReadPicture(icon, &err)) {
            paintImage->SetSprite(ds::Sprites::FromImage(*img, icon.filename().string()));
        } else {
            ds::Log::Warn("[paint] the thumbnail {} cannot be read: {}", icon.string(), err);
            // An unreadable file is treated like a missing one, apart from the warning. The cast
            // picks the pointer overload, since SetSprite also takes a sprite name.
            paintImage->SetSprite(static_cast<const ds::Sprite*>(nullptr));
        }
    } else {
        paintImage->SetSprite(static_cast<const ds::Sprite*>(nullptr));  // blank paper
    }
    // The outline lies on the thumbnail's first child. When no sprite of that name exists, the
    // image keeps what it had.
    if (ds::View* c = paintImage->view()->child(0))
        if (auto* outline = c->GetComponent<ds::Image>())
            if (ds::Sprites::Has(OutlineIconSprite(Page)))
                outline->SetSprite(OutlineIconSprite(Page));
}

void IconButtonController::OnButtonClick() {
    // The page is selected before the load is requested, because the paint scene has no other word
    // from here of which design was tapped.
    ds::PaintKit::SetCurrentPage(Page);
    PaintServices::HideRandomGift();
    PaintServices::LoadScene(KZ_SceneType::paint);
}

// ---- the gallery --------------------------------------------------------------------------------

void PopupPaintGallery::OnEnable() {
    if (KZ_AnalyticsEventManager* a = PaintServices::Analytics()) a->LogPaintStart();
    UpdateView();
}

void PopupPaintGallery::Start() {
    // An OnEnable that ran while Build was still filling the lists would have reached only part of
    // the cells, so the state is applied again here.
    UpdateView();
    for (size_t i = 0; i < listButtons.size(); ++i) {
        if (!listButtons[i]) continue;
        int index = static_cast<int>(i);
        // This listener only logs. Opening the page is the work of the IconButtonController on the
        // same card, which adds its own listener to the same button.
        listButtons[i]->onClick.AddListener([index] {
            if (KZ_AnalyticsEventManager* a = PaintServices::Analytics()) a->LogPaintDesign(index);
        });
    }
}

void PopupPaintGallery::UpdateView() {
    for (size_t i = 0; i < listButtons.size(); ++i) {
        int index = static_cast<int>(i);
        // Design 0 short-circuits the test, so it counts as unlocked without any stored entry.
        UpdateButton(index, index == 0 || KZ_GameData::IsPaintDressUnlocked(index));
    }
}

// A locked design, say i = 2 with u false, gets a dead card, a visible ad button and lock, and no
// edit button; u true reverses all four. An index past the end of a list gives null, and that part
// is skipped.
void PopupPaintGallery::UpdateButton(int i, bool u) {
    auto at = [i](auto& list) {
        return static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
    };
    if (ds::Button* b = at(listButtons)) b->SetInteractable(u);
    if (ds::View* v = at(listAdButtons)) v->SetActive(!u);
    if (ds::View* v = at(listLockIcons)) v->SetActive(!u);
    if (ds::View* v = at(listEditButtons)) v->SetActive(u);
}

void PopupPaintGallery::OnAdTapped(int i) {
    if (KZ_AnalyticsEventManager* a = PaintServices::Analytics()) a->LogPaintDressUnlockTapped(i);
    ds::Ref<PopupPaintGallery> self = this;
    // The popup may be gone by the time the callback runs. The unlock is stored either way, and
    // only the redraw depends on the popup; it comes after the store because UpdateView reads the
    // stored state.
    DollMakerServices::ShowVideo("paint_unlock", [self, i] {
        KZ_GameData::SetPaintDressUnlock(i);
        if (self) self->UpdateView();
        if (KZ_AnalyticsEventManager* a = PaintServices::Analytics()) a->LogPaintUnlock(i);
    });
}

PopupPaintGallery* PopupPaintGallery::Build(ds::View* root,
                                            const std::vector<ds::PageConfig>& designs) {
    // A short screen (a tablet) gets a shorter panel with the design grid scaled to fit it.
    float panelHeight = std::min(1380.0f, HomeLook::CanvasHeight() - 360);
    // The height stops growing at 1380: a canvas 1600 high gives 1240, and from 1740 upwards the
    // limit applies.
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "PAINT A DRESS", .panelSize = {960, panelHeight}});
    auto* gallery = root->AddComponent<PopupPaintGallery>();
    ds::View* grid = p.body->CreateChild("Designs");
    grid->StretchToParent();
    // Top padding 24, three cells of 316 and two gaps of 28 make 1028, which leaves 32 to spare.
    // Change this value together with the layout numbers below.
    constexpr float kGridHeight = 1060;  // three rows of cards and their spacing
    float bodyHeight = p.body->rect().h;
    if (bodyHeight > 0 && bodyHeight < kGridHeight) {
        // The width is divided by k because the scale shrinks it again. A body of 800 by 848 gives
        // k = 0.8, so the grid is laid out 1000 by 1060 and appears as 800 by 848.
        float k = bodyHeight / kGridHeight;
        float bodyWidth = p.body->rect().w;
        grid->Place({0.5f, 1}, {0, 0}, {bodyWidth / k, kGridHeight});
        grid->SetLocalScale(k);
    }
    auto* layout = grid->AddComponent<ds::GridLayoutGroup>();
    layout->cellSize = {264, 316};
    layout->spacing = {24, 28};
    layout->childAlignment = ds::TextAnchor::UpperCenter;
    layout->constraint = ds::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->padding.top = 24;
    for (size_t i = 0; i < designs.size(); ++i) {
        int index = static_cast<int>(i);
        // The cell holds the design button (the card) and, beside it, the lock and the two
        // small buttons, so a locked card's fade does not reach the unlock button.
        ds::View* cell = grid->CreateChild("Design" + std::to_string(i));
        ds::View* card = cell->CreateChild("Card");
        card->StretchToParent();
        auto* bg = card->AddComponent<ds::Image>();
        bg->SetSprite("ui/cell");
        if (bg->sprite() && bg->sprite()->hasBorder()) bg->SetType(ds::Image::Type::Sliced);
        auto* button = card->AddComponent<ds::Button>();
        // Every pass adds exactly one entry to each of the four lists, so one index means the same
        // design in all of them.
        gallery->listButtons.push_back(button);
        auto* icon = card->AddComponent<IconButtonController>();
        icon->Page = designs[i];

        ds::View* thumb = card->CreateChild("Thumbnail");
        thumb->Place({0.5f, 0.5f}, {0, 10}, {236, 236});
        auto* paper = thumb->AddComponent<ds::Image>();
        // The thumbnail and its outline lie over the card, so they must not catch the taps meant
        // for its button.
        paper->SetRaycastTarget(false);
        icon->paintImage = paper;
        // This has to stay the thumbnail's first child, where Refresh looks for the outline.
        ds::View* outline = thumb->CreateChild("Outline");
        outline->StretchToParent();
        outline->AddComponent<ds::Image>()->SetRaycastTarget(false);

        ds::View* lock = cell->CreateChild("Lock");
        lock->StretchToParent();
        auto* dim = lock->AddComponent<ds::Image>();
        // A veil of white at 55 percent fades the locked card, and it lets taps through.
        dim->SetColor(ds::Color::Hex(0xFFFFFF, 0.55f));
        dim->SetRaycastTarget(false);
        ds::Image* lockIcon = PopupKit::BuildImage(lock, "LockIcon", "ui/icon_lock");
        lockIcon->view()->Place({1, 1}, {-40, -40}, {64, 64});
        lockIcon->SetRaycastTarget(false);
        gallery->listLockIcons.push_back(lock);

        ds::Button* ad =
            PopupKit::BuildButton(cell, "AdButton", "Free", "ui/button_pink", {220, 120});
        ad->view()->Place({0.5f, 0}, {0, 8}, {220, 120});
        ds::Image* play =
            PopupKit::BuildImage(ad->view(), "Play", "ui/icon_play", ds::Color::White());
        play->view()->Place({0, 0.5f}, {30, 4}, {48, 48});
        play->SetRaycastTarget(false);
        if (ds::Text* label = PopupKit::ButtonLabel(ad))
            label->view()->StretchToParent(72, 0, 16, 0);
        ds::Ref<PopupPaintGallery> self = gallery;
        ad->onClick.AddListener([self, index] {
            if (self) self->OnAdTapped(index);
        });
        gallery->listAdButtons.push_back(ad->view());

        ds::Button* edit = PopupKit::BuildIconButton(cell, "EditButton", "ui/icon_edit", 120);
        edit->view()->Place({1, 0}, {8, -8}, {120, 120});
        edit->view()->SetLocalScale(0.8f);
        // The edit button shares the card's own handler, so both open the page in the same way.
        ds::Ref<IconButtonController> iconRef = icon;
        edit->onClick.AddListener([iconRef] {
            if (iconRef) iconRef->OnButtonClick();
        });
        gallery->listEditButtons.push_back(edit->view());
    }
    return gallery;
}

void PopupPaintGallery::Show() {
    if (!ds::Engine::Exists()) return;
    ds::Scene* scene = ds::Engine::Get().scenes().GetActiveScene();
    const PaintContent* content = PaintContent::Get();
    if (!scene || !content) return;
    ds::View* canvas = nullptr;
    // The loop does not stop at a match, so among several roots of this name the last one is used.
    for (const auto& r : scene->roots())
        if (r->name() == "Canvas") canvas = r.get();
    if (!canvas) {
        ds::Log::Warn("[paint] no canvas to open the painted-dress gallery on");
        return;
    }
    ds::View* popup = canvas->Find("PopupPaintGallery");
    if (!popup) {
        popup = canvas->CreateChild("PopupPaintGallery");
        Build(popup, content->designs);
    }
    // As the last sibling the popup is drawn over the rest of the canvas, including anything added
    // since it was last shown.
    popup->SetAsLastSibling();
    popup->SetActive(true);
}
