/*
 * Builds the battle scene, and the profile and avatar parts of the main screen, as view trees made
 * in code. RegisterBattleScene hands the builders over: BuildBattle for the scene, and two popup
 * builders that run by prefab name. BuildBattle first fixes the layout numbers, then makes the
 * dolls, panels and popups and stores them in the fields of BattleController, EffectManager and
 * the two judges, which run the battle from there. Button listeners capture a Ref and test it
 * before calling the controller. A step that needs a doll is skipped when the doll content did not
 * load.
 */
#include "battle/BattleScenes.h"

#include <algorithm>

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/BattleController.h"
#include "battle/CommentPanel.h"
#include "battle/DecorePartAnimation.h"
#include "battle/EffectManager.h"
#include "battle/HomeController.h"
#include "battle/PopupAvatar.h"
#include "battle/PopupProfile.h"
#include "battle/ReactionCell.h"
#include "collection/PopupUnlockItem.h"
#include "core/KZ_SceneType.h"
#include "doll/ColourPickerViews.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/DollTabBar.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "doll/KZ_HairColorPicker.h"
#include "platform/device/Device.h"
#include "platform/render/Sprite.h"
#include "platform/rig/RigPlayer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/helpers/BannerLiftFollower.h"
#include "ui/home/HomeLook.h"
#include "ui/home/MainCanvas.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;

namespace {

using L = HomeLook;
// Short names for the shared look's palette, so a colour changed in HomeLook changes here too.
const Color kCream = L::kCream;
const Color kPink = L::kPink;
const Color kLavender = L::kLavender;
const Color kPlum = L::kPlum;
const Color kHotPink = L::kHotPink;
const Color kLilac = L::kAccentLavender;

// Distance of the corner buttons from the screen edges; the preview button and the hair colour
// strip are placed from it as well.
constexpr float kMargin = 48;
constexpr float kRound = 140;
// Part of panelHeight and of the pages' top inset. Raising it lifts the stage floor and, where
// height is short, shrinks the dolls.
constexpr float kTabBarHeight = 168;
constexpr float kTabSize = 140;
constexpr float kPageHeight = 236;  // one row of 160 x 200 cells

ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                   Color color = Color::White()) {
    return L::Picture(parent, name, sprite, color);
}

// One-line text that ignores taps, so a label lying on a button does not take the press from it.
// The optional shadow falls 5 units down at 45 % opacity.
ds::Text* Label(ds::View* parent, const std::string& name, const std::string& text, int size,
                Color color, bool shadow = false) {
    ds::Text* t = PopupKit::BuildText(parent, name, text, size, ds::FontStyle::Bold, color);
    t->SetWrap(false);
    t->SetRaycastTarget(false);
    t->shadow = shadow;
    if (shadow) {
        t->shadowColor = Color::Hex(0x5B3A5E, 0.45f);
        t->shadowOffset = {0, -5};
    }
    return t;
}

// Imitates a vertical gradient with 12 flat bands stacked from the bottom up, so no gradient
// texture is needed.
void Gradient(ds::View* parent, Color top, Color bottom) {
    ds::View* g = parent->CreateChild("Gradient");
    g->StretchToParent();
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        // Samples the colour at the middle of the band: the lowest gets t = 0.5 / 12 = 0.04,
        // nearly `bottom`, and the highest 11.5 / 12 = 0.96, nearly `top`.
        float t = (i + 0.5f) / kBands;
        ds::Image* band = Picture(g, "Band", "", Color::Lerp(bottom, top, t));
        band->view()->SetAnchors({0, i / float(kBands)}, {1, (i + 1) / float(kBands)});
        // The anchors already give the band its twelfth of the height; the 2 extra units make
        // neighbours overlap, so no seam shows between them.
        band->view()->SetSizeDelta({0, 2});
    }
}

ds::Button* RoundButton(ds::View* parent, const std::string& name, const std::string& icon) {
    ds::Button* b = PopupKit::BuildIconButton(parent, name, icon, kRound);
    return b;
}

// Activates a battle panel from near-zero scale, as every battle pop-in does.
void PopIn(ds::View* v, float to = 1) {
    // The scale is set before the view is switched on, otherwise it could show at full size for a
    // moment before it grows. OutBack overshoots `to` slightly and settles back.
    v->SetLocalScale(BattleController::hideScale);
    v->SetActive(true);
    ds::Tweens::Scale(v, to, BattleController::zoomAnimationDuration)->SetEase(ds::Ease::OutBack);
}

// ---- effect templates ---------------------------------------------------------------------------

ds::View* RigTemplate(ds::View* parent, const std::string& name, const std::string& rig,
                      const std::string& anim, bool loop, bool destroyWhenDone) {
    // Makes a switched-off view that is meant to be copied. The animation is named in
    // playOnEnable, so a copy starts playing when it is activated and needs no further call.
    ds::View* v = parent->CreateChild(name);
    v->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* player = v->AddComponent<ds::RigPlayer>();
    player->Load(ds::RigData::LoadAsset(rig));
    player->playOnEnable = anim;
    player->loopOnEnable = loop;
    player->destroyWhenDone = destroyWhenDone;
    v->SetActive(false);
    return v;
}

// A part sparkle: pops in, then twinkles while it waits for the flight to the score.
ds::View* SparkleTemplate(ds::View* parent, const std::string& name, const std::string& rig) {
    // destroyWhenDone is false because the sparkle must outlive its "pop" and wait; the appear and
    // winner effects pass true and go when their animation ends.
    ds::View* v = RigTemplate(parent, name, rig, "pop", false, false);
    auto* player = v->GetComponent<ds::RigPlayer>();
    player->AddAnimation(1, "twinkle", true);
    return v;
}

// ---- the doll judged: anchors of its parts per stage
// ----------------------------------------------

struct PartSpot {
    int category;  // -1: an anchor without an image (always judged)
    Vec2 at;       // doll-local position (the doll is 1024 x 2048, pivot at its centre)
};

// Stage 1 the hair and face, stage 2 the clothes, stage 3 shoes and accessories.
const std::vector<PartSpot> kStages[3] = {
    {{KZ_CharacterItemType::fronthair, {-60, 640}},
     {KZ_CharacterItemType::subface, {90, 330}},
     {KZ_CharacterItemType::hat, {0, 820}}},
    {{KZ_CharacterItemType::insideshirt, {0, 60}},
     {KZ_CharacterItemType::outcoat, {-130, 0}},
     {KZ_CharacterItemType::dress, {0, -160}},
     {KZ_CharacterItemType::skirt, {80, -330}},
     {KZ_CharacterItemType::pant, {-60, -430}}},
    {{KZ_CharacterItemType::neckbow, {0, 170}},
     {KZ_CharacterItemType::bag, {260, -260}},
     {KZ_CharacterItemType::sock, {70, -700}},
     {KZ_CharacterItemType::shoe, {-90, -870}},
     {KZ_CharacterItemType::wing, {-330, 260}}},
};

// Gives a judge its three stages as pairs of parallel lists: entry i of a parts list is the spot
// to judge, and entry i of the matching images list is the doll image worn there. Both get one
// push per spot, so the indices stay in step; an addition to one list alone would break the
// pairing.
void WireJudge(DecorePartAnimation* judge, KZ_CharacterImage* doll) {
    std::vector<ds::Ref<ds::View>>* parts[] = {&judge->listParts1, &judge->listParts2,
                                               &judge->listParts3};
    std::vector<ds::Ref<ds::Image>>* images[] = {&judge->listImages1, &judge->listImages2,
                                                 &judge->listImages3};
    // The anchors are children of the doll, so they follow it when it moves or is scaled for the
    // show, and the spots can be given in the doll's own units.
    ds::View* anchors = doll->view()->CreateChild("JudgeAnchors");
    anchors->StretchToParent();
    for (int s = 0; s < 3; ++s) {
        for (const PartSpot& spot : kStages[s]) {
            ds::View* a = anchors->CreateChild("Part_" + std::to_string(spot.category));
            a->Place({0.5f, 0.5f}, spot.at, {10, 10});
            parts[s]->push_back(a);
            // The category number is the index into listDecoreObjects. The empty Ref for -1 keeps
            // the two lists equally long.
            images[s]->push_back(spot.category >= 0
                                     ? doll->listDecoreObjects[static_cast<size_t>(spot.category)]
                                     : ds::Ref<ds::Image>());
        }
    }
}

// Builds a doll that is `height` units tall in its holder. It keeps its full design size and is
// scaled down instead, so positions inside the doll, such as the judging spots, hold at any
// height. With a design height of 2048, a height of 1250 gives a scale of about 0.61.
KZ_CharacterImage* DollOn(ds::View* holder, const DollContent& content, const std::string& name,
                          float height) {
    KZ_CharacterImage* doll = DollPrefabs::BuildCharacterImage(holder, content, name);
    ds::View* v = doll->view();
    v->SetAnchors({0.5f, 0}, {0.5f, 0});
    // The pivot at the feet makes the doll scale from the floor up, so the feet stay in place
    // whatever the height.
    v->SetPivot({0.5f, 0});
    v->SetSizeDelta({DollPrefabs::kWidth, DollPrefabs::kHeight});
    // Sinks the doll by 2 % of its height, 25 units for 1250, below the holder's origin.
    v->SetAnchoredPosition({0, -0.02f * height});
    v->SetLocalScale(height / DollPrefabs::kHeight);
    return doll;
}

// Returns the panel and hands its number label out through `text`, which must not be null. The
// position given here is provisional: BuildBattle moves both panels up to 98 % of the doll's
// height.
ds::View* ScorePanel(ds::View* parent, const std::string& sprite, ds::Text** text) {
    ds::Image* panel = Picture(parent, "Score", sprite);
    panel->SetType(ds::Image::Type::Simple);
    panel->view()->Place({0.5f, 1}, {0, 40}, {280, 140});
    ds::Image* star = Picture(panel->view(), "Star", "ui/star");
    star->view()->Place({0, 0.5f}, {70, 6}, {70, 70});
    *text = Label(panel->view(), "Text", "0", 76, Color::White(), true);
    (*text)->view()->Place({0.5f, 0.5f}, {30, 6}, {180, 110});
    return panel->view();
}

// ---- the comment feed
// ------------------------------------------------------------------------------

ds::View* BuildComments(ds::View* parent, float height) {
    // Builds the feed of five comment cells that alternate between left and right. The feed clips
    // them, the drift view carries them and each ReactionCell is given the views it fills in. The
    // result is returned switched off, and BattleController holds it as commentPanel.
    ds::View* feed = parent->CreateChild("Comments");
    feed->Place({0.5f, 0}, {0, 0}, {1080, height});
    feed->SetPivot({0.5f, 0});
    auto* mask = feed->AddComponent<ds::Image>();
    // The mask needs an image for its shape. This one is fully clear and not drawn, and it lets
    // taps through to what lies behind.
    mask->SetColor({1, 1, 1, 0});
    mask->SetRaycastTarget(false);
    feed->AddComponent<ds::Mask>()->showMaskGraphic = false;
    // Child 0 drifts upward slowly (the panel's own scroll); the cells climb inside it.
    ds::View* drift = feed->CreateChild("Drift");
    // This has to stay the feed's first child, because the panel scrolls child 0.
    drift->Place({0.5f, 0.5f}, {0, -60}, {1080, height});
    auto* panel = feed->AddComponent<CommentPanel>();
    panel->listIconSprites = {"battle/react/heart", "battle/react/star",  "battle/react/smile",
                              "battle/react/wow",   "battle/react/crown", "battle/react/flower"};
    // One start delay per cell, 0.8 seconds apart, so the comments come in one after another. The
    // array must have as many entries as the loop below has cells.
    const float delays[] = {0.1f, 0.9f, 1.7f, 2.5f, 3.3f};
    for (int i = 0; i < 5; ++i) {
        ds::View* cell = drift->CreateChild("Cell_" + std::to_string(i));
        // Odd cells lean right and even ones left. The same flag mirrors the face, the reactions
        // and the floating icons, so the face sits on the outer side of the bubble and the icons
        // rise on the inner side.
        bool right = i % 2 == 1;
        cell->Place({0.5f, 0.5f}, {right ? 150.0f : -150.0f, ReactionCell::init_position_y},
                    {620, 160});
        auto* rc = cell->AddComponent<ReactionCell>();
        rc->moveDeplay = delays[i];
        rc->commentPanel = panel;
        ds::Image* bg = PopupKit::BuildImage(cell, "Bubble", "battle/bubble_single");
        bg->SetType(ds::Image::Type::Sliced);
        bg->SetRaycastTarget(false);
        bg->view()->Place({0.5f, 1}, {0, 0}, {560, ReactionCell::single_line_height});
        // With the pivot on the top edge, a bubble that gets taller grows downwards and its top
        // stays level with the face.
        bg->view()->SetPivot({0.5f, 1});
        auto* fitter = bg->view()->AddComponent<ds::ContentSizeFitter>();
        // The fitter starts off, so the bubble keeps its single-line height until something
        // switches the fitter on; the cell holds both the bubble and the fitter for that.
        fitter->SetEnabled(false);
        rc->imageBackground = bg;
        rc->sizeFitter = fitter;
        // Steps through the 16 faces by 5 so that neighbours differ: cells 0 to 4 get 3, 8, 13, 2
        // and 7. The sprite names have two digits, hence the added "0" below 10.
        int face = (i * 5 + 3) % 16;
        ds::Image* avatar = Picture(
            cell, "Face",
            std::string("battle/avatar/icon_") + (face < 10 ? "0" : "") + std::to_string(face));
        avatar->view()->Place({0.5f, 1}, {right ? 320.0f : -320.0f, -48}, {84, 84});
        ds::Text* text =
            PopupKit::BuildText(bg->view(), "Comment", "", 36, ds::FontStyle::Bold, kPlum);
        text->view()->StretchToParent(28, 6, 28, 6);
        text->SetRaycastTarget(false);
        rc->textComment = text;
        ds::View* row = cell->CreateChild("Reactions");
        row->Place({0.5f, 0}, {right ? 130.0f : -130.0f, -16}, {300, 56});
        for (int k = 0; k < 3; ++k) {
            ds::Image* icon = Picture(row, "React_" + std::to_string(k), "battle/react/heart");
            // Steps of 40 for icons 52 wide: they stand at 28, 68 and 108 and overlap by 12, like
            // a small stack.
            icon->view()->Place({0, 0.5f}, {28 + 40.0f * k, 0}, {52, 52});
            rc->listIconReact.push_back(icon);
        }
        ds::Text* count = Label(row, "Count", "", 32, kPlum);
        count->view()->Place({0, 0.5f}, {200, 0}, {120, 52});
        rc->textReactionCount = count;
        for (int k = 0; k < 3; ++k) {
            ds::View* holder = cell->CreateChild("Float_" + std::to_string(k));
            holder->Place({0.5f, 1}, {(right ? -250.0f : 250.0f) + 34.0f * k, -10}, {56, 56});
            ds::Image* icon = Picture(holder, "Icon", "battle/react/heart");
            icon->view()->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
            rc->listIconFloating.push_back(icon);
            // The floating icons start hidden. It is the holder that is switched off, not the
            // icon, so the holder is what must be activated to show one.
            holder->SetActive(false);
        }
    }
    feed->SetActive(false);
    return feed;
}

// ---- popups
// -------------------------------------------------------------------------------------------

ds::View* BuildPreviewDialog(ds::View* popups) {
    // The dialog for a look that is not complete. Its message puts the rule of
    // BattleController::IsLookComplete into words, so the two must change together.
    ds::View* root = popups->CreateChild("PopupPreviewDialog");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root, {.title = "ALMOST READY!", .panelSize = {880, 640}});
    ds::Text* text = PopupKit::BuildText(
        p.body, "Message", "Put on a dress, or a top with a skirt or pants, before the show.", 44);
    text->view()->Place({0.5f, 1}, {0, -50}, {760, 220});
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "OK", "ui/button_pink", {360, 128});
    ok->view()->Place({0.5f, 0}, {0, 60}, {360, 128});
    // The listener captures the animation through a Ref instead of the popup struct, which is a
    // local and gone by the time OK is tapped.
    ds::Ref<KZ_PopupAnimation> anim = p.animation;
    ok->onClick.AddListener([anim] {
        if (anim) anim->OnHide();
    });
    return root;
}

// Builds the scene in dependency order: the layout numbers, the stage and dolls, the dressing
// panel, the controllers, then buttons, judges and popups. The numbers are worked out once from
// the canvas height and insets, so a later change of the canvas does not recompute them.
void BuildBattle(ds::Scene& s) {
    // The chest popups come at the end of the battle: their page decodes meanwhile.
    ds::Sprites::DecodeAhead("chest");
    // May be null. Then both dolls and the hair colour strip stay null, the controllers receive
    // null for them, and the judges keep empty part lists; the rest of the scene is built as
    // usual.
    const DollContent* dolls = DollContent::GetOrLoad("battle");
    float h = L::CanvasHeight();
    float top = L::TopInset(), bottom = L::BottomInset();
    // Decided from the full canvas height, before the banner's share is taken off below, so a
    // banner does not turn a phone layout into a tablet one.
    bool squat = h < 1700;  // tablets: the canvas is shorter than a phone's

    ds::View* cameraView = s.CreateRoot("Main Camera");
    cameraView->SetTag("MainCamera");
    cameraView->AddComponent<ds::Camera>();

    ds::View* root = s.CreateRoot("Canvas");
    root->AddComponent<ds::Canvas>();
    root->AddComponent<MainCanvas>();

    // ---- background: a soft show stage ----
    Gradient(root, Color::Lerp(kLavender, kCream, 0.3f), Color::Lerp(kPink, kCream, 0.2f));
    for (int i = 0; i < 2; ++i) {
        ds::Image* beam = Picture(root, "Spotlight", "battle/spotlight");
        beam->view()->Place({0.5f, 1}, {i ? 260.0f : -260.0f, 60}, {520, 1200});
        // The pivot on the top edge makes each beam turn about its upper end, the left one by -12
        // degrees and the right one by 12.
        beam->view()->SetPivot({0.5f, 1});
        beam->view()->SetLocalRotation(i ? 12.0f : -12.0f);
    }

    // Everything on the bottom edge stands on the banner bar.
    float lift = BannerLiftFollower::BannerLift(root);
    // Everything but the background and the popups goes under Body, which ends above the banner,
    // so a y of 0 in the code below means the top of the banner and not the screen edge.
    ds::View* body = root->CreateChild("Body");
    body->StretchToParent(0, lift, 0, 0);
    // Records the lift already applied to Body, so that the follower starts from the present
    // state.
    body->AddComponent<BannerLiftFollower>()->seen = lift;
    // With a banner below it, Body no longer touches the screen edge. Keeping the bottom inset
    // would count that space twice.
    if (lift > 0) bottom = 0;
    // From here on `h` is the height of Body, which is what the positions below are measured in.
    h -= lift;

    // Geometry: the item panel at the bottom, the dolls above it.
    float panelHeight = kTabBarHeight + kPageHeight + 36 + bottom;
    // The height at which the player stands while dressing, 40 above the item panel. With no
    // bottom inset the panel is 168 + 236 + 36 = 440 high and the floor lies at 480. This is a
    // number; battle->stageFloor is the view of the floor picture.
    float stageFloor = panelHeight + 40;
    // The doll takes the room left between the floor and the top, less 190 for the theme ribbon,
    // up to a cap. On a canvas of 1920 without insets or banner that is 1920 - 190 - 480 = 1250;
    // on a tablet canvas of 1440 it is 770, below the cap of 980.
    float dollHeight = std::min(squat ? 980.0f : 1500.0f, h - top - 190 - stageFloor);
    // Higher than the dressing floor, because the comment feed fills the space underneath during
    // the show. A height of 1920 gives 729.6.
    float judgeFloor = squat ? h * 0.34f : h * 0.38f;  // the dolls stand here while judged

    ds::View* stage = body->CreateChild("Stage");
    stage->StretchToParent();
    ds::Image* floor = Picture(stage, "Floor", "battle/stage");
    // The picture is 170 high and starts 70 below the feet, so the dolls stand on its surface and
    // not on its lower edge.
    floor->view()->Place({0.5f, 0}, {0, stageFloor - 70}, {980, 170});
    floor->view()->SetPivot({0.5f, 0});

    // Where the dolls go: judging positions, lose positions and the winner's spot.
    auto point = [&](const std::string& name, Vec2 at) {
        // These views draw nothing; they only mark positions under Stage, the parent of both doll
        // holders, so a mark and a holder share one coordinate system.
        ds::View* v = stage->CreateChild(name);
        v->Place({0.5f, 0}, at, {10, 10});
        return v;
    };
    ds::View* checkLeft = point("CheckPointLeft", {-262, judgeFloor});
    ds::View* checkRight = point("CheckPointRight", {262, judgeFloor});
    // A loser's place is further out and 40 higher than the judging place. Together with the
    // smaller loseScale this reads as stepping back.
    ds::View* loseLeft = point("LosePointLeft", {-360, judgeFloor + 40});
    ds::View* loseRight = point("LosePointRight", {360, judgeFloor + 40});
    constexpr float kZoomScale = 0.9f;
    // The winner's feet go 300 below the judging floor, but stay at least 300 above the bottom
    // inset, clear of the Home button there. With a judging floor of 729.6 they land at 429.6.
    float winnerFeet = std::max(bottom + 300.0f, judgeFloor - 300);
    // Marks a point 90 % up the zoomed winner, not the feet, as the target of the winner effect:
    // 429.6 + 0.9 * 1250 * 0.9 = 1442.1 for a doll of 1250.
    ds::View* winnerSpot = point("WinnerSpot", {0, winnerFeet + kZoomScale * dollHeight * 0.9f});

    auto holder = [&](const std::string& name, Vec2 at) {
        ds::View* v = stage->CreateChild(name);
        v->Place({0.5f, 0}, at, {0, 0});
        // The holder has no size and its pivot is at the feet, so moving or scaling it moves or
        // scales the doll from the floor.
        v->SetPivot({0.5f, 0});
        return v;
    };
    ds::View* player = holder("Player", {0, stageFloor});
    // The opponent is placed on its judging spot from the start, the same point as
    // CheckPointRight, and stays hidden further down until the show.
    ds::View* enemy = holder("Enemy", {262, judgeFloor});

    KZ_CharacterImage* doll = nullptr;
    KZ_CharacterImage* enemyDoll = nullptr;
    if (dolls) {
        doll = DollOn(player, *dolls, "Character", dollHeight);
        enemyDoll = DollOn(enemy, *dolls, "Character", dollHeight);
    }
    ds::Text* txtPoint = nullptr;
    ds::Text* txtPointEnemy = nullptr;
    ds::View* scoreMine = ScorePanel(player, "battle/score_pink", &txtPoint);
    // Replaces the position from ScorePanel with one near the top of the head. The panel is a
    // child of the holder, so it travels and scales with the doll.
    scoreMine->SetAnchoredPosition({0, dollHeight * 0.98f});
    scoreMine->SetActive(false);
    ds::View* scoreEnemy = ScorePanel(enemy, "battle/score_lavender", &txtPointEnemy);
    scoreEnemy->SetAnchoredPosition({0, dollHeight * 0.98f});
    // Hides the whole holder, doll and score together. The player's score panel is hidden on its
    // own, because the player's doll must be seen while dressing.
    enemy->SetActive(false);

    // ---- the opponent's countdown ----
    ds::Image* countdown = Picture(stage, "Countdown", "ui/panel");
    countdown->SetType(ds::Image::Type::Sliced);
    // Takes the opponent's place on the right, 45 % of a doll's height above the judging floor,
    // where the opponent will appear.
    countdown->view()->Place({0.5f, 0}, {262, judgeFloor + dollHeight * 0.45f}, {400, 300});
    ds::Image* clock = Picture(countdown->view(), "Clock", "battle/clock");
    clock->view()->Place({0.5f, 1}, {0, -24}, {120, 120});
    ds::Text* waiting = Label(countdown->view(), "Waiting", "Opponent is dressing", 30, kLilac);
    waiting->view()->Place({0.5f, 0}, {0, 104}, {360, 50});
    // Matches CountdownLabel for the controller's starting value of 4, so the first frame shows
    // the right time. Change both together.
    ds::Text* countText = Label(countdown->view(), "Text", "0:04", 72, kPlum);
    countText->view()->Place({0.5f, 0}, {0, 16}, {300, 90});
    countdown->view()->SetActive(false);

    // ---- the dressing panel ----
    ds::View* dressing = body->CreateChild("Dressing");
    dressing->StretchToParent();
    ds::Image* panel = Picture(dressing, "Panel", "ui/panel");
    // Lets the panel take taps that fall between the items, so they do not reach what lies behind.
    panel->SetRaycastTarget(true);
    // The panel reaches 60 below the bottom and 12 past each side of the 1080-wide canvas, which
    // keeps its lower corners and side borders out of view.
    panel->view()->Place({0.5f, 0}, {0, -60}, {1080 + 24, panelHeight + 60});
    panel->view()->SetPivot({0.5f, 0});
    ds::View* pages = panel->view()->CreateChild("Pages");
    // The insets undo that overhang: 12 at the sides and 60 plus the safe inset below; 180 at the
    // top clears the tab bar. This leaves 500 - 60 - 180 = 260 for the pages without a bottom
    // inset, 24 more than kPageHeight.
    pages->StretchToParent(12, 60 + bottom, 12, 8 + kTabBarHeight + 4);

    auto* tabs = root->AddComponent<KZ_CharacterDecoreController>();
    tabs->decoreScrollHolder = pages;
    tabs->characterTransform = player;
    tabs->defaultCharacterPosX = 0;
    // While a colour is being picked the doll stands 110 to the right, which gives the strip on
    // the left edge some room.
    tabs->pickColorCharacterPosX = 110;
    tabs->previewCharacterPosX = 0;
    DollTabBar::Build(panel->view(), tabs, kTabBarHeight, kTabSize);

    KZ_HairColorPicker* strip = nullptr;
    if (dolls) {
        ColourPickerViews::StripOptions o;
        o.vertical = true;
        o.swatch = 104;
        // The strip stays shorter than the doll on low screens: a doll of 770 gives 610, while
        // from 1060 upwards the limit of 900 applies.
        o.length = std::min(900.0f, dollHeight - 160);
        strip = ColourPickerViews::BuildHairColorStrip(dressing,
                                                       dolls->lookHints.suggestedHairColors, o);
        strip->view()->SetAnchors({0, 0}, {0, 0});
        strip->view()->SetAnchoredPosition({kMargin + 72, stageFloor + dollHeight * 0.5f});
        strip->view()->SetActive(false);
    }

    // Joins the doll to the tabs. It comes after both because it takes pointers to them;
    // characterImage is null when there is no doll content.
    auto* skin = root->AddComponent<KZ_CharacterSkinController>();
    skin->characterImage = doll;
    skin->decoreController = tabs;

    auto* battle = root->AddComponent<BattleController>();
    battle->characterTransform = player;
    battle->characterTransformEnemy = enemy;
    battle->enemyCharacter = enemyDoll;
    battle->targetCheckPointLeft = checkLeft;
    battle->targetCheckPointRight = checkRight;
    battle->targetLosePointLeft = loseLeft;
    battle->targetLosePointRight = loseRight;
    // These scales replace the header's defaults of 0.8, 1.0 and 0.6. Two dolls must fit side by
    // side while judged, and the narrower tablet layout gets a slightly smaller value still.
    battle->previewScale = squat ? 0.62f : 0.66f;
    battle->zoomScale = kZoomScale;
    battle->loseScale = 0.42f;
    // Turns the winner's feet from a height above the bottom into one relative to the centre:
    // 429.6 - 960 = -530.4 on a height of 1920. It must use the reduced `h`, as Stage fills Body
    // and not the canvas.
    battle->zoomPositionY = winnerFeet - h * 0.5f;  // the stage's centre is the local origin
    battle->stageFloor = floor->view();
    battle->txtPoint = txtPoint;
    battle->txtPointEnemy = txtPointEnemy;
    battle->txtEnemyCountdown = countText;
    battle->countdownEnemyPanel = countdown->view();
    if (strip) battle->goHairColorPickerView = strip->view();
    ds::Ref<BattleController> ref = battle;

    // ---- top: back and the theme ----
    ds::View* topBar = body->CreateChild("Top");
    topBar->StretchToParent(0, 0, 0, top);
    ds::Button* back = RoundButton(topBar, "BackButton", "ui/icon_back");
    back->view()->Place({0, 1}, {kMargin, -kMargin}, {kRound, kRound});
    back->onClick.AddListener([ref] {
        if (ref) ref->BackToHome();
    });
    battle->backButton = back->view();
    ds::Image* ribbon = Picture(topBar, "Theme", "battle/ribbon_winner", Color::Hex(0xFFFFFF));
    // Shifted 60 to the right of the centre to keep away from the back button. The text stays
    // empty here, since the theme is not drawn yet.
    ribbon->view()->Place({0.5f, 1}, {60, -(kMargin + 70)}, {600, 146});
    ds::Text* themeLabel = Label(ribbon->view(), "Label", "", 50, Color::White(), true);
    themeLabel->view()->StretchToParent(60, 30, 60, 10);

    // ---- preview and submit ----
    ds::Button* preview =
        PopupKit::BuildButton(dressing, "PreviewButton", "Done", "ui/button_pink", {300, 128});
    // The x is half the button's width, 150, plus the margin, so with the centred pivot its right
    // edge lies at the margin. The y equals stageFloor, just above the item panel.
    preview->view()->Place({1, 0}, {-kMargin - 150, panelHeight + 40}, {300, 128});
    preview->view()->SetPivot({0.5f, 0});
    ds::Image* tick = Picture(preview->view(), "Tick", "ui/icon_check", Color::White());
    tick->view()->Place({0, 0.5f}, {56, 4}, {64, 64});
    // The left inset of 96 makes room for the tick, so the word is centred in what remains.
    if (ds::Text* l = PopupKit::ButtonLabel(preview)) l->view()->StretchToParent(96, 0, 20, 0);
    preview->onClick.AddListener([ref] {
        if (ref) ref->OnPreviewTapped();
    });
    battle->buttonPreview = preview;

    ds::View* previewStep = body->CreateChild("Preview");
    previewStep->StretchToParent();
    ds::Button* submit =
        PopupKit::BuildButton(previewStep, "SubmitButton", "Submit!", "ui/button_pink", {520, 128});
    submit->view()->Place({0.5f, 0}, {0, 120 + bottom}, {520, 128});
    ds::Ref<ds::View> floorRef = floor->view();
    // The controller acts first, then the floor picture moves from stageFloor - 70 to judgeFloor -
    // 110, for instance from 410 to 619.6. The move is made here because judgeFloor is known only
    // to this builder; it does not depend on the controller.
    submit->onClick.AddListener([ref, floorRef, judgeFloor] {
        if (ref) ref->OnSubmitLookTapped();
        // The stage floor steps back under both dolls for the show.
        if (floorRef)
            ds::Tweens::AnchorPosY(floorRef.get(), judgeFloor - 110, 0.3f)
                ->SetEase(ds::Ease::Linear);
    });
    ds::Button* keep = PopupKit::BuildButton(previewStep, "KeepDressingButton", "Keep dressing",
                                             "ui/button_lavender", {460, 120});
    keep->view()->Place({0.5f, 0}, {0, 300 + bottom}, {460, 120});
    previewStep->SetActive(false);
    // submitButton is the whole preview step, not the one button. Hiding it therefore removes
    // "Submit!" and "Keep dressing" together.
    battle->submitButton = previewStep;

    ds::Ref<ds::View> dressingRef = dressing, previewRef = previewStep, playerRef = player;
    float dressY = stageFloor, previewY = stageFloor - 40;
    // The controller holds this as one of its actionPreview callbacks. The heights are captured by
    // value because they are locals of the builder.
    battle->actionPreview.push_back([dressingRef, previewRef, playerRef, previewY] {
        // The look is done: the item panel goes, the doll steps forward, submit comes in.
        if (dressingRef) dressingRef->SetActive(false);
        if (playerRef) {
            // The target x of 0 also brings the doll back to the middle if colour picking had
            // moved it aside.
            ds::Tweens::AnchorPos(playerRef.get(), {0, previewY}, 0.3f)->SetEase(ds::Ease::OutQuad);
            ds::Tweens::Scale(playerRef.get(), 1.06f, 0.3f)->SetEase(ds::Ease::OutBack);
        }
        if (previewRef) PopIn(previewRef.get());
    });
    // Undoes the preview action: the controller is told first, then the panels are swapped back
    // and the doll returns to its dressing height and a scale of 1. The step is switched off
    // without an animation; the next PopIn sets its scale anew.
    keep->onClick.AddListener([ref, dressingRef, previewRef, playerRef, dressY] {
        if (ref) ref->OnCancelPreviewTapped();
        if (previewRef) previewRef->SetActive(false);
        if (dressingRef) dressingRef->SetActive(true);
        if (playerRef) {
            ds::Tweens::AnchorPos(playerRef.get(), {0, dressY}, 0.3f)->SetEase(ds::Ease::OutQuad);
            ds::Tweens::Scale(playerRef.get(), 1.0f, 0.3f)->SetEase(ds::Ease::OutQuad);
        }
    });

    // ---- the judging show ----
    ds::View* comments = BuildComments(body, std::max(360.0f, judgeFloor - 40 - bottom));
    comments->SetAnchoredPosition({0, bottom});
    battle->commentPanel = comments;

    ds::View* fxLayer = body->CreateChild("Effects");
    fxLayer->StretchToParent();
    ds::View* templates = body->CreateChild("Templates");
    // The holder is off while the templates are built, so their rigs are not active in the scene
    // and do not start to play. Each template has switched itself off by the time the holder is
    // turned on again.
    templates->SetActive(false);
    auto* effects = root->AddComponent<EffectManager>();
    effects->fxLayer = fxLayer;
    // The effects aim at the marker views and score panels instead of fixed numbers, so they keep
    // to the layout worked out above.
    effects->enemyTarget = checkRight;
    effects->winnerTarget = winnerSpot;
    effects->myScorePanel = scoreMine;
    effects->enemyScorePanel = scoreEnemy;
    effects->fxEnemyAppearTemplate =
        RigTemplate(templates, "FxEnemyAppear", "data/rigs/appear", "play", false, true);
    effects->fxWinnerTemplate =
        RigTemplate(templates, "FxWinner", "data/rigs/winner", "play", false, true);
    effects->fxMyScoreTemplate = SparkleTemplate(templates, "FxMyScore", "data/rigs/sparkle_pink");
    effects->fxEnemyScoreTemplate =
        SparkleTemplate(templates, "FxEnemyScore", "data/rigs/sparkle_lilac");
    templates->SetActive(true);  // the templates' own views stay off; only copies play
    battle->effectManager = effects;

    auto judge = [&](const std::string& name, KZ_CharacterImage* d, ds::Text* label,
                     bool isPlayer) {
        // Each judge sits on a view of its own and writes to the score label of its side. Without
        // a doll it is still created, only with nothing to judge, so the controller's pointers are
        // set either way.
        ds::View* v = body->CreateChild(name);
        auto* j = v->AddComponent<DecorePartAnimation>();
        j->isPlayer = isPlayer;
        j->effectManager = effects;
        j->textScore = label;
        if (d) WireJudge(j, d);
        return j;
    };
    battle->playerDecorePart = judge("PlayerJudge", doll, txtPoint, true);
    battle->enemyDecorePart = judge("EnemyJudge", enemyDoll, txtPointEnemy, false);

    // ---- the result ----
    ds::Image* winner = Picture(body, "Winner", "battle/ribbon_winner");
    winner->view()->Place({0.5f, 1}, {0, -(top + 300)}, {820, 200});
    ds::Text* winnerTitle = Label(winner->view(), "Title", "WINNER!", 72, Color::White(), true);
    winnerTitle->view()->StretchToParent(90, 40, 90, 16);
    // Hidden until the outcome is known; the controller gets both the banner and its label, so the
    // text can be changed before it is shown.
    winner->view()->SetActive(false);
    battle->winnerPanel = winner->view();
    battle->txtWinner = winnerTitle;

    ds::Button* home =
        PopupKit::BuildButton(body, "HomeButton", "Home", "ui/button_pink", {420, 128});
    home->view()->Place({0.5f, 0}, {0, 110 + bottom}, {420, 128});
    ds::Image* homeIcon = Picture(home->view(), "Icon", "ui/icon_home", Color::White());
    homeIcon->view()->Place({0, 0.5f}, {70, 4}, {72, 72});
    if (ds::Text* l = PopupKit::ButtonLabel(home)) l->view()->StretchToParent(110, 0, 24, 0);
    home->onClick.AddListener([ref] {
        if (ref) ref->BackToHome();
    });
    // Hidden during dressing and judging. Home calls the same BackToHome as the back button at the
    // top, so leaving takes one path from either.
    home->view()->SetActive(false);
    battle->homeButton = home->view();

    // A layer that covers Body below the top inset, so the corner buttons line up with the back
    // button on the other side.
    ds::View* resultButtons = body->CreateChild("ResultButtons");
    resultButtons->StretchToParent(0, 0, 0, top);
    ds::Button* shot = RoundButton(resultButtons, "ScreenshotButton", "ui/icon_camera");
    shot->view()->Place({1, 1}, {-kMargin, -kMargin}, {kRound, kRound});
    ds::Button* share = RoundButton(resultButtons, "ShareButton", "ui/icon_share");
    share->view()->Place({1, 1}, {-kMargin, -(kMargin + kRound + 24)}, {kRound, kRound});
    // The hooks are given Stage, which holds the floor, the dolls and their scores. The buttons,
    // the winner banner and the comments hang under Body beside it and are not part of that view.
    ds::Ref<ds::View> shotArea = stage;
    shot->onClick.AddListener([shotArea] {
        // The hook is looked up at the tap, not when the scene is built, so it may be filled
        // later. The test is needed because calling an empty std::function throws.
        if (BattleController::hooks().screenshot)
            BattleController::hooks().screenshot(shotArea.get());
    });
    share->onClick.AddListener([shotArea] {
        if (BattleController::hooks().share) BattleController::hooks().share(shotArea.get());
    });
    battle->screenshotButton = shot->view();
    battle->shareButton = share->view();

    // ---- popups ----
    ds::View* popups = root->CreateChild("Popups");
    popups->StretchToParent();
    battle->goPopupPreviewDialog = BuildPreviewDialog(popups);
    battle->popupUnlockItem = PopupUnlockItem::Build(popups);
    // Only holders are made here, each with the name of its popup. The chest popups themselves are
    // left to KZ_PopupCache.
    battle->popupCacheWinReward =
        KZ_PopupCache::CreateHolder(popups, "PopupChestHolder", "PopupChest")->view();
    battle->goPopupChestRoom =
        KZ_PopupCache::CreateHolder(popups, "PopupChestRoomHolder", "PopupChestRoom")->view();
    battle->txtTheme = themeLabel;
}

}  // namespace

// ---- main screen
// -----------------------------------------------------------------------------------

void BattleMainScreen::BuildAvatar(ds::View* frame, ds::Image** icon, ds::Image** background) {
    // Shows the first background and the first face as a starting picture; with an empty list the
    // sprite name is empty. Both images are handed out so that Install can pass them to the
    // HomeController, which changes them later.
    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    ds::Image* bg = Picture(frame, "Background",
                            config.avatarBackgrounds.empty() ? "" : config.avatarBackgrounds[0]);
    bg->view()->StretchToParent(12, 14, 12, 10);
    ds::Image* face =
        Picture(frame, "Icon", config.avatarIcons.empty() ? "" : config.avatarIcons[0]);
    face->view()->StretchToParent(12, 14, 12, 10);
    *icon = face;
    *background = bg;
}

// Adds the controller, the two popup holders and the taps to a main screen that already exists.
// The card and the avatar may each be null, and then only that tap is missing. Call it once per
// canvas: a second call would add another controller, more holders and a second listener on the
// same buttons.
HomeController* BattleMainScreen::Install(ds::View* canvas, ds::View* profileCard, ds::View* avatar,
                                          ds::Image* icon, ds::Image* background) {
    auto* home = canvas->AddComponent<HomeController>();
    home->imageAvatarIcon = icon;
    home->imageAvatarBackground = background;
    ds::View* popups = canvas->CreateChild("Popups");
    popups->StretchToParent();
    home->goPopupProfile =
        KZ_PopupCache::CreateHolder(popups, "PopupProfileHolder", "PopupProfile")->view();
    home->goPopupAvatar =
        KZ_PopupCache::CreateHolder(popups, "PopupAvatarHolder", "PopupAvatar")->view();
    ds::Ref<HomeController> ref = home;
    if (profileCard) {
        // An existing button is reused, so its own listeners stay and this one is added to them.
        if (!profileCard->GetComponent<ds::Button>()) profileCard->AddComponent<ds::Button>();
        // A button is pressed through its image, and a purely decorative one may have been set to
        // ignore taps.
        if (auto* img = profileCard->GetComponent<ds::Image>()) img->SetRaycastTarget(true);
        profileCard->GetComponent<ds::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnShowPopupProfile();
        });
    }
    if (avatar) {
        if (auto* img = avatar->GetComponent<ds::Image>()) img->SetRaycastTarget(true);
        avatar->GetOrAddComponent<ds::Button>()->onClick.AddListener([ref] {
            if (ref) ref->OnShowPopupAvatar();
        });
    }
    return home;
}

// ---- popups of the main screen
// ---------------------------------------------------------------------

namespace {

// Builds the profile popup as a detached tree and gives ownership to the caller. The views are
// made here with empty texts and zeros; the PopupProfile component is given pointers to those that
// show changing data.
std::unique_ptr<ds::View> BuildProfilePopup() {
    auto root = std::make_unique<ds::View>("PopupProfile");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root.get(), {.title = "MY PROFILE", .panelSize = {900, 1180}});
    auto* popup = root->AddComponent<PopupProfile>();
    ds::Ref<PopupProfile> ref = popup;

    ds::Image* ring = Picture(p.body, "Avatar", "ui/circle");
    ring->view()->Place({0.5f, 1}, {0, -50}, {300, 300});
    ring->SetRaycastTarget(true);
    ds::Image* bg = Picture(ring->view(), "Background", "");
    bg->view()->StretchToParent(12, 12, 12, 12);
    ds::Image* icon = Picture(ring->view(), "Icon", "");
    icon->view()->StretchToParent(12, 12, 12, 12);
    popup->imageAvatarBackground = bg;
    popup->imageAvatarIcon = icon;
    // The entire picture opens the avatar choice, not just the small pencil on it, which makes for
    // a larger target. Both listeners make the same call.
    ring->view()->AddComponent<ds::Button>()->onClick.AddListener([ref] {
        if (ref) ref->OnChangeAvatarTapped();
    });
    ds::Button* change =
        PopupKit::BuildIconButton(ring->view(), "ChangeAvatarButton", "ui/icon_edit", 96);
    change->view()->Place({1, 0}, {-20, 20}, {96, 96});
    change->onClick.AddListener([ref] {
        if (ref) ref->OnChangeAvatarTapped();
    });

    ds::Image* field = Picture(p.body, "NameField", "ui/input_field");
    field->SetType(ds::Image::Type::Sliced);
    field->SetRaycastTarget(true);
    field->view()->Place({0.5f, 1}, {-40, -390}, {600, 120});
    ds::Text* nameText =
        PopupKit::BuildText(field->view(), "Text", "", 52, ds::FontStyle::Bold, kPlum);
    nameText->view()->StretchToParent(36, 0, 36, 0);
    nameText->SetWrap(false);
    nameText->SetRaycastTarget(false);
    // The input field edits the text made above, so nameText must exist first; the limit of 12
    // characters keeps a name on the one unwrapped line.
    auto* input = field->view()->AddComponent<ds::InputField>();
    input->textComponent = nameText;
    input->characterLimit = 12;
    popup->inputTextUsername = input;
    ds::Button* edit = PopupKit::BuildIconButton(p.body, "EditButton", "ui/icon_edit", 110);
    edit->view()->Place({0.5f, 1}, {330, -395}, {110, 110});
    edit->onClick.AddListener([ref] {
        if (ref) ref->OnEditTapped();
    });

    // A table for the three statistics. `out` points at the popup's own field, so the loop can
    // store each value label in the right place without a branch per tile.
    struct Stat {
        const char* name;
        const char* label;
        const char* icon;
        Color tint;
        ds::Ref<ds::Text>* out;
    } stats[] = {{"Games", "Battles", "ui/icon_battle", kLilac, &popup->textTotalGames},
                 {"Wins", "Wins", "ui/star", Color::White(), &popup->textTotalWins},
                 {"Best", "Best score", "ui/heart", Color::White(), &popup->textHighestScore}};
    for (int i = 0; i < 3; ++i) {
        ds::Image* tile = Picture(p.body, stats[i].name, "ui/panel_cream");
        tile->SetType(ds::Image::Type::Sliced);
        // Centres the row: the tiles lie at -262, 0 and 262. At 240 wide they leave gaps of 22 and
        // span 764 of the 900-wide panel.
        tile->view()->Place({0.5f, 0}, {(i - 1) * 262.0f, 70}, {240, 300});
        ds::Image* glyph = Picture(tile->view(), "Icon", stats[i].icon, stats[i].tint);
        glyph->view()->Place({0.5f, 1}, {0, -36}, {84, 84});
        ds::Text* value = Label(tile->view(), "Value", "0", 64, kHotPink);
        value->view()->Place({0.5f, 0}, {0, 92}, {220, 80});
        ds::Text* label = Label(tile->view(), "Label", stats[i].label, 32, kPlum);
        label->view()->Place({0.5f, 0}, {0, 30}, {220, 50});
        *stats[i].out = value;
    }
    return root;
}

// Builds the avatar popup with one button per icon in the configuration, so a new icon there needs
// no change here while the grid has room. Ownership goes to the caller, as with the profile popup.
std::unique_ptr<ds::View> BuildAvatarPopup() {
    auto root = std::make_unique<ds::View>("PopupAvatar");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(root.get(), {.title = "CHOOSE AVATAR", .panelSize = {920, 1280}});
    auto* popup = root->AddComponent<PopupAvatar>();
    ds::Ref<PopupAvatar> ref = popup;
    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    ds::View* grid = p.body->CreateChild("Grid");
    grid->Place({0.5f, 1}, {0, -40}, {820, 840});
    grid->SetPivot({0.5f, 1});
    int n = static_cast<int>(config.avatarIcons.size());
    int bgCount = std::max<int>(1, static_cast<int>(config.avatarBackgrounds.size()));
    for (int i = 0; i < n; ++i) {
        ds::View* cell = grid->CreateChild("Avatar_" + std::to_string(i));
        // Four columns, filled row by row: avatar 5 is in column 1 of row 1, at x 225 and y -230.
        // Rows are 210 apart in a grid 840 high, so 16 avatars fit and a seventeenth would fall
        // below it.
        cell->Place({0, 1}, {20 + 205.0f * (i % 4), -20 - 210.0f * (i / 4)}, {180, 180});
        // Children: 0 the background, 1 the face, 2 the selection mark.
        ds::Image* bg = PopupKit::BuildImage(
            cell, "Background", config.avatarBackgrounds[static_cast<size_t>(i % bgCount)]);
        bg->view()->StretchToParent();
        ds::Image* face = Picture(cell, "Icon", config.avatarIcons[static_cast<size_t>(i)]);
        face->view()->StretchToParent();
        // A ring around the face (the face stays in view) and a tick.
        ds::View* mark = cell->CreateChild("Selected");
        // Negative insets make the mark 10 larger than the cell on each side, so the ring lies
        // around the picture and not over it.
        mark->StretchToParent(-10, -10, -10, -10);
        ds::Image* ringMark = Picture(mark, "Ring", "battle/avatar/ring");
        ringMark->view()->StretchToParent();
        ds::Image* tickMark = Picture(mark, "Tick", "ui/tick");
        tickMark->view()->Place({1, 0}, {-20, 20}, {64, 64});
        mark->SetActive(false);
        auto* b = cell->AddComponent<ds::Button>();
        // `i` is captured by value, so each button keeps its own index after the loop has moved
        // on.
        b->onClick.AddListener([ref, i] {
            if (ref) ref->OnAvatarTapped(i);
        });
        // The position in this list equals the index passed to OnAvatarTapped and the icon's place
        // in the configuration. Skipping a cell or changing the order would mark the wrong avatar.
        popup->listAvatarButton.push_back(b);
    }
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "OK", "ui/button_pink", {380, 128});
    ok->view()->Place({0.5f, 0}, {0, 50}, {380, 128});
    ok->onClick.AddListener([ref] {
        if (ref) ref->OnOkTapped();
    });
    return root;
}

}  // namespace

// Registers the builders without running them, so it must be called before the battle scene or one
// of these popups is first asked for. The prefab names are "Popups/" followed by the names Install
// gives its holders; a rename has to be made in both places.
void RegisterBattleScene(ds::SceneManager& scenes) {
    scenes.Register(KZ_SceneType::battle, "battle", BuildBattle);
    ds::Resources::RegisterPrefab("Popups/PopupProfile", BuildProfilePopup);
    ds::Resources::RegisterPrefab("Popups/PopupAvatar", BuildAvatarPopup);
}
