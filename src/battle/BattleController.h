// The fashion battle's scene controller (scene 5): draws the clothes theme and hides the tabs that
// do not fit it, keeps the preview button off while a locked item is being tried, checks the look
// before the preview, and after submit runs the judging: the four-second opponent countdown, the
// outcome (the player wins 70 %), the opponent dressed to fit it, both scores counted up by the
// judging show, the winner zoomed to the centre, the statistics, the winner banner and the chest
// popup. Leaving returns to the main screen with the "battle_back" interstitial.
//
// It implements what the item pages ask of the battle (KZ_IBattleDressing) while it lives.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/KZ_CharacterItemType.h"
#include "doll/KZ_IBattleDressing.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DecorePartAnimation;
class EffectManager;
class KZ_CharacterImage;
class KZ_PopupCache;
class PopupUnlockItem;

class BattleController : public ds::ComponentT<BattleController>, public KZ_IBattleDressing {
  public:
    static BattleController* instance;

    // What the battle asks of screens that arrive later; each is skipped while empty.
    struct Hooks {
        // Sets the outcome on the chest popup once its holder has opened it.
        std::function<void(KZ_PopupCache* holder, bool isWin)> setChestWin;
        // The judging's outcome (true: the player wins); empty: GetRandomResult's 70 %.
        std::function<bool()> drawResult;
        // The screenshot and share buttons of the result (the gallery's ScreenshotController).
        std::function<void(ds::View* area)> screenshot;
        std::function<void(ds::View* area)> share;
    };
    static Hooks& hooks();

    static constexpr float hideScale = 1e-05f;
    static constexpr int minPoint = 50, maxPoint = 98;
    static constexpr float zoomAnimationDuration = 0.3f;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> goPopupPreviewDialog;
    ds::Ref<PopupUnlockItem> popupUnlockItem;
    ds::Ref<ds::View> goPopupChestRoom;
    ds::Ref<ds::View> popupCacheWinReward;  // holder of the chest popup (a KZ_PopupCache)
    ds::Ref<ds::View> goHairColorPickerView;
    ds::Ref<EffectManager> effectManager;
    ds::Ref<DecorePartAnimation> playerDecorePart, enemyDecorePart;
    ds::Ref<KZ_CharacterImage> enemyCharacter;
    ds::Ref<ds::View> backButton, submitButton, winnerPanel, homeButton, commentPanel;
    ds::Ref<ds::Text> txtEnemyCountdown, txtPoint, txtPointEnemy;
    ds::Ref<ds::View> countdownEnemyPanel;
    ds::Ref<ds::View> characterTransform, characterTransformEnemy;
    ds::Ref<ds::View> targetCheckPointLeft, targetCheckPointRight;
    ds::Ref<ds::View> targetLosePointLeft, targetLosePointRight;
    float loseScale = 0.6f, previewScale = 0.8f, zoomScale = 1.0f, zoomPositionY = 0;
    std::string iconCoinSprite = "ui/badge_coin", itemButtonBgSprite = "ui/cell";
    ds::Ref<ds::Button> buttonPreview;
    std::vector<std::function<void()>> actionPreview;
    ds::Ref<ds::Text> txtTheme;    // the theme banner's label (optional)
    ds::Ref<ds::View> stageFloor;  // the floor the winner steps onto (optional)
    ds::Ref<ds::Text> txtWinner;   // the winner banner's label (optional)
    // The screenshot / share buttons of the result (shown once their hooks are filled).
    ds::Ref<ds::View> screenshotButton, shareButton;

    // ---- state --------------------------------------------------------------------------------
    std::vector<int> listTryAdItems;
    std::vector<int> listDecoreExpanded{
        KZ_CharacterItemType::subface, KZ_CharacterItemType::neckbow, KZ_CharacterItemType::bag,
        KZ_CharacterItemType::sock,    KZ_CharacterItemType::hat,     KZ_CharacterItemType::lip};
    std::vector<int> listTabCombo1{KZ_CharacterItemType::dress, KZ_CharacterItemType::pant};
    std::vector<int> listTabCombo2{KZ_CharacterItemType::outcoat, KZ_CharacterItemType::insideshirt,
                                   KZ_CharacterItemType::pant, KZ_CharacterItemType::skirt};
    std::vector<int> listTabCombo3{KZ_CharacterItemType::dress, KZ_CharacterItemType::skirt};
    std::vector<const ds::Sprite*> listLockedSprites;
    int enemyCountdown = 4;
    // The drawn theme ("skirts", "dresses", "pants"), empty before the draw.
    std::string theme;
    // The scores and outcome of the judging (valid once drawn).
    int point = 0, pointEnemy = 0;
    bool isWin = false;
    bool judged = false;  // the judging routine reached the chest popup

    // ---- operations ---------------------------------------------------------------------------
    void CheckClothesTab();
    // The theme for draw `t` (0-2) and the tabs it hides.
    static const char* ThemeName(int t);
    const std::vector<int>& ThemeCombo(int t) const;
    // Whether a selection shows a complete look (a dress, or a top with a bottom).
    static bool IsLookComplete(const KZ_ItemArray& s);
    // The scores of one draw: `a` in [50, 98), `r` in [1, 19); the loser is r below the winner.
    static std::pair<int, int> ScoresFor(bool playerWins, int a, int r);
    // The opponent's look for the player's look `p`, category sizes `counts` and the drawn scores.
    // `draw(lo, hi)` draws a uniform integer in [lo, hi).
    KZ_ItemArray EnemyLook(const KZ_ItemArray& p,
                           const std::array<int, KZ_Const::CATEGORY_COUNT>& counts, int myScore,
                           int enemyScore, const std::function<int(int, int)>& draw) const;
    static std::string CountdownLabel(int seconds) { return "0:0" + std::to_string(seconds); }

    void AddTryAdItem(int decoreIdTryItem) override;
    void RemoveTryAdItem(int decoreIdTryItem) override;
    void DisableAllTryAdItems() override;
    void AddLockedIcon(const ds::Sprite* sprite) override;
    const ds::Sprite* GetRandomLockedIcon() const;
    std::string iconCoin() const override { return iconCoinSprite; }
    std::string itemButtonBg() const override { return itemButtonBgSprite; }
    ds::View* goHairColorPicker() const override { return goHairColorPickerView.get(); }
    void ShowUnlockPopup(const ds::Sprite* icon, std::function<void()> watchAdAction,
                         std::function<void()> useGemAction) override;
    void HideUnlockPopup() override;

    void OnPreviewTapped();
    void OnCancelPreviewTapped();
    void OnSubmitLookTapped();
    void ShowHomeButton();
    void BackToHome();

    void SetRandomSkinEnemy(int myScore, int enemyScore);
    void SetupCheckPoint();
    void SetupResult(bool win, int playerPoint);
    static void UpdateScoreData(int currentScore, bool win);
    static bool GetRandomResult();
    ds::Routine StartCheckPoint();
    ds::Routine ScoreEffect(int playerPoint, int enemyPoint);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void UpdatePreviewInteractable();
    static void PopIn(ds::View* v, float to = 1);
    static void PopOut(ds::View* v);
};
