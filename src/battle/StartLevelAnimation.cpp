/*
 * Plays the versus intro and hands over to the battle scene. ShowStartLevelAnimation fills in
 * names, topic and avatars, hides them, and schedules the first two steps; later steps schedule
 * one another by delayed calls, ending in the scene load and the closing rig animation. Build
 * creates the views once and leaves them hidden, and closing only resets and hides them, so the
 * same intro can be played again. The skeleton's parent view serves as the on/off switch for the
 * whole display.
 */
#include "battle/StartLevelAnimation.h"

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/BattleServices.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/PopupKit.h"

namespace {

void Show(const ds::Ref<ds::Text>& t, bool on) {
    if (t) t->view()->SetActive(on);
}

// Acts on the panel around a text. A name is visible only when both its panel and the text itself
// are active, which lets the panels appear before the names.
void ShowParent(const ds::Ref<ds::Text>& t, bool on) {
    if (t && t->view()->parent()) t->view()->parent()->SetActive(on);
}

}  // namespace

ds::View* StartLevelAnimation::Root() const {
    return skeleton ? skeleton->view()->parent() : nullptr;
}

// The root's own active flag is the only playing state. StartAnimation sets it 0.1 s after the
// intro is requested, and the end of the closing animation clears it.
bool StartLevelAnimation::IsPlaying() const {
    ds::View* root = Root();
    return root && root->activeSelf();
}

// The topic follows the names here, but it has no avatar panel, so SetPanelsShown leaves it alone.
void StartLevelAnimation::SetNamesShown(bool on) {
    Show(textMyUsername, on);
    Show(textEnemyUsername, on);
    Show(textTopic, on);
}

void StartLevelAnimation::SetPanelsShown(bool on) {
    ShowParent(textMyUsername, on);
    ShowParent(textEnemyUsername, on);
}

void StartLevelAnimation::ShowStartLevelAnimation(const std::string& topicName,
                                                  const std::string& enemyUsername) {
    if (textMyUsername) textMyUsername->SetText(KZ_GameData::username());
    if (textEnemyUsername) textEnemyUsername->SetText(enemyUsername);
    if (textTopic) textTopic->SetText(TrText(topicName, textTopic.get()));

    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    if (imageMyAvatar) imageMyAvatar->SetSprite(config.Icon(KZ_GameData::selectedAvatar()));
    if (imageMyAvatarBG) {
        imageMyAvatarBG->SetSprite(config.Background(KZ_GameData::selectedAvatarBackground()));
    }
    AvatarStructModel enemy = config.GetRandomAvatar();
    // The random pick is also written to the user data, so the stored enemy avatar matches the one
    // shown in the intro.
    if (KZ_UserDataHub* data = BattleServices::Data()) {
        data->enemyAvatar.icon = enemy.icon;
        data->enemyAvatar.background = enemy.background;
    }
    if (imageEnemyAvatar) imageEnemyAvatar->SetSprite(enemy.icon);
    if (imageEnemyAvatarBG) imageEnemyAvatarBG->SetSprite(enemy.background);

    // Both layers are hidden because a previous run leaves them active; the panels come back at
    // 0.2 s and the names at 1.2 s.
    SetPanelsShown(false);
    SetNamesShown(false);
    ds::Ref<StartLevelAnimation> self = this;
    Invoke("StartAnimation", 0.1f, [self] {
        if (self) self->StartAnimation();
    });
    Invoke("ShowAvatars", 0.2f, [self] {
        if (self) self->ShowAvatars();
    });
}

void StartLevelAnimation::StartAnimation() {
    if (ds::View* root = Root()) root->SetActive(true);
    if (skeleton) {
        // Clears whatever pose the rig was left in before the new animation starts.
        skeleton->SetToSetupPose();
        skeleton->SetAnimation(0, "start", false);
    }
    BattleServices::PlaySound(6);
    ds::Ref<StartLevelAnimation> self = this;
    // Counted from this step, not from the request: 0.1 + 1.1 = 1.2 s for the names and 0.1 + 0.3
    // = 0.4 s for the stars.
    Invoke("ShowTextUsername", 1.1f, [self] {
        if (self) self->ShowTextUsername();
    });
    Invoke("PlayStarEffect", 0.3f, [self] {
        if (self) self->PlayStarEffect();
    });
}

void StartLevelAnimation::ShowAvatars() {
    SetPanelsShown(true);
}

void StartLevelAnimation::ShowTextUsername() {
    SetNamesShown(true);
}

// The scene load hangs on this step: 0.1 + 0.3 + 2.0 = 2.4 s after the request. Changing the
// length of the star burst therefore moves the load too, and the chain must run even when no star
// view is set.
void StartLevelAnimation::PlayStarEffect() {
    if (starEffect) starEffect->SetActive(true);
    ds::Ref<StartLevelAnimation> self = this;
    Invoke("DisableStarEffect", 2.0f, [self] {
        if (self) self->DisableStarEffect();
    });
}

void StartLevelAnimation::DisableStarEffect() {
    if (starEffect) starEffect->SetActive(false);
    LoadCharacterScene();
}

void StartLevelAnimation::LoadCharacterScene() {
    // The load is requested before the closing animation starts, so both run side by side. Without
    // a skeleton there is no root to hide, and the load is all that remains to do.
    ds::Engine::Get().scenes().LoadSceneAsync(KZ_SceneType::battle);
    if (!skeleton) return;
    ds::Ref<StartLevelAnimation> self = this;
    ds::RigTrackEntry* end = skeleton->SetAnimation(0, "end", false);
    // Leaves the rig in its setup pose with no tracks, ready for another run, and hides the root.
    // The skeleton is tested again because this may run after the animation.
    auto close = [self] {
        if (!self || !self->skeleton) return;
        self->skeleton->ClearTracks();
        self->skeleton->SetToSetupPose();
        if (ds::View* root = self->Root()) root->SetActive(false);
    };
    if (end) {
        end->OnComplete(close);
    } else {
        // With no track entry there is no completion to wait for; closing here keeps the root from
        // staying over the battle.
        close();
    }
}

StartLevelAnimation* StartLevelAnimation::Build(ds::View* managerRoot) {
    using ds::Color;
    ds::View* root = managerRoot->CreateChild("VersusIntro");
    root->StretchToParent();
    // The rig view must be a direct child of root, since Root() finds the root as the skeleton's
    // parent.
    ds::View* rigView = root->CreateChild("Skeleton");
    rigView->StretchToParent();
    auto* rig = rigView->AddComponent<ds::RigPlayer>();
    rig->Load(ds::RigData::LoadAsset("data/rigs/versus"));

    // The component goes on managerRoot rather than on the root it switches off, so its own view
    // is untouched when the intro closes.
    auto* intro = managerRoot->AddComponent<StartLevelAnimation>();
    intro->skeleton = rig;
    rig->BindMethod("Thump", [] { BattleServices::PlaySound(9); });  // the emblem lands

    // One side: a round avatar (background, icon, white ring) and the name on a slanted panel.
    auto side = [&](const std::string& bone, bool player, ds::Ref<ds::Image>& icon,
                    ds::Ref<ds::Image>& bg, ds::Ref<ds::Text>& name) {
        ds::View* anchor = rig->Bone(bone);
        // A rig without this bone leaves that side's references empty; the methods that fill and
        // show them test for that.
        if (!anchor) return;
        ds::View* panel = anchor->CreateChild(player ? "MyAvatarPanel" : "EnemyAvatarPanel");
        panel->Place({0.5f, 0.5f}, {0, 0}, {900, 330});
        // Mirrors the layout. For the player dir is -1, putting the avatar ring at x = -250, the
        // name strip at 110 and the text at 130; the enemy side gets 250, -110 and -130.
        float dir = player ? -1.0f : 1.0f;
        ds::Image* strip = PopupKit::BuildImage(
            panel, "NamePanel", player ? "battle/vs/panel_pink" : "battle/vs/panel_lavender");
        strip->SetType(ds::Image::Type::Sliced);
        strip->view()->Place({0.5f, 0.5f}, {-dir * 110, -10}, {640, 150});
        strip->SetRaycastTarget(false);
        ds::Image* ring = PopupKit::BuildImage(panel, "Ring", "ui/circle", Color::White());
        ring->view()->Place({0.5f, 0.5f}, {dir * 250, 0}, {316, 316});
        ring->SetRaycastTarget(false);
        ds::Image* b = PopupKit::BuildImage(ring->view(), "AvatarBG", "battle/avatar/bg_00");
        // Insets of 12 inside the 316 ring leave a 292 square, so the ring shows as a rim around
        // the avatar. Both sprites here are only initial ones, replaced when the intro is shown.
        b->view()->StretchToParent(12, 12, 12, 12);
        b->SetRaycastTarget(false);
        ds::Image* i = PopupKit::BuildImage(ring->view(), "Avatar", "battle/avatar/icon_00");
        i->view()->StretchToParent(12, 12, 12, 12);
        i->SetRaycastTarget(false);
        ds::Text* t = PopupKit::BuildText(panel, player ? "MyUsername" : "EnemyUsername", "", 58,
                                          ds::FontStyle::Bold, Color::White());
        t->view()->Place({0.5f, 0.5f}, {-dir * 130, -4}, {520, 110});
        t->SetWrap(false);
        t->shadow = true;
        t->shadowColor = Color::Hex(0x5B3A5E, 0.45f);
        t->shadowOffset = {0, -4};
        icon = i;
        bg = b;
        name = t;
    };
    side("player", true, intro->imageMyAvatar, intro->imageMyAvatarBG, intro->textMyUsername);
    side("enemy", false, intro->imageEnemyAvatar, intro->imageEnemyAvatarBG,
         intro->textEnemyUsername);

    // The topic text exists only if the rig has this bone; otherwise textTopic stays empty and the
    // intro runs without the word.
    if (ds::View* emblem = rig->Bone("emblem")) {
        ds::Text* vs =
            PopupKit::BuildText(emblem, "Versus", "VS", 120, ds::FontStyle::Bold, Color::White());
        vs->view()->StretchToParent(0, 10, 0, 0);
        vs->SetWrap(false);
        vs->shadow = true;
        vs->shadowColor = Color::Hex(0x5B3A5E, 0.6f);
        vs->shadowOffset = {0, -6};
        ds::Text* topic = PopupKit::BuildText(emblem, "Topic", "Battle", 76, ds::FontStyle::Bold,
                                              Color::Hex(0xFFF0B8));
        topic->view()->Place({0.5f, 0}, {0, -90}, {900, 110});
        topic->SetWrap(false);
        topic->shadow = true;
        topic->shadowColor = Color::Hex(0x5B3A5E, 0.7f);
        topic->shadowOffset = {0, -5};
        intro->textTopic = topic;
    }

    ds::View* stars = root->CreateChild("StarEffect");
    stars->StretchToParent();
    auto* starRig = stars->AddComponent<ds::RigPlayer>();
    starRig->Load(ds::RigData::LoadAsset("data/rigs/stars"));
    // Activating the view is enough to start the burst, which is why PlayStarEffect only switches
    // it on. It loops until DisableStarEffect hides it.
    starRig->playOnEnable = "play";
    starRig->loopOnEnable = true;
    stars->SetActive(false);
    intro->starEffect = stars;

    // The intro swallows taps while it plays.
    auto* blocker = root->AddComponent<ds::Image>();
    // Zero alpha keeps the blocker unseen. Being on root, it comes and goes with the intro.
    blocker->SetColor({0, 0, 0, 0});
    root->SetActive(false);
    return intro;
}
