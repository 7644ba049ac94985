/*
 * Shows a painted page as a doll's dress. LoadPaintDress stores the page path and design name,
 * then ExecuteLoadPaintImage checks the path, loads the outline, gets the cut page from
 * DressSprite and puts both pictures on their images. ApplyTransformData then places the holder
 * and rebuilds the arm for that design. Decoded pages sit in one cache shared by all dolls. A
 * failure before the pictures are set ends in DisablePaintDress.
 */
#include "paint/CharacterPaintDress.h"

#include <filesystem>
#include <map>

#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "paint/PaintContent.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintOutline.h"
#include "platform/render/Sprite.h"

namespace fs = std::filesystem;

namespace {

// A decoded page with the write time and size its file had then; both must still match for the
// sprite to be reused.
struct CachedDress {
    fs::file_time_type stamp;
    uintmax_t size = 0;
    std::shared_ptr<ds::Sprite> sprite;
};

std::map<std::string, CachedDress>& Cache() {
    // Allocated once and never deleted, so no sprite is destroyed by static teardown at program
    // exit.
    static auto* c = new std::map<std::string, CachedDress>();
    return *c;
}

// The page at `path` cut to the outline's inside, or null with `why` set.
std::shared_ptr<ds::Sprite> DressSprite(const std::string& path, const ds::PaintOutline& outline,
                                        std::string* why) {
    std::error_code ec;
    auto stamp = fs::last_write_time(path, ec);
    uintmax_t size = ec ? 0 : fs::file_size(path, ec);
    if (ec) {
        *why = "no such file";
        return nullptr;
    }
    // The outline's name is part of the key because the cut is baked into the pixels: one page
    // worn with two designs needs two sprites.
    std::string key = path + "|" + outline.name();
    auto& cache = Cache();
    if (auto it = cache.find(key);
        it != cache.end() && it->second.stamp == stamp && it->second.size == size)
        return it->second.sprite;
    auto img = ds::PaintKit::ReadPicture(path, why);
    if (!img) return nullptr;
    // The mask is applied by index, so page and outline must have the same dimensions.
    if (img->w != ds::PaintOutline::kSize || img->h != ds::PaintOutline::kSize) {
        *why = "the page is " + std::to_string(img->w) + "x" + std::to_string(img->h);
        return nullptr;
    }
    const auto& inside = outline.inside();
    // Overwrites the fourth byte of each pixel, its alpha, with the mask: mask entry 10 goes to
    // byte 43. The page's own alpha is lost.
    for (size_t i = 0; i < inside.size(); ++i) img->pixels[i * 4 + 3] = inside[i];
    auto sprite = ds::Sprites::FromImage(*img, "paint/" + fs::path(path).filename().string());
    // Replaces the entry of a changed file; images still holding the old sprite keep it alive
    // through their shared pointer.
    cache[key] = CachedDress{stamp, size, sprite};
    return sprite;
}

}  // namespace

void CharacterPaintDress::ClearCache() {
    Cache().clear();
}

void CharacterPaintDress::Attach(ds::View* holder, KZ_CharacterImage* image) {
    // Child 0 gets the component and child 1 is where Awake looks for the outline, so a holder
    // with fewer than two children is left alone.
    if (!holder || holder->childCount() < 2) return;
    auto* dress = holder->child(0)->AddComponent<CharacterPaintDress>();
    dress->characterImage = image;
    image->paintDress = dress;
}

void CharacterPaintDress::Awake() {
    paintImage = view()->GetComponent<ds::Image>();
    if (ds::View* parent = view()->parent(); parent && parent->childCount() > 1)
        paintOutline = parent->child(1)->GetComponent<ds::Image>();
}

void CharacterPaintDress::LoadPaintDress(const std::string& _paintImagePath,
                                         const std::string& _iconImageName) {
    paintImagePath = _paintImagePath;
    iconImageName = _iconImageName;
    ExecuteLoadPaintImage();
}

void CharacterPaintDress::ExecuteLoadPaintImage() {
    if (paintImagePath.empty() || iconImageName.empty()) {
        DisablePaintDress();
        return;
    }
    // Asked before the path is opened, so a page outside the saves folder is never read.
    if (!ds::PaintKit::IsInsideSaves(paintImagePath)) {
        ds::Log::Warn("[paint] the painted dress {} is not a page of this game: not shown",
                      paintImagePath);
        DisablePaintDress();
        return;
    }
    auto outline = ds::PaintOutline::Load(PaintContent::OutlineFile(GetIconPath()));
    std::string why;
    // Without an outline there is no shape to cut to, so the page is not read at all.
    auto sprite = outline ? DressSprite(paintImagePath, *outline, &why) : nullptr;
    if (!sprite) {
        if (outline)
            ds::Log::Warn("[paint] the painted dress {} cannot be shown: {}", paintImagePath, why);
        DisablePaintDress();
        return;
    }
    // The images may not have been looked up yet if a dress is loaded before Awake has run.
    if (!paintImage) Awake();
    if (!paintImage || !paintOutline) return;
    paintImage->SetSprite(sprite);
    ds::PaintKit::ClearCurrentPage();
    paintOutline->SetSprite(outline->sprite());
    paintImage->SetEnabled(true);
    paintOutline->SetEnabled(true);
    // Doll pictures are 1024 units wide; a doll drawn at another size scales its dress with it.
    float k = DollScale();
    // On a doll 512 units wide k is 0.5, so the 1024 page pixels are drawn 220 units wide instead
    // of 440.
    for (ds::Image* img : {paintImage.get(), paintOutline.get()}) {
        img->view()->SetLocalScale(paintScale * k);
        img->view()->SetLocalPosition({-0.1f * k, 0});
    }
    ApplyTransformData();
}

// A list set on this component wins over the shared content; null means neither has an entry for
// the design.
const DressUpData* CharacterPaintDress::GetTransformData() const {
    const PaintDressUpDataScriptable* data = paintDressUpData;
    if (!data) {
        const PaintContent* c = PaintContent::Get();
        data = c ? &c->dressUp : nullptr;
    }
    return data ? data->GetTransformData(iconImageName) : nullptr;
}

void CharacterPaintDress::ApplyTransformData() {
    // Matters when this is called directly with no design name: it is taken from the outline's
    // sprite name, so "folder/dress_02" gives "dress_02".
    if (iconImageName.empty() && paintOutline && paintOutline->sprite()) {
        std::string name = paintOutline->sprite()->name;
        iconImageName = fs::path(name).stem().string();
    }
    const DressUpData* d = GetTransformData();
    // A design without an entry leaves the holder's placement and the arm as they are.
    if (!d) return;
    if (ds::View* holder = view()->parent()) {
        // Not multiplied by DollScale, because the two images already carry that factor; the
        // position below does need it. On a doll at half size, a position of (40, -100) becomes an
        // offset of (20, -50) from the middle.
        holder->SetLocalScale(d->scale);
        // Placements are measured from the doll's middle, wherever the doll keeps its pivot.
        ds::View* doll = holder->parent();
        ds::Vec2 middle = doll ? doll->rect().center() : ds::Vec2{};
        holder->SetLocalPosition(middle + d->position * DollScale());
    }
    if (characterImage) characterImage->GenerateArm(characterImage->listItemId[0], d->handFilename);
}

// Falls back to 1 when there is no doll view or its width is still zero, so the dress never
// shrinks to nothing.
float CharacterPaintDress::DollScale() const {
    ds::View* holder = view()->parent();
    ds::View* doll = holder ? holder->parent() : nullptr;
    float w = doll ? doll->rect().w : 0;
    return w > 0 ? w / DollPrefabs::kWidth : 1.0f;
}

// Only switches the images off; the stored path and design name stay.
void CharacterPaintDress::DisablePaintDress() {
    if (!paintImage) Awake();
    if (paintImage) paintImage->SetEnabled(false);
    if (paintOutline) paintOutline->SetEnabled(false);
}
