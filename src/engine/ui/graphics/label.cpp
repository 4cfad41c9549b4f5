/*
 * Shows text through one cached `TextLayout`, brought up to date in two steps when something asks:
 * `Shaped` shapes the text in its style, then `Arranged` fits the lines to the present rectangle.
 * `InvalidateText` drops both steps, while a mere change of size repeats only the second.
 * Measuring, areas and the mesh all draw on this cache, which is mutable, so const methods can do
 * the work as well.
 */
#include "engine/ui/graphics/label.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/text/text_fields.h"
#include "engine/text/text_quads.h"

namespace cinder {

void Label::Describe(TypeBuilder<Label>& type) {
    type.Base<Graphic>();
    DescribeText(type);
}

void Label::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    InvalidateText();
}

std::string Label::PlainText() const {
    return _style.richText ? StripRichText(_text) : _text;
}

void Label::SetStyle(const TextStyle& style) {
    Restyle(_style, style);
}

float Label::PreferredWidth() const {
    return Shaped().PreferredWidth();
}

float Label::PreferredHeight() const {
    return Shaped().PreferredHeight(GetRect().Width());
}

const TextLayout& Label::Arranged() const {
    TextLayout& layout = Shaped();
    const Vec2 box = GetRect().Size();
    // Stores the new size while comparing the old one; after `InvalidateText` there is none, so
    // the lines are arranged even if the size is the same.
    if (std::exchange(_arrangedIn, box) != box) layout.Arrange(box);
    return layout;
}

Label::Forecast Label::Foresee(std::string_view text) const {
    // Works on a layout of its own, leaving the label's cache alone. The paint must match the one
    // in `BuildMesh`, or the glyphs prepared would not be those drawn.
    Forecast forecast{.paint = {TextCorner(), GetColor(), _effects, PixelsPerUnit()}};
    forecast.layout.Shape(text, _style);
    forecast.layout.Arrange(GetRect().Size());
    return forecast;
}

SizeWish Label::Measure(Axis axis) {
    // Text that can shrink or be cut off accepts any width, and at least the height it has with
    // unlimited width.
    const bool canBeSqueezed = _style.bestFit || _style.overflow != TextOverflow::Visible;
    if (axis == kAxisX) {
        return {canBeSqueezed ? 0 : std::ceil(Shaped().NarrowestWidth()), std::ceil(PreferredWidth())};
    }
    const float height = std::ceil(PreferredHeight());
    return {canBeSqueezed ? std::ceil(Shaped().PreferredHeight(kInfinity)) : height, height};
}

Rect Label::LinesArea() const {
    const Vec2 corner = TextCorner();
    // The bounds start inside out, so if no line has any width `low` stays above `high` and the
    // result is empty.
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const TextLayout::Line& line : Arranged().Lines()) {
        if (line.width <= 0) continue;
        low = glm::min(low, corner + Vec2(line.left, line.top - line.height));
        high = glm::max(high, corner + Vec2(line.left + line.width, line.top));
    }
    return low.x <= high.x ? Rect::FromMinMax(low, high) : Rect();
}

Rect Label::LinesOnScreen() const {
    const Rect lines = LinesArea();
    if (lines.IsEmpty()) return {};
    std::array<Vec2, 2> ends{lines.Min(), lines.Max()};
    GetRect().LocalToScreen(ends);
    // The corners can swap sides on the way to the screen, as under a mirrored scale, so they are
    // sorted again.
    return Rect::FromMinMax(glm::min(ends[0], ends[1]), glm::max(ends[0], ends[1]));
}

Rect Label::InkOnScreen() const {
    const Rect lines = LinesArea();
    if (lines.IsEmpty()) return {};
    // Half of what the line height adds to the font size: a factor of 1.2 at size 20 would give 2
    // units at the top and 2 at the bottom.
    const float room = Arranged().FontSize() * (TextLayout::kLineHeight - 1) / 2;
    std::array<Vec2, 2> ends{lines.Min() + Vec2(0, room), lines.Max() - Vec2(0, room)};
    GetRect().LocalToScreen(ends);
    return Rect::FromMinMax(glm::min(ends[0], ends[1]), glm::max(ends[0], ends[1]));
}

std::optional<Rect> Label::DrawnArea() {
    const TextLayout& layout = Arranged();
    // Text 120 wide in a rectangle of 100 at font size 16 gives 20 + 8 = 28, added on both sides
    // since alignment decides where the text runs out.
    const Vec2 excess = glm::max(layout.Size() - GetRect().Size(), 0.0f) + layout.FontSize() / 2;
    return Rect::FromMinMax(GetRect().Area().Min() - excess, GetRect().Area().Max() + excess);
}

void Label::BuildMesh(UiMesh& mesh) {
    mesh.texture = BuildTextQuads(Arranged(), {TextCorner(), GetColor(), _effects, PixelsPerUnit()}, mesh.vertices);
    // Each glyph quad is four vertices in a row, and the mesh comes in empty, so quads start at
    // multiples of 4.
    for (uint32_t first = 0; first < mesh.vertices.size(); first += 4) mesh.JoinQuad(first);
}

void Label::InvalidateText() {
    _isShaped = false;
    // Without this, newly shaped text in a rectangle of the same size would not be arranged.
    _arrangedIn.reset();
    InvalidateLayout();
    InvalidateMesh();
}

TextLayout& Label::Shaped() const {
    if (!_isShaped) _layout.Shape(_text, _style);
    _isShaped = true;
    return _layout;
}

}  // namespace cinder
