// The one sound manager of the run: interface effects by index, background music, the sound and
// music switches, and the click of every button.
//
// Lives on a view of the first scene that has one (the splash scene: CreateIn) and survives every
// later scene load; a manager built by a later scene destroys its own view. The switches are the
// preference values KZ_GameData::soundOn / musicOn: their setters call SettingSound /
// SettingMusic through KZ_GameData::hooks(), which the live manager fills.
//
// The click: every button of every screen calls ds::Button::onAnyClick once per tap before its
// own listeners; the manager points that hook at soundClickAction. A tap therefore clicks exactly
// once however often a popup or a page is processed, and AddSoundForButtons only has to make sure
// the hook is in place. Main thread only.
#pragma once
#include <functional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class Scene;
}  // namespace ds

class KZ_SoundManager : public ds::ComponentT<KZ_SoundManager> {
  public:
    // The first manager created; null before it and after it is destroyed.
    static KZ_SoundManager* instance;

    // Effect indices with a fixed meaning (the battle, judging and chest screens play the others
    // by number; the list holds at least kMinEffects).
    static constexpr int kSoundClick = 0;
    static constexpr int kMinEffects = 23;

    // ---- set in the scene (CreateIn fills them from the packaged sounds) ----------------------
    // Effects by index; index 0 is the button click.
    std::vector<ds::AudioClipPtr> listAudios;
    // Background music tracks.
    std::vector<ds::AudioClipPtr> listMusics;
    // The music source's own track, started when the manager first runs with music on (-1 none).
    int musicClipIndex = 0;
    // The tracks are seamless loops: a started track repeats instead of leaving silence after a
    // minute. False plays each started track once.
    bool loopMusic = true;

    // Where the effects play from.
    ds::AudioSource audioSource;
    // Plays effect 0; made when the manager is created and shared by every button.
    std::function<void()> soundClickAction;

    // A root view "SoundManager" in `scene` carrying a manager filled with the packaged effects
    // and tracks of ds::Audio. Returns the manager (which, if one already lives, destroys itself
    // when the scene goes live).
    static KZ_SoundManager* CreateIn(ds::Scene& scene);

    // Plays effect `index` once over whatever is playing; nothing when sound is off or the index
    // is outside the list.
    void PlaySound(int index);
    // Switches the effect source (and the audio service's effects) on or off. Off stops what is
    // playing.
    void SettingSound(bool soundOn);
    // Switches the music on or off, then PlayRandomMusic (so switching on starts a track).
    void SettingMusic(bool musicOn);
    // Starts one uniformly drawn track in place of the current one; nothing while music is off or
    // without tracks.
    void PlayRandomMusic();
    // Gives every button under `target`, inactive ones included, the click. Safe to call any
    // number of times: a button still clicks once per tap. Returns the buttons found. Walks the
    // subtree.
    int AddSoundForButtons(ds::View* target);
    // The same for one button.
    void AddSoundForButton(ds::Button* b);

    // Whether the effect source is switched on.
    bool IsSoundEnabled() const { return audioSource.IsEnabled(); }
    // Whether the music source is switched on.
    bool IsMusicEnabled() const { return musicEnabled_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InstallHooks();
    void SetMusicSource(bool on);

    bool duplicate_ = false;
    bool musicEnabled_ = true;
};
