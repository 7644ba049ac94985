/*
 * Checks the polled input state and the UTF-8 helpers behind typed text. Input is one process-wide
 * state: the tests push raw pointer, key and text events into it and query it within the same
 * frame. BeginFrame() then drops what lasts a single frame, such as press and release flags, event
 * lists and scroll, while held touches and the mouse position carry over. The UTF-8 tests touch no
 * input state and need no fixture.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/Utf8.h"

using namespace ds;

namespace {

class InputPolling : public ::testing::Test {
  protected:
    // The state is shared by the whole process, so it is reset on both sides of a test, and no
    // finger held here leaks into a later one.
    void SetUp() override {
        Input::Reset();
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(InputPolling, PressAndReleaseInsideOneFrameAreBothSeenThenForgotten) {
    Input::PointerDown(0, {10, 20});
    Input::PointerUp(0, {30, 20});
    EXPECT_TRUE(Input::GetTouchDown());
    EXPECT_TRUE(Input::GetTouchUp());
    EXPECT_FALSE(Input::GetTouch());
    // A lifted finger is no longer held but stays listed as Ended until the next BeginFrame(), so
    // a poller can still see the release.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 20}));
    ASSERT_EQ(Input::pointerEvents().size(), 3u);  // down, the move to the release point, up
    EXPECT_EQ(Input::pointerEvents()[1].type, PointerEvent::Type::Move);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetTouchDown());
    EXPECT_FALSE(Input::GetTouchUp());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::mousePosition(), (Vec2{30, 20}));  // the mouse stays where it was
}

TEST_F(InputPolling, HeldTouchesReportPhasesAndDeltasPerFrame) {
    Input::PointerDown(2, {100, 100});
    Input::PointerDown(1, {500, 500});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // ordered by id
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::BeginFrame();
    Input::PointerMove(2, {110, 130});
    // Index 1 is finger 2, since the list is sorted by id although finger 2 was pressed first. Its
    // delta is this frame's movement: (110, 130) - (100, 100).
    Touch t = Input::GetTouch(1);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vec2{10, 30}));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetTouch());
    EXPECT_FALSE(Input::GetTouchDown());
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputPolling, TouchesDriveTheMouseOnlyWhileSimulating) {
    Input::PointerMove(0, {1, 1});
    Input::PointerDown(3, {200, 300});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{200, 300}));
    // The flag is read at query time, so flipping it changes the answers with no new input. The
    // real mouse position from pointer 0 was kept apart from the touch and shows again.
    Input::simulateMouseWithTouches = false;
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec2{1, 1}));
    EXPECT_TRUE(Input::GetTouchDown());  // the whole-screen query still sees the finger
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputPolling, KeysTextAndBackArriveInOrderForOneFrame) {
    Input::TextInput("a");
    Input::TextInput("b");
    Input::KeyDown(Key::Backspace);
    Input::TextInput("한");
    Input::BackPressed();
    Input::Scroll({0, 1});
    Input::Scroll({0, 2});
    // The Backspace between the texts keeps them apart: "ab", the key, then "한", three entries in
    // typing order. The back press has its own query and adds no entry, and the two scrolls add up
    // to 3.
    const auto& ev = Input::keyboardEvents();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].text, "ab");  // consecutive text merges
    EXPECT_FALSE(ev[1].isText);
    EXPECT_EQ(ev[2].text, "한");
    EXPECT_EQ(Input::inputString(), "ab한");
    EXPECT_TRUE(Input::GetKeyDown(Key::Backspace));
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, 3}));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::keyboardEvents().empty());
    EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));
}

TEST_F(InputPolling, LostReleasesAndStrayReleasesAreTidiedUp) {
    Input::PointerDown(0, {5, 5});
    Input::PointerDown(0, {50, 50});               // the first release never came
    EXPECT_EQ(Input::pointerEvents().size(), 3u);  // down, up (closing the old press), down
    EXPECT_EQ(Input::pointerEvents()[1].type, PointerEvent::Type::Up);
    // Clears the three events above, so the empty list below speaks for the stray release alone.
    Input::BeginFrame();
    Input::PointerUp(4, {1, 1});  // a release with no press
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_FALSE(Input::GetTouchUp());
}

// Invalid bytes are dropped, not replaced, and the valid text around them stays. The literal with
// "b" is split because a hex escape takes every hex digit that follows, so an unsplit one would
// swallow the b.
TEST(InputUtf8, SanitizeDropsEveryInvalidSequenceAndKeepsValidText) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"Tiếng Việt", "Tiếng Việt"},
        {"한국어", "한국어"},
        {"a\xff"
         "b",
         "ab"},
        {"\xc3", ""},
        {"\xe2\x82"
         "x",
         "x"},
        {"\xc0\xaf", ""},
        {"\xe0\x80\xaf", ""},
        {"\xed\xbf\xbf", ""},
        {"\xf4\x90\x80\x80", ""},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"\x80\x80"
         "ok",
         "ok"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Sanitize(c.in), c.out) << c.in;
        // One table serves both functions: a string counts as valid exactly when sanitizing leaves
        // it unchanged.
        EXPECT_EQ(utf8::IsValid(c.in), c.in == c.out) << c.in;
    }
}

// The characters start at bytes 0, 1, 4 and 7, and the string ends at 11. Offset 2 is therefore
// byte 1 + 3 = 4, and an index past the last character, such as 9, is clamped to the end.
TEST(InputUtf8, CodePointOffsetsStepOverWholeCharacters) {
    const std::string s = "aệ안😀";  // 1 + 3 + 3 + 4 bytes
    EXPECT_EQ(utf8::Length(s), 4u);
    EXPECT_EQ(utf8::OffsetOf(s, 2), 4u);
    EXPECT_EQ(utf8::OffsetOf(s, 9), s.size());
    EXPECT_EQ(utf8::PrevStart(s, s.size()), 7u);
    EXPECT_EQ(utf8::PrevStart(s, 4), 1u);
    EXPECT_EQ(utf8::NextStart(s, 1), 4u);
    EXPECT_EQ(utf8::Prefix(s, 3), "aệ안");
}

}  // namespace
