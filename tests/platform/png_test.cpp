// PNG encode/decode round trips and the failures they must report instead of crashing.
#include "platform/render/Png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace ds;

namespace {

// Writes generated pictures to PNG, on disk and in memory, reads them back, and feeds the codec
// input it has to refuse. Noise gives repeatable random pixels from a seed, so a round trip can be
// compared byte for byte. Failures come back as an empty result or false, and for file operations
// the error text must name the path.
ImageRGBA Noise(int w, int h, unsigned seed) {
    ImageRGBA img;
    img.w = w;
    img.h = h;
    img.pixels.resize(static_cast<size_t>(w) * h * 4);
    std::mt19937 rng(seed);
    for (auto& b : img.pixels) b = static_cast<uint8_t>(rng());
    return img;
}

// Gives a test its own scratch folder, named after the running test so that the tests in this
// group do not share files, and deletes it with its contents afterwards.
class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ds_png_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

}  // namespace

TEST_F(PngTest, FileAndMemoryRoundTripsKeepEveryPixel) {
    // Odd sizes catch row padding; random alpha catches premultiplication.
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {64, 33}}) {
        ImageRGBA img = Noise(w, h, static_cast<unsigned>(w * 31 + h));
        std::string path = (dir_ / "pic.png").string();
        std::string err;
        ASSERT_TRUE(Png::Save(img, path, &err)) << err;
        // Save must not leave its temporary file behind.
        EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
        auto back = Png::Load(path, &err);
        ASSERT_TRUE(back) << err;
        EXPECT_EQ(back->w, w);
        EXPECT_EQ(back->h, h);
        // An exact match, alpha included: PNG is lossless, so no tolerance is needed.
        EXPECT_EQ(back->pixels, img.pixels);

        std::vector<uint8_t> bytes = Png::Encode(img);
        ASSERT_FALSE(bytes.empty());
        auto mem = Png::Decode(bytes);
        ASSERT_TRUE(mem);
        EXPECT_EQ(mem->pixels, img.pixels);
    }
}

TEST_F(PngTest, BadInputIsReportedNotFatal) {
    std::string err;
    EXPECT_FALSE(Png::Load((dir_ / "missing.png").string(), &err));
    EXPECT_NE(err.find("missing.png"), std::string::npos);

    std::ofstream((dir_ / "junk.png").string()) << "definitely not a picture";
    EXPECT_FALSE(Png::Load((dir_ / "junk.png").string(), &err));
    EXPECT_NE(err.find("junk.png"), std::string::npos);

    // A truncated file: the first half of a real PNG.
    std::vector<uint8_t> real = Png::Encode(Noise(16, 16, 1));
    // The signature and header survive the cut, so the decoder has to notice that the picture data
    // ends early.
    std::vector<uint8_t> cut(real.begin(), real.begin() + real.size() / 2);
    EXPECT_FALSE(Png::Decode(cut, &err));
    // A null pointer with length 0 is reported as a failure too.
    EXPECT_FALSE(Png::Decode(nullptr, 0, &err));

    ImageRGBA malformed;
    malformed.w = 4;
    malformed.h = 4;
    // A 4 × 4 picture needs 64 bytes. With 10, Save must refuse, because trusting w and h would
    // read past the buffer.
    malformed.pixels.resize(10);
    EXPECT_FALSE(Png::Save(malformed, (dir_ / "bad.png").string(), &err));
    // Encode has no error text in this call; an empty vector is how it reports a picture without
    // pixels.
    EXPECT_TRUE(Png::Encode(ImageRGBA{}).empty());

    // Save does not create the missing parent folder; it fails and names the path.
    std::string nowhere = (dir_ / "no_such_dir" / "x.png").string();
    EXPECT_FALSE(Png::Save(Noise(2, 2, 2), nowhere, &err));
    EXPECT_NE(err.find("no_such_dir"), std::string::npos);
}
