#include "ui/KZ_SoundManager.h"

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"

KZ_SoundManager* KZ_SoundManager::instance = nullptr;

KZ_SoundManager* KZ_SoundManager::CreateIn(ds::Scene& scene) {
    ds::View* root = scene.CreateRoot("SoundManager");
    auto* manager = root->AddComponent<KZ_SoundManager>();
    const ds::Audio& audio = ds::Audio::Get();
    manager->listAudios = audio.Effects();
    manager->listMusics = audio.MusicTracks();
    if (static_cast<int>(manager->listAudios.size()) < kMinEffects)
        ds::Log::Warn("KZ_SoundManager: " + std::to_string(manager->listAudios.size()) +
                      " effects packaged, the screens play up to index " +
                      std::to_string(kMinEffects - 1));
    return manager;
}

void KZ_SoundManager::Awake() {
    if (instance && instance != this) {
        duplicate_ = true;
        ds::Destroy(view());
        return;
    }
    instance = this;
    soundClickAction = [] {
        if (instance) instance->PlaySound(kSoundClick);
    };
    InstallHooks();
    ds::DontDestroyOnLoad(view());
}

void KZ_SoundManager::Start() {
    if (duplicate_) return;
    SettingSound(KZ_GameData::soundOn());
    SetMusicSource(KZ_GameData::musicOn());
    if (musicEnabled_ && musicClipIndex >= 0 &&
        musicClipIndex < static_cast<int>(listMusics.size()))
        ds::Audio::Get().PlayMusic(listMusics[musicClipIndex], loopMusic);
}

void KZ_SoundManager::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    ds::Button::onAnyClick = nullptr;
    KZ_GameData::hooks().settingSound = nullptr;
    KZ_GameData::hooks().settingMusic = nullptr;
}

void KZ_SoundManager::InstallHooks() {
    // Each hook goes through `instance` rather than capturing this manager, so a hook left behind
    // by a destroyed manager does nothing.
    ds::Button::onAnyClick = [](ds::Button*) {
        if (instance && instance->soundClickAction) instance->soundClickAction();
    };
    KZ_GameData::hooks().settingSound = [](bool on) {
        if (instance) instance->SettingSound(on);
    };
    KZ_GameData::hooks().settingMusic = [](bool on) {
        if (instance) instance->SettingMusic(on);
    };
}

void KZ_SoundManager::PlaySound(int index) {
    if (!audioSource.IsEnabled()) return;
    if (index < 0 || index >= static_cast<int>(listAudios.size())) return;
    audioSource.PlayOneShot(listAudios[index]);
}

void KZ_SoundManager::SettingSound(bool soundOn) {
    audioSource.SetEnabled(soundOn);
    // The service's switch covers every other source too (a screen's own source, a video ad).
    ds::Audio::Get().SetSoundOn(soundOn);
}

void KZ_SoundManager::SettingMusic(bool musicOn) {
    SetMusicSource(musicOn);
    PlayRandomMusic();
}

void KZ_SoundManager::SetMusicSource(bool on) {
    musicEnabled_ = on;
    ds::Audio::Get().SetMusicOn(on);  // off stops the track at once
}

void KZ_SoundManager::PlayRandomMusic() {
    if (!musicEnabled_ || listMusics.empty()) return;
    int index = KZ_Utilities::RandomRange(0, static_cast<int>(listMusics.size()));
    ds::Audio::Get().PlayMusic(listMusics[index], loopMusic);
}

int KZ_SoundManager::AddSoundForButtons(ds::View* target) {
    if (!target) return 0;
    std::vector<ds::Button*> buttons = target->GetComponentsInChildren<ds::Button>(true);
    for (ds::Button* b : buttons) AddSoundForButton(b);
    return static_cast<int>(buttons.size());
}

void KZ_SoundManager::AddSoundForButton(ds::Button* b) {
    // The click comes from the shared hook, never from a listener of the button, so processing
    // a button again cannot stack a second click; only a missing hook needs putting back.
    if (!b || instance != this || ds::Button::onAnyClick) return;
    InstallHooks();
}
