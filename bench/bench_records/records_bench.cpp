// The records' own writer and tolerant reader against the floor: the same data in mirror structs
// serialised by nlohmann's generated to_json/from_json into plain nlohmann::json. 500 dolls, and
// 200 pictures of 20 items.
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/UserData.h"
#include "core/UserDecoreData.h"
#include "support/BenchRatio.h"

namespace floor_records {

// Member names double as JSON keys. The floor's load benchmark reads text written by
// UserData::ToJson, so these names have to match the keys found there.
struct Doll {
    int characterId;
    std::string characterName;
    std::vector<int> listSelectedItemId;
    float hairR, hairG, hairB;
    std::string paintImagePath, iconImageName;
};
// Writes the conversions between Doll and json. A member left out of this list is neither saved
// nor read, and the macro has to stay in the struct's own namespace so that nlohmann finds the
// functions by argument lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Doll, characterId, characterName, listSelectedItemId, hairR,
                                   hairG, hairB, paintImagePath, iconImageName)
struct Dolls {
    std::vector<Doll> listCharacters;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Dolls, listCharacters)

struct Color {
    float r, g, b, a;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Color, r, g, b, a)
struct Rotation {
    float x, y, z, w;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rotation, x, y, z, w)
struct Item {
    std::string messageText;
    int characterId, decoreId, itemId, posX, posY;
    float scaleX, scaleY;
    Rotation localRotation;
    std::string paintImagePath, iconImageName;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Item, messageText, characterId, decoreId, itemId, posX, posY,
                                   scaleX, scaleY, localRotation, paintImagePath, iconImageName)
struct Picture {
    Color bgColor;
    int imageId, idBackground;
    std::vector<Item> listImageDecoreItems;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Picture, bgColor, imageId, idBackground, listImageDecoreItems)
struct Pictures {
    std::vector<Picture> listImageDatas;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Pictures, listImageDatas)

}  // namespace floor_records

namespace {

// A player's worth of dolls with varied looks, hair tints and a few painted dresses.
UserData MakeDolls() {
    // The fixed seed gives the same dolls on every run, so timings can be compared. All values
    // come from this one generator in sequence, so adding or moving a draw changes everything
    // drawn after it.
    std::mt19937 rng(42);
    // Both ends are included: ids run from -1 to 40.
    std::uniform_int_distribution<int> item(-1, 40);
    std::uniform_real_distribution<float> tint(0.0f, 1.0f);
    UserData data;
    for (int i = 0; i < 500; ++i) {
        KZ_CharacterDecoreData d;
        d.characterId = i + 1;
        d.characterName = "character" + std::to_string(i + 1);
        // Nothing is resized here: the number of ids is whatever a default-made record holds.
        for (int& id : d.listSelectedItemId) id = item(rng);
        d.hairR = tint(rng);
        d.hairG = tint(rng);
        d.hairB = tint(rng);
        // Every fifth doll is painted: 0, 5, ... 495, which makes 100 of the 500. The others keep
        // their default paths.
        if (i % 5 == 0) {
            d.paintImagePath =
                "/home/player/.local/share/dollstudio/paint/dress_" + std::to_string(i) + ".png";
            // Multiples of 5 taken modulo 12 go through all twelve remainders (0, 5, 10, 3, ...),
            // so the painted dolls share twelve icon names.
            d.iconImageName = "paint_icon_" + std::to_string(i % 12);
        }
        data.listCharacters.push_back(std::move(d));
    }
    return data;
}

// Pictures of stickers, text bubbles and dolls, moved, scaled and turned.
UserDecoreData MakePictures() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pos(-500, 500), id(0, 30);
    std::uniform_real_distribution<float> scale(0.4f, 2.0f), angle(-180.0f, 180.0f), c(0, 1);
    UserDecoreData data;
    for (int p = 0; p < 200; ++p) {
        ImageDecoreData picture;
        picture.imageId = p;
        // Zero comes up in two ways: p = 6 is a multiple of 3, and p = 7 gives 7 % 7 = 0. p = 5
        // gets background 5.
        picture.idBackground = p % 3 == 0 ? 0 : p % 7;
        // A random colour is drawn just for background 0; other pictures keep the default one and
        // use up no random numbers here.
        if (picture.idBackground == 0) picture.bgColor = {c(rng), c(rng), c(rng), 1.0f};
        for (int k = 0; k < 20; ++k) {
            ImageDecoreItemData item;
            // Text falls on items 0, 7 and 14, so three of the twenty carry a message.
            if (k % 7 == 0) item.messageText = "Best friends forever!";
            // Items 5, 11 and 17 are dolls; the rest keep the default characterId.
            if (k % 6 == 5) {
                item.characterId = id(rng);
                item.paintImagePath = "/home/player/.local/share/dollstudio/paint/dress_3.png";
                item.iconImageName = "paint_icon_3";
            }
            item.decoreId = id(rng) % 8;
            item.itemId = id(rng);
            item.posX = pos(rng);
            item.posY = pos(rng);
            float s = scale(rng);
            // Items 0, 4, 8, 12 and 16 are mirrored: the same size both ways, with a negative x
            // scale.
            item.scaleX = k % 4 == 0 ? -s : s;
            item.scaleY = s;
            item.localRotation = ds::Quaternion::FromZ(angle(rng));
            picture.listImageDecoreItems.push_back(std::move(item));
        }
        data.listImageDatas.push_back(std::move(picture));
    }
    return data;
}

// Copies the records into the mirror structs by position, so the order of values has to follow the
// order of Doll's members. Two swapped floats, such as hairR and hairG, would still compile. The
// ids go through iterators to become a plain vector.
floor_records::Dolls ToFloor(const UserData& d) {
    floor_records::Dolls out;
    for (const auto& c : d.listCharacters) {
        out.listCharacters.push_back(
            {c.characterId, c.characterName,
             std::vector<int>(c.listSelectedItemId.begin(), c.listSelectedItemId.end()), c.hairR,
             c.hairG, c.hairB, c.paintImagePath, c.iconImageName});
    }
    return out;
}

floor_records::Pictures ToFloor(const UserDecoreData& d) {
    floor_records::Pictures out;
    for (const auto& p : d.listImageDatas) {
        // Also filled by position; the trailing empty braces are the item list, filled by the loop
        // below.
        floor_records::Picture picture{
            {p.bgColor.r, p.bgColor.g, p.bgColor.b, p.bgColor.a}, p.imageId, p.idBackground, {}};
        for (const auto& i : p.listImageDecoreItems) {
            picture.listImageDecoreItems.push_back(
                {i.messageText,
                 i.characterId,
                 i.decoreId,
                 i.itemId,
                 i.posX,
                 i.posY,
                 i.scaleX,
                 i.scaleY,
                 {i.localRotation.x, i.localRotation.y, i.localRotation.z, i.localRotation.w},
                 i.paintImagePath,
                 i.iconImageName});
        }
        out.listImageDatas.push_back(std::move(picture));
    }
    return out;
}

// Built on the first call and then shared, so ours and the floor work on the same dolls. Each
// benchmark calls it before its timed loop, which keeps the building out of the figures.
const UserData& Dolls() {
    static const UserData data = MakeDolls();
    return data;
}
const UserDecoreData& Pictures() {
    static const UserDecoreData data = MakePictures();
    return data;
}

void save_user_data_ours(benchmark::State& state) {
    const UserData& data = Dolls();
    for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
// The copy into mirror structs is made once, untimed. Each iteration then pays for both steps of
// the plain way: building the json tree and dumping it to text.
void save_user_data_floor(benchmark::State& state) {
    const floor_records::Dolls data = ToFloor(Dolls());
    for (auto _ : state) {
        nlohmann::json j = data;
        benchmark::DoNotOptimize(j.dump());
    }
}
// The text is made once, before timing. Each iteration reads into a new, empty record, so freeing
// the previous one is part of the time.
void load_user_data_ours(benchmark::State& state) {
    const std::string text = Dolls().ToJson();
    for (auto _ : state) {
        UserData read;
        UserData::FromJson(text, read);
        benchmark::DoNotOptimize(read.listCharacters.data());
    }
}
// Parses the very text our reader gets. The generated from_json throws on a missing key, so ToJson
// has to write every key the mirror structs name.
void load_user_data_floor(benchmark::State& state) {
    const std::string text = Dolls().ToJson();
    for (auto _ : state) {
        auto read = nlohmann::json::parse(text).get<floor_records::Dolls>();
        benchmark::DoNotOptimize(read.listCharacters.data());
    }
}

void save_decore_data_ours(benchmark::State& state) {
    const UserDecoreData& data = Pictures();
    for (auto _ : state) benchmark::DoNotOptimize(data.ToJson());
}
void save_decore_data_floor(benchmark::State& state) {
    // Converted before the loop, so that only tree building and dumping are timed.
    const floor_records::Pictures data = ToFloor(Pictures());
    for (auto _ : state) {
        nlohmann::json j = data;
        benchmark::DoNotOptimize(j.dump());
    }
}
void load_decore_data_ours(benchmark::State& state) {
    const std::string text = Pictures().ToJson();
    for (auto _ : state) {
        UserDecoreData read;
        UserDecoreData::FromJson(text, read);
        benchmark::DoNotOptimize(read.listImageDatas.data());
    }
}
void load_decore_data_floor(benchmark::State& state) {
    const std::string text = Pictures().ToJson();
    for (auto _ : state) {
        auto read = nlohmann::json::parse(text).get<floor_records::Pictures>();
        benchmark::DoNotOptimize(read.listImageDatas.data());
    }
}

// The function names become the benchmark names that main.cpp pairs up; renaming one here alone
// turns its ratio into n/a. Both sides of a pair also need the same time unit, since the ratio
// divides times already converted to it.
BENCHMARK(save_user_data_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_user_data_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(load_user_data_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(load_user_data_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_decore_data_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(save_decore_data_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(load_decore_data_ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(load_decore_data_floor)->Unit(benchmark::kMicrosecond);

}  // namespace
