#include "app/App.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BuildInfo.h"
#include "app/Bot.h"
#include "app/GameClock.h"
#include "app/ScriptDriver.h"
#include "core/KZ_Utilities.h"
#include "daily/DailyPrefabs.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/DollTools.h"
#include "paint/PaintScene.h"
#include "platform/audio/Audio.h"
#include "platform/backend/Backend.h"
#include "platform/backend/SdlLibraries.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/input/Input.h"
#include "platform/io/DataFile.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Capture.h"
#include "platform/render/Fonts.h"
#include "platform/render/Png.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/billing/BillingServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "ui/system/DrawnSystemDialogs.h"

namespace ds::app {
namespace {
// Main-thread time a frame may spend uploading atlas pages decoded ahead.
constexpr double kUploadAheadSeconds = 0.004;
}  // namespace

App::App() = default;

App::~App() {
    // The next run in this process (the test harness) starts on the system clock again.
    if (nowSet_ || (driver_ && driver_->movedClock())) ResetGameNow();
    driver_.reset();
    engine_.reset();  // scenes and their components go while the renderer still exists
    renderer_.reset();
    Sprites::Reset();
    Fonts::Shutdown();
    Audio::Get().Shutdown();
    backend_.reset();
    if (sdlUp_) SdlLibraries::Stop();
    ReleaseFolderLock();
}

bool App::Init(const Flags& flags, std::string* error) {
    flags_ = flags;
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    if (!flags.dataDir.empty()) {
        Paths::SetDataDir(flags.dataDir);
        // A run on its own data folder keeps its saved pictures there too, not among the
        // player's photos.
        Paths::SetPicturesDir(std::filesystem::path(flags.dataDir) / "Pictures");
    }
    // One copy of the game per data folder: a second one shows the saved dolls and writes
    // nothing, so neither can overwrite what the other saved.
    std::string lockWhy;
    bool inUse = LockFolder(Paths::DataDir(), &lockWhy) == FolderLock::kInUse;
    if (inUse)
        Log::Error("data folder {}: {}; this copy of the game saves nothing",
                   Paths::DataDir().string(), lockWhy);
    PrefsStore::SetDefaultMode(inUse ? PrefsStore::Mode::kReadOnly : PrefsStore::Mode::kReadWrite);
    if (!flags.assetsDir.empty()) Resources::SetAssetsDir(flags.assetsDir);
    if (!flags.lang.empty()) Application::SetSystemLanguage(flags.lang);
    Application::SetHeadless(flags.headless);
    Application::ClearQuit();
    if (!flags.now.empty()) {
        std::time_t at;
        if (!ParseLocalTime(flags.now, at))
            return fail("--now: '" + flags.now + "' is not a local time");
        nowSet_ = true;
        SetGameNow(at);
    }
    DeviceProfile profile;
    DeviceProfile::FromName(flags.device, profile);
    Screen::SetProfile(profile);

    std::string sdlWhy;
    if (!SdlLibraries::Start(flags.headless, &sdlWhy)) return fail(sdlWhy);
    sdlUp_ = true;

    // Packaged assets are checked up front: a broken one stops the game here with its name.
    std::string err;
    if (!Sprites::LoadIndexes(&err)) return fail(err);
    // The splash's pages first, then those of the loading cover, the main screen and the doll
    // maker: decoded on a worker while the rest starts up and the splash shows, uploaded a little
    // each frame, so no screen of the first minutes waits for a page at its first draw. Started
    // before anything else, as the first frame waits for the splash's page.
    for (const char* group : {"ui", "bg", "doll", "battle"}) Sprites::DecodeAhead(group);

    backend_ = flags.headless ? Backend::CreateHeadless() : Backend::CreateSdl();
    BackendOptions bo;
    bo.headless = flags.headless;
    bo.fast = flags.fast;
    bo.title = build::kProductName;
    if (!backend_->Init(bo, &err)) return fail(err);

    if (!Fonts::Init(&err)) return fail(err);
    if (!DollContent::Load(&err)) return fail(err);
    DollPrefabs::RegisterPrefabs();
    DailyPrefabs::RegisterPrefabs();
    if (!Audio::Get().Init(flags.headless, &err)) return fail(err);
    // Nobody is there to close a test ad in a headless run: its ads close themselves once their
    // countdown ends, unless --ads says otherwise.
    std::string ads = flags.ads;
    if (flags.headless && ads.find("autoclose") == std::string::npos)
        ads = ads.empty() ? "autoclose=1" : "autoclose=1," + ads;
    if (!AdServices::UseSandbox(ads, &err)) return fail(err);
    if (!BillingServices::UseSandbox(flags.store, &err)) return fail(err);

    renderer_ = std::make_unique<Renderer>(backend_->renderer());
    // Nobody sees a headless run's frames between its screenshots, which are drawn whole.
    renderer_->wholeSmallPictures = !flags.headless;
    engine_ = std::make_unique<Engine>();
    Tweens::Install(*engine_);
    EventSystem::Install(*engine_);
    InputField::onRequestKeyboard = [this](bool on) {
        if (backend_) backend_->SetTextInput(on);
    };
    DrawnSystemDialogs::Install();
    RegisterScenes(*engine_);

    driver_ = std::make_unique<ScriptDriver>();
    driver_->takeShot = [this](const std::string& file) {
        std::string e;
        if (WriteScreenshot(file, &e)) return true;
        Log::Error(e);
        return false;
    };
    if (!flags.script.empty() && !driver_->LoadFile(flags.script)) return fail(driver_->error());
    if (flags.bot) bot_ = std::make_unique<Bot>(flags.botSeed);
    if (flags.seeded) KZ_Utilities::Seed(flags.seed);

    engine_->scenes().LoadSceneNow(0);
    return true;
}

void App::Render(bool force) {
    if (!force && !renderer_->NeedsRedraw()) return;
    renderer_->Render();
    backend_->Present();
}

bool App::WriteScreenshot(const std::string& file, std::string* error) {
    renderer_->Render(/*allowPartial=*/false);
    ImageRGBA img = Capture::Screen();
    if (!img.Valid()) {
        if (error) *error = "could not read the screen for '" + file + "'";
        return false;
    }
    return Png::Save(img, file, error);
}

bool App::Frame() {
    Input::BeginFrame();
    backend_->PumpEvents();
    if (backend_->closeRequested()) return false;
    MainThreadDispatcher::Instance().RunPending();
    driver_->Tick();
    if (bot_) bot_->Tick(*driver_);
    engine_->Step(backend_->NextDelta());
    Audio::Get().Advance(Time::unscaledDeltaTime());
    Render(false);
    bool uploading = renderer_->UploadAhead(kUploadAheadSeconds);
    engine_->EndOfFrame();
    if (driver_->failed()) {
        std::fprintf(stderr, "%s\n", driver_->error().c_str());
        exitCode_ = 1;
        return false;
    }
    if (!flags_.script.empty() && driver_->finished()) return false;
    if (Application::quitRequested()) return false;
    if (flags_.seconds >= 0 && Time::unscaledTime() + 1e-9 >= flags_.seconds) return false;
    bool idle = !uploading && !renderer_->NeedsRedraw() && !engine_->HasPendingWork() &&
                !driver_->busy() && !bot_ && MainThreadDispatcher::Instance().PendingCount() == 0;
    double nextTimer = engine_->SecondsUntilNextTimer();
    double maxIdle = nextTimer < 0 ? 0.25 : nextTimer;
    // A bobbing hand alone is drawn at a low frame rate; the loop sleeps in between.
    if (idle && engine_->HasAmbientWork())
        maxIdle = std::min(maxIdle, Engine::kAmbientFrameSeconds);
    backend_->WaitForNextFrame(idle, maxIdle);
    return true;
}

int App::Run() {
    while (Frame()) {
    }
    if (!flags_.screenshot.empty()) {
        std::string err;
        if (!WriteScreenshot(flags_.screenshot, &err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            if (exitCode_ == 0) exitCode_ = 1;
        }
    }
    return exitCode_;
}

int Main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Big buffers (decoded atlas pages, pictures) get mappings of their own and go back to the
    // system when freed. glibc's sliding threshold would move them into the heap after the first
    // free, where freed pages stay resident and a later page does not always fit. Smaller ones
    // (the software renderer's scratch surfaces of a frame) stay in the heap for reuse.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
    Flags flags;
    std::string error;
    if (!ParseFlags(argc, argv, flags, &error)) {
        std::fprintf(stderr, "%s: %s\n", build::kExecutable, error.c_str());
        return 2;
    }
    if (flags.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (!flags.renderDollRecord.empty() || flags.contactSheetCount >= 0) {
        // Art tools: no window, no game; draw and leave. A painted dress is read from the data
        // folder's pages like in the game.
        if (!flags.assetsDir.empty()) Resources::SetAssetsDir(flags.assetsDir);
        if (!flags.dataDir.empty()) Paths::SetDataDir(flags.dataDir);
        InstallPaintHooks();
        if (!flags.renderDollRecord.empty())
            return RenderDollTool(flags.renderDollRecord, flags.renderDollOut);
        return ContactSheetTool(flags.contactSheetCount, flags.contactSheetSeed,
                                flags.contactSheetOut);
    }
    App app;
    if (!app.Init(flags, &error)) {
        std::fprintf(stderr, "%s: %s\n", build::kExecutable, error.c_str());
        return 1;
    }
    return app.Run();
}

}  // namespace ds::app
