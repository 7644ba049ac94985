/*
 * Runs a dress-up battle from the theme draw to the way home. Start schedules CheckClothesTab,
 * which picks a theme and hides the tabs listed for it; while the player dresses, the try-ad items
 * decide whether preview can be pressed. Submitting starts the StartCheckPoint coroutine, which
 * counts down, draws the scores, dresses the opponent to match them, plays both score animations
 * in turn, stores the result and then opens the win reward or the home button. The winner is
 * settled before a score is shown.
 */
#include "battle/BattleController.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "battle/DecorePartAnimation.h"
#include "battle/EffectManager.h"
#include "collection/PopupUnlockItem.h"
#include "core/KZ_GameData.h"
#include "core/KZ_SceneType.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "doll/DollTabBar.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_CharacterSkinController.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tweens.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/home/MainCanvas.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/settings/KZ_RatePrompt.h"

BattleController* BattleController::instance = nullptr;

BattleController::Hooks& BattleController::hooks() {
    static Hooks h;
    return h;
}

namespace {

using T = KZ_CharacterItemType;

bool Contains(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Inside shirt and pants with item 0 count as nothing worn.
bool Worn(const KZ_ItemArray& s, int c) {
    return (c == T::insideshirt || c == T::pant) ? s[c] > 0 : s[c] != -1;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------------

void BattleController::Awake() {
    instance = this;
    KZ_IBattleDressing::current = this;
}

void BattleController::OnDestroy() {
    // If another controller's Awake has run meanwhile, the pointers are no longer this one's to
    // clear.
    if (instance == this) instance = nullptr;
    if (KZ_IBattleDressing::current == this) KZ_IBattleDressing::current = nullptr;
}

void BattleController::Start() {
    ds::Ref<BattleController> self = this;
    // The callback runs after Start has returned, so it tests the captured Ref before touching the
    // controller.
    Invoke("CheckClothesTab", 0.03f, [self] {
        if (self) self->CheckClothesTab();
    });
    // n is the count stored before this battle, and it is the number logged: a stored 5 is
    // reported as 5 and saved as 6, while a stored 6 is saved as 7 with no event.
    int n = KZ_GameData::campaignStartBattleCount();
    static constexpr int kLogged[] = {1, 3, 5, 8, 10, 15, 20, 25, 30};
    if (std::find(std::begin(kLogged), std::end(kLogged), n) != std::end(kLogged)) {
        KZ_UserDataHub* data = BattleServices::Data();
        if (auto* a = BattleServices::Analytics()) {
            a->LogCampaignBattleNumber(data ? data->userActiveDay : 1, data ? data->userSession : 1,
                                       n);
        }
    }
    KZ_GameData::SetCampaignStartBattleCount(n + 1);
    if (screenshotButton) screenshotButton->SetActive(false);
    if (shareButton) shareButton->SetActive(false);
}

// ---- theme -------------------------------------------------------------------------------------

const char* BattleController::ThemeName(int t) {
    static const char* kNames[] = {"skirts", "dresses", "pants"};
    return kNames[std::clamp(t, 0, 2)];
}

const std::vector<int>& BattleController::ThemeCombo(int t) const {
    return t == 0 ? listTabCombo1 : t == 1 ? listTabCombo2 : listTabCombo3;
}

void BattleController::CheckClothesTab() {
    // The same index picks the stored name, the shown text and the list of tabs to hide, so the
    // three must keep one order.
    int t = KZ_Utilities::ChooseRandom({5, 5, 5});
    theme = ThemeName(t);
    if (txtTheme) {
        static const char* kShown[] = {"SKIRTS", "DRESSES", "PANTS"};
        txtTheme->SetText(TrText(kShown[t < 0 || t > 2 ? 0 : t], txtTheme.get()));
    }
    if (auto* a = BattleServices::Analytics()) a->LogBattleStart(theme);
    auto* tabs = GetComponent<KZ_CharacterDecoreController>();
    if (!tabs) {
        ds::Log::Warn("battle: no tab bar beside the controller");
        return;
    }
    for (int category : ThemeCombo(t)) {
        if (category < static_cast<int>(tabs->decoreBarButtons.size()) &&
            tabs->decoreBarButtons[category]) {
            tabs->decoreBarButtons[category]->view()->SetActive(false);
        }
    }
    DollTabBar::Arrange(*tabs);  // no holes where the hidden tabs stood
    auto& dressTab = tabs->decoreBarButtons;
    // This has to come after the hiding loop, because activeInHierarchy tells whether the theme
    // removed the dress tab. If it did, or the slot is missing, the outcoat tab is opened instead.
    bool dressShown = T::dress < static_cast<int>(dressTab.size()) && dressTab[T::dress] &&
                      dressTab[T::dress]->view()->activeInHierarchy();
    tabs->OnDecoreTabClicked(dressShown ? T::dress : T::outcoat);
}

// ---- try-ad items and locked icons
// ---------------------------------------------------------------

void BattleController::UpdatePreviewInteractable() {
    // The methods below that change listTryAdItems end with this call, so the button stays in step
    // with the list: one try-ad item blocks the preview, and removing the last one frees it.
    if (buttonPreview) buttonPreview->SetInteractable(listTryAdItems.empty());
}

void BattleController::AddTryAdItem(int decoreIdTryItem) {
    if (!Contains(listTryAdItems, decoreIdTryItem)) listTryAdItems.push_back(decoreIdTryItem);
    UpdatePreviewInteractable();
}

void BattleController::RemoveTryAdItem(int decoreIdTryItem) {
    auto it = std::find(listTryAdItems.begin(), listTryAdItems.end(), decoreIdTryItem);
    if (it != listTryAdItems.end()) listTryAdItems.erase(it);
    UpdatePreviewInteractable();
}

// The entries serve as category indices here, and -1 means nothing worn. Without a doll the list
// is still emptied and the preview unlocked.
void BattleController::DisableAllTryAdItems() {
    if (KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance) {
        for (int category : listTryAdItems) doll->ChangeDecoreItem(category, -1);
    }
    listTryAdItems.clear();
    UpdatePreviewInteractable();
}

// Null is ignored and, once 20 icons are held, so is each further one. Repeats are kept, so a
// sprite added twice has two chances in GetRandomLockedIcon.
void BattleController::AddLockedIcon(const ds::Sprite* sprite) {
    if (sprite && listLockedSprites.size() < 20) listLockedSprites.push_back(sprite);
}

const ds::Sprite* BattleController::GetRandomLockedIcon() const {
    if (listLockedSprites.empty()) return nullptr;
    return listLockedSprites[static_cast<size_t>(
        KZ_Utilities::RandomRange(0, static_cast<int>(listLockedSprites.size())))];
}

void BattleController::ShowUnlockPopup(const ds::Sprite* icon, std::function<void()> watchAdAction,
                                       std::function<void()> useGemAction) {
    if (!popupUnlockItem) return;
    popupUnlockItem->Open(icon, std::move(watchAdAction), std::move(useGemAction));
}

void BattleController::HideUnlockPopup() {
    if (popupUnlockItem && popupUnlockItem->view()->activeSelf()) popupUnlockItem->OnHide();
}

// ---- preview and submit ------------------------------------------------------------------------

bool BattleController::IsLookComplete(const KZ_ItemArray& s) {
    // A dress is enough alone; otherwise both a top and a bottom are needed. Item 0 counts as
    // clothing for dress, outcoat and skirt but not for insideshirt and pant: with no dress,
    // outcoat 0 with skirt 0 passes, while outcoat 0 with pant 0 and skirt -1 does not.
    if (s[T::dress] != -1) return true;
    bool top = s[T::outcoat] != -1 || s[T::insideshirt] > 0;
    bool bottom = s[T::skirt] != -1 || s[T::pant] > 0;
    return top && bottom;
}

void BattleController::OnPreviewTapped() {
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    if (!doll) return;
    if (!IsLookComplete(doll->listItemIdSelected())) {
        if (goPopupPreviewDialog) goPopupPreviewDialog->SetActive(true);
        return;
    }
    if (auto* a = BattleServices::Analytics()) a->LogEvent("battle_review");
    for (auto& fn : actionPreview)
        if (fn) fn();
}

void BattleController::OnCancelPreviewTapped() {
    BattleServices::PlaySound(1);
}

void BattleController::OnSubmitLookTapped() {
    // Camera render mode holds for the whole judging; StartCheckPoint switches back to the overlay
    // after the winner banner.
    if (MainCanvas* canvas = MainCanvas::instance) canvas->ChangeToCameraRenderMode();
    BattleServices::PlaySound(13);
    StartCoroutine(StartCheckPoint());
    if (auto* a = BattleServices::Analytics()) a->LogEvent("battle_submit");
}

// ---- judging -----------------------------------------------------------------------------------

void BattleController::PopIn(ds::View* v, float to) {
    if (!v) return;
    // The scale is set before the view turns active, so it does not show at its old size ahead of
    // the tween.
    v->SetLocalScale(hideScale);
    v->SetActive(true);
    ds::Tweens::Scale(v, to, zoomAnimationDuration)->SetEase(ds::Ease::Linear);
}

void BattleController::PopOut(ds::View* v) {
    if (!v) return;
    // The view may be gone before the tween completes, so the callback tests a Ref instead of
    // using a raw pointer.
    ds::Ref<ds::View> ref = v;
    ds::Tweens::Scale(v, hideScale, zoomAnimationDuration)
        ->SetEase(ds::Ease::Linear)
        ->OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
}

void BattleController::SetupCheckPoint() {
    if (commentPanel) commentPanel->SetActive(true);
    if (backButton) backButton->SetActive(false);
    if (submitButton) submitButton->SetActive(false);
    if (txtEnemyCountdown) txtEnemyCountdown->SetText(CountdownLabel(enemyCountdown));
    if (characterTransform && targetCheckPointLeft) {
        ds::Tweens::Move(characterTransform.get(), targetCheckPointLeft->position(),
                         zoomAnimationDuration)
            ->SetEase(ds::Ease::Linear);
    }
    PopIn(countdownEnemyPanel.get());
    if (characterTransform) {
        ds::Tweens::Scale(characterTransform.get(), previewScale, zoomAnimationDuration)
            ->SetEase(ds::Ease::Linear);
    }
}

// Index 0 stands for a player win, with weight 70 against 30.
bool BattleController::GetRandomResult() {
    return KZ_Utilities::ChooseRandom({70, 30}) == 0;
}

// The winner gets a and the loser r less: a = 90 and r = 7 give {90, 83} for a win and {83, 90}
// for a loss. StartCheckPoint draws r from 1 up, so there is no tie and its later comparison of
// the scores agrees with playerWins.
std::pair<int, int> BattleController::ScoresFor(bool playerWins, int a, int r) {
    return playerWins ? std::pair{a, a - r} : std::pair{a - r, a};
}

ds::Routine BattleController::StartCheckPoint() {
    SetupCheckPoint();
    // The first decrement comes before the first wait, so the starting number is replaced at once:
    // from 3 the label reads 2, 1 and 0 for a second each. The field itself is counted down and is
    // left at 0.
    while (enemyCountdown > 0) {
        --enemyCountdown;
        if (txtEnemyCountdown) txtEnemyCountdown->SetText(CountdownLabel(enemyCountdown));
        co_await ds::WaitForSeconds{1};
    }

    BattleServices::PlaySound(9);
    PopOut(countdownEnemyPanel.get());
    if (characterTransformEnemy && targetCheckPointRight) {
        characterTransformEnemy->SetPosition(targetCheckPointRight->position());
        characterTransformEnemy->SetActive(true);
    }
    if (effectManager) effectManager->StartFxEnemyAppear();

    int a = KZ_Utilities::RandomRange(minPoint, maxPoint);
    bool playerWins = hooks().drawResult ? hooks().drawResult() : GetRandomResult();
    int r = KZ_Utilities::RandomRange(1, 19);
    std::tie(point, pointEnemy) = ScoresFor(playerWins, a, r);

    // The scores must be known by now, because EnemyLook dresses the opponent according to who is
    // ahead.
    SetRandomSkinEnemy(point, pointEnemy);
    if (characterTransformEnemy) {
        characterTransformEnemy->SetLocalScale(hideScale);
        ds::Tweens::Scale(characterTransformEnemy.get(), previewScale, zoomAnimationDuration)
            ->SetEase(ds::Ease::Linear);
    }
    co_await ds::WaitForSeconds{2};

    if (txtPoint && txtPoint->view()->parent()) PopIn(txtPoint->view()->parent());
    co_await ds::WaitForSeconds{zoomAnimationDuration};

    co_await ScoreEffect(point, pointEnemy);

    if (commentPanel) commentPanel->SetActive(false);
    isWin = pointEnemy < point;
    SetupResult(isWin, point);
    co_await ds::WaitForSeconds{1};

    BattleServices::PlaySound(11);
    if (winnerPanel) {
        winnerPanel->SetLocalScale(hideScale);
        winnerPanel->SetActive(true);
    }
    if (effectManager) effectManager->StartFxWinner();
    if (winnerPanel) {
        ds::Tweens::Scale(winnerPanel.get(), 1.0f, zoomAnimationDuration)
            ->SetEase(ds::Ease::Linear);
    }
    if (screenshotButton && hooks().screenshot) PopIn(screenshotButton.get());
    if (shareButton && hooks().share) PopIn(shareButton.get());
    co_await ds::WaitForSeconds{2};

    if (MainCanvas* canvas = MainCanvas::instance) canvas->ChangeToOverlay();
    judged = true;
    auto* holder =
        popupCacheWinReward ? popupCacheWinReward->GetComponent<KZ_PopupCache>() : nullptr;
    if (holder && ds::Resources::HasPrefab(holder->GetTemplatePath())) {
        popupCacheWinReward->SetActive(true);
        if (hooks().setChestWin) hooks().setChestWin(holder, isWin);
    } else {
        // No chest popup in this build: the way home comes straight after the banner.
        ShowHomeButton();
    }
    if (auto* an = BattleServices::Analytics()) an->LogBattleComplete(isWin, point, pointEnemy);
    co_await ds::NextFrame{};
}

// Plays the player's side to the end, then the opponent's. The last stage gets the exact score,
// which makes up for the integer division: score 95 with n = 4 gives step 23, so the stages
// receive 23, 46 and 95. With n = 2 the step is 47 and the second stage already gets 95; n = 0
// uses step 0 to avoid dividing by zero.
ds::Routine BattleController::ScoreEffect(int playerPoint, int enemyPoint) {
    struct Side {
        DecorePartAnimation* judge;
        ds::Text* label;
        int score;
    };
    const Side sides[] = {{playerDecorePart.get(), txtPoint.get(), playerPoint},
                          {enemyDecorePart.get(), txtPointEnemy.get(), enemyPoint}};
    for (size_t k = 0; k < 2; ++k) {
        const Side& side = sides[k];
        if (side.label) side.label->SetText("0");
        if (side.judge) {
            int n = side.judge->GetCountPartAvailable();
            int step = n == 0 ? 0 : side.score / n;
            co_await side.judge->StartAnimation1(step);
            co_await side.judge->StartAnimation2(n < 3 ? side.score : 2 * step);
            co_await side.judge->StartAnimation3(side.score);
        }
        co_await ds::WaitForSeconds{k == 0 ? zoomAnimationDuration : 1.0f};
    }
}

// Builds the opponent's look from the player's look p, the item count of each category and the two
// scores. The random source is passed in as `draw`, so a caller can make the outcome repeatable.
KZ_ItemArray BattleController::EnemyLook(const KZ_ItemArray& p,
                                         const std::array<int, KZ_Const::CATEGORY_COUNT>& counts,
                                         int myScore, int enemyScore,
                                         const std::function<int(int, int)>& draw) const {
    KZ_ItemArray e{};
    e.fill(0);
    e[0] = p[0];
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        int L = counts[static_cast<size_t>(c)];
        // Shoes are handled even when the player wears none. The draw starts at 1, so item 0 is
        // not drawn; with L of 1 or 0, k = 1 fails the test below and the slot keeps its starting
        // value.
        if (c == T::shoe || Worn(p, c)) {
            int k = L > 1 ? draw(1, L) : 1;
            if (k < L) e[c] = k;
        } else {
            e[c] = -1;
        }
        // In an expanded category this overrides the choice above when the player wears nothing
        // there and the opponent is level or ahead, or when the player wears something and is
        // ahead.
        if (Contains(listDecoreExpanded, c) &&
            ((p[c] == -1 && enemyScore >= myScore) || (p[c] != -1 && myScore > enemyScore))) {
            // The range is about twice the item count, so roughly half the draws or more leave the
            // slot empty: with L = 4 the bounds are 1 and 8, where 1 to 3 pick an item and 4 and
            // up give -1. The max keeps the range from being empty when L is 0.
            int k = draw(1, std::max(2, 2 * L));
            e[c] = k < L ? k : -1;
        }
    }
    return e;
}

void BattleController::SetRandomSkinEnemy(int myScore, int enemyScore) {
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    KZ_CharacterImage* enemy = enemyCharacter.get();
    if (!enemy || !enemy->decoreConfig) return;
    KZ_ItemArray p = doll && doll->characterImage ? doll->characterImage->listItemId
                     : doll                       ? doll->listItemIdSelected()
                                                  : KZ_DefaultItemIds();
    std::array<int, KZ_Const::CATEGORY_COUNT> counts{};
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c)
        counts[static_cast<size_t>(c)] = enemy->decoreConfig->ItemCount(c);
    // A base look goes on first: the player's item in category 0 and item 0 elsewhere. The hair
    // colour is set on it, then read back and passed along with the final look.
    KZ_ItemArray skin{};
    skin.fill(0);
    skin[0] = p[0];
    enemy->ChangeSpriteItem(skin, 0);
    enemy->ChangeHairColor(KZ_CharacterSkinController::RandomHairColor());
    KZ_ItemArray e = EnemyLook(p, counts, myScore, enemyScore,
                               [](int lo, int hi) { return KZ_Utilities::RandomRange(lo, hi); });
    ds::Color hair = enemy->GetHairColor();
    enemy->UpdateSkinWithData(e, hair);
}

void BattleController::SetupResult(bool win, int playerPoint) {
    ds::View* winner = win ? characterTransform.get() : characterTransformEnemy.get();
    ds::View* loser = win ? characterTransformEnemy.get() : characterTransform.get();
    if (winner) {
        winner->SetAsLastSibling();
        ds::Tweens::LocalMove(winner, {0, zoomPositionY}, zoomAnimationDuration)
            ->SetEase(ds::Ease::Linear);
        if (stageFloor && winner->parent()) {
            ds::Affine toWorld = winner->parent()->localToWorld();
            // The winner moves in its parent's local space but the floor in world space, so the
            // point 60 units below the winner's target goes through the parent's matrix. With
            // zoomPositionY = 100 that point is local (0, 40).
            ds::Vec2 feet = toWorld.Apply({0, zoomPositionY - 60});
            ds::Tweens::Move(stageFloor.get(), feet, zoomAnimationDuration)
                ->SetEase(ds::Ease::Linear);
        }
        ds::Tweens::Scale(winner, zoomScale, zoomAnimationDuration)->SetEase(ds::Ease::Linear);
    }
    if (loser) {
        ds::Tweens::Scale(loser, loseScale, zoomAnimationDuration)->SetEase(ds::Ease::Linear);
        // The loser stays on its own side: the opponent on the right, the player on the left.
        ds::View* target = win ? targetLosePointRight.get() : targetLosePointLeft.get();
        if (target) {
            ds::Tweens::Move(loser, target->position(), zoomAnimationDuration)
                ->SetEase(ds::Ease::Linear);
        }
    }
    UpdateScoreData(playerPoint, win);
    if (txtWinner) txtWinner->SetText(TrText(win ? "YOU WIN!" : "GOOD TRY!", txtWinner.get()));
    if (txtPoint && txtPoint->view()->parent()) PopOut(txtPoint->view()->parent());
}

void BattleController::UpdateScoreData(int currentScore, bool win) {
    if (win) {
        KZ_GameData::SetTotalWins(KZ_GameData::totalWins() + 1);
        KZ_RatePrompt::NoteHappyMoment();
    }
    KZ_GameData::SetTotalGames(KZ_GameData::totalGames() + 1);
    // Kept as a maximum, so an equal or lower score writes nothing; a lost battle can raise it
    // too.
    if (KZ_GameData::highestScore() < currentScore) KZ_GameData::SetHighestScore(currentScore);
}

// ---- leaving -----------------------------------------------------------------------------------

void BattleController::ShowHomeButton() {
    if (!homeButton) return;
    homeButton->SetLocalScale(hideScale);
    homeButton->SetActive(true);
    ds::Tweens::Scale(homeButton.get(), ds::Vec2{0.8f, 0.8f}, zoomAnimationDuration);
    BattleServices::PlaySound(1);
    if (auto* a = BattleServices::Analytics()) a->LogEvent("level_end_home_tapped");
}

void BattleController::BackToHome() {
    KZ_UserDataHub* data = BattleServices::Data();
    // Without a data hub the main scene is loaded straight through the engine, so the way home
    // still works.
    if (data) {
        data->LoadToScene(KZ_SceneType::main, 1);
    } else {
        ds::Engine::Get().scenes().LoadSceneAsync(KZ_SceneType::main);
    }
    BattleServices::PlaySound(1);
    BattleServices::ShowInter("battle_back");
}
