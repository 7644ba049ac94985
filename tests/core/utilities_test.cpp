// The shared helpers: weighted choice and shuffle against their expected distributions with a
// seeded generator, the tablet rule on real device profiles, the date strings on a set clock,
// and the photo, capture and feedback paths through the native-service fakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/services/FakeMailComposer.h"
#include "platform/services/FakePhotoLibrary.h"
#include "platform/services/FakePhotoPermission.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/Services.h"

namespace {

// Pearson's chi-square of the observed `counts` against the `expected` counts.
double ChiSquare(const std::vector<int>& counts, const std::vector<double>& expected) {
    double chi = 0;
    // `expected` must be as long as `counts` and hold no 0, since each term divides by it. Counts
    // of 9100 and 20900 against 9000 and 21000 give 10000/9000 + 10000/21000, about 1.59, far
    // below the 10.83 limit used for two outcomes.
    for (size_t i = 0; i < counts.size(); ++i) {
        double d = counts[i] - expected[i];
        chi += d * d / expected[i];
    }
    return chi;
}

std::vector<int> Draws(std::initializer_list<float> weights, int n) {
    std::vector<int> counts(weights.size(), 0);
    for (int i = 0; i < n; ++i) {
        int index = KZ_Utilities::ChooseRandom(weights);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int>(weights.size()));
        // EXPECT records a failure but does not leave the function, so the range is tested again
        // here; a bad index fails the test without writing outside `counts`.
        if (index >= 0 && index < static_cast<int>(weights.size())) ++counts[index];
    }
    return counts;
}

TEST(Utilities, ChooseRandomFollowsTheWeights) {
    // The calls below share one generator, so adding, removing or reordering draws changes the
    // counts of the checks after them.
    KZ_Utilities::Seed(20240517);
    constexpr int n = 30000;
    // Critical values at p = 0.001: 10.83 for one degree of freedom, 13.82 for two, 16.27 for
    // three, so a correct draw fails about once in a thousand seeds (and this seed is fixed).
    auto thirty = Draws({30, 70}, n);
    EXPECT_LT(ChiSquare(thirty, {0.3 * n, 0.7 * n}), 10.83) << thirty[0] << " " << thirty[1];
    auto thirds = Draws({5, 5, 5}, n);
    EXPECT_LT(ChiSquare(thirds, {n / 3.0, n / 3.0, n / 3.0}), 13.82);
    auto mixed = Draws({1, 0, 2.5f, 6.5f}, n);
    EXPECT_EQ(mixed[1], 0) << "a weight of 0 is never drawn";
    // The bin of weight 0 is left out: its expected count is 0 and ChiSquare would divide by it.
    // The weights add up to 10, so the other three expect 3000, 7500 and 19500 of the 30000 draws,
    // which leaves two degrees of freedom.
    EXPECT_LT(ChiSquare({mixed[0], mixed[2], mixed[3]}, {0.1 * n, 0.25 * n, 0.65 * n}), 13.82);
    // The weights need not add up to 100.
    auto big = Draws({3000, 1000}, n);
    // 3000 of a total of 4000 is 0.75, so 22500 and 7500 draws are expected.
    EXPECT_LT(ChiSquare(big, {0.75 * n, 0.25 * n}), 10.83);

    // The weight of 0 stands first here and last in the next check, so a slip in comparing the
    // roll with either end of the range would show up as a stray count.
    EXPECT_EQ(Draws({0, 100}, 2000), (std::vector<int>{0, 2000}));
    EXPECT_EQ(Draws({100, 0}, 2000), (std::vector<int>{2000, 0}));
    // Nothing to weigh: only the last-index fallback is left.
    EXPECT_EQ(Draws({0, 0, 0}, 100), (std::vector<int>{0, 0, 100}));
    // With no weights there is no last index to fall back on, so the answer is -1, and a caller
    // has to test for it before indexing. Draws can't check this case because it expects an index
    // of 0 or more.
    EXPECT_EQ(KZ_Utilities::ChooseRandom(std::span<const float>{}), -1);
}

TEST(Utilities, ShuffleIsUniformAndKeepsTheElements) {
    KZ_Utilities::Seed(7);
    constexpr int n = 60000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < n; ++i) {
        // The list starts in the same order each round. Shuffling the previous result again would
        // mix the orders further with every round and could hide a biased shuffle.
        std::vector<int> list = {1, 2, 3};
        KZ_Utilities::Shuffle(list);
        ++seen[list];
    }
    // Three elements have six orders. The test stops here if one was not seen, since `counts` must
    // match the six expected values of 10000 below.
    ASSERT_EQ(seen.size(), 6u);
    std::vector<int> counts;
    for (const auto& [order, count] : seen) counts.push_back(count);
    // Five degrees of freedom: 20.52 at p = 0.001.
    EXPECT_LT(ChiSquare(counts, std::vector<double>(6, n / 6.0)), 20.52);

    std::vector<std::string> words = {"a", "b", "c", "d", "e", "f", "g"};
    auto sorted = words;
    KZ_Utilities::Shuffle(words);
    // Sorting undoes the shuffle, so a lost or doubled word shows up as a difference from the
    // sorted copy.
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, sorted);
}

TEST(Utilities, ShortShufflesDrawNothingAndSeedsRepeat) {
    KZ_Utilities::Seed(99);
    std::vector<int> empty, one = {5};
    KZ_Utilities::Shuffle(empty);
    KZ_Utilities::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    // The next raw generator value after the two short shuffles has to equal the first one after
    // the same seed. That holds only if lists of zero and one element take nothing from the
    // generator, so they don't shift later draws.
    uint32_t afterShuffles = KZ_Utilities::rng()();
    KZ_Utilities::Seed(99);
    EXPECT_EQ(KZ_Utilities::rng()(), afterShuffles);

    // The lambda seeds the generator itself, so both calls in the comparison below replay the same
    // run, whichever is evaluated first. It mixes ChooseRandom with RandomRange to show that both
    // draw from the seeded generator.
    auto sequence = [] {
        KZ_Utilities::Seed(1234);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) out.push_back(KZ_Utilities::ChooseRandom({1, 1, 1, 1}));
        out.push_back(KZ_Utilities::RandomRange(0, 1000));
        return out;
    };
    EXPECT_EQ(sequence(), sequence());
    // Equal bounds are a valid range with a single answer.
    EXPECT_EQ(KZ_Utilities::RandomRange(4, 4), 4);
    for (int i = 0; i < 1000; ++i) {
        float v = KZ_Utilities::RandomValue();
        // Both ends are allowed, so code that scales this value to an index must handle exactly
        // 1.0. ASSERT stops at the first bad value.
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
}

TEST(Utilities, TabletRule) {
    // The screen profile is shared by the whole program, so it is put back on the last line. The
    // two ASSERT lines that can leave early come before the first SetProfile.
    const ds::DeviceProfile saved = ds::Screen::profile();
    struct Device {
        const char* what;
        int width, height;
        float dpi;
        bool tablet;
    };
    ds::DeviceProfile phone, tablet;
    ASSERT_TRUE(ds::DeviceProfile::FromName("phone", phone));
    ASSERT_TRUE(ds::DeviceProfile::FromName("tablet", tablet));
    // The rows hold two conditions apart. 1080 x 2340 at 300 dpi measures 2577 / 300 = 8.6 in but
    // is too long for a tablet, while 1200 x 1600 at 350 dpi has a tablet's shape but measures
    // 2000 / 350 = 5.7 in. 1300 x 1950 at 360 dpi passes both with 6.51 in.
    const std::vector<Device> devices = {
        {"1080 x 2340 phone at 400 dpi, 6.4 in", phone.width, phone.height, phone.dpi, false},
        {"1536 x 2048 tablet at 264 dpi, 9.7 in", tablet.width, tablet.height, tablet.dpi, true},
        {"landscape tablet", 2048, 1536, 264, true},
        {"big but 2:1, 8.6 in", 1080, 2340, 300, false},
        {"square-ish but small, 5.7 in", 1200, 1600, 350, false},
        {"just above 6.5 in", 1300, 1950, 360, true},
        {"no dpi", 1536, 2048, 0, false},
        {"no size", 0, 0, 264, false},
    };
    for (const auto& d : devices) {
        // Starting from the phone profile each time means that size and dpi are all that differ
        // between the rows.
        ds::DeviceProfile p = phone;
        p.width = d.width;
        p.height = d.height;
        p.dpi = d.dpi;
        ds::Screen::SetProfile(p);
        // The row with 0 dpi guards the division: 2560 pixels over 0 would be an infinite size,
        // yet the device must not count as a tablet.
        EXPECT_EQ(KZ_Utilities::isTablet(), d.tablet)
            << d.what << " (" << KZ_Utilities::DeviceDiagonalSizeInInches() << " in)";
    }
    // The loop leaves its last row set, the one without a size, so the profile is set again before
    // measuring. The phone gives 2577.2 / 400 = 6.44 in, the tablet 2560 / 264 = 9.70 in.
    ds::Screen::SetProfile(phone);
    EXPECT_NEAR(KZ_Utilities::DeviceDiagonalSizeInInches(), 6.44, 0.01);
    ds::Screen::SetProfile(tablet);
    EXPECT_NEAR(KZ_Utilities::DeviceDiagonalSizeInInches(), 9.70, 0.01);
    ds::Screen::SetProfile(saved);
}

// A local time on the set clock, as the device would read it.
std::time_t Local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 lets mktime work out whether daylight saving applies on that date. A fixed 0 would put
    // summer times an hour off where the zone has it, and the midnight cases would miss their day.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Runs the date functions on a time the test picks. The installed clock reads `now_` through
// `this`, so it must be taken out in TearDown, before the fixture is destroyed.
class UtilitiesDateTest : public ::testing::Test {
  protected:
    void Set(std::time_t t) {
        now_ = t;
        KZ_Utilities::SetClockForTests([this] { return now_; });
    }
    void TearDown() override { KZ_Utilities::SetClockForTests(nullptr); }
    std::time_t now_ = 0;
};

TEST_F(UtilitiesDateTest, DayStringsAndFileNames) {
    struct Case {
        std::time_t at;
        const char* today;
        const char* file;
    };
    // The day text has no leading zeros and the file name has them: 5 March 2026 is "202635" in
    // one and starts with "20260305" in the other. The last row uses the default time of 12:00:00.
    const std::vector<Case> cases = {
        {Local(2026, 12, 17, 15, 45, 0), "20261217", "decore_20261217154500"},
        {Local(2026, 3, 5, 9, 5, 7), "202635", "decore_20260305090507"},
        {Local(2027, 1, 1, 0, 0, 0), "202711", "decore_20270101000000"},
        {Local(2026, 12, 31, 23, 59, 59), "20261231", "decore_20261231235959"},
        {Local(2028, 2, 29), "2028229", "decore_20280229120000"},
    };
    for (const auto& c : cases) {
        Set(c.at);
        EXPECT_EQ(KZ_Utilities::GetTodayString(), c.today);
        EXPECT_EQ(KZ_Utilities::GetFileName(), c.file);
    }
}

TEST_F(UtilitiesDateTest, TheDayChangesAtLocalMidnight) {
    struct Boundary {
        std::time_t lastSecond;
        const char* before;
        const char* after;
    };
    const std::vector<Boundary> boundaries = {
        {Local(2026, 6, 9, 23, 59, 59), "202669", "2026610"},
        {Local(2026, 1, 31, 23, 59, 59), "2026131", "202621"},
        {Local(2026, 2, 28, 23, 59, 59), "2026228", "202631"},
        {Local(2026, 12, 31, 23, 59, 59), "20261231", "202711"},
    };
    for (const auto& b : boundaries) {
        Set(b.lastSecond);
        EXPECT_EQ(KZ_Utilities::GetTodayString(), b.before);
        // One second more crosses local midnight: 9 June at 23:59:59 gives "202669", the next
        // second "2026610". The other rows cross the end of a month, of February in a common year,
        // and of a year.
        Set(b.lastSecond + 1);
        EXPECT_EQ(KZ_Utilities::GetTodayString(), b.after);
    }
    // Without separators two dates can share a text; the daily check only compares for equality
    // with the last sign-in, so this costs at most one missed reset on 1 November.
    Set(Local(2026, 1, 11));
    // 11 January and 1 November 2026 both read "2026111".
    std::string january = KZ_Utilities::GetTodayString();
    Set(Local(2026, 11, 1));
    EXPECT_EQ(KZ_Utilities::GetTodayString(), january);
}

TEST(Utilities, NeverEmptyCategories) {
    std::vector<int> never;
    // The scan starts below 0 so that a negative category is covered too. Category 2 is missing
    // from the expected list, so the rule can't be shortened to a range from 0 to 5.
    for (int c = -1; c <= 18; ++c)
        if (KZ_Utilities::isNotAllowNone(c)) never.push_back(c);
    EXPECT_EQ(never, (std::vector<int>{0, 1, 3, 4, 5}));
}

// Swaps fakes into the native services for one test and puts the sandboxes back after.
class UtilitiesServicesTest : public ::testing::Test {
  protected:
    void TearDown() override {
        ds::Services::ResetToSandbox();
        KZ_Utilities::SetCaptureForTests(nullptr);
        KZ_Utilities::SetClockForTests(nullptr);
        KZ_Utilities::hooks() = {};
        ds::Screen::SetProfile(saved_);
    }
    core_test::TempPrefs prefs_;
    // Read when the fixture is built, before a test body can change the profile.
    ds::DeviceProfile saved_ = ds::Screen::profile();
};

TEST_F(UtilitiesServicesTest, RequestAccessAnswersThenRemembers) {
    auto permission = std::make_shared<ds::FakePhotoPermission>();
    ds::Services::Get().photoPermission = permission;
    core_test::LogCapture log;
    std::vector<std::string> answers;
    KZ_Utilities::RequestAccess([&](bool granted) {
        // The callback records whether an answer is already stored at the moment it runs. "before
        // store" pins the order: the caller hears first, then the preference is written, so a
        // callback must not read the stored value as the new answer.
        answers.push_back(std::string(granted ? "granted" : "denied") +
                          (KZ_GameData::HasPhotoAccepted() ? " after store" : " before store"));
    });
    EXPECT_TRUE(answers.empty()) << "waits for the player";
    permission->Answer(true);
    EXPECT_EQ(answers, std::vector<std::string>{"granted before store"});
    EXPECT_TRUE(KZ_GameData::photoAccepted());
    EXPECT_EQ(log.Lines(ds::Log::Level::Info), std::vector<std::string>{"Camera Access Granted"});

    // With the status already decided the callback runs at once, with no Answer call, and the
    // earlier stored yes is replaced by a no.
    permission->status = ds::PhotoPermissionStatus::Denied;
    KZ_Utilities::RequestAccess([&](bool granted) { answers.push_back(granted ? "yes" : "no"); });
    EXPECT_EQ(answers.back(), "no");
    EXPECT_FALSE(KZ_GameData::photoAccepted());
    EXPECT_EQ(log.Lines(ds::Log::Level::Info).back(), "Camera Access Denied");

    // Without a permission service the request still has to call back, with a no; otherwise the
    // caller would wait forever.
    ds::Services::Get().photoPermission = nullptr;
    KZ_Utilities::RequestAccess([&](bool granted) { answers.push_back(granted ? "yes" : "no"); });
    EXPECT_EQ(answers.back(), "no");
}

TEST_F(UtilitiesServicesTest, SaveScreenshotSavesAndFlashes) {
    ds::DeviceProfile notch;
    ASSERT_TRUE(ds::DeviceProfile::FromName("notch", notch));
    ds::Screen::SetProfile(notch);  // safe area 2145 px tall
    std::vector<std::pair<int, int>> asked;
    // Stands in for the renderer: it notes the size asked for and returns a filled image of that
    // size, four bytes to a pixel. An empty image would take the failure path tested at the end.
    KZ_Utilities::SetCaptureForTests([&](ds::View*, int w, int h) {
        asked.push_back({w, h});
        ds::ImageRGBA img;
        img.w = w;
        img.h = h;
        img.pixels.assign(static_cast<size_t>(w) * h * 4, 200);
        return img;
    });
    std::time_t at = Local(2026, 12, 17, 15, 45, 0);
    KZ_Utilities::SetClockForTests([at] { return at; });
    auto photos = std::make_shared<ds::FakePhotoLibrary>();
    ds::Services::Get().photos = photos;
    std::vector<std::shared_ptr<ds::Sprite>> flashed;
    KZ_Utilities::hooks().showScreenshotFlash = [&](std::shared_ptr<ds::Sprite> s) {
        flashed.push_back(s);
    };
    int completed = 0;

    KZ_Utilities::SaveScreenshot(nullptr, nullptr, false, [&] { ++completed; });
    // The picture is 2:3 and as tall as the safe area: 2145 * 2 / 3 = 1430.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1430, 2145}}));
    ASSERT_EQ(photos->saves.size(), 1u);
    EXPECT_EQ(photos->saves[0].fileName, "decore_20261217154500");
    EXPECT_EQ(photos->saves[0].image.w, 1430);
    EXPECT_EQ(completed, 0) << "waits for the library's answer";
    // Finish plays the library's answer. Completion and flash are both checked after it, since a
    // save that was merely started must not report success.
    ASSERT_TRUE(photos->Finish(true, "/pictures/decore_20261217154500.png"));
    EXPECT_EQ(completed, 1);
    ASSERT_EQ(flashed.size(), 1u);
    ASSERT_NE(flashed[0], nullptr);
    EXPECT_FALSE(KZ_GameData::HasPhotoAccepted());

    // A refused save shows no flash and remembers the answer as the game always has.
    KZ_Utilities::SaveScreenshot(nullptr, nullptr, true, [&] { ++completed; });
    ASSERT_TRUE(photos->Finish(false, ""));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(flashed.size(), 1u);
    EXPECT_TRUE(KZ_GameData::photoAccepted());

    // Nothing captured: nothing saved, one console line, and the caller still hears back.
    KZ_Utilities::SetCaptureForTests([](ds::View*, int, int) { return ds::ImageRGBA{}; });
    core_test::LogCapture log;
    KZ_Utilities::SaveScreenshot(nullptr, nullptr, false, [&] { ++completed; });
    // No Finish is needed here: an empty capture doesn't reach the library, so the callback runs
    // inside the call. The two saves counted below come from the earlier steps.
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(photos->saves.size(), 2u);
    EXPECT_EQ(log.Lines(ds::Log::Level::Error).size(), 1u);
}

// The first child is stretched over the captured view for the picture only: the screen gets it
// back where it was.
TEST_F(UtilitiesServicesTest, CaptureStretchesTheFirstChildForThePictureOnly) {
    ds::View root("root");
    root.SetRootSize({1080, 2340});
    ds::View* decore = root.CreateChild("decoreView");
    decore->Place({0.5f, 0.5f}, {0, 0}, {800, 1200});
    decore->SetLocalScale(0.75f);
    ds::View* background = decore->CreateChild("background");
    // Anchor, position and size all differ from the stretched values expected below, so each one
    // that was not put back would show.
    background->Place({0, 0}, {10, 10}, {100, 100});
    decore->CreateChild("item");
    ds::Vec2 scaleSeen, sizeSeen, anchorSeen, pivotSeen, positionSeen;
    // This runs in the middle of CameraCapture, the one moment when the temporary layout can be
    // seen, so the values are copied out and compared after the call.
    KZ_Utilities::SetCaptureForTests([&](ds::View* v, int, int) {
        scaleSeen = v->localScale();
        sizeSeen = background->size();
        anchorSeen = background->anchorMin();
        pivotSeen = background->pivot();
        positionSeen = background->anchoredPosition();
        return ds::ImageRGBA{};
    });
    ds::Vec2 centre = decore->position();
    KZ_Utilities::CameraCapture(nullptr, decore, true, [](const ds::ImageRGBA&) {});
    EXPECT_EQ(scaleSeen, (ds::Vec2{1, 1})) << "captured at scale 1";
    EXPECT_EQ(anchorSeen, (ds::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(pivotSeen, (ds::Vec2{0.5f, 0.5f}));
    // As tall as the view but wider than its 800, so the background also covers the sides of the
    // wider picture.
    EXPECT_EQ(sizeSeen, (ds::Vec2{1400, 1200}));
    EXPECT_EQ(positionSeen, (ds::Vec2{0, -150})) << "centred on the view, 150 lower";
    EXPECT_EQ(centre, decore->position());
    EXPECT_EQ(decore->localScale(), (ds::Vec2{0.75f, 0.75f})) << "and put back";
    EXPECT_EQ(background->anchorMin(), (ds::Vec2{0, 0}));
    EXPECT_EQ(background->anchoredPosition(), (ds::Vec2{10, 10}));
    EXPECT_EQ(background->sizeDelta(), (ds::Vec2{100, 100}));
    // The second child, "item", is there for this check: with a single child a wrong place in the
    // order could not show.
    EXPECT_EQ(decore->child(0), background) << "still the first child";
}

// Without a view the picture comes from the screen around the safe area: cut out where the
// screen is wide enough, scaled up (no empty strips) where it is narrower than the picture.
TEST_F(UtilitiesServicesTest, ScreenCaptureIsAWholePictureOnNarrowAndWideScreens) {
    struct Case {
        const char* device;
        // The widths are two thirds of the screen height: 2340 gives 1560, more than the phone's
        // 1080 columns, so that picture is scaled up; 2048 gives 1365, which fits into the
        // tablet's 1536 and is cut out.
        int w, h;
    } cases[] = {{"phone", 1560, 2340}, {"tablet", 1365, 2048}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        ds::DeviceProfile profile;
        ASSERT_TRUE(ds::DeviceProfile::FromName(c.device, profile));
        ds::Screen::SetProfile(profile);
        ds::ImageRGBA screen;
        screen.w = ds::Screen::width();
        screen.h = ds::Screen::height();
        screen.pixels.assign(static_cast<size_t>(screen.w) * screen.h * 4, 0);
        for (int y = 0; y < screen.h; ++y)  // opaque, the red channel tells the column
            for (int x = 0; x < screen.w; ++x) {
                uint8_t* p = &screen.pixels[(static_cast<size_t>(y) * screen.w + x) * 4];
                // Red rises from 0 in the first column to 255 in the last, so a pixel of the
                // result tells which column of the screen it came from.
                p[0] = static_cast<uint8_t>(x * 255 / (screen.w - 1));
                p[3] = 255;
            }
        ds::ImageRGBA got = KZ_Utilities::ScreenPicture(screen);
        // The size must be right before `at` indexes the pixels, hence ASSERT.
        ASSERT_EQ(got.w, c.w);
        ASSERT_EQ(got.h, c.h);
        auto at = [&](int x, int y) {
            return &got.pixels[(static_cast<size_t>(y) * got.w + x) * 4];
        };
        // Corners, edge middles and centre: an area the screen did not fill would first show at
        // the borders.
        for (int y : {0, got.h / 2, got.h - 1})
            for (int x : {0, got.w / 2, got.w - 1}) EXPECT_EQ(at(x, y)[3], 255) << x << "," << y;
        // The middle of the picture must come from the middle of the screen. On the tablet a
        // centred cut skips 85 columns, so column 682 shows 767 * 255 / 1535 = 127; a cut from the
        // left edge would show 113.
        EXPECT_NEAR(at(got.w / 2, 0)[0], 127, 3) << "centred";
    }
}

TEST_F(UtilitiesServicesTest, FeedbackMail) {
    auto mail = std::make_shared<ds::FakeMailComposer>();
    ds::Services::Get().mail = mail;
    KZ_Utilities::OpenFeedback();
    ASSERT_EQ(mail->mails.size(), 1u);
    // Built from the running application's name and version, so a new version number doesn't break
    // the test.
    const std::string subject =
        ds::Application::productName() + " - Feedback for version: " + ds::Application::version();
    EXPECT_EQ(mail->mails[0].to, "");
    EXPECT_EQ(mail->mails[0].subject, subject);
    EXPECT_EQ(mail->mails[0].body, "Feedback message");

    // Without a composer the mailto link goes to the link opener.
    ds::Services::Get().mail = nullptr;
    auto url = std::make_shared<ds::FakeUrlOpener>();
    ds::Services::Get().url = url;
    KZ_Utilities::OpenFeedback();
    ASSERT_EQ(url->opened.size(), 1u);
    EXPECT_EQ(url->opened[0],
              "mailto:?subject=" + KZ_Utilities::MyEscapeURL(subject) + "&body=Feedback%20message");

    // Spaces become %20, not a plus sign, and the colon is escaped, while letters, digits, dashes
    // and dots stay.
    EXPECT_EQ(KZ_Utilities::MyEscapeURL("Doll Studio - Feedback for version: 0.1.0"),
              "Doll%20Studio%20-%20Feedback%20for%20version%3A%200.1.0");
    // A raw & or = in the subject would be read as part of the link's query. Escaping works on
    // UTF-8 bytes, so é becomes the two codes %C3%A9.
    EXPECT_EQ(KZ_Utilities::MyEscapeURL("a+b&c=d é"), "a%2Bb%26c%3Dd%20%C3%A9");
}

TEST(Utilities, CameraConversionsSetDepth) {
    // With no camera x and y pass through unchanged and the incoming depth of 7 is replaced: 90
    // for a world position, 0 for a screen position.
    EXPECT_EQ(KZ_Utilities::GetWorldPosition(nullptr, {3, 4, 7}), (ds::Vec3{3, 4, 90}));
    EXPECT_EQ(KZ_Utilities::GetScreenPosition(nullptr, {3, 4, 7}), (ds::Vec3{3, 4, 0}));
}

}  // namespace
