#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace cinder {

/// Text being edited, with its caret and selection. Indexes count whole characters.
class TextBuffer {
public:
    /// Gives the character to insert into `text` at `index`, or 0 to refuse it.
    using Filter = std::function<char32_t(std::u32string_view text, size_t index, char32_t character)>;

    const std::u32string& Text() const { return _text; }
    /// The caret and the selection stay where they are, as far as the new text reaches.
    void SetText(std::u32string text);

    size_t Caret() const { return _caret; }
    /// With `extend`, the selection's other end stays behind.
    void MoveCaret(size_t index, bool extend = false);

    bool HasSelection() const { return _caret != _anchor; }
    size_t SelectionStart() const { return std::min(_caret, _anchor); }
    size_t SelectionEnd() const { return std::max(_caret, _anchor); }
    std::u32string_view Selection() const;
    void SelectAll();
    void SelectWordAt(size_t index);

    /// Where one step from the caret leads, by a character or by a word.
    size_t StepLeft(bool byWord) const;
    size_t StepRight(bool byWord) const;

    /// Types over the selection, which stays if every character is refused. `limit` is in UTF-16 units; 0 is none.
    void Insert(std::u32string_view characters, int limit, const Filter& filter);
    /// Erases the selection or, without one, the text between the caret and `index`.
    void EraseTo(size_t index);

private:
    std::u32string _text;
    size_t _caret = 0;
    size_t _anchor = 0;
};

}  // namespace cinder
