// The versus intro the main screen plays before the battle: both avatars with their names, the
// topic word, the versus rig ("start") and a star burst; 2.4 s after it starts it loads the
// battle scene and plays the rig's "end" over it. It lives on the user data manager's view, which
// outlives scene loads, so the closing animation runs over the new scene.
//
// Timeline from ShowStartLevelAnimation: 0.1 s rig "start" and sound 6, 0.2 s avatars, 0.4 s
// stars, 1.2 s names and topic, 2.4 s the battle loads and the rig plays "end".
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/rig/RigPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class StartLevelAnimation : public ds::ComponentT<StartLevelAnimation> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::RigPlayer> skeleton;  // its parent view is the intro's root
    ds::Ref<ds::Text> textTopic, textMyUsername, textEnemyUsername;  // names sit in avatar panels
    ds::Ref<ds::Image> imageMyAvatar, imageEnemyAvatar, imageMyAvatarBG, imageEnemyAvatarBG;
    ds::Ref<ds::View> starEffect;

    void ShowStartLevelAnimation(const std::string& topicName, const std::string& enemyUsername);
    // Whether the intro is on screen (from the call until the closing animation has ended).
    bool IsPlaying() const;

    // Steps, run by delayed calls of these names.
    void StartAnimation();
    void ShowAvatars();
    void ShowTextUsername();
    void PlayStarEffect();
    void DisableStarEffect();
    void LoadCharacterScene();

    // Builds the intro's views (hidden) under `managerRoot` and puts the component on it.
    static StartLevelAnimation* Build(ds::View* managerRoot);

  private:
    ds::View* Root() const;
    void SetNamesShown(bool on);
    void SetPanelsShown(bool on);
};
