// The native-service sandboxes the desktop game runs on, and the fakes tests script.
#include "platform/services/Services.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/render/Png.h"
#include "platform/services/ConsoleDialogPresenter.h"
#include "platform/services/FakePhotoLibrary.h"
#include "platform/services/FakePhotoPermission.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/SandboxMailComposer.h"
#include "platform/services/SandboxPhotoLibrary.h"
#include "platform/services/SandboxPhotoPermission.h"
#include "platform/services/SandboxShareSheet.h"
#include "platform/services/SandboxUrlOpener.h"

namespace ds {
namespace {
namespace fs = std::filesystem;

// Stands in for the UI layer's drawn dialogs: records what was shown, answers when told.
class ScriptedPresenter : public SystemDialogPresenter {
  public:
    // Fields stand in the order AskPermission's arguments arrive, so the braced push_back below
    // fills them by position; reordering them would silently swap the labels the tests compare.
    struct Ask {
        std::string title, message, allow, deny;
    };
    // Keeps the callback instead of calling it, so the sheet counts as open until a test runs
    // closeSheet[i]. The string passed there is the name of the picked target, or empty when the
    // player closes the sheet without picking.
    void ShowShareSheet(const ShareSheetContent& content,
                        std::function<void(const std::string&)> picked) override {
        sheets.push_back(content);
        closeSheet.push_back(std::move(picked));
    }
    // Holds the answer back in the same way. A test can thus make a second request while the
    // dialog is still open and check that nothing has been reported yet.
    void AskPermission(const std::string& title, const std::string& message,
                       const std::string& allowLabel, const std::string& denyLabel,
                       std::function<void(bool)> answer) override {
        asks.push_back({title, message, allowLabel, denyLabel});
        answers.push_back(std::move(answer));
    }

    // The vectors work in pairs: sheets[i] belongs to closeSheet[i], and asks[i] to answers[i].
    // Their sizes double as the number of dialogs shown, which is how tests prove that no extra
    // one opened.
    std::vector<ShareSheetContent> sheets;
    std::vector<std::function<void(const std::string&)>> closeSheet;
    std::vector<Ask> asks;
    std::vector<std::function<void(bool)>> answers;
};

// Gives each test its own temporary root for the data folder and any files it makes, and collects
// log lines so tests can count the complaints. gtest builds a new fixture for each test, so
// logLines starts empty every time.
class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string that ends
        // in exactly those characters.
        std::string pattern = (fs::temp_directory_path() / "ds_services_XXXXXX").string();
        // canonical resolves symbolic links in the temp path, so later comparisons with root are
        // not upset by two spellings of the same folder.
        root = fs::canonical(mkdtemp(pattern.data()));
        Paths::SetDataDir(root / "data");
        // The sink captures this, so it must be removed before the fixture dies. Each stored line
        // is the level's tag followed directly by the text.
        Log::SetSink([this](Log::Level level, const std::string& line) {
            logLines.push_back(std::string(Log::LevelTag(level)) + line);
        });
    }
    ~ServicesTest() override {
        // Unhook the sink first: a line logged after logLines is gone would write into a dead
        // object.
        Log::SetSink(nullptr);
        Paths::Reset();
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing, which matters
        // because an exception leaving a destructor ends the process.
        fs::remove_all(root, ec);
    }

    // A stand-in xdg-open in its own folder that writes its argument count and arguments to
    // `argsFile`, so a test can see exactly what the program received.
    std::string FakeXdgOpenFolder() {
        fs::path bin = root / "bin";
        fs::create_directories(bin);
        fs::path script = bin / "xdg-open";
        // printf reuses its format for each argument, giving the count on the first line and then
        // one argument per line. The output goes to a .tmp file that is renamed when complete, so
        // a reader that sees the final name finds the whole text. The ofstream is a temporary and
        // closes at the end of this statement, before anything can run the script.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '"
                              << argsFile().string() << ".tmp'\nmv '" << argsFile().string()
                              << ".tmp' '" << argsFile().string() << "'\n";
        // A newly written file has no execute bit; without this the opener could not start the
        // script.
        fs::permissions(script, fs::perms::owner_all);
        return bin.string();
    }
    fs::path argsFile() const { return root / "xdg-open-args"; }

    // The detached program finishes on its own time; wait for its file (bounded, never timed).
    std::vector<std::string> ReceivedArgs() {
        // Waits up to 1000 × 10 ms, about 10 seconds, but stops as soon as the file appears. If it
        // never does, the result is an empty list and the caller's comparison fails instead of
        // hanging.
        for (int i = 0; i < 1000 && !fs::exists(argsFile()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::vector<std::string> lines;
        std::ifstream in(argsFile());
        // The first entry is the argument count as text. An argument containing a newline would
        // spread over several entries, so the count is what shows how many were really passed.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path root;
    std::vector<std::string> logLines;
};

TEST_F(ServicesTest, PermissionIsAskedOnceAndRememberedAcrossInstances) {
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow ? "allowed" : "denied");
        // Separate folders keep the answer saved in the first pass from being found in the second.
        // Neither folder exists yet, so the permission object has to create it.
        const fs::path file = root / (allow ? "allow" : "deny") / "photo_permission";
        const PhotoPermissionStatus expected =
            allow ? PhotoPermissionStatus::Granted : PhotoPermissionStatus::Denied;
        auto presenter = std::make_shared<ScriptedPresenter>();
        std::vector<PhotoPermissionStatus> results;
        {
            // The inner scope destroys this instance before the next one is made, so the later
            // status can come only from the file.
            SandboxPhotoPermission permission(file, presenter);
            EXPECT_EQ(permission.Status(), PhotoPermissionStatus::NotDetermined);
            permission.Request([&](PhotoPermissionStatus s) { results.push_back(s); });
            permission.Request([&](PhotoPermissionStatus s) { results.push_back(s); });
            ASSERT_EQ(presenter->asks.size(), 1u);  // the second request joins the open dialog
            EXPECT_EQ(presenter->asks[0].allow, "Allow");
            EXPECT_EQ(presenter->asks[0].deny, "Don't Allow");
            EXPECT_TRUE(results.empty());
            presenter->answers[0](allow);
            // One answer settles both waiting requests, hence two equal entries.
            EXPECT_EQ(results, (std::vector<PhotoPermissionStatus>{expected, expected}));
        }
        SandboxPhotoPermission later(file, presenter);
        EXPECT_EQ(later.Status(), expected);
        later.Request([&](PhotoPermissionStatus s) { results.push_back(s); });
        EXPECT_EQ(results.back(), expected);
        // Still one dialog: a remembered answer, even a denial, is not asked for again.
        EXPECT_EQ(presenter->asks.size(), 1u);
    }
    // The default place is the data folder, apart from the game's prefs.
    auto presenter = std::make_shared<ScriptedPresenter>();
    // An empty path selects the default location.
    SandboxPhotoPermission byDefault({}, presenter);
    // An empty callback is allowed; the answer must still be saved.
    byDefault.Request({});
    // at() throws if no dialog was opened, where plain indexing would be undefined behaviour.
    presenter->answers.at(0)(true);
    EXPECT_TRUE(fs::exists(root / "data" / "photo_permission"));
}

TEST_F(ServicesTest, GarbledPermissionFileAsksAgain) {
    const fs::path file = root / "photo_permission";
    std::ofstream(file) << "maybe";
    auto presenter = std::make_shared<ScriptedPresenter>();
    SandboxPhotoPermission permission(file, presenter);
    PhotoPermissionStatus result = PhotoPermissionStatus::NotDetermined;
    permission.Request([&](PhotoPermissionStatus s) { result = s; });
    // Unreadable contents count as not determined, so the dialog opens rather than either answer
    // being assumed.
    ASSERT_EQ(presenter->answers.size(), 1u);
    EXPECT_FALSE(logLines.empty());
    presenter->answers[0](true);
    EXPECT_EQ(result, PhotoPermissionStatus::Granted);
    // A fresh instance reads Granted, which shows that the new answer replaced the garbled text.
    EXPECT_EQ(SandboxPhotoPermission(file, presenter).Status(), PhotoPermissionStatus::Granted);
}

// Six distinct pixels, 24 bytes, so swapped rows, columns or channels would show. Pixel 5 is (200,
// 200, 250, 250), and the largest alpha, 5 × 50 = 250, still fits a byte. Pixel 0 has alpha 0 but
// a visible colour, so an encoder that drops or premultiplies colour under transparency is caught
// too.
ImageRGBA TestImage() {
    ImageRGBA image{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        image.pixels.insert(image.pixels.end(),
                            {static_cast<uint8_t>(i * 40), 200, static_cast<uint8_t>(255 - i),
                             static_cast<uint8_t>(i * 50)});
    }
    return image;
}

TEST_F(ServicesTest, PhotoLibraryWritesPngsThatLoadBackWithUniqueNames) {
    Paths::SetPicturesDir(root / "Pictures" / "Doll Studio");
    SandboxPhotoLibrary library;
    const ImageRGBA image = TestImage();
    std::vector<std::string> paths;
    for (int i = 0; i < 2; ++i) {
        // Reset on each pass and checked right after the call, so the library has to report before
        // SaveImage returns.
        bool ok = false;
        library.SaveImage(image, "portrait.png", [&](bool success, const std::string& path) {
            ok = success;
            paths.push_back(path);
        });
        ASSERT_TRUE(ok);
    }
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(fs::path(paths[0]), root / "Pictures/Doll Studio/portrait.png");
    EXPECT_NE(paths[0], paths[1]);  // never overwrites an earlier picture

    SDL_Surface* loaded = IMG_Load(paths[1].c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, the same layout as
    // ImageRGBA's pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    ASSERT_EQ(rgba->w, image.w);
    ASSERT_EQ(rgba->h, image.h);
    for (int y = 0; y < image.h; ++y) {
        // Step by pitch, since SDL may pad its rows; only the w × 4 = 12 picture bytes of each row
        // are compared.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        EXPECT_TRUE(std::equal(row, row + image.w * 4, image.pixels.begin() + y * image.w * 4))
            << "row " << y;
    }
    SDL_FreeSurface(rgba);
}

TEST_F(ServicesTest, PhotoLibraryRefusesBadInputAndKeepsNamesInItsFolder) {
    const fs::path folder = root / "pics";
    SandboxPhotoLibrary library(folder);
    struct Result {
        // ok starts out true, so a result nobody filled in cannot pass for a refusal.
        bool called = false, ok = true;
        std::string path;
    };
    // The returned callback refers to the caller's Result, which must outlive the save.
    auto capture = [](Result& r) {
        return [&r](bool ok, const std::string& path) { r = {true, ok, path}; };
    };

    Result badImage, notPng, escaping;
    // A 4 × 4 image needs 64 bytes and this one has 10, so encoding it would read past the buffer.
    library.SaveImage(ImageRGBA{4, 4, std::vector<uint8_t>(10)}, "x", capture(badImage));
    library.SavePng({'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "x", capture(notPng));
    EXPECT_TRUE(badImage.called && !badImage.ok && badImage.path.empty());
    EXPECT_TRUE(notPng.called && !notPng.ok && notPng.path.empty());
    // One log line for each refusal.
    EXPECT_EQ(logLines.size(), 2u);

    std::vector<uint8_t> png = SandboxPhotoLibrary::EncodePng(TestImage());
    // Traced: the folder parts are dropped, leaving "na$me?.jpg"; "$" and "?" each become "_", and
    // the extension turns into .png, giving "na_me_.png".
    library.SavePng(png, "../../evil/na$me?.jpg", capture(escaping));
    ASSERT_TRUE(escaping.ok);
    EXPECT_EQ(fs::path(escaping.path).parent_path(), folder);
    EXPECT_EQ(fs::path(escaping.path).filename(), "na_me_.png");
    EXPECT_EQ(fs::file_size(escaping.path), png.size());
    // A name with nothing usable left gets a fixed fallback, so the path can't end up meaning the
    // folder itself or its parent.
    EXPECT_EQ(SandboxPhotoLibrary::SafeFileName(".."), "picture.png");
    EXPECT_EQ(SandboxPhotoLibrary::SafeFileName(""), "picture.png");
}

// The sheet opens on a real PNG only; a picked target is a share, a closed sheet a cancel, a file
// that is missing or not a picture a failure without a sheet.
TEST_F(ServicesTest, ShareSheetOffersThePictureAndReportsSharedCancelledOrFailed) {
    auto presenter = std::make_shared<ScriptedPresenter>();
    SandboxShareSheet sheet(presenter);
    const fs::path file = Paths::CacheDir() / "sharedimg.png";
    ASSERT_TRUE(Png::Save(TestImage(), file.string()));
    const fs::path garbled = Paths::CacheDir() / "garbled.png";
    std::ofstream(garbled) << "png";

    std::vector<ShareResult> results;
    auto record = [&](ShareResult r) { results.push_back(r); };
    sheet.Share({file.string(), "characterscreenshot", "characterscreenshot"}, record);
    ASSERT_EQ(presenter->sheets.size(), 1u);
    EXPECT_EQ(presenter->sheets[0].path, file.string());
    EXPECT_EQ(presenter->sheets[0].subject, "characterscreenshot");
    EXPECT_EQ(presenter->sheets[0].targets, SandboxShareSheet::Targets());
    EXPECT_TRUE(results.empty());  // open until the player picks or closes
    // A non-empty target name is reported as Shared, the empty string below as Cancelled.
    presenter->closeSheet[0]("Mail");
    sheet.Share({file.string(), "", ""}, record);
    ASSERT_EQ(presenter->sheets.size(), 2u);
    presenter->closeSheet[1]("");
    EXPECT_TRUE(fs::exists(file));  // the file stays for the player to find

    sheet.Share({(root / "missing.png").string(), "", ""}, record);
    sheet.Share({garbled.string(), "", ""}, record);
    EXPECT_EQ(results, (std::vector<ShareResult>{ShareResult::Shared, ShareResult::Cancelled,
                                                 ShareResult::Failed, ShareResult::Failed}));
    // The two failures were reported without opening a sheet, so the count stays at two.
    EXPECT_EQ(presenter->sheets.size(), 2u);
}

TEST_F(ServicesTest, ConsolePresenterAllowsAndSharesAtOnce) {
    ConsoleDialogPresenter console;
    bool allowed = false;
    std::string target;
    console.AskPermission("Title", "Message", "Allow", "Don't Allow", [&](bool a) { allowed = a; });
    console.ShowShareSheet({"/tmp/x.png", "", {"Messages", "Mail"}},
                           [&](const std::string& t) { target = t; });
    EXPECT_TRUE(allowed);
    // With nobody to choose, the first target offered is taken.
    EXPECT_EQ(target, "Messages");
    EXPECT_EQ(logLines.size(), 2u);
}

TEST_F(ServicesTest, UrlsAreCheckedAndHandedToXdgOpenAsOneArgument) {
    struct Case {
        const char* url;
        bool wellFormed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.dollstudio.game", true},
        {"market://details?id=com.dollstudio.game", true},
        {"mailto:a@b.c", true},
        {"itms-apps://itunes.apple.com/app/id1", true},
        {"", false},
        {"no scheme here", false},
        {"-flag:x", false},
        {"1http://x", false},
        {"https:", false},
        {"https://x\n--option", false},
        {"ht tp://x", false},
    };
    // The refused links show the rules: the scheme starts with a letter, something follows the
    // colon, and there are no spaces or line breaks. A leading "-" matters most, because xdg-open
    // could take such a link for an option.
    for (const Case& c : cases) {
        EXPECT_EQ(SandboxUrlOpener::IsWellFormed(c.url), c.wellFormed) << c.url;
    }

    // This folder is never created, so there is no xdg-open to find; Open must return false and
    // leave the link in the log.
    SandboxUrlOpener noHelper(std::string(root / "empty-bin"));
    EXPECT_FALSE(noHelper.Open("https://example.org/"));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("https://example.org/"), std::string::npos);
    EXPECT_FALSE(noHelper.Open("not a url"));

    // Shell syntax in a link must reach the program untouched and never run.
    const std::string url =
        "https://x.test/?a=1&b=$(touch " + (root / "pwned").string() + ");'q' \"w\" `id` *";
    SandboxUrlOpener opener(FakeXdgOpenFolder());
    ASSERT_TRUE(opener.Open(url));
    // The leading "1" is the argument count: the spaces and quotes did not split the link.
    EXPECT_EQ(ReceivedArgs(), (std::vector<std::string>{"1", url}));
    // Had a shell expanded the link, its touch command would have made this file. Checking after
    // ReceivedArgs gives the detached program time to run first.
    EXPECT_FALSE(fs::exists(root / "pwned"));
}

TEST_F(ServicesTest, MailGoesOutAsAnEncodedMailtoLink) {
    struct Case {
        const char* to;
        const char* subject;
        const char* body;
        const char* url;
    };
    const Case cases[] = {
        {"help@dollstudio.test", "Hi there", "line1\nline2",
         "mailto:help@dollstudio.test?subject=Hi%20there&body=line1%0D%0Aline2"},
        {"a@b.c", "a&b=c?#", "x\r\ny", "mailto:a@b.c?subject=a%26b%3Dc%3F%23&body=x%0D%0Ay"},
        {"a@b.c", "\xC3\xA9t\xC3\xA9", "", "mailto:a@b.c?subject=%C3%A9t%C3%A9&body="},
    };
    // The cases pin the encoding: a space becomes %20, not "+"; "\n" and "\r\n" both become a
    // single %0D%0A; UTF-8 is escaped byte by byte, so é gives %C3%A9; and an empty body still
    // leaves "&body=".
    for (const Case& c : cases) {
        EXPECT_EQ(SandboxMailComposer::MailtoUrl(c.to, c.subject, c.body), c.url);
    }
    SandboxMailComposer noHelper(std::string(root / "empty-bin"));
    EXPECT_FALSE(noHelper.Compose("a@b.c", "Feedback", "body"));
    EXPECT_EQ(logLines.size(), 1u);

    SandboxMailComposer composer(FakeXdgOpenFolder());
    ASSERT_TRUE(composer.Compose("a@b.c", "Feedback", "Hello"));
    EXPECT_EQ(ReceivedArgs(),
              (std::vector<std::string>{"1", "mailto:a@b.c?subject=Feedback&body=Hello"}));
}

// Tests elsewhere rely on the fakes holding every callback until they say so.
TEST_F(ServicesTest, FakesAnswerOnlyWhenTheTestSays) {
    FakeShareSheet share;
    std::vector<ShareResult> shared;
    share.Share({"a.png", "A", ""}, [&](ShareResult s) { shared.push_back(s); });
    share.Share({"b.png", "B", ""}, [&](ShareResult s) { shared.push_back(s); });
    EXPECT_TRUE(shared.empty());
    EXPECT_TRUE(share.Finish(ShareResult::Cancelled));
    EXPECT_TRUE(share.Finish(ShareResult::Shared));
    // Finish returns false once no request is waiting, so a test can tell that nothing was there
    // to answer.
    EXPECT_FALSE(share.Finish(ShareResult::Shared));
    EXPECT_EQ(shared, (std::vector<ShareResult>{ShareResult::Cancelled, ShareResult::Shared}));
    // Requests stay recorded after they are finished, in the order they were made.
    EXPECT_EQ(share.requests.at(1).subject, "B");

    FakePhotoLibrary photos;
    std::string savedPath = "unset";
    photos.SaveImage(TestImage(), "p.png", [&](bool, const std::string& p) { savedPath = p; });
    EXPECT_EQ(savedPath, "unset");
    photos.Finish(true, "/pics/p.png");
    EXPECT_EQ(savedPath, "/pics/p.png");
    EXPECT_TRUE(photos.saves.at(0).fromImage);

    FakePhotoPermission permission;
    std::vector<PhotoPermissionStatus> statuses;
    permission.Request([&](PhotoPermissionStatus s) { statuses.push_back(s); });
    EXPECT_TRUE(statuses.empty());
    permission.Answer(false);
    permission.Request([&](PhotoPermissionStatus s) { statuses.push_back(s); });
    // The first request was held until Answer; the second got the remembered denial at once, so
    // asks stays at 1.
    EXPECT_EQ(statuses, (std::vector<PhotoPermissionStatus>(2, PhotoPermissionStatus::Denied)));
    EXPECT_EQ(permission.asks, 1);
}

TEST_F(ServicesTest, RegistryStartsWithSandboxesAndTakesFakes) {
    // The registry is shared by the whole process, so start from a known state whatever ran
    // before.
    Services::ResetToSandbox();
    Services& services = Services::Get();
    EXPECT_NE(dynamic_cast<SandboxShareSheet*>(services.share.get()), nullptr);
    EXPECT_NE(dynamic_cast<SandboxPhotoLibrary*>(services.photos.get()), nullptr);
    EXPECT_NE(dynamic_cast<SandboxPhotoPermission*>(services.photoPermission.get()), nullptr);
    EXPECT_NE(dynamic_cast<SandboxUrlOpener*>(services.url.get()), nullptr);
    EXPECT_NE(dynamic_cast<SandboxMailComposer*>(services.mail.get()), nullptr);

    auto fake = std::make_shared<FakeUrlOpener>();
    services.url = fake;
    // Goes through Get() again to show that a replaced service is seen by later callers, not just
    // through the reference held here.
    Services::Get().url->Open("https://example.org/");
    EXPECT_EQ(fake->opened, std::vector<std::string>{"https://example.org/"});
    // Puts the real opener back so the fake does not leak into tests that run afterwards.
    Services::ResetToSandbox();
    EXPECT_NE(dynamic_cast<SandboxUrlOpener*>(Services::Get().url.get()), nullptr);
}

}  // namespace
}  // namespace ds
