#include "core/hub/BootController.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

void BootController::Start() {
    StartCoroutine(LoadSplash());
}

ds::Routine BootController::LoadSplash() {
    // The first frame is drawn before the heavier splash scene is built.
    co_await ds::WaitForEndOfFrame{};
    std::shared_ptr<ds::AsyncOperation> load =
        ds::Engine::Get().scenes().LoadSceneAsync(kSplashSceneName);
    while (!load->isDone) co_await ds::NextFrame{};
}
