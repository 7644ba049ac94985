// A single-line text field. Pressing it takes the keyboard focus (EventSystem::SetSelected),
// which asks the platform for text input through onRequestKeyboard(true) — the app maps it to
// SDL_StartTextInput / SDL_StopTextInput and the on-screen keyboard. Typed text arrives through
// Input::TextInput and edits at the blinking caret; Enter (or tapping elsewhere) ends the edit.
//
// The text is always valid UTF-8: invalid bytes typed or pasted are dropped before they reach
// text(), control characters too. characterLimit counts Unicode code points (a Korean syllable
// or a Vietnamese letter with its marks precomposed is one; a decomposed mark counts on its
// own). Backspace removes one whole code point, or the selection.
//
// Taking the focus selects the whole text (a default name is replaced by the first letter
// typed, as on the phones); a later tap on the focused field places the caret. Select-all
// selects everything again; typing, Backspace and Delete replace or remove the selection; Left,
// Right, Home and End drop it. Content type: standard text only; no IME composition preview yet.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace ds {

class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
  public:
    // A field keeps still under the finger (the caret lands where it was tapped).
    InputField() { transition = Transition::None; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<InputField>(*this);
    }

    // Shows the text (set to no wrapping: the field is one line).
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Maximum length in code points; 0 = no limit.
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 4;
    Color caretColor = Color::Hex(0x5B3A5E);
    UiEvent<const std::string&> onValueChanged;
    // The edit ended (Enter, focus moved away, the field went away) with this text.
    UiEvent<const std::string&> onEndEdit;
    // Show (true) or hide (false) the platform's text input / on-screen keyboard.
    static std::function<void(bool)> onRequestKeyboard;

    const std::string& text() const { return text_; }
    // Cleans (drops invalid UTF-8 and control characters), cuts to characterLimit, shows it and
    // calls onValueChanged when the text changed.
    void SetText(std::string_view t) { Assign(t, true); }
    void SetTextWithoutNotify(std::string_view t) { Assign(t, false); }
    bool isFocused() const { return focused_; }
    // Caret index in code points (0 = before the first character).
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int cp);
    // The selected code points [selectionStart, selectionEnd); empty when both are equal.
    int selectionStart() const { return HasSelection() ? std::min(anchor_, caret_) : caret_; }
    int selectionEnd() const { return HasSelection() ? std::max(anchor_, caret_) : caret_; }
    bool HasSelection() const { return anchor_ >= 0 && anchor_ != caret_; }
    void SelectAll();
    // Selection highlight colour.
    Color selectionColor = Color::Hex(0xFF9CC8, 0.45f);
    // Takes / gives up the keyboard focus through the current event system.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Assign(std::string_view t, bool notify);
    void Insert(std::string_view typed);
    void Backspace();
    void DeleteForward();
    // Removes the selection; false when there is none.
    bool EraseSelection();
    void UpdateSelection(float x0, const Rect& r);
    void Changed();
    void EndEdit();
    void UpdateLabel();
    void UpdateCaret();
    View* EnsureCaretView();
    View* EnsureSelectionView();
    int CaretFromPoint(Vec2 screen) const;
    float MeasurePrefix(int codePoints) const;

    // Caret geometry is measured only when the text, caret or font changes (measuring shapes
    // text, which is too dear for every frame of a blink).
    struct CaretCache {
        std::string text;
        int caret = -1, fontSize = 0;
        FontStyle style = FontStyle::Regular;
        float full = 0, prefix = 0;
        int anchor = -1;
        float anchorPrefix = 0;
    };
    std::string text_;
    int caret_ = 0;
    int anchor_ = -1;  // the selection's other end; -1 none
    CaretCache caretCache_;
    bool focused_ = false;
    double blinkStart_ = 0;
    Ref<View> caretView_;
    Ref<View> selectionView_;
};

}  // namespace ds
