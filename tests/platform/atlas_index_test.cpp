/*
 * Checks that AtlasIndex::Parse turns the packer's JSON text into page and sprite data, and that
 * it refuses a faulty index with a one-line error starting with the file name. The tests on sprite
 * data start from a fresh GoodIndex, change the JSON tree if needed, and dump it back to text for
 * the parser. The accepting tests compare parsed fields and defaults. The rejecting ones are table
 * driven: a case spoils one thing in the good index and lists the fragments its error must
 * contain.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/render/AtlasIndex.h"

namespace ds {
namespace {

using Json = nlohmann::json;

// A small index as the packer writes it: two pages, a trimmed sprite and a nine-slice one.
Json GoodIndex() {
    // Rects are in page pixels, while size, offset, trimmedSize and border are in canvas units. At
    // scale 0.5 the hat's 40 x 20 pixel rect therefore stands for a trimmed size of 80 x 40. Both
    // rects fit their pages (the panel ends at 100 + 120 = 220 of 256), so a reject case fails for
    // its own change alone.
    return Json::parse(R"({
      "scale": 0.5,
      "pages": ["doll_0.png", "doll_1.png"],
      "pageSizes": [{"w": 256, "h": 128}, {"w": 64, "h": 64}],
      "sprites": [
        {"name": "hat/hat_0", "page": 1, "rect": {"x": 1, "y": 3, "w": 40, "h": 20},
         "pivot": {"x": 0.5, "y": 0}, "size": {"w": 100, "h": 60},
         "offset": {"x": 10, "y": 4}, "trimmedSize": {"w": 80, "h": 40},
         "border": {"l": 0, "b": 0, "r": 0, "t": 0}},
        {"name": "panel", "page": 0, "rect": {"x": 100, "y": 0, "w": 120, "h": 128},
         "pivot": {"x": 0.5, "y": 0.5}, "size": {"w": 240, "h": 256},
         "offset": {"x": 0, "y": 0}, "trimmedSize": {"w": 240, "h": 256},
         "border": {"l": 56, "b": 60, "r": 56, "t": 52}}
      ]})");
}

TEST(AtlasIndexTest, ParsesEveryFieldOfAGoodIndex) {
    std::string error;
    auto index = AtlasIndex::Parse(GoodIndex().dump(), "atlas/doll.json", &error);
    ASSERT_TRUE(index) << error;
    EXPECT_FLOAT_EQ(index->Scale(), 0.5f);
    ASSERT_EQ(index->Pages().size(), 2u);
    EXPECT_EQ(index->Pages()[1], "doll_1.png");
    EXPECT_EQ(index->PageSize(0), Vec2(256, 128));
    // An index past the last page yields a default Vec2 instead of an error.
    EXPECT_EQ(index->PageSize(7), Vec2());
    // Four bytes a pixel summed over both pages: 131072 + 16384 = 147456.
    EXPECT_EQ(index->PageBytes(), uint64_t(256 * 128 * 4 + 64 * 64 * 4));

    const SpriteInfo* hat = index->Find("hat/hat_0");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->page, 1);
    EXPECT_EQ(hat->rectPx, (Rect{1, 3, 40, 20}));
    EXPECT_EQ(hat->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(hat->size, Vec2(100, 60));
    // Joins offset and trimmedSize, so the result is in canvas units and differs from rectPx
    // above.
    EXPECT_EQ(hat->TrimmedRect(), (Rect{10, 4, 80, 40}));
    EXPECT_FALSE(hat->border.Any());

    const SpriteInfo* panel = index->Find("panel");
    ASSERT_NE(panel, nullptr);
    // The order is left, bottom, right, top. Bottom (60) and top (52) differ, so swapping them
    // would show here.
    EXPECT_EQ(panel->border, (SliceBorder{56, 60, 56, 52}));
    EXPECT_TRUE(panel->border.Any());
    EXPECT_EQ(index->Find("hat"), nullptr);
    EXPECT_EQ(index->Find(""), nullptr);
}

TEST(AtlasIndexTest, OptionalFieldsTakeTheirDefaults) {
    Json j = GoodIndex();
    Json& hat = j["sprites"][0];
    hat.erase("pivot");
    hat.erase("offset");
    hat.erase("trimmedSize");
    hat.erase("border");
    // Leaving pageSizes out altogether is allowed and makes PageBytes 0. A list whose length
    // differs from pages is refused, as the page_sizes_mismatch case shows.
    j.erase("pageSizes");
    auto index = AtlasIndex::Parse(j.dump(), "doll.json", nullptr);
    ASSERT_TRUE(index);
    const SpriteInfo* s = index->Find("hat/hat_0");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(s->offset, Vec2());
    EXPECT_EQ(s->trimmedSize, Vec2(80, 40));  // rect 40 x 20 pixels at scale 0.5
    EXPECT_EQ(index->PageBytes(), 0u);
}

struct RejectCase {
    const char* label;
    // Edits a fresh copy of the good index in place, so cases cannot affect one another.
    std::function<void(Json&)> spoil;
    std::vector<std::string> expected;  // fragments the one-line error must contain
};

// GoogleTest finds this overload through the parameter's namespace and prints the label on
// failure; otherwise it would dump the raw bytes of the struct.
void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << c.label;
}

class AtlasIndexRejectTest : public testing::TestWithParam<RejectCase> {};

TEST_P(AtlasIndexRejectTest, NamesTheFileAndTheEntry) {
    const RejectCase& c = GetParam();
    Json j = GoodIndex();
    c.spoil(j);
    std::string error;
    auto index = AtlasIndex::Parse(j.dump(), "atlas/doll.json", &error);
    EXPECT_FALSE(index);
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Calling rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(error.rfind("atlas/doll.json: ", 0), 0u) << error;
    for (const std::string& fragment : c.expected)
        EXPECT_NE(error.find(fragment), std::string::npos)
            << "missing \"" << fragment << "\" in: " << error;
}

// The spoiled values are picked against the numbers in GoodIndex. With two pages, 2 is the first
// page number out of range. Moving the panel to x 200 makes it end at 320, past the 256 pixel
// page, and a right border of 200 plus the left 56 gives 256 against a width of 240. Labels become
// part of the test names through the last argument, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, AtlasIndexRejectTest,
    testing::Values(RejectCase{"missing_rect",
                               [](Json& j) { j["sprites"][1].erase("rect"); },
                               {"sprite 1 \"panel\"", "missing \"rect\""}},
                    RejectCase{"missing_rect_w",
                               [](Json& j) { j["sprites"][0]["rect"].erase("w"); },
                               {"sprite 0 \"hat/hat_0\"", "missing \"rect.w\""}},
                    RejectCase{"missing_name",
                               [](Json& j) { j["sprites"][1].erase("name"); },
                               {"sprite 1", "missing \"name\""}},
                    RejectCase{"page_out_of_range",
                               [](Json& j) { j["sprites"][0]["page"] = 2; },
                               {"sprite 0 \"hat/hat_0\"", "page 2 out of range"}},
                    RejectCase{"negative_page",
                               [](Json& j) { j["sprites"][0]["page"] = -1; },
                               {"page -1 out of range"}},
                    RejectCase{"page_as_text",
                               [](Json& j) { j["sprites"][1]["page"] = "0"; },
                               {"\"panel\"", "\"page\" is not an integer"}},
                    RejectCase{"size_as_text",
                               [](Json& j) { j["sprites"][1]["size"]["w"] = "240"; },
                               {"\"panel\"", "\"size.w\" is not a number"}},
                    RejectCase{"negative_size",
                               [](Json& j) { j["sprites"][0]["size"]["h"] = -60; },
                               {"\"hat/hat_0\"", "size must be positive"}},
                    RejectCase{"negative_rect",
                               [](Json& j) { j["sprites"][0]["rect"]["w"] = -4; },
                               {"\"hat/hat_0\"", "rect"}},
                    RejectCase{"rect_outside_page",
                               [](Json& j) { j["sprites"][1]["rect"]["x"] = 200; },
                               {"\"panel\"", "outside page 0 (256x128)"}},
                    RejectCase{"border_wider_than_sprite",
                               [](Json& j) { j["sprites"][1]["border"]["r"] = 200; },
                               {"\"panel\"", "border is larger"}},
                    RejectCase{"negative_border",
                               [](Json& j) { j["sprites"][1]["border"]["t"] = -1; },
                               {"\"panel\"", "border must not be negative"}},
                    RejectCase{"duplicate_name",
                               [](Json& j) { j["sprites"][1]["name"] = "hat/hat_0"; },
                               {"sprite 1 \"hat/hat_0\"", "duplicate"}},
                    RejectCase{"missing_pages", [](Json& j) { j.erase("pages"); }, {"\"pages\""}},
                    RejectCase{"page_sizes_mismatch",
                               [](Json& j) { j["pageSizes"].erase(1); },
                               {"\"pageSizes\""}},
                    RejectCase{"zero_scale", [](Json& j) { j["scale"] = 0; }, {"\"scale\""}},
                    RejectCase{"sprites_not_a_list",
                               [](Json& j) { j["sprites"] = Json::object(); },
                               {"\"sprites\""}}),
    [](const testing::TestParamInfo<RejectCase>& info) { return std::string(info.param.label); });

TEST(AtlasIndexTest, RejectsTextThatIsNotAnIndex) {
    // Covers JSON cut off in the middle as well as valid JSON whose root is not an object. The
    // parser's own message must still be reduced to one line behind the file name.
    for (const char* text : {"{\"scale\": 1, \"pages\": [", "", "[1, 2]", "null"}) {
        std::string error;
        EXPECT_FALSE(AtlasIndex::Parse(text, "ui.json", &error)) << text;
        EXPECT_EQ(error.rfind("ui.json: ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace ds
