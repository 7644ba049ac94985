/*
 * Turns doll records into PNG pictures, either one doll read from JSON or a sheet of the default
 * doll and random ones. Both tools take the same path: EnsureContent supplies the content, Dress
 * puts a record on a doll image, CaptureView draws the view tree to pixels and Write saves them.
 * The content must be there before a doll is built, and the view tree has to live until the
 * capture is done.
 */
#include "doll/DollTools.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "core/KZ_CharacterDecoreData.h"
#include "core/KZ_CharacterDecoreOps.h"
#include "core/KZ_RecordJson.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Capture.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace {

const DollContent* EnsureContent() {
    if (const DollContent* c = DollContent::Get()) return c;
    std::string err;
    if (!DollContent::Load(&err)) {
        ds::Log::Error("[doll] {}", err);
        return nullptr;
    }
    return DollContent::Get();
}

// Captures `view` through the current renderer, or a small software one made for the purpose
// (captures draw offscreen, so its own size does not matter).
ds::ImageRGBA CaptureView(ds::View* view, int w, int h, size_t* atlasBytes) {
    if (ds::Engine::Exists()) ds::Engine::Get().FlushDestroys();
    // Declared outside the block so that a renderer made here lives through the capture and the
    // byte count, and is released on return.
    std::unique_ptr<ds::Renderer> own;
    if (!ds::Renderer::Current()) {
        std::string err;
        own = ds::Renderer::CreateSoftware(16, 16, &err);
        if (!own) {
            ds::Log::Error("[doll] {}", err);
            return {};
        }
    }
    ds::ImageRGBA img = ds::Capture::View(view, w, h);
    *atlasBytes = ds::Sprites::LoadedBytes();  // before a renderer of our own lets the pages go
    return img;
}

bool Write(const ds::ImageRGBA& img, const std::string& outPng) {
    std::string err;
    if (!img.Valid()) {
        ds::Log::Error("[doll] nothing was drawn for {}", outPng);
        return false;
    }
    if (!ds::Png::Save(img, outPng, &err)) {
        ds::Log::Error("[doll] cannot write {}: {}", outPng, err);
        return false;
    }
    return true;
}

// Picks an index from 0 to count - 1, or -1 for nothing. With count 5 and pNone 0.6, nothing comes
// up in about 60% of calls and a given index in 8%. With pNone 0 and a positive count the result
// is never -1, as the first draw is not below 0. An empty category returns before drawing, so the
// looks a seed gives also depend on the item counts.
int Chance(std::mt19937& rng, int count, double pNone) {
    if (count <= 0) return -1;
    if (std::uniform_real_distribution<double>(0, 1)(rng) < pNone) return -1;
    return std::uniform_int_distribution<int>(0, count - 1)(rng);
}

// A look a player might put together: a complete outfit, the back hair that finishes the front
// hair, a few accessories.
KZ_CharacterDecoreData RandomLook(const DollContent& c, std::mt19937& rng) {
    auto n = [&](KZ_CharacterItemType t) { return c.decoreConfig.ItemCount(static_cast<int>(t)); };
    using T = KZ_CharacterItemType;
    // Slots not set below keep what a new record holds. The order of the draws decides which look
    // a seed gives, so moving a line changes the looks.
    KZ_CharacterDecoreData d;
    KZ_ItemArray& look = d.listSelectedItemId;
    auto set = [&](T t, int v) { look[static_cast<int>(t)] = v; };
    auto get = [&](T t) { return look[static_cast<int>(t)]; };
    set(T::skin, Chance(rng, n(T::skin), 0));
    set(T::fronthair, Chance(rng, n(T::fronthair), 0));
    set(T::backhair, c.lookHints.BackHairFor(get(T::fronthair)));
    set(T::eye, Chance(rng, n(T::eye), 0));
    set(T::eyebrow, Chance(rng, n(T::eyebrow), 0));
    set(T::lip, Chance(rng, n(T::lip), 0));
    set(T::subface, Chance(rng, n(T::subface), 0.5));
    // About 40% of looks get a dress, 30% a pant and 30% a skirt. The outcoat is drawn with
    // separates only, so at 0.6 for nothing one is picked in about 24% of looks.
    if (std::bernoulli_distribution(0.4)(rng)) {
        set(T::dress, Chance(rng, n(T::dress), 0));
    } else {
        set(T::insideshirt, Chance(rng, n(T::insideshirt), 0));
        if (std::bernoulli_distribution(0.5)(rng)) {
            set(T::pant, Chance(rng, n(T::pant), 0));
        } else {
            set(T::pant, -1);
            set(T::skirt, Chance(rng, n(T::skirt), 0));
        }
        set(T::outcoat, Chance(rng, n(T::outcoat), 0.6));
    }
    set(T::sock, Chance(rng, n(T::sock), 0.5));
    set(T::shoe, Chance(rng, n(T::shoe), 0.1));
    set(T::hat, Chance(rng, n(T::hat), 0.6));
    set(T::neckbow, Chance(rng, n(T::neckbow), 0.7));
    set(T::bag, Chance(rng, n(T::bag), 0.7));
    set(T::wing, Chance(rng, n(T::wing), 0.75));
    const auto& palette = c.lookHints.suggestedHairColors;
    // Chance returns -1 for a count of 0, which would be a bad index into the palette.
    if (!palette.empty())
        KZ_CharacterDecoreOps::SetHairColor(
            d, palette[Chance(rng, static_cast<int>(palette.size()), 0)]);
    return d;
}

void Dress(KZ_CharacterImage* image, const KZ_CharacterDecoreData& record) {
    // A copy, so the record stays as it is whatever the update does to the array.
    KZ_ItemArray items = record.listSelectedItemId;
    image->UpdateSkinWithData(items, KZ_CharacterDecoreOps::GetHairColor(record));
    image->LoadPaintDress(record.paintImagePath, record.iconImageName);
}

}  // namespace

int RenderDollTool(const std::string& recordJsonFile, const std::string& outPng) {
    std::ifstream in(recordJsonFile, std::ios::binary);
    if (!in) {
        ds::Log::Error("[doll] cannot read the doll record {}", recordJsonFile);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    KZ_RecordJson::ReadJson j;
    std::string err;
    if (!KZ_RecordJson::ParseObject(text.str(), j, &err)) {
        ds::Log::Error("[doll] {} is not a doll record: {}", recordJsonFile, err);
        return 1;
    }
    KZ_CharacterDecoreData record;
    from_json(j, record);
    const DollContent* content = EnsureContent();
    if (!content) return 1;
    std::unique_ptr<ds::View> doll = DollPrefabs::MakeCharacterImage(*content);
    Dress(doll->GetComponent<KZ_CharacterImage>(), record);
    size_t bytes = 0;
    ds::ImageRGBA img = CaptureView(doll.get(), static_cast<int>(DollPrefabs::kWidth),
                                    static_cast<int>(DollPrefabs::kHeight), &bytes);
    doll.reset();
    if (!Write(img, outPng)) return 1;
    // The shift by 20 turns bytes into whole MiB, rounded down: 5,500,000 bytes show as 5.
    ds::Log::Info("[doll] wrote {} ({} MiB of atlas pages resident)", outPng, bytes >> 20);
    return 0;
}

int ContactSheetTool(int n, unsigned seed, const std::string& outPng) {
    // 27 rows of 600 pixels keep the sheet inside the largest offscreen target SDL makes.
    constexpr int kMaxLooks = 7 * 27 - 1;
    // The default doll takes a cell as well, so 188 random looks fill the 189 cells of 7 columns
    // by 27 rows.
    if (n < 0 || n > kMaxLooks) {
        ds::Log::Error("[doll] the contact sheet takes 0 to {} random looks, not {}", kMaxLooks, n);
        return 1;
    }
    const DollContent* content = EnsureContent();
    if (!content) return 1;
    constexpr int kCellW = 300, kCellH = 600, kMaxCols = 7, kPad = 6;
    int total = n + 1;
    // Rows are rounded up: n = 10 gives 11 dolls, 7 columns and (11 + 6) / 7 = 2 rows, a sheet of
    // 2100 x 1200. With fewer than 7 dolls the sheet narrows to one row of that many cards.
    int cols = std::min(total, kMaxCols), rows = (total + cols - 1) / cols;
    float W = static_cast<float>(cols * kCellW), H = static_cast<float>(rows * kCellH);

    // The sheet is its own small tree in canvas units = pixels, y up from the bottom-left.
    auto sheet = std::make_unique<ds::View>("ContactSheet");
    sheet->Place({0.5f, 0.5f}, {0, 0}, {W, H});
    sheet->AddComponent<ds::Image>()->SetColor(ds::Color::Hex(0xFFF6EC));
    std::mt19937 rng(seed);
    for (int k = 0; k < total; ++k) {
        int col = k % cols, row = k / cols;
        ds::View* card = sheet->CreateChild("Card" + std::to_string(k));
        card->SetAnchors({0, 0}, {0, 0});
        card->SetPivot({0, 0});
        card->SetSizeDelta({kCellW - 2.0f * kPad, kCellH - 2.0f * kPad});
        // Row 0 is the top row although y points up: on a sheet 1200 high its cards start at y
        // 1200 - 600 + 6 = 606, those of row 1 at 6.
        card->SetAnchoredPosition(
            {col * kCellW + kPad * 1.0f, H - (row + 1) * kCellH + kPad * 1.0f});
        auto* bg = card->AddComponent<ds::Image>();
        bg->SetSprite(std::string((k + row) % 2 == 0 ? "ui/panel" : "ui/panel_cream"));
        bg->SetType(ds::Image::Type::Sliced);
        KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(card, *content);
        // The art fills y 94..2038 of its canvas: scale that span into the card with a margin.
        float scale = (kCellH - 2.0f * kPad - 24.0f) / 1944.0f;
        doll->view()->SetLocalScale(scale);
        // The middle of the art, (94 + 2038) / 2 = 1066, lies 42 units above the canvas middle at
        // 1024. At a scale of 564 / 1944, about 0.29, the doll goes down by some 12 pixels to
        // centre the art.
        doll->view()->SetAnchoredPosition({0, (1024.0f - 1066.0f) * scale});
        // The default doll draws nothing from rng and the others draw in card order, so with the
        // same content and seed look k is the same whatever n is.
        KZ_CharacterDecoreData record =
            k == 0 ? KZ_CharacterDecoreData{} : RandomLook(*content, rng);
        Dress(doll, record);
    }
    size_t bytes = 0;
    ds::ImageRGBA img = CaptureView(sheet.get(), cols * kCellW, rows * kCellH, &bytes);
    sheet.reset();
    if (!Write(img, outPng)) return 1;
    ds::Log::Info("[doll] wrote {} looks to {} ({} MiB of atlas pages resident)", total, outPng,
                  bytes >> 20);
    return 0;
}
