// The script driver's verbs on a small scene of their own: taps off the screen fail, the
// keyboard verbs reach the focused field, clear empties a field, and the wheel turns over a view.
#include <gtest/gtest.h>

#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "support/FixedScreen.h"

namespace {

// The tests call the script driver's verbs directly on a scene with one button in view, one
// outside it and a text field. A verb returns whether it was accepted, and error() says why not;
// its effect on the scene is checked after Run has stepped some frames. The results gather in the
// click counter, the field's text and the wheel turns recorded here. SetUp must load the scene
// before a test uses the field or wheel pointers.
struct WheelCatcher : ds::ComponentT<WheelCatcher>, ds::IScrollHandler {
    std::vector<float> turns;
    void OnScroll(ds::PointerEventData& e) override { turns.push_back(e.scrollDelta.y); }
};

class ScriptVerbs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The screen profile is shared by the whole process, so it is kept here and put back in
        // TearDown; otherwise later tests would run on this test's screen.
        saved_ = ds::Screen::profile();
        ds::Screen::SetProfile(ds::test::FixedScreen(1080, 1920, 160));
        ds::Input::Reset();
        // The builder captures the fixture and runs when the scene is loaded, not here. It fills
        // in field and wheel, which stay null until then.
        engine.scenes().Register(1, "verbs", [this](ds::Scene& s) {
            ds::View* canvas = s.CreateRoot("Canvas");
            canvas->AddComponent<ds::Canvas>();
            s.CreateRoot("EventSystem")->AddComponent<ds::EventSystem>();
            ds::View* on = canvas->CreateChild("OnScreen");
            on->Place({0.5f, 0.5f}, {0, 0}, {300, 120});
            on->AddComponent<ds::Image>();
            auto* b = on->AddComponent<ds::Button>();
            b->onClick.AddListener([this] { ++clicks; });
            ds::View* off = canvas->CreateChild("OffScreen");
            // On a canvas 1080 units wide the middle is at 540, so this button is centred near
            // 1940, well past the right edge.
            off->Place({0.5f, 0.5f}, {1400, 0}, {300, 120});
            off->AddComponent<ds::Image>();
            // Both buttons raise the same counter, so a tap that wrongly reached this one would
            // show as an extra click.
            off->AddComponent<ds::Button>()->onClick.AddListener([this] { ++clicks; });
            ds::View* f = canvas->CreateChild("Field");
            f->Place({0.5f, 0.5f}, {0, 400}, {700, 120});
            f->AddComponent<ds::Image>();
            field = f->AddComponent<ds::InputField>();
            ds::View* label = f->CreateChild("Text");
            label->StretchToParent();
            field->textComponent = label->AddComponent<ds::Text>();
            wheel = on->AddComponent<WheelCatcher>();
        });
        engine.scenes().LoadSceneNow(1);
        Run(2);
    }
    void TearDown() override {
        ds::Input::Reset();
        ds::Screen::SetProfile(saved_);
    }
    void Run(int frames = 6) {
        for (int i = 0; i < frames; ++i) {
            // The order matters: input starts its frame, the driver then acts, and the engine
            // frame runs last so that it can see what the driver did. The default six frames make
            // a tenth of a second.
            ds::Input::BeginFrame();
            driver.Tick();
            engine.Frame(1.0 / 60);
        }
    }

    ds::Engine engine;
    ds::app::ScriptDriver driver;
    ds::InputField* field = nullptr;
    WheelCatcher* wheel = nullptr;
    int clicks = 0;

  private:
    ds::DeviceProfile saved_;
};

TEST_F(ScriptVerbs, ATapOffTheScreenFailsAndTapsNothing) {
    // The tap that works comes first, to prove that clicks are counted at all; without it the
    // unchanged count below would mean little.
    ASSERT_TRUE(driver.Tap("Canvas/OnScreen"));
    Run();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(driver.Tap("Canvas/OffScreen"));
    EXPECT_NE(driver.error().find("off screen"), std::string::npos) << driver.error();
    // Frames run even after the refusal, so a tap queued in spite of the error would still be
    // caught.
    Run();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptVerbs, KeysAndClearEditTheFocusedField) {
    field->SetText("character1");
    ASSERT_TRUE(driver.Tap("Canvas/Field"));
    Run();
    ASSERT_TRUE(field->isFocused());
    driver.Type("Mia");  // the focus selected the default name: typing replaces it
    Run();
    EXPECT_EQ(field->text(), "Mia");
    ASSERT_TRUE(driver.Key("backspace"));
    Run();
    EXPECT_EQ(field->text(), "Mi");
    // No frames run between these two keys, so the driver must keep their order: deleting first
    // would take away one character at most.
    ASSERT_TRUE(driver.Key("select-all"));
    ASSERT_TRUE(driver.Key("delete"));
    Run();
    EXPECT_EQ(field->text(), "");
    // Typing and clearing are also sent back to back. The field ends empty only if the clear takes
    // effect after the typed text.
    driver.Type("Rose");
    ASSERT_TRUE(driver.Clear("Canvas/Field"));
    Run();
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(driver.Key("enter"));
    Run();
    EXPECT_FALSE(field->isFocused());

    // Key accepts named keys and refuses this one, repeating the name it was given in the error.
    EXPECT_FALSE(driver.Key("space"));
    EXPECT_NE(driver.error().find("got 'space'"), std::string::npos);
    EXPECT_FALSE(driver.Clear("Canvas/OnScreen"));
    EXPECT_NE(driver.error().find("no input field"), std::string::npos);
}

TEST_F(ScriptVerbs, TheWheelTurnsOverTheViewNamedAndNowhereOffScreen) {
    ASSERT_TRUE(driver.Scroll("Canvas/OnScreen", 3));
    Run();
    // The braces make a list of one element, 3, not three elements. One scroll must arrive as a
    // single event with its full amount, not spread over the six frames.
    EXPECT_EQ(wheel->turns, std::vector<float>{3});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(driver.Scroll("Canvas/OffScreen", 1));
    EXPECT_NE(driver.error().find("off screen"), std::string::npos) << driver.error();
    Run();
    EXPECT_EQ(wheel->turns.size(), 1u);
}

TEST_F(ScriptVerbs, SeedRepeatsTheGamesDrawsAndRefusesWhatIsNotANumber) {
    ASSERT_TRUE(driver.Seed("42"));
    int first[4];
    // The loop variable is a reference, so the draws are stored in the array for the second round.
    // With a range this wide, four equal draws by chance are very unlikely.
    for (int& v : first) v = KZ_Utilities::RandomRange(0, 1000000);
    ASSERT_TRUE(driver.Seed("42"));
    for (int v : first) EXPECT_EQ(KZ_Utilities::RandomRange(0, 1000000), v);
    // These cover empty text, a word, a minus sign, trailing letters and 4294967296, which is 2 to
    // the power 32 and so one more than an unsigned 32-bit number can hold.
    for (const char* bad : {"", "forty", "-3", "12x", "4294967296"}) {
        EXPECT_FALSE(driver.Seed(bad)) << bad;
        EXPECT_NE(driver.error().find("seed wants"), std::string::npos) << bad;
    }
}

}  // namespace
