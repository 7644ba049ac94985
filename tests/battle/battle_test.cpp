// The battle's rules: the theme table and hidden tabs, the preview rule, try-ad items, the score
// draw, the opponent's outfit, statistics and the countdown; the judging stages and the comment
// feed; the avatar pick and the unlock popup.
#include <random>
#include <set>

#include "battle/AvatarSpriteConfigScriptable.h"
#include "battle/CommentPanel.h"
#include "battle/DecorePartAnimation.h"
#include "battle/EffectManager.h"
#include "battle/PopupAvatar.h"
#include "battle/ReactionCell.h"
#include "battle_fixture.h"
#include "collection/PopupUnlockItem.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace battle_test {
namespace {

using T = KZ_CharacterItemType;

// Builds an outfit from (category, item) pairs. Every slot starts at -1, which means nothing worn,
// and the skin at 0, so Look({}) is a doll with only its skin. A category missing from the list
// stays bare.
KZ_ItemArray Look(std::initializer_list<std::pair<int, int>> worn) {
    KZ_ItemArray a;
    a.fill(-1);
    a[T::skin] = 0;
    for (auto [c, i] : worn) a[c] = i;
    return a;
}

TEST_F(BattleFixture, ThemesHideTheirTabsAndOpenTheRightOne) {
    struct Theme {
        const char* name;
        std::vector<int> hidden;
        int opens;
    } table[] = {{"skirts", {T::dress, T::pant}, T::outcoat},
                 {"dresses", {T::outcoat, T::insideshirt, T::pant, T::skirt}, T::dress},
                 {"pants", {T::dress, T::skirt}, T::outcoat}};
    // The theme is drawn at random, so the battle is opened again under seeds 1, 2, 3 and so on
    // until all three have come up, with 39 tries at most. The size check at the end catches a
    // theme that never came.
    std::set<std::string> seen;
    for (uint32_t seed = 1; seed < 40 && seen.size() < 3; ++seed) {
        // The seed has to be set before the scene opens, because the theme is drawn while it
        // starts.
        KZ_Utilities::Seed(seed);
        BattleController* b = OpenBattle();
        ASSERT_NE(b, nullptr);
        auto* tabs = b->GetComponent<KZ_CharacterDecoreController>();
        const Theme* t = nullptr;
        for (const Theme& row : table)
            if (b->theme == row.name) t = &row;
        // A theme without a row in the table fails here, before its rules are read through a null
        // pointer.
        ASSERT_NE(t, nullptr) << b->theme;
        seen.insert(b->theme);
        for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
            bool hidden = std::find(t->hidden.begin(), t->hidden.end(), c) != t->hidden.end();
            // Every category is checked, so a tab hidden by mistake fails just as one wrongly left
            // showing does.
            EXPECT_EQ(tabs->decoreBarButtons[c]->view()->activeSelf(), !hidden)
                << t->name << " tab " << c;
        }
        EXPECT_EQ(tabs->lastDecoreIndex, t->opens) << t->name;

        // The shown tabs close up where the hidden ones stood, and the opened one is in view.
        float lastRight = 0;
        // lastRight moves on only at shown tabs, so the gap of 12 is measured across any hidden
        // ones between them. The first shown tab has no left neighbour to measure from.
        bool first = true;
        for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
            ds::View* tab = tabs->decoreBarButtons[c]->view();
            if (!tab->activeSelf()) continue;
            ds::Rect r = tab->WorldRect();
            if (!first) EXPECT_NEAR(r.x - lastRight, 12, 1) << t->name << " before tab " << c;
            first = false;
            lastRight = r.xMax();
        }
        ds::View* open = tabs->decoreBarButtons[t->opens]->view();
        // The bar's rect is read two levels above the tab, so a change in how the tabs are nested
        // changes what this compares.
        ds::Rect bar = open->parent()->parent()->WorldRect(), shown = open->WorldRect();
        EXPECT_GE(shown.x, bar.x) << t->name;
        EXPECT_LE(shown.xMax(), bar.xMax()) << t->name;
        // Its page opens on its first cells, the nothing button at the left.
        ds::View* page = tabs->GetScrollItemWithDecoreId(t->opens);
        ASSERT_NE(page, nullptr) << t->name;
        ds::View* none = page->Find("Viewport/Content/None");
        ASSERT_NE(none, nullptr) << t->name;
        ds::Rect pageRect = page->WorldRect(), noneRect = none->WorldRect();
        EXPECT_GE(noneRect.x, pageRect.x) << t->name;
        EXPECT_LT(noneRect.xMax(), pageRect.x + pageRect.w * 0.5f) << t->name;
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(BattleFixture, LockedItemsHandOverPicturesCutToWhatTheyDraw) {
    // The best-prize card and the unlock popup fit these whole: a doll-sized layer with a small
    // figure somewhere on it would show as a speck.
    BattleController* b = OpenBattle();
    ASSERT_NE(b, nullptr);
    // With an empty list the loop below would pass without checking a single picture.
    ASSERT_FALSE(b->listLockedSprites.empty()) << "the opened page shows locked items";
    for (const ds::Sprite* s : b->listLockedSprites) {
        ASSERT_NE(s, nullptr);
        // Trim is compared with the full size: when both agree to within half a unit, no empty
        // margin is left around the drawing.
        EXPECT_NEAR(s->trim.w, s->size.x, 0.5f) << s->name;
        EXPECT_NEAR(s->trim.h, s->size.y, 0.5f) << s->name;
        EXPECT_LT(s->size.y, 1500) << s->name << " is still the whole doll layer";
    }
}

TEST(BattleRules, PreviewNeedsADressOrATopWithABottom) {
    // Item 0 means different things by category. With an inside shirt 1, pants 0 leave the look
    // incomplete, while an outcoat 1 with skirt 0 is complete. A dress needs no partner.
    struct Case {
        KZ_ItemArray look;
        bool complete;
    } cases[] = {
        {Look({{T::outcoat, 2}, {T::pant, 1}}), true},
        {Look({{T::skirt, 1}, {T::insideshirt, 3}}), true},
        {Look({{T::outcoat, 2}}), false},
        {Look({{T::dress, 4}}), true},
        {Look({{T::insideshirt, 0}, {T::pant, 0}}), false},  // item 0 counts as nothing here
        {Look({{T::insideshirt, 1}, {T::pant, 0}}), false},
        {Look({{T::outcoat, 1}, {T::skirt, 0}}), true},  // but skirt 0 is a skirt
        {Look({}), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(BattleController::IsLookComplete(cases[i].look), cases[i].complete)
            << "case " << i;
}

TEST_F(BattleFixture, PreviewIsRefusedUntilTheLookIsCompleteAndTriedItemsBlockIt) {
    BattleController* b = OpenBattle();
    KZ_CharacterSkinController* doll = KZ_CharacterSkinController::instance;
    ASSERT_TRUE(b && doll);
    int ran = 0;
    // Counts how often a preview is really let through, so a refusal can be told from a run.
    b->actionPreview.push_back([&] { ++ran; });
    // An outcoat without a bottom: the tap must bring up the dialog and leave the callbacks alone.
    // Skirt 1, added below, completes the same look.
    doll->listItemIdSelected() = Look({{T::outcoat, 1}});
    b->OnPreviewTapped();
    EXPECT_TRUE(b->goPopupPreviewDialog->activeSelf());
    EXPECT_EQ(ran, 0);
    doll->listItemIdSelected()[T::skirt] = 1;
    b->OnPreviewTapped();
    EXPECT_EQ(ran, 1);

    // A locked item being tried blocks the preview until an owned item of the category is worn
    // or the tab changes (which also takes the tried item off).
    b->AddTryAdItem(T::outcoat);
    // Adding the same category twice must keep one entry. Otherwise the single removal below would
    // leave a copy behind and the preview would stay blocked.
    b->AddTryAdItem(T::outcoat);
    EXPECT_EQ(b->listTryAdItems.size(), 1u);
    EXPECT_FALSE(b->buttonPreview->interactable());
    b->RemoveTryAdItem(T::outcoat);
    EXPECT_TRUE(b->buttonPreview->interactable());
    b->AddTryAdItem(T::outcoat);
    // Leaving for the shoe tab has to undo both halves of the trial: the entry in the try list and
    // the item on the doll. The outcoat slot, 1 until now, goes back to -1.
    b->GetComponent<KZ_CharacterDecoreController>()->OnDecoreTabClicked(T::shoe);
    EXPECT_TRUE(b->listTryAdItems.empty());
    EXPECT_TRUE(b->buttonPreview->interactable());
    EXPECT_EQ(doll->listItemIdSelected()[T::outcoat], -1);
}

TEST(BattleRules, ScoresStayInTheirBoundsAndThePlayerWinsAboutSevenInTen) {
    // The corners of the score draw, where a is the higher score and r the gap. With 50 and 18 a
    // win gives 50 to 32 and a loss 32 to 50, so the higher score is the same whoever wins.
    for (auto [a, r] : {std::pair{50, 18}, {97, 1}, {50, 1}, {97, 18}}) {
        for (bool win : {true, false}) {
            auto [p, e] = BattleController::ScoresFor(win, a, r);
            EXPECT_EQ(std::max(p, e), a);
            EXPECT_EQ(std::abs(p - e), r);
            EXPECT_EQ(p > e, win);
        }
    }
    KZ_Utilities::Seed(99);
    int wins = 0, n = 4000;
    for (int i = 0; i < n; ++i) {
        int a = KZ_Utilities::RandomRange(BattleController::minPoint, BattleController::maxPoint);
        bool win = BattleController::GetRandomResult();
        int r = KZ_Utilities::RandomRange(1, 19);
        auto [p, e] = BattleController::ScoresFor(win, a, r);
        ASSERT_GE(std::max(p, e), 50);
        ASSERT_LE(std::max(p, e), 97);
        // The lowest possible score is the smallest high score less the widest gap: 50 - 18 = 32.
        ASSERT_GE(std::min(p, e), 32);
        ASSERT_NE(p, e);
        wins += win;
    }
    // With 4000 draws at a chance of 0.7 the standard deviation is about 0.007, so 0.03 allows
    // roughly four of them.
    EXPECT_NEAR(wins / double(n), 0.7, 0.03);
}

TEST(BattleRules, TheOpponentWearsWhatThePlayerWearsWithTheBiasOnlyOnAccessories) {
    BattleController rules;  // only its tables are used
    std::array<int, KZ_Const::CATEGORY_COUNT> counts;
    counts.fill(6);
    counts[T::wing] = 1;  // a single picture: the drawn item stays 0
    std::mt19937 rng(5);
    // The upper bound is left out, as the - 1 shows: draw(1, 6) gives 1 to 5. The range must hold
    // at least one value, so lo has to be below hi.
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); };
    const KZ_ItemArray player = Look({{T::fronthair, 2},
                                      {T::eye, 1},
                                      {T::insideshirt, 0},
                                      {T::pant, 2},
                                      {T::outcoat, 3},
                                      {T::hat, 1},
                                      {T::wing, 0}});
    const auto& biased = rules.listDecoreExpanded;
    for (bool enemyWins : {true, false}) {
        // Only which score is higher matters to the expectations below: 60 against 80 for a
        // winning opponent, 80 against 60 for a losing one.
        int my = enemyWins ? 60 : 80, enemy = enemyWins ? 80 : 60;
        std::array<int, KZ_Const::CATEGORY_COUNT> addedOrDropped{};
        for (int k = 0; k < 400; ++k) {
            KZ_ItemArray e = rules.EnemyLook(player, counts, my, enemy, draw);
            for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
                bool isBiased = std::find(biased.begin(), biased.end(), c) != biased.end();
                // Item 0 of the inside shirt and the pants counts as nothing worn. The player's
                // inside shirt 0 must therefore leave the opponent without one, while pants 2 must
                // give it pants.
                bool playerWears =
                    (c == T::insideshirt || c == T::pant) ? player[c] > 0 : player[c] != -1;
                bool wears = e[c] != -1;
                if (!isBiased) {
                    // Outside the biased categories the opponent covers the same slots as the
                    // player. Shoes are the exception: the player here has none, yet the opponent
                    // must always get them.
                    EXPECT_EQ(wears, playerWears || c == T::shoe) << "category " << c;
                    // Where there is more than one picture the drawn item starts at 1, so item 0
                    // must not turn up.
                    if (wears && counts[c] > 1) EXPECT_GE(e[c], 1) << "category " << c;
                } else if (wears != playerWears) {
                    ++addedOrDropped[c];
                }
                if (c == T::wing && wears) EXPECT_EQ(e[c], 0);
            }
        }
        // A winning opponent only adds accessories the player lacks; a losing one only drops.
        for (int c : biased) {
            bool playerWears = player[c] != -1;
            // A winner cannot add what the player already wears, and a loser cannot drop what the
            // player lacks, so those two pairings must show no change in 400 looks. In the other
            // two the change has to come about half the time, near 200, with 120 and 280 as wide
            // limits.
            if (enemyWins == playerWears) {
                EXPECT_EQ(addedOrDropped[c], 0) << "category " << c;
            } else {
                EXPECT_GT(addedOrDropped[c], 120) << "category " << c;
                EXPECT_LT(addedOrDropped[c], 280) << "category " << c;
            }
        }
    }
}

TEST_F(BattleFixture, StatisticsCountEveryGameAndTheBestPlayerScore) {
    struct Step {
        int score;
        bool win;
        // The lost game with 88 still raises the best score, and the later win with 60 leaves it
        // there. The totals build up from step to step, so the order of the rows matters.
        int games, wins, best;
    } steps[] = {{70, true, 1, 1, 70}, {88, false, 2, 1, 88}, {60, true, 3, 2, 88}};
    for (const Step& s : steps) {
        BattleController::UpdateScoreData(s.score, s.win);
        EXPECT_EQ(KZ_GameData::totalGames(), s.games);
        EXPECT_EQ(KZ_GameData::totalWins(), s.wins);
        EXPECT_EQ(KZ_GameData::highestScore(), s.best);
    }
}

TEST_F(BattleFixture, CountdownShowsThreeToZeroThenTheOpponentAndBothScores) {
    BattleController* b = OpenBattle();
    KZ_CharacterSkinController::instance->listItemIdSelected() = Look({{T::dress, 1}});
    KZ_CharacterSkinController::instance->UpdateSkinWithData();
    b->OnSubmitLookTapped();
    EXPECT_EQ(b->txtEnemyCountdown->text(), "0:03");  // 0:04 is replaced in the same frame
    std::vector<std::string> labels{b->txtEnemyCountdown->text()};
    // Four seconds at 60 frames each. A label is noted only when it differs from the last one, so
    // the list holds the sequence without repeats, and a skipped or returning number would show.
    for (int i = 0; i < 4 * 60; ++i) {
        Frames(1);
        if (labels.back() != b->txtEnemyCountdown->text())
            labels.push_back(b->txtEnemyCountdown->text());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"0:03", "0:02", "0:01", "0:00"}));
    Frames(2);
    EXPECT_TRUE(b->characterTransformEnemy->activeSelf());
    // Long enough for the judging to run to its end. The score labels are compared with the final
    // points only after that.
    Seconds(30);
    EXPECT_TRUE(b->judged);
    EXPECT_EQ(b->txtPoint->text(), std::to_string(b->point));
    EXPECT_EQ(b->txtPointEnemy->text(), std::to_string(b->pointEnemy));
    EXPECT_EQ(b->isWin, b->point > b->pointEnemy);
    EXPECT_EQ(KZ_GameData::totalGames(), 1);
    EXPECT_EQ(KZ_GameData::totalWins(), b->isWin ? 1 : 0);
    EXPECT_TRUE(b->winnerPanel->activeSelf());
    EXPECT_TRUE(b->homeButton->activeSelf());  // no chest popup in this build
}

TEST_F(BattleFixture, JudgingStagesCountToTheirTargetsAndSkipEmptyStages) {
    // An empty scene under a number of its own, so that the judge can be built by hand with just
    // the parts this test needs.
    engine.scenes().Register(9, "judge", [](ds::Scene&) {});
    ds::Scene* s = engine.scenes().LoadSceneNow(9);
    ds::View* root = s->CreateRoot("Root");
    auto* judge = root->AddComponent<DecorePartAnimation>();
    judge->textScore = root->CreateChild("Score")->AddComponent<ds::Text>();
    // Makes a picture and a separate anchor for it. Only the picture's own view is switched on or
    // off; the anchor stays active, so it is the picture that decides whether a part counts.
    auto part = [&](bool shown) {
        ds::View* v = root->CreateChild("Part");
        auto* img = v->AddComponent<ds::Image>();
        v->SetActive(shown);
        return std::pair{ds::Ref<ds::View>(root->CreateChild("Anchor")), ds::Ref<ds::Image>(img)};
    };
    auto [a1, i1] = part(true);
    auto [a2, i2] = part(false);
    auto [a3, i3] = part(true);
    judge->listParts1 = {a1};
    judge->listImages1 = {i1};
    judge->listParts2 = {a2};
    judge->listImages2 = {i2};
    judge->listParts3 = {a3, root->CreateChild("NoImage")};
    judge->listImages3 = {i3, nullptr};
    // Two are left, i1 and i3: the hidden i2 and the anchor whose picture is null add nothing.
    EXPECT_EQ(judge->GetCountPartAvailable(), 2);
    // No effect manager here: the stages judge their parts but nothing flies, so the label stays.
    judge->textScore->SetText("0");
    auto* runner = root->AddComponent<CommentPanel>();  // any component to run routines on
    runner->StartCoroutine(judge->UpdateScoreText(40));
    Seconds(1);
    EXPECT_EQ(judge->textScore->text(), "40");
    runner->StartCoroutine(judge->UpdateScoreText(30));  // at or below: unchanged
    Seconds(0.2);
    EXPECT_EQ(judge->textScore->text(), "40");
}

TEST(CommentFeed, CommentsSplitOnHashesAndShowTheirLineBreaks) {
    // Cutting at the hashes gives four pieces. Outer blanks and the final line break are trimmed,
    // and the piece holding only a space is dropped, which leaves three. The doubled backslash
    // stands for two characters, a backslash and an n, which stay in the comment until
    // ToDisplayText turns them into a line break.
    auto list = CommentPanel::SplitComments(" So pretty!#Both look\\nso pretty!# #Wow\n");
    EXPECT_EQ(list, (std::vector<std::string>{"So pretty!", "Both look\\nso pretty!", "Wow"}));
    EXPECT_EQ(ReactionCell::ToDisplayText("Both look\\nso pretty!"), "Both look\nso pretty!");
    std::optional<std::string> asset = ds::Resources::LoadText("data/battle/comments");
    ASSERT_TRUE(asset);
    auto all = CommentPanel::SplitComments(*asset);
    EXPECT_GE(all.size(), 60u);
    for (const std::string& c : all) EXPECT_LE(c.size(), 40u) << c;
    // Every language has a pool of its own cheers, short enough for a bubble.
    for (const char* id : {"vn", "fr", "es", "ru", "ko", "zh", "de", "in", "pt", "jp"}) {
        std::optional<std::string> pool =
            ds::Resources::LoadText(std::string("data/battle/comments_") + id);
        ASSERT_TRUE(pool) << id;
        auto cheers = CommentPanel::SplitComments(*pool);
        EXPECT_GE(cheers.size(), 12u) << id;
        // size() counts bytes, so letters that take several bytes each reach the limit of 60 with
        // a shorter text.
        for (const std::string& c : cheers) EXPECT_LE(c.size(), 60u) << id << ": " << c;
    }
    KZ_Utilities::Seed(3);
    for (int i = 0; i < 2000; ++i) {
        // The count arrives as text. std::stoi throws when it does not start with a number, which
        // fails the test too.
        int n = std::stoi(CommentPanel::GetRandomReactionCount());
        ASSERT_GE(n, 100);
        ASSERT_LE(n, 998);
    }
}

TEST_F(BattleFixture, AvatarPickTakesTheMatchingBackground) {
    const AvatarSpriteConfigScriptable& config = AvatarSpriteConfigScriptable::Get();
    ASSERT_GE(config.avatarIcons.size(), 16u);
    ASSERT_GE(config.avatarBackgrounds.size(), 8u);
    for (const std::string& name : config.avatarIcons) EXPECT_TRUE(ds::Sprites::Has(name)) << name;
    for (const std::string& name : config.avatarBackgrounds)
        EXPECT_TRUE(ds::Sprites::Has(name)) << name;
    // The picker is made without a scene or widgets, so a tap has to work when none of its views
    // are set.
    PopupAvatar picker;
    // The expected background is the pick modulo 8: 10 gives 2 and 15 gives 7. Ending on 0 shows
    // that the values of an earlier pick are replaced.
    for (auto [pick, bg] : {std::pair{6, 6}, {10, 2}, {15, 7}, {0, 0}}) {
        picker.OnAvatarTapped(pick);
        EXPECT_EQ(KZ_GameData::selectedAvatar(), pick);
        EXPECT_EQ(KZ_GameData::selectedAvatarBackground(), bg);
    }
    AvatarSpriteConfigScriptable bad;
    std::string error;
    // A number stands where a name belongs. The parse must fail, and the message must name the
    // list at fault.
    EXPECT_FALSE(AvatarSpriteConfigScriptable::Parse(
        R"({"avatarIcons": ["a"], "avatarBackgrounds": [1]})", &bad, &error));
    EXPECT_NE(error.find("avatarBackgrounds"), std::string::npos);
}

TEST_F(BattleFixture, UnlockPopupTakesCoinsOnlyWhenThereAreEnough) {
    BattleController* b = OpenBattle();
    PopupUnlockItem* popup = b->popupUnlockItem.get();
    ASSERT_NE(popup, nullptr);
    int paid = 0, watched = 0;
    struct Case {
        int coins;
        bool enabled;
        int after;
    } cases[] = {{500, true, 0}, {499, false, 499}, {1200, true, 700}};
    // The price works out as 500: exactly 500 coins leave 0, 1200 leave 700, and 499 fall one
    // short and stay untouched.
    for (const Case& c : cases) {
        KZ_GameData::SetCoin(c.coins);
        popup->Open(
            nullptr, [&] { ++watched; }, [&] { ++paid; });
        Frames(2);
        EXPECT_EQ(popup->buttonPrice->interactable(), c.enabled) << c.coins;
        EXPECT_EQ(popup->shortCatcher->activeSelf(), !c.enabled) << c.coins;
        // paid keeps counting over all the cases, so each one compares only its own difference.
        int paidBefore = paid;
        // This calls the handler directly, past the disabled button, so with too few coins the
        // handler itself has to refuse and show the notice.
        popup->OnGemTapped();
        EXPECT_EQ(KZ_GameData::coin(), c.after) << c.coins;
        EXPECT_EQ(paid - paidBefore, c.enabled ? 1 : 0) << c.coins;
        if (!c.enabled)
            EXPECT_TRUE(popup->textNotice->view()->activeSelf());  // a kind word instead
        Seconds(0.5);
        popup->view()->SetActive(false);
    }
    // Only the ad path is used here, so the paid callback may be null. watched was still 0 after
    // the coin cases, so 1 also shows that none of them ran it.
    popup->Open(
        nullptr, [&] { ++watched; }, nullptr);
    popup->OnAdTapped();
    EXPECT_EQ(watched, 1);
}

}  // namespace
}  // namespace battle_test
