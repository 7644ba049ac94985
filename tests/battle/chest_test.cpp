// The chest popup and the chest room as the game builds them, opened through popup holders on a
// preference store of their own, with the battle's hooks and the rewarded videos caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "battle/ChestHooks.h"
#include "battle/ChestPrefabs.h"
#include "battle/PopupChest.h"
#include "battle/PopupChestRoom.h"
#include "core/KZ_GameData.h"
#include "doll/DollMakerServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Png.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/FixedScreen.h"
#include "support/GameHarness.h"
#include "support/RenderFixture.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

using G = KZ_GameData;

// Sets a chest popup and a chest room up under any engine and root view, so the Chest tests and
// the picture test share one setup. Start replaces process-wide state (the default preference
// store, the hooks, the registered templates) and has to run before the other methods; Stop puts
// that state back and has to run while the object is alive, because the hooks capture it. Shown
// videos wait in `videos` until a test calls them, and the home and room hooks count their calls,
// so a test reads the outcome from plain fields.
class ChestFixture {
  public:
    void Start(ds::Engine& engine, ds::View* root) {
        engine_ = &engine;
        dir_ = ds::test::MakeTempDir("ds-chest");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        KZ_GameData::ResetHooks();
        DollMakerServices::ResetHooks();
        DollMakerServices::hooks().showVideo = [this](const std::string& place,
                                                      std::function<void()> rewarded) {
            // The place and its reward callback go in at the same index, so videoPlaces[0] belongs
            // to videos[0]. Nothing is paid until a test calls the stored callback.
            videoPlaces.push_back(place);
            videos.push_back(std::move(rewarded));
        };
        ChestPrefabs::RegisterPrefabs();  // wires the battle's hooks: the test's own replace them
        ChestHooks& h = ChestHooks::hooks();
        h.showHomeButton = [this] { ++homeShown; };
        // Counts the call and really shows the room, so closing a popup with three keys leads into
        // the room popup. roomHolder is assigned further down, which is fine because the hook runs
        // only once a popup is closed.
        h.showChestRoom = [this] {
            ++roomShown;
            roomHolder->view()->SetActive(true);
        };
        // Reads lockedIcon when called, not now, so a test may set it after Start and before the
        // room opens. Left null, it stands for a battle with no locked item.
        h.getRandomLockedIcon = [this] { return lockedIcon; };
        std::string error;
        ASSERT_TRUE(ds::Sprites::LoadIndexes(&error)) << error;
        chestHolder = KZ_PopupCache::CreateHolder(root, "ChestHolder", ChestPrefabs::kPopupChest);
        roomHolder = KZ_PopupCache::CreateHolder(root, "RoomHolder", ChestPrefabs::kPopupChestRoom);
    }
    void Stop() {
        // The hooks go first, since their lambdas point at this fixture. The default store is
        // dropped before its directory is deleted, and the error_code overload keeps a failed
        // delete from throwing.
        ChestHooks::Reset();
        DollMakerServices::ResetHooks();
        KZ_GameData::ResetHooks();
        ds::Resources::ClearAll();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    PopupChest* OpenChest(bool win) {
        PopupChest* p = ChestPrefabs::OpenChestPopup(chestHolder, win);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_NE(p, nullptr);
        return p;
    }
    PopupChestRoom* Room() const { return roomHolder->GetOriginComponent<PopupChestRoom>(); }
    // Invokes the button's handler directly, with no touch input or hit test, but first insists
    // that the button and all its parents are active. Tests that want a handler called while its
    // button may be hidden call the popup's method instead.
    static void Click(const ds::Ref<ds::View>& v) {
        ASSERT_TRUE(v && v->activeInHierarchy()) << "button not shown";
        v->GetComponent<ds::Button>()->onClick.Invoke();
    }
    // What a player killing the game now would find on disk.
    int StoredInt(const char* key) const {
        // A second, read-only store on the same file sees what has been written out, not what the
        // default store may still hold in memory. That is what makes this stronger than asking
        // KZ_GameData.
        ds::PrefsStore other(dir_ / "prefs.sqlite", ds::PrefsStore::Mode::kReadOnly);
        return other.GetInt(key);
    }

    ds::Engine* engine_ = nullptr;
    KZ_PopupCache* chestHolder = nullptr;
    KZ_PopupCache* roomHolder = nullptr;
    std::vector<std::string> videoPlaces;
    std::vector<std::function<void()>> videos;
    int homeShown = 0, roomShown = 0;
    const ds::Sprite* lockedIcon = nullptr;
    std::filesystem::path dir_;
};

// Runs the fixture on its own engine, without rendering, on a fixed 1080 × 1920 screen. The screen
// profile is global, so it is saved in SetUp and restored in TearDown after the popups' state is
// gone.
class Chest : public ::testing::Test, protected ChestFixture {
  protected:
    void SetUp() override {
        saved_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920));
        ds::Input::Reset();
        auto tree = std::make_unique<ds::View>("Battle");
        tree->AddComponent<ds::Canvas>();
        ds::View* root = engine.scenes().dontDestroyScene().AddRoot(std::move(tree));
        Start(engine, root);
        Frames(2);
    }
    void TearDown() override {
        Stop();
        ds::Screen::SetProfile(saved_);
    }
    // Advances simulated time in fixed steps of 1/60 s, so the timings below don't depend on how
    // fast the machine is.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1.0 / 60);
            ds::Input::BeginFrame();
        }
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product that lands just under a
    // whole number doesn't lose one: Run(0.2) is 12 frames and Run(1.05) is 63.
    void Run(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    ds::Engine engine;
    ds::DeviceProfile saved_;
};

// Follows a win from 100 coins and no keys: the 110 prize makes 210, and the double offer reads
// 220. Payment is checked right after each tap, while the buttons, the key slot and the coin label
// are checked later, as their animations finish.
TEST_F(Chest, WinPaysCoinsAndKeyTheMomentTheyAreCollected) {
    G::SetCoin(100);
    G::SetCurrentKey(0);
    PopupChest* p = OpenChest(true);
    Run(0.2);
    EXPECT_EQ(p->diamondReward, 110);
    EXPECT_EQ(p->textDiamonReward->text(), "110");
    EXPECT_EQ(p->textGetX2->text(), "Get 220");
    EXPECT_TRUE(p->ticketPrize->activeSelf());

    Click(p->buttonGetDiamond);
    EXPECT_EQ(StoredInt("keyCoin"), 210);  // on disk before a single coin has moved
    Run(1.5);
    EXPECT_FALSE(p->buttonGetX2->activeSelf()) << "the key is still to collect";
    Click(p->buttonGetTicket);
    EXPECT_EQ(StoredInt("keyCurrentKey"), 1);
    EXPECT_FALSE(p->listGoKeys[0]->activeSelf()) << "the slot fills when the key lands";
    // Together with the next wait this brackets the key's landing: 0.9 s after the tap the double
    // offer is still hidden, and by 1.2 s both the offer and the filled slot are there.
    Run(0.9);
    EXPECT_FALSE(p->buttonGetX2->activeSelf());
    Run(0.3);
    EXPECT_TRUE(p->buttonGetX2->activeSelf());
    EXPECT_TRUE(p->listGoKeys[0]->activeSelf());
    EXPECT_FALSE(p->buttonClose->activeSelf());
    // The close button comes well after the double offer: absent 1.2 s after the key tap, present
    // by 3.3 s.
    Run(2.1);
    EXPECT_TRUE(p->buttonClose->activeSelf());
    // The label snaps to the exact balance once the count-up is over.
    Run(1.5);
    EXPECT_EQ(p->textCurrentDiamond->text(), "210");
    EXPECT_EQ(G::coin(), 210);
}

// Draws the loss prize 400 times to check its range, 20 to 34 with 35 excluded, then plays one
// loss through. The balance starts at 0, so the stored coins must equal the prize itself.
TEST_F(Chest, LossPaysTwentyToThirtyFourAndNoKey) {
    for (int i = 0; i < 400; ++i) {
        int r = PopupChest::GetRandomLoseDiamond();
        ASSERT_GE(r, 20);
        ASSERT_LT(r, 35);
    }
    G::SetCoin(0);
    G::SetCurrentKey(2);
    PopupChest* p = OpenChest(false);
    Run(0.2);
    EXPECT_FALSE(p->ticketPrize->activeSelf());
    int prize = p->diamondReward;
    Click(p->buttonGetDiamond);
    // Called directly, past Click's check that the button is shown, so the handler itself has to
    // refuse the key. The count staying at 2 proves it.
    p->OnGetTicketTapped();  // no key prize after a loss
    EXPECT_EQ(StoredInt("keyCoin"), prize);
    EXPECT_EQ(G::currentKey(), 2);
    // With no key to collect, the double offer needs only the coins to finish, so it is up about a
    // second after the single tap.
    Run(1.05);
    EXPECT_TRUE(p->buttonGetX2->activeSelf());
}

// The doubled prize comes on top of the one already collected: 0 + 110 is 110, and the watched
// video adds 220 to make 330. Two taps queue two videos and three reward reports arrive, yet only
// the first may pay.
TEST_F(Chest, DoublePrizeIsPaidOnceAndOnlyForAWatchedVideo) {
    G::SetCoin(0);
    PopupChest* p = OpenChest(true);
    Run(0.2);
    Click(p->buttonGetDiamond);
    Click(p->buttonGetTicket);
    Run(1.2);
    Click(p->buttonGetX2);
    Click(p->buttonGetX2);  // tapped again before the first video came back
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(videoPlaces[0], "popup_end_level");
    // Time passes with neither callback called, as when the player leaves the video early. The
    // balance stays at 110 and the offer stays up for another try.
    Run(0.5);
    EXPECT_EQ(G::coin(), 110) << "an unfinished video grants nothing";
    EXPECT_TRUE(p->buttonGetX2->activeSelf());
    videos[0]();
    EXPECT_EQ(StoredInt("keyCoin"), 330);
    videos[0]();  // the network reports the same reward twice
    // The second video has its own callback, so the guard has to belong to the popup's prize and
    // not to a single callback.
    videos[1]();
    EXPECT_EQ(G::coin(), 330);
    EXPECT_FALSE(p->buttonGetX2->activeSelf());
    // Coins tapped twice pay once too.
    p->OnGetDiamondTapped();
    EXPECT_EQ(G::coin(), 330);
}

// The room opens when the count after the popup reaches three, whether the popup added the last
// key or not. A win from 2 gives 3 and the room, a loss from 2 stays at 2 and goes home, and a win
// from 3 stays at 3 and still opens the room.
TEST_F(Chest, ClosingOpensTheRoomOnlyWithThreeKeys) {
    struct Case {
        bool win;
        int keysBefore;
        bool room;
    } cases[] = {{true, 0, false},  {true, 1, false}, {true, 2, true},
                 {false, 2, false}, {false, 3, true}, {true, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " with " + std::to_string(c.keysBefore) +
                     " keys");
        G::SetCurrentKey(c.keysBefore);
        // The counters add up over the fixture's life, so each case starts them again from zero.
        homeShown = roomShown = 0;
        PopupChest* p = OpenChest(c.win);
        Run(0.2);
        Click(p->buttonGetDiamond);
        if (c.win) Click(p->buttonGetTicket);
        // Long enough for the close button to appear; Click below fails if it has not.
        Run(3.2);
        if (c.win && c.keysBefore == 2) EXPECT_TRUE(p->listGoKeys[2]->activeSelf());
        Click(p->buttonClose);
        EXPECT_EQ(roomShown, c.room ? 1 : 0);
        EXPECT_EQ(homeShown, c.room ? 0 : 1);
        // Keys never go past three.
        EXPECT_LE(G::currentKey(), 3);
        EXPECT_EQ(G::currentKey(), std::min(3, c.keysBefore + (c.win ? 1 : 0)));
        Run(1.2);
        // Hides the room again, so the next case that opens it goes from hidden to shown.
        roomHolder->view()->SetActive(false);
    }
}

// Opens three chests with three keys. Each tap must pay that chest's amount and spend one key at
// once, and the room must go home only after the last coins have landed.
TEST_F(Chest, RoomPaysExactlyTheRevealedAmountsAndClosesAfterTheLastCoins) {
    G::SetCoin(500);
    G::SetCurrentKey(3);
    roomHolder->view()->SetActive(true);
    Frames(2);
    PopupChestRoom* room = Room();
    ASSERT_NE(room, nullptr);
    // Sorts a copy, because the room's own order is shuffled and the taps below look amounts up in
    // it by chest index.
    std::vector<int> sorted = room->listCoinRewards;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{6, 10, 15, 18, 20, 22, 27, 30, 35, 38, 50, 80}));
    // The best-reward frame is hidden when the battle saw no locked item.
    EXPECT_FALSE(room->imageBestReward->view()->parent()->parent()->activeSelf());

    ds::View* thirdKey = room->listGoKeys[2].get();
    const int order[] = {4, 0, 8};
    int paid = 0;
    for (int n = 0; n < 3; ++n) {
        int i = order[n];
        room->OnRewardTapped(i);
        // The balance and the key count are checked after both taps, so a repeat that paid or
        // spent again would show in either. On the first pass the count goes from 3 to 2, not to
        // 1.
        room->OnRewardTapped(i);  // the same chest again while its key flies
        paid += room->listCoinRewards[i];
        EXPECT_EQ(StoredInt("keyCoin"), 500 + paid);
        EXPECT_EQ(G::currentKey(), 2 - n);
        if (n == 0) EXPECT_EQ(room->listGoKeys[2].get(), nullptr) << "first chest spends key 3";
        EXPECT_EQ(room->listTextRewards[i]->text(), std::to_string(room->listCoinRewards[i]));
        Run(0.6);
        EXPECT_TRUE(room->listTextRewards[i]->view()->parent()->activeInHierarchy());
        // The first two chests get 2.4 s each to finish. The last gets only 0.6 s, so the check
        // after the loop still catches the room waiting.
        if (n < 2) Run(1.8);
    }
    (void)thirdKey;
    // The bounds are the three smallest and the three largest amounts: 6 + 10 + 15 = 31 and 38 +
    // 50 + 80 = 168.
    EXPECT_GE(paid, 31);
    EXPECT_LE(paid, 168);
    EXPECT_EQ(homeShown, 0) << "the room waits for the last chest's coins";
    Run(1.7);
    EXPECT_EQ(homeShown, 1);
    // Chest 1 has not been opened, so only the missing key can stop this tap.
    room->OnRewardTapped(1);  // no key left
    EXPECT_EQ(G::coin(), 500 + paid);
    EXPECT_EQ(G::currentKey(), 0);
    Run(1.0);
    EXPECT_EQ(room->textCoin->text(), std::to_string(500 + paid));
}

TEST_F(Chest, RoomShuffleChangesAndKeysStayInRange) {
    // Over a few rooms the order changes (a fixed order would be no chest room at all).
    std::vector<std::vector<int>> orders;
    for (int n = 0; n < 4; ++n) {
        roomHolder->view()->SetActive(false);
        if (roomHolder->objCache) {
            // Destroys the cached room and clears the holder's reference, so the next activation
            // cannot hand back the same room with the same order.
            ds::DestroyImmediate(roomHolder->objCache.get());
            roomHolder->objCache = nullptr;
        }
        roomHolder->view()->SetActive(true);
        Frames(2);
        orders.push_back(Room()->listCoinRewards);
    }
    // One order that differs from the first is enough. The twelve amounts are all different, so an
    // even shuffle has 12! = 479,001,600 orders, and four equal ones by chance are not a practical
    // worry.
    EXPECT_TRUE(std::any_of(orders.begin() + 1, orders.end(),
                            [&](const std::vector<int>& o) { return o != orders[0]; }));
    // A stored count above three spends from the top slot and never drops below zero.
    G::SetCurrentKey(7);
    PopupChestRoom* room = Room();
    // Five different chests are tapped, more than three keys can open. The count must be within 0
    // to 3 right after the first tap, although it started at 7, and must end at 0.
    for (int i = 0; i < 5; ++i) {
        room->OnRewardTapped(i);
        EXPECT_GE(G::currentKey(), 0);
        EXPECT_LE(G::currentKey(), 3);
        Run(0.1);
    }
    EXPECT_EQ(G::currentKey(), 0);
}

// The screen the pictures are drawn on: DS_CHEST_DEVICE names a --device (phone, tablet, notch)
// or a size "WxH"; a half-size 1080 × 1920 screen by default.
ds::DeviceProfile LookProfile() {
    ds::DeviceProfile p;
    p.name = "look";
    p.width = 540;
    p.height = 960;
    const char* name = std::getenv("DS_CHEST_DEVICE");
    int w = 0, h = 0;
    // A known device name wins; only an unknown one is read as a size, so "720x1280" gives 720 by
    // 1280. Text that doesn't give two positive numbers leaves the default size in place.
    if (name && !ds::DeviceProfile::FromName(name, p) && std::sscanf(name, "%dx%d", &w, &h) == 2 &&
        w > 0 && h > 0) {
        p.width = w;
        p.height = h;
    }
    // A named device keeps its own safe area if it has one. The default screen and a "WxH" size
    // still carry the name "look" and get the whole screen.
    if (p.safeArea.w <= 0 || !name || p.name == "look")
        p.safeArea = {0, 0, static_cast<float>(p.width), static_cast<float>(p.height)};
    p.fixedSize = true;
    return p;
}

// Pictures of the popup and the room; DS_CHEST_SHOTS=DIR keeps them.
TEST(ChestLook, PopupAndRoomDraw) {
    // A plain TEST with the fixture as a local object, because RenderFixture brings the engine and
    // the root view. Start and Stop are therefore called by hand.
    ds::DeviceProfile profile = LookProfile();
    ds::test::RenderFixture fx(profile.width, profile.height);
    ds::Screen::SetProfile(profile);
    ChestFixture chest;
    chest.Start(fx.engine(), fx.root());
    G::SetCoin(240);
    // Two keys plus the one from the win make three, so hiding the popup below opens the room.
    G::SetCurrentKey(2);
    chest.lockedIcon = ds::Sprites::Get("ui/gift");
    const char* dir = std::getenv("DS_CHEST_SHOTS");
    // Draws one more frame itself, so each shot also moves the scene on. Without DS_CHEST_SHOTS
    // the picture is still drawn and checked for a width, but not saved.
    auto shot = [&](const std::string& name) {
        ds::ImageRGBA img = fx.Frame();
        EXPECT_GT(img.w, 0);
        if (dir) ds::Png::Save(img, std::string(dir) + "/" + name);
    };
    PopupChest* p = chest.OpenChest(true);
    for (int i = 0; i < 200; ++i) fx.Frame();
    shot("chest_win.png");
    p->OnGetDiamondTapped();
    p->OnGetTicketTapped();
    for (int i = 0; i < 40; ++i) fx.Frame();
    shot("chest_flying.png");
    for (int i = 0; i < 200; ++i) fx.Frame();
    shot("chest_collected.png");
    p->OnHideTapped();
    for (int i = 0; i < 60; ++i) fx.Frame();
    shot("room_open.png");
    PopupChestRoom* room = chest.Room();
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->imageBestReward->view()->parent()->parent()->activeSelf());
    room->OnRewardTapped(4);
    for (int i = 0; i < 45; ++i) fx.Frame();
    shot("room_reveal.png");
    // Takes the room off the screen before the loss popup is drawn.
    chest.roomHolder->view()->SetActive(false);
    PopupChest* lost = chest.OpenChest(false);
    for (int i = 0; i < 150; ++i) fx.Frame();
    shot("chest_lose.png");
    // The lose ribbon is lavender (blue over red), not a tinted pink gone magenta; the chest
    // shows through its camera's picture.
    ds::ImageRGBA img = fx.Frame();
    ds::Rect ribbon = lost->textTitle->child(1)->WorldRect();
    ds::test::Rgba face = fx.At(img, {ribbon.x + ribbon.w * 0.2f, ribbon.y + ribbon.h * 0.55f});
    // The margin of 30 keeps near-equal red and blue from passing: a red of 180 needs a blue of at
    // least 211.
    EXPECT_GT(face.b, face.r + 30) << ds::test::ToString(face);
    ASSERT_TRUE(lost->chestPicture && lost->chestPicture->sprite());
    ds::Rect spot = lost->chestSpot->WorldRect();
    ds::test::Rgba chestBody = fx.At(img, {spot.x + spot.w * 0.5f, spot.y + spot.h * 0.25f});
    // A pixel within 12 of this cream colour counts as background showing where the chest should
    // be.
    EXPECT_FALSE(ds::test::Near(chestBody, {255, 246, 236, 255}, 12))
        << "no chest in the picture: " << ds::test::ToString(chestBody);
    chest.Stop();
}

}  // namespace
