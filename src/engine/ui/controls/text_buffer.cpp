/*
 * Edits a string around two indexes, the caret and the anchor, with the selection being whatever
 * lies between them. Each change leaves both within the text, so slices need no check. The steps
 * only compute an index, for `MoveCaret` or `EraseTo` to use.
 */
#include "engine/ui/controls/text_buffer.h"

#include "base/text.h"

namespace cinder {
namespace {

int Utf16Units(std::u32string_view text) {
    constexpr char32_t kLastSingleUnit = 0xFFFF;
    return static_cast<int>(std::ssize(text) +
                            std::ranges::count_if(text, [](char32_t c) { return c > kLastSingleUnit; }));
}

size_t SkipLeft(std::u32string_view text, size_t index, bool overWord) {
    while (index > 0 && IsLetterOrDigit(text[index - 1]) == overWord) {
        --index;
    }
    return index;
}

size_t SkipRight(std::u32string_view text, size_t index, bool overWord) {
    while (index < text.size() && IsLetterOrDigit(text[index]) == overWord) {
        ++index;
    }
    return index;
}

}  // namespace

void TextBuffer::SetText(std::u32string text) {
    _text = std::move(text);
    _caret = std::min(_caret, _text.size());
    _anchor = std::min(_anchor, _text.size());
}

void TextBuffer::MoveCaret(size_t index, bool extend) {
    _caret = std::min(index, _text.size());
    if (!extend) {
        _anchor = _caret;
    }
}

std::u32string_view TextBuffer::Selection() const {
    return std::u32string_view(_text).substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void TextBuffer::SelectAll() {
    _anchor = 0;
    _caret = _text.size();
}

void TextBuffer::SelectWordAt(size_t index) {
    index = std::min(index, _text.size());
    // In `ab cd`, index 2 selects `ab`, since a word may end at the index; between two separators
    // the selection comes out empty.
    _anchor = SkipLeft(_text, index, true);
    _caret = SkipRight(_text, index, true);
}

size_t TextBuffer::StepLeft(bool byWord) const {
    // Separators go first, then the word: from 4 in `ab, cd` the skips give 2, then 0. Taking the
    // maximum before subtracting keeps an unsigned 0 from wrapping round.
    return byWord ? SkipLeft(_text, SkipLeft(_text, _caret, false), true) : std::max<size_t>(_caret, 1) - 1;
}

size_t TextBuffer::StepRight(bool byWord) const {
    return byWord ? SkipRight(_text, SkipRight(_text, _caret, false), true) : std::min(_caret + 1, _text.size());
}

void TextBuffer::Insert(std::u32string_view characters, int limit, const Filter& filter) {
    const size_t start = SelectionStart();
    std::u32string edited = _text;
    edited.erase(start, SelectionEnd() - start);
    int length = Utf16Units(edited);
    size_t index = start;
    for (const char32_t typed : characters) {
        const char32_t character = filter ? filter(edited, index, typed) : typed;
        if (character == 0) {
            continue;
        }
        length += Utf16Units({&character, 1});
        // With `ab` and a limit of 3, an emoji of two units would make 4, so it and all that
        // follows are dropped, while what was inserted before it stays.
        if (limit > 0 && length > limit) {
            break;
        }
        edited.insert(index++, 1, character);
    }
    if (index > start) {
        _text = std::move(edited);
        MoveCaret(index);
    }
}

void TextBuffer::EraseTo(size_t index) {
    if (!HasSelection()) {
        // Extending to `index` turns the span into a selection, so both cases share one erase.
        MoveCaret(index, true);
    }
    const size_t start = SelectionStart();
    _text.erase(start, SelectionEnd() - start);
    MoveCaret(start);
}

}  // namespace cinder
