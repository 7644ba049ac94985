/*
 * Drives a text field the way a user would, with taps, typed UTF-8 text and key presses, and
 * checks the text, caret, selection and keyboard requests that result. The fixture builds one
 * field with a label and a placeholder, and its listeners append each callback to vectors that the
 * tests compare. The helpers that send text or keys step a frame before they return, so checks can
 * follow directly. Typing needs focus, which is why the tests tap the field before they type.
 * Caret positions and the length limit count code points, not bytes.
 */
#include "platform/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/input/Utf8.h"
#include "platform/render/Fonts.h"
#include "platform/ui/Text.h"

using namespace ds;
using ds::test::UiFixture;

namespace {

// The boxes give taps known targets: the field covers x 100 to 700 and y 100 to 220, its label x
// 120 to 680, and the box to tap elsewhere starts at y 1000, clear of both.
class Field : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The hook is static and captures this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        InputField::onRequestKeyboard = [this](bool on) { keyboard.push_back(on); };
        View* v = Box("Name", {100, 100, 600, 120});
        View* label = Box(v, "Text", {120, 100, 560, 120}, false);
        text = label->AddComponent<Text>();
        View* hint = Box(v, "Placeholder", {120, 100, 560, 120}, false);
        placeholder = hint->AddComponent<Text>();
        placeholder->SetText("Your name");
        field = v->AddComponent<InputField>();
        field->textComponent = text;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ended.push_back(s); });
        Box("Elsewhere", {100, 1000, 200, 200});
    }
    void TearDown() override {
        InputField::onRequestKeyboard = nullptr;
        UiFixture::TearDown();
    }
    void Focus() { Tap({400, 160}); }
    void Type(const std::string& s) {
        Input::TextInput(s);
        Step();
    }
    // The key events are all sent before the single frame runs, so a repeat count also checks that
    // several presses within one frame are each handled.
    void Press(Key k, int times = 1) {
        for (int i = 0; i < times; ++i) Input::KeyDown(k);
        Step();
    }
    InputField* field = nullptr;
    Text* text = nullptr;
    Text* placeholder = nullptr;
    std::vector<bool> keyboard;
    std::vector<std::string> changes, ended;
};

TEST_F(Field, TypesVietnameseAndKoreanAtTheCaret) {
    Focus();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(keyboard, (std::vector<bool>{true}));
    Type("Xin chào ");
    Type("안녕");
    EXPECT_EQ(field->text(), "Xin chào 안녕");
    EXPECT_EQ(text->text(), "Xin chào 안녕");
    // Nine code points in the first part, counting both spaces, plus two syllables give 11; a byte
    // count would be larger.
    EXPECT_EQ(field->caretPosition(), 11);
    EXPECT_FALSE(placeholder->enabled());
    // Editing in the middle: two code points left, then type and delete.
    Press(Key::Left, 2);
    // The caret went from 11 to 9, so the text lands before the two syllables rather than at the
    // end.
    Type("ơi ");
    EXPECT_EQ(field->text(), "Xin chào ơi 안녕");
    Press(Key::Home);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "in chào ơi 안녕");
    Press(Key::End);
    Press(Key::Backspace);
    EXPECT_EQ(field->text(), "in chào ơi 안");
    EXPECT_EQ(changes.back(), "in chào ơi 안");
}

// Deleting one byte would leave a broken sequence behind, so the cases cover characters of one to
// four bytes, and an empty field that has to stay empty.
TEST_F(Field, BackspaceRemovesOneWholeCodePoint) {
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        {"chào", "chà"}, {"안녕", "안"}, {"Việt", "Việ"}, {"a😀", "a"}, {"x", ""}, {"", ""},
    };
    Focus();
    for (const Case& c : cases) {
        field->SetText(c.before);
        // Far past the end on purpose: the position is clamped to the text length, so Backspace
        // takes the last character.
        field->SetCaretPosition(1000);
        Press(Key::Backspace);
        EXPECT_EQ(field->text(), c.after) << c.before;
        EXPECT_TRUE(utf8::IsValid(field->text()));
    }
}

TEST_F(Field, CharacterLimitCountsCodePoints) {
    field->characterLimit = 5;
    Focus();
    Type("안녕하세요반가워");
    EXPECT_EQ(field->text(), "안녕하세요");  // 5 syllables, 15 bytes
    Type("!");
    EXPECT_EQ(field->text(), "안녕하세요");
    Press(Key::Backspace);
    // Backspace left 4 of the 5 places, so just the first letter fits and the rest of the typed
    // text is dropped.
    Type("Việt");
    EXPECT_EQ(field->text(), "안녕하세V");
    // The limit holds for text set from code too: ten code points are cut to the first five.
    field->SetText("Tiếng Việt");
    EXPECT_EQ(field->text(), "Tiếng");
    EXPECT_EQ(utf8::Length(field->text()), 5u);
}

TEST_F(Field, InvalidBytesAndControlCharactersNeverReachTheText) {
    // The literals are split after a hex escape because the escape swallows any hex digits that
    // follow: an unsplit \xffb would be read as one escape, not as 0xFF and the letter b.
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"lone 0xFF",
         "a\xff"
         "b",
         "ab"},
        {"stray continuation",
         "\x80"
         "c",
         "c"},
        {"truncated two-byte", "d\xc3", "d"},
        {"truncated three-byte",
         "\xe2\x82"
         "e",
         "e"},
        {"overlong slash",
         "\xc0\xaf"
         "f",
         "f"},
        {"surrogate",
         "\xed\xa0\x80"
         "g",
         "g"},
        {"past U+10FFFF",
         "\xf4\x90\x80\x80"
         "h",
         "h"},
        {"tab and newline", "i\tj\nk", "ijk"},
        {"valid neighbours survive",
         "\xff"
         "한\xfe",
         "한"},
    };
    Focus();
    for (const Case& c : cases) {
        // Clears what the previous case left, so the typed result stands alone.
        field->SetText("");
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.what;
        field->SetText(c.typed);  // pasted or set from code: the same rule
        EXPECT_EQ(field->text(), c.kept) << c.what << " (set)";
    }
}

// Three ways to end an edit are tried in turn: Enter, a tap elsewhere, and deactivating the view.
// Each has to report the end once and give the keyboard back.
TEST_F(Field, EndingTheEditHidesTheKeyboard) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    Focus();
    Type("Mai");
    Press(Key::Enter);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Mai"}));
    Type("x");
    EXPECT_EQ(field->text(), "Mai");

    Focus();
    Tap({200, 1100});  // somewhere else
    EXPECT_FALSE(field->isFocused());
    Focus();
    field->view()->SetActive(false);  // the popup holding it closed
    // One on and off pair for each edit. No frame runs after SetActive, so deactivation has to end
    // the edit within the call.
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(events->currentSelected(), nullptr);
    EXPECT_EQ(ended.size(), 3u);
}

TEST_F(Field, CaretBlinksWhileFocused) {
    Focus();
    View* caret = text->view()->Find("Caret");
    ASSERT_NE(caret, nullptr);
    auto* img = caret->GetComponent<Image>();
    std::vector<bool> shown;
    // Neither the blink period nor its phase is fixed here; the caret just has to be seen both on
    // and off within 60 frames.
    for (int i = 0; i < 60; ++i) {
        Step();
        shown.push_back(img->enabled());
    }
    EXPECT_NE(std::count(shown.begin(), shown.end(), true), 0);
    EXPECT_NE(std::count(shown.begin(), shown.end(), false), 0);
    Press(Key::Enter);
    Step();
    EXPECT_FALSE(img->enabled());
}

TEST_F(Field, TapPlacesTheCaretBetweenCharacters) {
    if (!Fonts::EnsureInit()) GTEST_SKIP() << "no fonts to measure with";
    text->SetAlignment(TextAnchor::MiddleLeft);
    field->SetText("Hello world");
    Focus();  // the focusing tap selects the whole text
    EXPECT_EQ(field->selectionStart(), 0);
    EXPECT_EQ(field->selectionEnd(), 11);
    // The field already has focus, so this tap places the caret instead of selecting everything
    // again.
    Tap({121, 160});  // just inside the label's left edge
    EXPECT_EQ(field->caretPosition(), 0);
    View* caret = text->view()->Find("Caret");
    ASSERT_NE(caret, nullptr);
    float atStart = caret->WorldRect().center().x;
    Tap({679, 160});  // past the end of the text
    EXPECT_EQ(field->caretPosition(), 11);
    Step();
    float atEnd = caret->WorldRect().center().x;
    EXPECT_GT(atEnd, atStart + 100);
    // The label starts at x 120 and its text is left aligned, so the caret before the first letter
    // sits there.
    EXPECT_NEAR(atStart, 120, 2);
}

TEST_F(Field, FocusSelectsAllAndTheSelectionIsReplacedOrRemoved) {
    field->SetText("character1");
    Focus();
    EXPECT_TRUE(field->HasSelection());
    Step();
    View* highlight = text->view()->Find("Selection");
    ASSERT_NE(highlight, nullptr);
    EXPECT_TRUE(highlight->GetComponent<Image>()->enabled());
    Type("M");
    EXPECT_EQ(field->text(), "M");
    EXPECT_FALSE(field->HasSelection());
    // The highlight is compared after a frame, while HasSelection is checked straight after
    // typing.
    Step();
    EXPECT_FALSE(highlight->GetComponent<Image>()->enabled());
    Type("ia");
    Press(Key::SelectAll);
    Press(Key::Left);  // drops the selection at its start
    EXPECT_EQ(field->caretPosition(), 0);
    Press(Key::SelectAll);
    Press(Key::Right);
    // Right drops the selection at its end, after the three letters of "Mia", where Left went to
    // 0.
    EXPECT_EQ(field->caretPosition(), 3);
    Press(Key::SelectAll);
    Press(Key::Delete);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes.back(), "");
    field->characterLimit = 3;
    Type("abc");
    Press(Key::SelectAll);
    // The selected text has to be removed before the limit of 3 is applied, or nothing typed would
    // fit.
    Type("xyz");  // a full field still takes typing over its selection
    EXPECT_EQ(field->text(), "xyz");
}

}  // namespace
