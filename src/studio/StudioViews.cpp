/*
 * Turns a saved picture record into a view tree: a "Picture" root with the background image and,
 * over it, one view for each item that passes its check. BuildPicture drives the work:
 * ApplyBackground chooses sprite and drawing mode, CheckItem decides whether an item can be built,
 * a doll or a config sprite fills it, and ApplyPose places it. Sizes and positions are in canvas
 * units, 1080 wide with a height that follows the screen's shape. CoverScale and FrameHeight use
 * that same canvas to fit a picture into a frame.
 */
#include "studio/StudioViews.h"

#include <algorithm>
#include <cmath>

#include "core/KZ_UserDataHub.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/device/Device.h"
#include "platform/input/Utf8.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Turns raycasts off on the graphics under the root, so a doll made of several of them takes no
// touches itself.
void NoTouches(ds::View* root) {
    for (ds::Graphic* g : root->GetComponentsInChildren<ds::Graphic>(true))
        g->SetRaycastTarget(false);
}

}  // namespace

// The order of tests matters: id 0 or an unknown id gets the default factor, then the special list
// wins over the default list, and a name in neither is normal. ApplyBackground also reads the
// default value as "stretch, don't tile".
float StudioViews::GetBackgroundPixelPerUnit(const KZ_ImageDecoreConfigScriptable& config, int id) {
    const KZ_ImageDecoreConfigScriptable::Entry* bg = config.Item(0, id);
    if (id == 0 || !bg) return defaultBackgroundPixelPerUnit;
    std::string_view name = KZ_ImageDecoreConfigScriptable::BaseName(bg->sprite);
    if (Contains(config.listSpecialBackgroundName, name)) return specialBackgroundPixelPerUnit;
    if (Contains(config.listDefaultBackgroundName, name)) return defaultBackgroundPixelPerUnit;
    return normalBackgroundPixelPerUnit;
}

// Goes by the sprite's base name and the default list alone; id 0 and the special list play no
// part here.
bool StudioViews::IsStretchedName(const KZ_ImageDecoreConfigScriptable& config,
                                  std::string_view sprite) {
    return Contains(config.listDefaultBackgroundName,
                    KZ_ImageDecoreConfigScriptable::BaseName(sprite));
}

void StudioViews::ApplyBackground(ds::Image* image, int id, ds::Color bgColor,
                                  float tileFactorScale) {
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    if (!image) return;
    // An unknown id becomes 0 before anything else is chosen, so the fallback also takes the
    // factor of id 0 and the tint bgColor.
    if (!config || !config->Item(0, id)) id = 0;
    const KZ_ImageDecoreConfigScriptable::Entry* bg = config ? config->Item(0, id) : nullptr;
    if (bg) image->SetSprite(bg->sprite);
    float factor = config ? GetBackgroundPixelPerUnit(*config, id) : defaultBackgroundPixelPerUnit;
    // Exact float comparison works because the factor is returned unchanged from the same
    // constant. The other two factors must stay different from it, or their backgrounds would be
    // stretched instead of tiled.
    if (factor == defaultBackgroundPixelPerUnit) {
        image->SetType(ds::Image::Type::Simple);
        image->SetPreserveAspect(false);
    } else {
        image->SetType(ds::Image::Type::Tiled);
        image->SetPixelsPerUnitMultiplier(factor * tileFactorScale);
    }
    image->SetColor(id == 0 ? bgColor : ds::Color::White());
}

// Returns an empty string when the item can be built, otherwise the reason for the log. The pose
// is tested first, for dolls and decorations alike.
std::string StudioViews::CheckItem(const ImageDecoreItemData& item) {
    auto finite = [](float v) { return std::isfinite(v); };
    // Size is judged without sign, so a mirrored item with scaleX -1 passes while 0.005 fails. The
    // finite tests are needed because NaN makes every comparison here false.
    if (!finite(item.scaleX) || !finite(item.scaleY) || std::fabs(item.scaleX) > kMaxStoredScale ||
        std::fabs(item.scaleY) > kMaxStoredScale || std::fabs(item.scaleX) < 0.01f ||
        std::fabs(item.scaleY) < 0.01f) {
        return "absurd scale";
    }
    if (std::abs(item.posX) > kMaxStoredPosition || std::abs(item.posY) > kMaxStoredPosition)
        return "absurd position";
    const ds::Quaternion& q = item.localRotation;
    // With z and w both zero, the turn about Z is undefined, and that turn is all ApplyPose uses.
    if (!finite(q.x) || !finite(q.y) || !finite(q.z) || !finite(q.w) || (q.z == 0 && q.w == 0)) {
        return "absurd rotation";
    }
    // characterId selects the kind: 0 and up is a doll, for which decoreId and itemId are ignored,
    // -1 is a decoration, and other negatives are rejected.
    if (item.characterId >= 0) {
        KZ_UserDataHub* data = KZ_UserDataHub::instance;
        if (!data || !data->GetCharacterDataWithId(item.characterId))
            return "deleted doll " + std::to_string(item.characterId);
        return "";
    }
    if (item.characterId != -1) return "bad doll id " + std::to_string(item.characterId);
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    if (item.decoreId != 1 && item.decoreId != 2)
        return "unknown decoration set " + std::to_string(item.decoreId);
    // Passing this test is what lets BuildPicture dereference the config and its entry unchecked.
    if (!config || !config->Item(item.decoreId, item.itemId))
        return std::string(item.decoreId == 1 ? "unknown sticker " : "unknown bubble ") +
               std::to_string(item.itemId);
    return "";
}

void StudioViews::ApplyPose(ds::View* item, const ImageDecoreItemData& data) {
    item->SetAnchoredPosition({static_cast<float>(data.posX), static_cast<float>(data.posY)});
    item->SetLocalScale(ds::Vec2{data.scaleX, data.scaleY});
    item->SetLocalRotation(data.localRotation.ZDegrees());
}

// Returns null when the doll content can't be loaded, so callers must test the result.
KZ_CharacterImage* StudioViews::BuildDoll(ds::View* parent, const KZ_CharacterDecoreData& doll) {
    const DollContent* content = DollContent::GetOrLoad("photo studio");
    if (!content) return nullptr;
    KZ_CharacterImage* image = DollPrefabs::BuildCharacterImage(parent, *content, "Doll");
    ds::View* v = image->view();
    v->Place({0.5f, 0.5f}, {0, 0}, {kDollWidth, kDollHeight});
    KZ_ItemArray items = doll.listSelectedItemId;
    image->UpdateSkinWithData(items, ds::Color{doll.hairR, doll.hairG, doll.hairB, 1});
    image->LoadPaintDress(doll.paintImagePath, doll.iconImageName);
    // Runs after the skin and paint steps, so graphics they may have added are covered too.
    NoTouches(v);
    return image;
}

// A 1440x2560 screen gives 1080x1920. The float factor comes first, which avoids integer division,
// and a width of 0 falls back to 1920 instead of dividing by zero.
ds::Vec2 StudioViews::CanvasSize() {
    float h = ds::Screen::width() > 0
                  ? 1080.0f * static_cast<float>(ds::Screen::height()) / ds::Screen::width()
                  : 1920.0f;
    return {1080, h};
}

// Takes the larger ratio so no gap is left: a 540x540 frame on a 1080x1920 canvas gives 0.5, and
// the 540x960 picture overflows the frame's height.
float StudioViews::CoverScale(ds::Vec2 frame) {
    ds::Vec2 canvas = CanvasSize();
    return std::max(frame.x / canvas.x, frame.y / canvas.y);
}

// Keeps the canvas's shape until the cap: width 540 on a 1080x1920 canvas gives 960, or 700 if
// maxHeight is 700.
float StudioViews::FrameHeight(float width, float maxHeight) {
    ds::Vec2 canvas = CanvasSize();
    return std::min(maxHeight, width * canvas.y / canvas.x);
}

ds::View* StudioViews::BuildPicture(ds::View* parent, const ImageDecoreData& data, float scale,
                                    ds::Vec2 canvasSize) {
    if (canvasSize.x <= 0 || canvasSize.y <= 0) canvasSize = CanvasSize();
    ds::View* picture = parent->CreateChild("Picture");
    // The root keeps its full canvas size and only its scale changes, so stored item positions
    // apply as they are at any preview size.
    picture->Place({0.5f, 0.5f}, {0, 0}, canvasSize);
    picture->SetLocalScale(scale);

    ds::View* bgView = picture->CreateChild("Background");
    bgView->StretchToParent();
    auto* bg = bgView->AddComponent<ds::Image>();
    bg->SetRaycastTarget(false);
    ApplyBackground(bg, data.idBackground, data.bgColor);

    ds::View* decore = picture->CreateChild("DecoreView");
    decore->StretchToParent();
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    KZ_UserDataHub* users = KZ_UserDataHub::instance;
    int dropped = 0;
    std::string firstReason;
    // Records list the front-most item first: build from the end so it ends up in front.
    for (auto it = data.listImageDecoreItems.rbegin(); it != data.listImageDecoreItems.rend();
         ++it) {
        const ImageDecoreItemData& entry = *it;
        std::string why = CheckItem(entry);
        // Skipping before a view is created leaves no empty child behind. Only the first reason is
        // kept, so a damaged record logs one warning, not one per item.
        if (!why.empty()) {
            if (dropped++ == 0) firstReason = why;
            continue;
        }
        ds::View* item = decore->CreateChild(entry.characterId >= 0 ? "Doll" : "Item");
        item->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        auto* image = item->AddComponent<ds::Image>();
        image->SetRaycastTarget(false);
        if (entry.characterId >= 0) {
            // The item's own image is made transparent because the doll is drawn by a child. If
            // BuildDoll returns null, the item stays as an invisible view and isn't counted as
            // dropped.
            image->SetColor({0, 0, 0, 0});
            item->SetSizeDelta({kDollItemSize, kDollItemSize});
            // CheckItem has already found this doll through the same hub, so both pointers are
            // valid here.
            if (KZ_CharacterImage* doll =
                    BuildDoll(item, *users->GetCharacterDataWithId(entry.characterId))) {
                doll->view()->SetAnchoredPosition({0, kDollOffsetY});
                doll->view()->SetLocalScale(kDollScale);
            }
        } else {
            image->SetSprite(config->Item(entry.decoreId, entry.itemId)->sprite);
            // Must follow SetSprite, as the size comes from the sprite.
            image->SetNativeSize();
            if (!entry.messageText.empty()) {
                ds::View* label = item->CreateChild("Text");
                label->StretchToParent(28, 40, 28, 24);
                auto* text = label->AddComponent<ds::Text>();
                text->SetText(ds::utf8::Sanitize(entry.messageText));
                text->SetFontSize(kBubbleFontSize);
                text->SetFontStyle(ds::FontStyle::Bold);
                text->SetColor(ds::Color::Hex(0x5B3A5E));
                text->SetAlignment(ds::TextAnchor::MiddleCenter);
                text->SetBestFit(true, kBubbleFontSize / 2);
                text->SetRaycastTarget(false);
            }
        }
        ApplyPose(item, entry);
    }
    if (dropped > 0) {
        ds::Log::Warn("picture {}: {} item(s) left out ({}{})", data.imageId, dropped, firstReason,
                      dropped > 1 ? ", ..." : "");
    }
    return picture;
}
