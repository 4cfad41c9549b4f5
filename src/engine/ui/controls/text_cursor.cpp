/*
 * Turns a range of characters into one box per line of the label's layout and draws the boxes as
 * quads. `Show` expects `start` not after `end`; it stores the boxes and invalidates the mesh,
 * which `BuildMesh` fills from them.
 */
#include "engine/ui/controls/text_cursor.h"

#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr float kCaretWidth = 2;

}  // namespace

TextCursor& TextCursor::Of(Label& label) {
    if (auto* cursor = label.Owner().FindInChildren<TextCursor>(Include::Inactive)) return *cursor;
    UiRect& rect = UiRect::Create("Cursor", &label.Owner());
    rect.SetPivot({0, 1});  // The text's positions count from this corner.
    rect.Stretch();
    return rect.Owner().Add<TextCursor>();
}

void TextCursor::Show(const Label& label, size_t start, size_t end, Color color) {
    const TextLayout& layout = label.Arranged();
    _boxes.clear();
    for (size_t index = layout.LineOf(start); index <= layout.LineOf(end); ++index) {
        const TextLayout::Line& line = layout.Lines()[index];
        // With lines starting at 0 and 8, a range from 3 to 12 runs from 3 to the first line's
        // right edge, then from the second's left edge to 12.
        const float left = start > line.first ? layout.CaretPosition(start).x : line.left;
        const float right = index == layout.LineOf(end) ? layout.CaretPosition(end).x : line.left + line.width;
        _boxes.push_back({left, line.top - line.height, std::max(right - left, kCaretWidth), line.height});
    }
    SetColor(color);
    InvalidateMesh();
}

void TextCursor::BuildMesh(UiMesh& mesh) {
    for (const Rect& box : _boxes) mesh.AddQuad(box, GetColor().ToBytes());
}

}  // namespace cinder
