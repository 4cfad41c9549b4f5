/*
 * Turns styled text into positioned glyphs and maps between characters and places. Shape comes
 * first and stores one advance per character as a fraction of the font size, so the same shapes
 * can be measured at any size. Arrange then chooses the size, collects the lines and places their
 * glyphs; the caret methods read those lines and need it to have run. BreakLine is the one place
 * where lines are broken, shared by measuring and arranging. Heights count upwards from the box's
 * top edge, so what lies below it is negative.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "engine/text/font.h"
#include "engine/text/font_face.h"

namespace cinder {
namespace {

/// Lets a text fit a box of exactly its preferred size, whatever rounding the size went through.
constexpr float kTolerance = 0.01f;
constexpr float kSpacesPerTab = 4;

// The zero-width space breaks a line although it draws nothing; a no-break space is left out on
// purpose of its meaning.
bool IsBreakingSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u200B';
}

bool IsDash(char32_t code) {
    return code == U'-' || code == U'–' || code == U'—';
}

/// Control characters, the soft hyphen, joiners, direction marks and variation selectors.
bool IsInvisible(char32_t code) {
    const auto within = [code](char32_t first, char32_t last) { return code >= first && code <= last; };
    return IsControl(code) || code == 0xAD || code == 0xFEFF || within(0x200B, 0x200F) || within(0x202A, 0x202E) ||
           within(0x2060, 0x206F) || within(0xFE00, 0xFE0F);
}

FontStyle StyleOf(const StyledCharacter& character, FontStyle base) {
    // Tags can only add to the base style: bit 1 is bold and bit 2 is italic.
    return static_cast<FontStyle>(static_cast<int>(base) | (character.bold ? 1 : 0) | (character.italic ? 2 : 0));
}

}  // namespace

void TextLayout::Shape(std::string_view text, const TextStyle& style) {
    _style = style;
    if (!_style.font) _style.font = Font::Default();
    _byteCount = text.size();
    ReadStyledText(text, style.richText, _characters);
    if (style.upperCase) {
        // One code replaces one code, so characters, shapes and byte offsets keep matching by
        // index.
        for (StyledCharacter& character : _characters) character.code = ToUpper(character.code);
    }

    _shapes.clear();
    for (const StyledCharacter& character : _characters) {
        const FontStyle fontStyle = StyleOf(character, style.fontStyle);
        Shaped shape;
        if (character.code == U'\t') {
            shape.advance = kSpacesPerTab * _style.font->Find(U' ', fontStyle).advance;
        } else if (!IsInvisible(character.code)) {
            const Font::Glyph glyph = _style.font->Find(character.code, fontStyle);
            // White space keeps its advance but gets no face, which marks it as not drawn for the
            // methods below.
            shape = {IsWhiteSpace(character.code) ? nullptr : glyph.face, glyph.index, glyph.advance};
        }
        if (shape.face && !_shapes.empty() && _shapes.back().face == shape.face) {
            // Kerning goes into the advance of the glyph before: 0.6 with a kerning of -0.05
            // becomes 0.55. Pairs from different faces or with a space between them have none.
            _shapes.back().advance += shape.face->Kerning(_shapes.back().glyph, shape.glyph);
        }
        _shapes.push_back(shape);
    }
}

// Finds where the line that starts at `first` ends. `end` is one past its last character and takes
// in the space or newline it breaks at, while `width` leaves out the spaces at a wrap. With
// advances of 0.5 and a limit of 2, "ab cd" reaches 2.5 at the d, so the line goes back to end 3
// with width 1.
TextLayout::Break TextLayout::BreakLine(size_t first, float limit) const {
    std::optional<Break> afterWord;
    std::optional<Break> beforeDash;
    float pen = 0;
    float inked = 0;
    for (size_t i = first; i < _characters.size(); ++i) {
        const char32_t code = _characters[i].code;
        // Not marked as last even at the end of the text, so a closing newline yields one more,
        // empty line.
        if (code == U'\n') return {.end = i + 1, .width = pen};

        const float next = pen + _shapes[i].advance;
        if (IsBreakingSpace(code)) {
            // A dash between spaces stays with the word before it, and a line opens with it only when nothing else
            // can.
            if (inked > 0) (LoneDashAt(i + 1) ? beforeDash : afterWord) = {.end = i + 1, .width = inked};
        } else if (next > limit && i > first && next > pen) {
            return afterWord ? *afterWord : beforeDash.value_or(Break{.end = i, .width = pen, .splitsWord = true});
        } else {
            inked = next;
            // A dash after a space is a minus sign or leads its word.
            if (IsDash(code) && i > first && _shapes[i - 1].face) afterWord = {.end = i + 1, .width = inked};
        }
        pen = next;
    }
    // Spaces at the end of the text count, but only up to the limit: ink to 3, a pen at 3.5 and a
    // limit of 3.2 give 3.2.
    return {.end = _characters.size(), .width = std::max(inked, std::min(pen, limit)), .isLast = true};
}

TextLayout::Extent TextLayout::Measure(float limit) const {
    Extent extent;
    // Runs at least once, so an empty text has one line.
    for (Break line; !line.isLast; ++extent.lines) {
        line = BreakLine(line.end, limit);
        extent.width = std::max(extent.width, line.width);
        extent.splitsWord |= line.splitsWord;
    }
    return extent;
}

float TextLayout::WrapLimit(float width, float fontSize) const {
    // Turns pixels into the unit of the advances: a box 100 wide at size 20 holds about 5.
    return _style.wrap ? (width + kTolerance) / fontSize : kInfinity;
}

float TextLayout::HeightOf(size_t lines, float fontSize) const {
    // `lines` must be at least 1. The first line counts in full and later ones by the spacing:
    // three lines at 1.5 make four line heights.
    return fontSize * kLineHeight * (1 + _style.lineSpacing * static_cast<float>(lines - 1));
}

float TextLayout::LargestSize() const {
    // The larger of the two bounds, so that the search in ChooseSize does not start below the
    // minimum.
    return _style.bestFit ? std::max(_style.minSize, _style.maxSize) : _style.size;
}

float TextLayout::PreferredWidth() const {
    return Measure(kInfinity).width * LargestSize();
}

float TextLayout::NarrowestWidth() const {
    if (!_style.wrap) return PreferredWidth();
    float word = 0;
    float longest = 0;
    for (size_t i = 0; i < _characters.size(); ++i) {
        const char32_t code = _characters[i].code;
        // Only spaces and newlines end a word here, so a hyphenated word counts as a whole.
        word = IsBreakingSpace(code) || code == U'\n' ? 0 : word + _shapes[i].advance;
        longest = std::max(longest, word);
    }
    return longest * LargestSize();
}

float TextLayout::PreferredHeight(float width) const {
    const float size = LargestSize();
    return HeightOf(Measure(WrapLimit(width, size)).lines, size);
}

std::vector<char32_t> TextLayout::MissingCharacters() const {
    std::vector<char32_t> missing;
    for (size_t i = 0; i < _shapes.size(); ++i) {
        // Index 0 is the face's missing-character box. A character that occurs twice is listed
        // twice.
        if (_shapes[i].face && _shapes[i].glyph == 0) missing.push_back(_characters[i].code);
    }
    return missing;
}

float TextLayout::ChooseSize(Vec2 box) const {
    if (!_style.bestFit) return _style.size;
    // Tries whole steps down from the largest size: from 20 to a minimum of 17.5 it tests 20, 19
    // and 18. The minimum is returned without a test.
    for (float size = LargestSize(); size > _style.minSize; size -= 1) {
        const Extent extent = Measure(WrapLimit(box.x, size));
        const bool fitsWidth = !extent.splitsWord && extent.width * size <= box.x + kTolerance;
        if (fitsWidth && HeightOf(extent.lines, size) <= box.y + kTolerance) return size;
    }
    return _style.minSize;
}

void TextLayout::Arrange(Vec2 box) {
    _fontSize = ChooseSize(box);
    _overflows = false;
    CollectLines(box);

    const float height = HeightOf(_lines.size(), _fontSize);
    // Capitals sit in the middle of their line, so a centred caption looks centred.
    const float ascent = _fontSize * (kLineHeight + _style.font->CapHeight(_style.fontStyle)) / 2;
    // Copied before PlaceLine runs, which may set `_overflows` for a line that is merely too wide.
    const bool linesLeftOut = _overflows;
    // For text 30 high in a box of 100, top alignment gives 0 and bottom alignment -70, so that
    // the text ends at -100.
    float top = (height - box.y) * (1 - AlignmentPoint(_style.alignment).y);

    _glyphs.clear();
    _size = {0, height};
    for (Line& line : _lines) {
        line.top = top;
        line.baseline = top - ascent;
        line.height = _fontSize * kLineHeight;
        PlaceLine(line, box.x, linesLeftOut && &line == &_lines.back());
        _size.x = std::max(_size.x, line.width);
        top -= line.height * _style.lineSpacing;
    }
    // The room above and below the letters may leave the box without anybody noticing.
    const float inkedHeight = height - _fontSize * (kLineHeight - 1);
    _overflows |= !_glyphs.empty() && (_size.x > box.x + kTolerance || inkedHeight > box.y + kTolerance);
}

// Looks for the narrowest limit that keeps the number of lines, so that centred lines come out
// about equally long. Twelve halvings bring it to within 1/4096 of the original limit.
float TextLayout::BalancedLimit(float limit) const {
    if (limit == kInfinity || AlignmentPoint(_style.alignment).x != 0.5f) return limit;
    const Extent greedy = Measure(limit);
    if (greedy.lines < 2 || greedy.splitsWord) return limit;
    float narrower = 0;
    float wide = limit;
    for (int step = 0; step < 12; ++step) {
        const float middle = (narrower + wide) / 2;
        const Extent extent = Measure(middle);
        (extent.lines == greedy.lines && !extent.splitsWord ? wide : narrower) = middle;
    }
    // `wide` is the bound known to keep the line count; `narrower` might add a line or split a
    // word.
    return wide;
}

void TextLayout::CollectLines(Vec2 box) {
    _lines.clear();
    _splitsWord = false;
    const float limit = BalancedLimit(WrapLimit(box.x, _fontSize));
    bool aboveSplitsWord = false;
    for (Break line; !line.isLast;) {
        const size_t first = line.end;
        // The first line is taken even when the box is too low for it, so `_lines` is not empty
        // afterwards.
        const bool fits = _lines.empty() || HeightOf(_lines.size() + 1, _fontSize) <= box.y + kTolerance;
        if (!fits && _style.overflow != TextOverflow::Visible) {
            // An empty line after a closing newline may be dropped without counting as overflow.
            _overflows = first < _characters.size();
            return;
        }
        // Read before `line` is replaced, so after the loop it tells about the line above the
        // last.
        aboveSplitsWord = line.splitsWord;
        line = BreakLine(first, limit);
        _splitsWord |= line.splitsWord;
        _lines.push_back({.first = first, .end = line.end, .width = line.width * _fontSize});
    }
    KeepLastWordCompany(limit, aboveSplitsWord);
}

// Spares the last line from holding a single word by moving the last word of the line above down
// to it: "one two three / four" becomes "one two / three four".
void TextLayout::KeepLastWordCompany(float limit, bool aboveSplitsWord) {
    // A centred text is balanced over its lines already.
    if (_lines.size() < 2 || aboveSplitsWord || AlignmentPoint(_style.alignment).x == 0.5f) return;
    Line& last = _lines.back();
    Line& above = _lines[_lines.size() - 2];
    // A line that ends in a newline was broken by the writer, and an empty last line has no word
    // to accompany.
    if (_characters[above.end - 1].code == U'\n' || InkedWidth(last.first, last.end) <= 0) return;
    if (LastWordStart(last.first, last.end) != last.first) return;
    const size_t moved = LastWordStart(above.first, above.end);
    // The line above must keep at least two words, or it would be the lonely one instead.
    if (LastWordStart(above.first, moved) == above.first) return;
    const Break together = BreakLine(moved, limit);
    if (!together.isLast || together.splitsWord) return;
    above.end = moved;
    above.width = InkedWidth(above.first, moved);
    last = {.first = moved, .end = together.end, .width = together.width * _fontSize};
}

// Skips spaces at the end, then searches backwards for the nearest place where BreakLine could
// break: in "red blue-green " it finds "green". The search begins before the last character, so a
// closing dash belongs to its word. Returns `first` when there is only one word.
size_t TextLayout::LastWordStart(size_t first, size_t end) const {
    while (end > first && IsBreakingSpace(_characters[end - 1].code)) --end;
    // As in BreakLine: after a space but before a dash between spaces, or after a dash that follows a letter.
    for (size_t start = end - std::min<size_t>(end - first, 1); start > first; --start) {
        const char32_t before = _characters[start - 1].code;
        if (IsBreakingSpace(before) && !LoneDashAt(start)) return start;
        if (IsDash(before) && start - 1 > first && _shapes[start - 2].face) return start;
    }
    return first;
}

// Checks only what follows the dash; the callers have seen the space before it.
bool TextLayout::LoneDashAt(size_t index) const {
    if (index >= _characters.size() || !IsDash(_characters[index].code)) return false;
    return index + 1 == _characters.size() || IsBreakingSpace(_characters[index + 1].code) ||
           _characters[index + 1].code == U'\n';
}

float TextLayout::InkedWidth(size_t first, size_t end) const {
    while (end > first && IsBreakingSpace(_characters[end - 1].code)) --end;
    return Advance(first, end);
}

void TextLayout::PlaceLine(Line& line, float boxWidth, bool continuesOutOfView) {
    const bool elides =
        _style.overflow == TextOverflow::Ellipsis && (continuesOutOfView || line.width > boxWidth + kTolerance);
    Font::Glyph ellipsis;
    size_t end = line.end;
    if (elides) {
        _overflows = true;
        ellipsis = _style.font->Find(U'…', _style.fontStyle);
        float width = Advance(line.first, end) + ellipsis.advance * _fontSize;
        // Removes characters until the ellipsis fits and follows something drawn, not a space.
        // With a box of 100, a line of 95 and an ellipsis of 10, dropping advances of 4 and 6
        // leaves 95. If nothing fits, the ellipsis stands alone.
        while (end > line.first && (width > boxWidth || !_shapes[end - 1].face)) {
            width -= _shapes[--end].advance * _fontSize;
        }
        line.width = width;
    }

    // Negative for a line wider than the box, so a centred line sticks out equally on both sides.
    line.left = (boxWidth - line.width) * AlignmentPoint(_style.alignment).x;
    Vec2 pen{line.left, line.baseline};
    for (size_t i = line.first; i < end; ++i) {
        // Characters without a face only move the pen.
        if (_shapes[i].face) _glyphs.push_back({_shapes[i].face, _shapes[i].glyph, pen, _characters[i].color});
        pen.x += _shapes[i].advance * _fontSize;
    }
    if (elides) {
        // The ellipsis continues the colour of the last character that was kept.
        const auto color = end > line.first ? _characters[end - 1].color : std::nullopt;
        _glyphs.push_back({ellipsis.face, ellipsis.index, pen, color});
    }
}

float TextLayout::Advance(size_t first, size_t end) const {
    float advance = 0;
    for (size_t i = first; i < end; ++i) advance += _shapes[i].advance;
    return advance * _fontSize;
}

size_t TextLayout::ByteOffsetOf(size_t index) const {
    return index < _characters.size() ? _characters[index].byteOffset : _byteCount;
}

size_t TextLayout::LineOf(size_t index) const {
    const auto after = std::ranges::upper_bound(_lines, index, {}, &Line::first);
    return static_cast<size_t>(after - _lines.begin()) - 1;
}

Vec2 TextLayout::CaretPosition(size_t index) const {
    const Line& line = _lines[LineOf(index)];
    // Limited to the line's end, for an index in text that was left out of the box.
    return {line.left + Advance(line.first, std::min(index, line.end)), line.top};
}

size_t TextLayout::IndexAt(Vec2 point) const {
    size_t row = 0;
    while (row + 1 < _lines.size() && point.y <= _lines[row + 1].top) ++row;
    const Line& line = _lines[row];

    // The index at a line's end is the start of the next line, where the caret would jump.
    const size_t last = row + 1 < _lines.size() ? line.end - 1 : line.end;
    float pen = line.left;
    for (size_t i = line.first; i < last; ++i) {
        const float advance = _shapes[i].advance * _fontSize;
        // The nearer edge wins: for a character from 20 to 30, a point at 24 gives its own index
        // and one at 26 the next.
        if (point.x < pen + advance / 2) return i;
        pen += advance;
    }
    return last;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, std::optional<float> width) {
    TextLayout layout;
    layout.Shape(text, style);
    // Without wrapping, a given width changes nothing, so the limit is infinite and the text is
    // measured at full length.
    const float limit = width && style.wrap ? *width : kInfinity;
    return {std::min(layout.PreferredWidth(), limit), layout.PreferredHeight(limit)};
}

}  // namespace cinder
