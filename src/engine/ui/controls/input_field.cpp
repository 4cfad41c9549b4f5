/*
 * Edits text in a buffer of UTF-32 characters and mirrors it as UTF-8 in the field's value. Being
 * selected starts the editing and losing the selection ends it; between the two, keystrokes either
 * move the caret or go through Edit or Insert and then Commit, which updates the label and reports
 * a change. ShowCursor follows each step: it draws the caret or selection and scrolls the label so
 * that the caret stays in view.
 */
#include "engine/ui/controls/input_field.h"

#include "base/text.h"
#include "engine/platform/desktop.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/authored_handler_codec.h"
#include "engine/ui/controls/text_cursor.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kBlinkPeriod = 1;
// In font sizes, so larger text scrolls further per notch.
constexpr float kLinesPerNotch = 2;

// Judges one character about to be inserted at `index`. In "-1" nothing fits before the minus. In
// "1.5" a second separator is refused, whether point or comma, and integers take none at all.
bool FitsNumber(std::u32string_view text, size_t index, char32_t character, bool decimal) {
    if (index == 0 && text.starts_with('-')) return false;
    if (character == '-') return index == 0;
    if (character == '.' || character == ',') return decimal && text.find_first_of(U".,") == std::u32string_view::npos;
    return IsAsciiDigit(character);
}

}  // namespace

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Control>();
    type.Field("value", &InputField::_text);
    type.Field("limit", &InputField::_limit);
    type.Field("contentType", &InputField::_contentType);
    type.Field("multiLine", &InputField::_multiLine);
    type.Field("textLabel", &InputField::_label);
    type.Field("placeholderLabel", &InputField::_placeholder);
    type.Field("selectionColor", &InputField::_selectionColor);
    // The label's position already includes this offset. A copy that did not know it would add its
    // next scroll on top.
    type.Field("scrolledBy", &InputField::_scroll);
    DescribeEvent(type, "change", &InputField::OnValueChanged);
    DescribeEvent(type, "submit", &InputField::OnSubmit);
    DescribeEvent(type, "endEdit", &InputField::OnEndEdit);
}

bool InputField::IsAnyEditing() {
    const Object* selected = Selection::Current();
    const auto* field = selected ? selected->Get<InputField>() : nullptr;
    return field && field->IsEditing();
}

void InputField::SetText(std::string_view text) {
    const std::string before = _text;
    SetTextSilently(text);
    // Handlers get a copy, since they may set the text again while it is being passed around.
    if (_text != before) OnValueChanged.Raise(Owner(), std::string(_text));
}

void InputField::SetTextSilently(std::string_view text) {
    // A single line has no breaks: "a\r\nb" becomes "a b".
    const std::string lines = _multiLine ? std::string(text) : Replace(Replace(text, "\r", ""), "\n", " ");
    // Zero or less means no limit. The length counts UTF-16 units, so a character outside the
    // basic plane takes two.
    _text = _limit > 0 ? Utf16Left(lines, _limit) : lines;
    // Asked before the buffer changes. A caret at the end stays at the end when the new text is
    // longer.
    const bool wasAtEnd = _buffer.Caret() == _buffer.Text().size() && !_buffer.HasSelection();
    _buffer.SetText(ToUtf32(_text));
    if (wasAtEnd) _buffer.MoveCaret(_buffer.Text().size());
    ShowText();
}

void InputField::SetLimit(int limit) {
    _limit = limit;
    // Setting the text again cuts it to the new limit. No change is raised, even if characters are
    // lost.
    SetTextSilently(_text);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Shows the same text anew, as dots or in clear. The new type is applied to what is inserted
    // from now on, not to the text already there.
    SetTextSilently(_text);
}

void InputField::BeginEditing() {
    // Only selects; the editing itself starts in OnSelect.
    if (AcceptsInput()) Select();
}

void InputField::EndEditing() {
    if (IsSelected()) Selection::Clear();
}

void InputField::OnPointerDown(const PointerEvent& event) {
    if (!Takes(event)) return;
    const size_t index = IndexAt(event.position);  // Selecting the field may scroll its text.
    // Also read before the selection changes: a shift-click extends only in a field that was being
    // edited already.
    const bool extends = _editing && Input::IsShiftHeld();
    Control::OnPointerDown(event);
    BeginEditing();
    // Runs after BeginEditing because OnSelect selects the whole text, which a single click then
    // replaces with a caret.
    if (event.clickCount < 2) {
        _buffer.MoveCaret(index, extends);
    } else if (event.clickCount == 2 && _contentType != ContentType::Password) {
        _buffer.SelectWordAt(index);
    } else {
        // Three clicks or more, and also two on a password, where selecting a word would show
        // where it ends.
        _buffer.SelectAll();
    }
    ShowCursor();
}

void InputField::OnDrag(const PointerEvent& event) {
    // After a double click, a small movement of the pointer must not undo the selected word.
    if (!_editing || !event.IsPrimary() || event.clickCount > 1) return;
    _buffer.MoveCaret(IndexAt(event.position), true);
    ShowCursor();
}

void InputField::OnScroll(const PointerEvent& event) {
    const Vec2 before = _scroll;
    if (_multiLine && _label) ScrollTo(_scroll - Vec2(0, event.scroll.y * kLinesPerNotch * _label->FontSize()));
    // At either end of the text, or in a single line, the wheel passes to the nearest scroll
    // handler above the field.
    if (_scroll == before) Send(ReceiverOf<ScrollHandler>(Owner().Parent()), &ScrollHandler::OnScroll, event);
}

void InputField::OnSelect() {
    Control::OnSelect();
    _editing = AcceptsInput();
    _buffer.SelectAll();
    ShowCursor();
}

void InputField::OnDeselect() {
    Control::OnDeselect();
    // A field that was selected but did not accept input has no edit to end, and reports none.
    if (!std::exchange(_editing, false)) return;
    ShowCursor();
    OnEndEdit.Raise(Owner(), std::string(_text));
}

void InputField::OnKeystroke(const Keystroke& keystroke) {
    if (!_editing || !AcceptsInput()) return;
    const KeyCode key = keystroke.key;
    const bool isEnter = key == KeyCode::Return || key == KeyCode::KeypadEnter;
    // Tab is left to the base class and never typed. Escape ends the editing but keeps what was
    // typed.
    if (key == KeyCode::Tab) {
        Control::OnKeystroke(keystroke);
    } else if (key == KeyCode::Escape) {
        EndEditing();
    } else if (isEnter && !_multiLine) {
        Submit();
    } else if (MoveCaret(keystroke)) {
        ShowCursor();
    } else {
        // Copies before Edit runs, which for X erases the selection.
        if (keystroke.control && (key == KeyCode::C || key == KeyCode::X)) CopySelection();
        isEnter ? Insert("\n") : Edit(keystroke);
        Commit();
    }
}

void InputField::OnEnable() {
    Control::OnEnable();
    SetTextSilently(_text);
}

void InputField::OnDisable() {
    // Cleared first, so a deselection during the shutdown does not report the end of an edit.
    _editing = false;
    Control::OnDisable();
}

void InputField::OnLateFrame() {
    if (!_editing || !_label) return;
    const bool lit = std::fmod(Time::UnscaledNow() - _blinkStart, kBlinkPeriod) < kBlinkPeriod / 2;
    // A selection does not blink.
    TextCursor::Of(*_label).SetEnabled(lit || _buffer.HasSelection());
}

/// Returns whether the keystroke was one that moves the caret.
bool InputField::MoveCaret(const Keystroke& keystroke) {
    if (!_label) return false;
    const TextLayout& layout = _label->Arranged();
    const TextLayout::Line& line = layout.Lines()[layout.LineOf(_buffer.Caret())];
    // The middle of the caret's line. From there, one line height up or down lands in the middle
    // of a neighbour of equal height, clear of the border between them.
    const Vec2 caret = layout.CaretPosition(_buffer.Caret()) - Vec2(0, line.height / 2);
    // Without shift, a sideways arrow goes to the selection's edge and takes no further step.
    const bool collapses = _buffer.HasSelection() && !keystroke.shift;
    // Home and End reach the ends of the whole text in a single-line field, or with control held.
    const bool wholeText = keystroke.control || !_multiLine;
    const size_t end = _buffer.Text().size();

    size_t index = 0;
    switch (keystroke.key) {
        case KeyCode::LeftArrow:
            index = collapses ? _buffer.SelectionStart() : _buffer.StepLeft(keystroke.control);
            break;
        case KeyCode::RightArrow:
            index = collapses ? _buffer.SelectionEnd() : _buffer.StepRight(keystroke.control);
            break;
        // On the first line, up goes to the start of the text; on the last, down goes to its end.
        case KeyCode::UpArrow: index = line.first == 0 ? 0 : layout.IndexAt(caret + Vec2(0, line.height)); break;
        case KeyCode::DownArrow:
            index = &line == &layout.Lines().back() ? end : layout.IndexAt(caret - Vec2(0, line.height));
            break;
        case KeyCode::Home: index = wholeText ? 0 : line.first; break;
        case KeyCode::End: index = wholeText ? end : layout.IndexAt({line.left + line.width, caret.y}); break;
        case KeyCode::A:
            if (keystroke.control) _buffer.SelectAll();
            // A plain A is no movement and goes on to be typed.
            return keystroke.control;
        default: return false;
    }
    _buffer.MoveCaret(index, keystroke.shift);
    return true;
}

void InputField::Edit(const Keystroke& keystroke) {
    const KeyCode key = keystroke.key;
    if (key == KeyCode::Backspace) {
        _buffer.EraseTo(_buffer.StepLeft(keystroke.control));
    } else if (key == KeyCode::Delete) {
        _buffer.EraseTo(_buffer.StepRight(keystroke.control));
    } else if (keystroke.control && key == KeyCode::X) {
        // The target is the caret itself, so without a selection nothing is erased.
        _buffer.EraseTo(_buffer.Caret());
    } else if ((keystroke.control && key == KeyCode::V) || (keystroke.shift && key == KeyCode::Insert)) {
        Insert(Service<Desktop>().Clipboard());
    } else {
        Insert(keystroke.text);
    }
}

void InputField::Submit() {
    EndEditing();
    // Where nothing listens for it, the Enter goes on to the dialog around the field, whose confirming button takes it.
    if (!OnSubmit.HasSubscribers() && OnSubmit.authored.list.empty()) Selection::PassKeystrokes();
    OnSubmit.Raise(Owner(), std::string(_text));
}

void InputField::Insert(std::string_view text) {
    // Typed, pasted and Enter's text all pass through Admit, character by character.
    if (!text.empty()) _buffer.Insert(ToUtf32(text), _limit, std::bind_front(&InputField::Admit, this));
}

char32_t InputField::Admit(std::u32string_view text, size_t index, char32_t character) const {
    // Zero refuses the character. Pasting "a\r\nb" gives "a\nb" in several lines and "ab" in one.
    if (IsControl(character) && !(_multiLine && character == '\n')) return 0;
    const bool isDecimal = _contentType == ContentType::Decimal;
    if ((isDecimal || _contentType == ContentType::Integer) && !FitsNumber(text, index, character, isDecimal)) return 0;
    // The field's own rules come first, and `validate` sees only what passed them. It may put
    // another character in place of the one it gets.
    return validate ? validate(ToUtf8(text), static_cast<int>(index), character) : character;
}

void InputField::CopySelection() const {
    if (_buffer.HasSelection() && _contentType != ContentType::Password) {
        Service<Desktop>().SetClipboard(ToUtf8(_buffer.Selection()));
    }
}

size_t InputField::IndexAt(Vec2 screenPoint) const {
    if (!_label) return 0;
    return _label->Arranged().IndexAt(_label->GetRect().ScreenToLocal(screenPoint) - _label->TextCorner());
}

void InputField::Commit() {
    const std::string text = ToUtf8(_buffer.Text());
    // A keystroke that alters nothing, such as a refused character, raises no event.
    const bool changed = std::exchange(_text, text) != text;
    ShowText();
    if (changed) OnValueChanged.Raise(Owner(), text);
}

void InputField::ShowText() {
    if (_placeholder) _placeholder->SetEnabled(_text.empty());
    if (!_label) return;
    // Typed markup has to appear as the characters it consists of, or the caret's index would not
    // match the layout.
    _label->SetRichText(false);
    _label->SetWrap(_multiLine);
    _label->SetOverflow(TextOverflow::Visible);
    // One dot per character of the buffer, not per byte of the text, so that caret positions fit
    // the dots.
    _label->SetText(_contentType == ContentType::Password ? Repeat("•", static_cast<int>(_buffer.Text().size()))
                                                          : _text);
    ShowCursor();
}

void InputField::ShowCursor() {
    if (!_label) return;
    if (!_editing) {
        if (auto* cursor = _label->Owner().FindInChildren<TextCursor>(Include::Inactive)) cursor->SetEnabled(false);
        // A field at rest shows the beginning of its text.
        return ScrollTo({});
    }
    // Restarts the blinking, so the caret is visible right after it moves.
    _blinkStart = Time::UnscaledNow();
    TextCursor::Of(*_label).Show(*_label, _buffer.SelectionStart(), _buffer.SelectionEnd(),
                                 _buffer.HasSelection() ? _selectionColor : _label->GetColor());

    const TextLayout& layout = _label->Arranged();
    const Vec2 caret = layout.CaretPosition(_buffer.Caret());
    const Vec2 box = _label->GetRect().Size();
    const float lineHeight = layout.Lines().front().height;
    // Moves only as far as the caret needs. In a box 100 high with lines of 20, a caret line whose
    // top is at -120 allows 40 to 120, so a scroll of 0 becomes 40.
    ScrollTo(_multiLine ? Vec2(0, Clamp(_scroll.y, lineHeight - box.y - caret.y, -caret.y))
                        : Vec2(Clamp(_scroll.x, -caret.x, box.x - caret.x), 0));
}

/// No further than it takes to bring either end of the text into the label's box.
void InputField::ScrollTo(Vec2 scroll) {
    UiRect& rect = _label->GetRect();
    if (scroll != Vec2()) {
        const auto lines = _label->Arranged().Lines();
        const Vec2 start = _label->Arranged().CaretPosition(0);
        const Vec2 end(_label->Arranged().CaretPosition(_buffer.Text().size()).x,
                       lines.back().top - lines.back().height);
        // A text 250 wide in a box of 200 may move from -50 to 0; one that fits does not move.
        scroll.x = Clamp(scroll.x, std::min(rect.Width() - end.x, 0.0f), std::max(-start.x, 0.0f));
        // Upwards likewise: with the last line ending at -300 and a box of 100, the range is 0 to
        // 200.
        scroll.y = Clamp(scroll.y, std::min(-start.y, 0.0f), std::max(-rect.Height() - end.y, 0.0f));
    }
    // Adds just the difference to the last scroll, which preserves the position that the label was
    // given.
    if (scroll != _scroll) rect.SetAnchoredPosition(rect.AnchoredPosition() + scroll - std::exchange(_scroll, scroll));
}

}  // namespace cinder
