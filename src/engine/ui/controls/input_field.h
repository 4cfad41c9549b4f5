#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/controls/control.h"
#include "engine/ui/controls/control_event.h"
#include "engine/ui/controls/text_buffer.h"

namespace cinder {

class Label;

/// What may be typed, and how it shows.
enum class ContentType { Plain, Integer, Decimal, Password };

/// Editable text. It is being edited while it is the selected control.
class InputField final : public Control, public DragHandler, public ScrollHandler {
public:
    static void Describe(TypeBuilder<InputField>& type);

    /// Whether the keyboard belongs to an input field now, so that keys must not act as shortcuts.
    static bool IsAnyEditing();

    ControlEvent<std::string> OnValueChanged;
    /// Enter was pressed in a single-line field; `OnEndEdit` has been raised before.
    ControlEvent<std::string> OnSubmit;
    /// Editing ended by Enter, Escape, Tab, a press elsewhere or `EndEditing`.
    ControlEvent<std::string> OnEndEdit;

    /// Sees each typed or pasted character with the text and the index at which it would go, and gives the character
    /// to insert, or 0 to refuse it.
    std::function<char32_t(std::string_view text, int index, char32_t character)> validate;

    const std::string& Text() const { return _text; }
    /// Cuts the text to the limit, but does not validate it.
    void SetText(std::string_view text);
    void SetTextSilently(std::string_view text);

    /// In UTF-16 units; 0 is none.
    int Limit() const { return _limit; }
    void SetLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);

    Label* TextLabel() const { return _label.Get(); }
    /// Shows while the text is empty.
    Label* Placeholder() const { return _placeholder.Get(); }

    bool IsEditing() const { return _editing; }
    /// Takes the keyboard, with all text selected.
    void BeginEditing();
    void EndEditing();
    /// In characters.
    int CaretPosition() const { return static_cast<int>(_buffer.Caret()); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnScroll(const PointerEvent& event) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeystroke(const Keystroke& keystroke) override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    bool MoveCaret(const Keystroke& keystroke);
    void Edit(const Keystroke& keystroke);
    void Submit();
    void Insert(std::string_view text);
    char32_t Admit(std::u32string_view text, size_t index, char32_t character) const;
    void CopySelection() const;
    size_t IndexAt(Vec2 screenPoint) const;

    /// Takes over what was done to the buffer.
    void Commit();
    void ShowText();
    void ShowCursor();
    void ScrollTo(Vec2 scroll);

    std::string _text;
    int _limit = 0;
    ContentType _contentType = ContentType::Plain;
    bool _multiLine = false;
    Ref<Label> _label;
    Ref<Label> _placeholder;
    Color _selectionColor{0.45f, 0.65f, 0.9f, 0.4f};
    Vec2 _scroll;  ///< How far the label is moved from its place.

    TextBuffer _buffer;
    bool _editing = false;
    double _blinkStart = 0;
};

/// What is typed into a field that its template may leave out; nothing without the field.
inline std::string TextOf(const Ref<InputField>& field) {
    return field ? field->Text() : std::string();
}

}  // namespace cinder
