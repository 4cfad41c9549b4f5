/*
 * Measures and places children in equal cells, one axis at a time. `ColumnsInUse` and `CellInUse`
 * settle the grid from the group's present width, and `RowsFor` and `Span` turn counts into
 * lengths. Rows depend on columns, so the width must be final before the height is measured or
 * arranged.
 */
#include "engine/ui/layout/grid_layout.h"

#include <algorithm>

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void GridLayout::Describe(TypeBuilder<GridLayout>& type) {
    type.Base<LayoutGroup>();
    type.Field("cellSize", &GridLayout::CellSize, &GridLayout::SetCellSize);
    type.Field("gap", &GridLayout::Gap, &GridLayout::SetGap);
    type.Field("columns", &GridLayout::Columns, &GridLayout::SetColumns);
    type.Field("fillLastRow", &GridLayout::FillsLastRow, &GridLayout::SetFillsLastRow);
}

int GridLayout::ColumnsInUse() const {
    constexpr float kTolerance = 0.01f;
    if (_columns > 0) return _columns;
    if (_cellSize.x <= 0) return 1;
    // The last column has no gap after it, so one gap is added to the room: 320 with cells of 100
    // and gaps of 10 gives 330 / 110, three columns. The tolerance saves a column when the room
    // falls short by a rounding.
    return std::max(FloorToInt((Room(kAxisX) + _gap.x + kTolerance) / (_cellSize.x + _gap.x)), 1);
}

SizeWish GridLayout::Measure(Axis axis) {
    const auto members = Members();
    const int cells = static_cast<int>(members.size());
    const float padding = GetPadding().Total()[axis];
    if (axis == kAxisY) {
        const float height = Span(axis, RowsFor(cells), CellInUse(members).y) + padding;
        return {height, height};
    }
    // A shared cell width comes from the group's own width, so it counts as 0 here rather than
    // feeding back into what the group asks for.
    const float width = _cellSize.x > 0 ? CellInUse(members).x : 0;
    // With a free column count the group can shrink to one column but prefers all its cells in one
    // row.
    return {Span(axis, std::max(_columns, 1), width) + padding,
            Span(axis, _columns > 0 ? _columns : std::max(cells, 1), width) + padding};
}

void GridLayout::Arrange(Axis axis) {
    const auto members = Members();
    const int cells = static_cast<int>(members.size());
    const int columns = ColumnsInUse();
    const float length = CellInUse(members)[axis];
    const int lines = axis == kAxisX ? std::min(columns, cells) : RowsFor(cells);
    const float start = AlignedOffset(axis, Span(axis, lines, length));
    // Eleven cells in four columns make three rows, the last of which starts at index 8 and holds
    // 3.
    const int lastRow = cells > 0 ? (RowsFor(cells) - 1) * columns : 0;
    const int inLastRow = cells - lastRow;
    const bool fillsLastRow = _fillsLastRow && axis == kAxisX && inLastRow < columns;
    const float rowWidth = Span(axis, columns, length);
    for (int index = 0; UiRect * member : members) {
        const int line = axis == kAxisX ? index % columns : index / columns;
        if (fillsLastRow && index >= lastRow) {
            // Three cells sharing a row of 430 with gaps of 10 are each 440 / 3 - 10 wide, about
            // 136.7. `inLastRow` is 0 only without members, and then the loop does not run.
            const float width = (rowWidth + _gap.x) / static_cast<float>(inLastRow) - _gap.x;
            Layout::Place(*member, axis, AlignedOffset(axis, rowWidth) + static_cast<float>(line) * (width + _gap.x),
                          width);
        } else {
            Layout::Place(*member, axis, start + static_cast<float>(line) * (length + _gap[axis]), length);
        }
        ++index;
    }
}

Vec2 GridLayout::CellInUse(std::span<UiRect* const> members) const {
    const float finger = Layout::FingerRoom(members);
    Vec2 cell = _cellSize;
    if (cell.x > 0) cell.x = std::max(cell.x, finger);
    if (cell.x <= 0) cell.x = (Room(kAxisX) + _gap.x) / static_cast<float>(ColumnsInUse()) - _gap.x;
    // Square cells copy the width worked out above, so this must follow it.
    if (cell.y <= 0) cell.y = cell.x;
    cell.y = std::max(cell.y, finger);
    return cell;
}

int GridLayout::RowsFor(int cells) const {
    return cells > 0 ? (cells - 1) / ColumnsInUse() + 1 : 0;
}

float GridLayout::Span(Axis axis, int cells, float cellLength) const {
    return cells > 0 ? static_cast<float>(cells) * (cellLength + _gap[axis]) - _gap[axis] : 0;
}

}  // namespace cinder
