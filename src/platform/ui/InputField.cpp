/*
 * Edits one line of UTF-8 text, with the caret and the selection's other end counted in code
 * points and turned into byte offsets just before a change. A press or ActivateInputField leads to
 * OnSelect, which takes the focus; OnUpdateSelected then turns keyboard events into edits, and
 * Changed refreshes the label and tells the listeners. The focus is given up only in EndEdit.
 * Update places the caret or the highlight from widths that are measured with a separate label and
 * cached until text, caret, selection or font change.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"

namespace ds {
namespace {

// Valid UTF-8 without control characters: what a one-line field can hold.
std::string Clean(std::string_view raw) {
    std::string s = utf8::Sanitize(raw);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        uint32_t cp = 0;
        size_t n = utf8::DecodeAt(s, i, &cp);
        // Dropped characters leave no gap: a pasted "a", line break, "b" becomes "ab".
        if (cp >= 0x20 && cp != 0x7F) out.append(s, i, n);
        i += n;
    }
    return out;
}

int Length(const std::string& s) {
    return static_cast<int>(utf8::Length(s));
}

// A label nobody sees, used to measure text the way the field's label draws it.
Text& Probe() {
    // One label shared by all fields and never destroyed, so MeasurePrefix has to set size, style
    // and text before each measurement.
    static Text* probe = new Text();
    return *probe;
}

}  // namespace

std::function<void(bool)> InputField::onRequestKeyboard;

void InputField::Awake() {
    Selectable::Awake();
    if (Text* t = textComponent.get()) t->SetWrap(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    if (focused_) {
        EventSystem* es = EventSystem::current();
        if (es && es->currentSelected() == view()) es->SetSelected(nullptr);
        // Does nothing if clearing the selection already ended the edit through OnDeselect;
        // otherwise, as with no event system, it ends it here.
        EndEdit();
    }
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // A field made non-interactable in the middle of an edit gives up the focus on its next
    // update.
    if (focused_ && !IsInteractable()) DeactivateInputField();
    UpdateCaret();
}

void InputField::Assign(std::string_view t, bool notify) {
    std::string s = Clean(t);
    if (characterLimit > 0 && Length(s) > characterLimit)
        s = std::string(utf8::Prefix(s, characterLimit));
    // Compared after cleaning and cutting, so input that reduces to the current text causes no
    // event.
    if (s == text_) return;
    text_ = std::move(s);
    // The old caret may lie past the new end: at 5 in "hello", it moves to 2 when the text becomes
    // "hi".
    caret_ = std::min(caret_, Length(text_));
    anchor_ = focused_ ? std::min(anchor_, Length(text_)) : -1;
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int cp) {
    // The clamp lets the arrow keys pass caret_ - 1 or caret_ + 1 unchecked; Left at 0 stays at 0.
    caret_ = std::clamp(cp, 0, Length(text_));
    anchor_ = -1;
    blinkStart_ = Time::unscaledTime();
}

void InputField::SelectAll() {
    caret_ = Length(text_);
    anchor_ = text_.empty() ? -1 : 0;
    blinkStart_ = Time::unscaledTime();
}

// Changes the text without refreshing the label or notifying, so a caller that gets true must go
// on to call Changed.
bool InputField::EraseSelection() {
    if (!HasSelection()) {
        // The anchor can equal the caret, as when SetText("") pulls both to 0. Left in place, it
        // would turn the next typed letter into a selection.
        anchor_ = -1;
        return false;
    }
    int from = selectionStart(), to = selectionEnd();
    // Indices become byte offsets here: in "né!" the selection [1, 2) covers bytes 1 to 3, as "é"
    // takes two.
    size_t a = utf8::OffsetOf(text_, from), b = utf8::OffsetOf(text_, to);
    text_.erase(a, b - a);
    caret_ = from;
    anchor_ = -1;
    return true;
}

void InputField::Changed() {
    blinkStart_ = Time::unscaledTime();
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Insert(std::string_view typed) {
    std::string add = Clean(typed);
    if (add.empty()) return;
    // Erased before the room is counted, so with a limit of 5 and "hello" all selected, a typed
    // "a" still fits.
    bool erased = EraseSelection();
    if (characterLimit > 0) {
        int room = characterLimit - Length(text_);
        if (room <= 0) {
            // A limit lowered below the current length can leave no room even after the erase; the
            // removed text must still be reported.
            if (erased) Changed();
            return;
        }
        // With a limit of 5 and 3 code points present, only the first 2 of a pasted 4 go in.
        add = std::string(utf8::Prefix(add, static_cast<size_t>(room)));
    }
    text_.insert(utf8::OffsetOf(text_, caret_), add);
    caret_ += Length(add);
    Changed();
}

void InputField::Backspace() {
    if (EraseSelection()) return Changed();
    if (caret_ <= 0) return;
    size_t end = utf8::OffsetOf(text_, caret_);
    // Steps back over a whole code point: after "né" the end is byte 3 and the start byte 1, so
    // two bytes go while caret_ drops by one.
    size_t start = utf8::PrevStart(text_, end);
    text_.erase(start, end - start);
    --caret_;
    Changed();
}

void InputField::DeleteForward() {
    if (EraseSelection()) return Changed();
    if (caret_ >= Length(text_)) return;
    size_t start = utf8::OffsetOf(text_, caret_);
    text_.erase(start, utf8::NextStart(text_, start) - start);
    Changed();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    // Read before ActivateInputField, which can set focused_ and so make the first tap look like a
    // later one.
    bool wasFocused = focused_;
    ActivateInputField();
    // The tap that gives the focus keeps the whole text selected; later taps place the caret.
    if (focused_ && wasFocused) SetCaretPosition(CaretFromPoint(e.position));
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current())
        es->SetSelected(view());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    EventSystem* es = EventSystem::current();
    if (es && es->currentSelected() == view()) es->SetSelected(nullptr);
    EndEdit();
}

void InputField::OnSelect() {
    if (focused_) return;
    focused_ = true;
    SelectAll();
    // The callback is static and may be unset; calling an empty std::function would throw.
    if (onRequestKeyboard) onRequestKeyboard(true);
    UpdateCaret();
}

void InputField::OnDeselect() {
    EndEdit();
}

// focused_ is cleared before any callback runs, so a listener that disables or deactivates the
// field comes back here and returns at once, and onEndEdit fires once per edit. The caret index is
// kept, the selection is not.
void InputField::EndEdit() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = -1;
    if (onRequestKeyboard) onRequestKeyboard(false);
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

void InputField::OnUpdateSelected() {
    for (const KeyboardEvent& k : Input::keyboardEvents()) {
        // Checked for each event, since Enter or a listener can end the edit partway through the
        // list; the remaining events are then ignored.
        if (!focused_ || !isActiveAndEnabled()) return;
        if (k.isText) {
            Insert(k.text);
            continue;
        }
        switch (k.key) {
            case Key::Backspace:
                Backspace();
                break;
            case Key::Delete:
                DeleteForward();
                break;
            case Key::Left:
                // With a selection, the arrows jump to its edge instead of moving by one: for [1,
                // 4), Left goes to 1 and Right to 4.
                SetCaretPosition(HasSelection() ? selectionStart() : caret_ - 1);
                break;
            case Key::Right:
                SetCaretPosition(HasSelection() ? selectionEnd() : caret_ + 1);
                break;
            case Key::Home:
                SetCaretPosition(0);
                break;
            case Key::End:
                SetCaretPosition(Length(text_));
                break;
            case Key::SelectAll:
                SelectAll();
                break;
            case Key::Enter:
            case Key::Escape:
                DeactivateInputField();
                break;
        }
    }
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.get()) t->SetText(text_);
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

// Measures the prefix as one string, so shaping across letters counts. The width depends on the
// text, font size and style, which is why the caret cache compares those.
float InputField::MeasurePrefix(int codePoints) const {
    Text* t = textComponent.get();
    if (!t || codePoints <= 0) return 0;
    Text& probe = Probe();
    probe.SetFontSize(t->fontSize());
    probe.SetFontStyle(t->fontStyle());
    probe.SetText(std::string(utf8::Prefix(text_, static_cast<size_t>(codePoints))));
    return probe.PreferredSize(0).x;
}

int InputField::CaretFromPoint(Vec2 screen) const {
    Text* t = textComponent.get();
    Vec2 local;
    int n = Length(text_);
    if (!t || !EventSystem::ScreenToLocal(t->view(), screen, &local)) return n;
    Rect r = t->view()->rect();
    float full = MeasurePrefix(n);
    // The alignment value counts row by row, three to a row: the remainder gives left, centre,
    // right and the quotient top, middle, bottom. With a rect from 0 to 200 and text 80 wide, x0
    // is 0, 60 or 120.
    int h = static_cast<int>(t->alignment()) % 3;
    float x0 = h == 0 ? r.x : h == 1 ? r.center().x - full / 2 : r.xMax() - full;
    int best = n;
    float bestDist = 1e30f;
    for (int i = 0; i <= n; ++i) {
        float d = std::fabs(x0 + MeasurePrefix(i) - local.x);
        // The nearest boundary wins, and a tie keeps the earlier one. With prefix widths 0, 10, 20
        // and a tap 14 past x0, the distances 14, 4, 6 give index 1.
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return best;
}

View* InputField::EnsureSelectionView() {
    if (View* v = selectionView_.get()) return v;
    Text* t = textComponent.get();
    if (!t) return nullptr;
    // Behind the letters: the label's first child, drawn before the caret.
    View* v = t->view()->CreateChild("Selection");
    v->SetSiblingIndex(0);
    // Keeps the highlight from being arranged as an item should the label's view carry a layout
    // group.
    v->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* img = v->AddComponent<Image>();
    img->SetRaycastTarget(false);
    img->SetColor(selectionColor);
    selectionView_ = v;
    return v;
}

View* InputField::EnsureCaretView() {
    if (View* v = caretView_.get()) return v;
    Text* t = textComponent.get();
    if (!t) return nullptr;
    View* v = t->view()->CreateChild("Caret");
    v->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* img = v->AddComponent<Image>();
    img->SetRaycastTarget(false);
    img->SetColor(caretColor);
    caretView_ = v;
    return v;
}

// Shows either the highlight or the blinking caret, never both. Their views are created when first
// needed; after that they are only enabled or disabled.
void InputField::UpdateCaret() {
    bool selecting = focused_ && isActiveAndEnabled() && HasSelection();
    View* sel = selecting ? EnsureSelectionView() : selectionView_.get();
    if (sel) {
        if (auto* img = sel->GetComponent<Image>()) img->SetEnabled(selecting);
    }
    bool show = focused_ && isActiveAndEnabled() && !selecting;
    if (selecting) {
        Text* t = textComponent.get();
        Rect r = t->view()->rect();
        CaretCache& cc = caretCache_;
        // The rect and alignment are not cached but read on each call, so a moved or resized label
        // needs no new measurement.
        if (cc.text != text_ || cc.caret != caret_ || cc.anchor != anchor_ ||
            cc.fontSize != t->fontSize() || cc.style != t->fontStyle()) {
            cc.text = text_;
            cc.caret = caret_;
            cc.anchor = anchor_;
            cc.fontSize = t->fontSize();
            cc.style = t->fontStyle();
            cc.full = MeasurePrefix(Length(text_));
            // A caret at the end reuses the full width. After SelectAll the anchor is 0, so one
            // measurement serves all three values.
            cc.prefix = caret_ == Length(text_) ? cc.full : MeasurePrefix(caret_);
            cc.anchorPrefix = anchor_ == Length(text_) ? cc.full : MeasurePrefix(anchor_);
        }
        int h = static_cast<int>(t->alignment()) % 3;
        float x0 = h == 0 ? r.x : h == 1 ? r.center().x - cc.full / 2 : r.xMax() - cc.full;
        UpdateSelection(x0, r);
    }
    if (show && caretBlinkRate > 0) {
        // At 0.85 blinks per second the period is about 1.18 s, with the caret visible for the
        // first 0.59 s. Edits and caret moves reset blinkStart_, so it shows at once; a rate of 0
        // or less keeps it lit.
        double period = 1.0 / caretBlinkRate;
        show = std::fmod(Time::unscaledTime() - blinkStart_, period) < period / 2;
    }
    View* v = show ? EnsureCaretView() : caretView_.get();
    if (!v) return;
    if (auto* img = v->GetComponent<Image>()) img->SetEnabled(show);
    if (!show) return;
    Text* t = textComponent.get();
    Rect r = t->view()->rect();
    CaretCache& cc = caretCache_;
    if (cc.text != text_ || cc.caret != caret_ || cc.fontSize != t->fontSize() ||
        cc.style != t->fontStyle()) {
        cc.text = text_;
        cc.caret = caret_;
        // No live anchor_ is -2 (it is -1 or an index), so the next selection is sure to measure
        // again.
        cc.anchor = -2;  // the selection's measure is stale
        cc.fontSize = t->fontSize();
        cc.style = t->fontStyle();
        cc.full = MeasurePrefix(Length(text_));
        cc.prefix = caret_ == Length(text_) ? cc.full : MeasurePrefix(caret_);
    }
    float full = cc.full;
    float x0;
    int h = static_cast<int>(t->alignment()) % 3, vert = static_cast<int>(t->alignment()) / 3;
    x0 = h == 0 ? r.x : h == 1 ? r.center().x - full / 2 : r.xMax() - full;
    float height = t->fontSize() * 1.2f;
    float y = vert == 0 ? r.yMax() - height / 2 : vert == 1 ? r.center().y : r.y + height / 2;
    float x = x0 + cc.prefix;
    // With centre anchors and pivot, the position is an offset from the rect's centre: x = 30 in a
    // rect from 0 to 200 becomes -70.
    v->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    v->SetPivot({0.5f, 0.5f});
    v->SetSizeDelta({caretWidth, height});
    v->SetAnchoredPosition({x - r.center().x, y - r.center().y});
}

// Relies on UpdateCaret having just refreshed the cached widths. With x0 = 60, prefix 80 and
// anchorPrefix 0, the highlight runs from 60 to 140: width 80, centred at 100.
void InputField::UpdateSelection(float x0, const Rect& r) {
    View* v = selectionView_.get();
    Text* t = textComponent.get();
    if (!v || !t) return;
    const CaretCache& cc = caretCache_;
    float a = x0 + std::min(cc.prefix, cc.anchorPrefix);
    float b = x0 + std::max(cc.prefix, cc.anchorPrefix);
    float height = t->fontSize() * 1.25f;
    int vert = static_cast<int>(t->alignment()) / 3;
    float y = vert == 0 ? r.yMax() - height / 2 : vert == 1 ? r.center().y : r.y + height / 2;
    v->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    v->SetPivot({0.5f, 0.5f});
    v->SetSizeDelta({b - a, height});
    v->SetAnchoredPosition({(a + b) / 2 - r.center().x, y - r.center().y});
}

}  // namespace ds
