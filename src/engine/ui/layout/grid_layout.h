#pragma once

#include "engine/ui/layout/layout_group.h"

namespace cinder {

/// Puts its children into equal cells, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(TypeBuilder<GridLayout>& type);

    GridLayout() : LayoutGroup(Alignment::TopLeft) {}

    /// A width of 0 shares the group's width among the columns; a height of 0 makes the cells square.
    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { Change(_cellSize, size); }
    Vec2 Gap() const { return _gap; }
    void SetGap(Vec2 gap) { Change(_gap, gap); }
    /// 0 for as many as fit.
    int Columns() const { return _columns; }
    void SetColumns(int columns) { Change(_columns, columns); }
    /// Whether the cells of a last row that is not full share that row's whole width.
    bool FillsLastRow() const { return _fillsLastRow; }
    void SetFillsLastRow(bool fills) { Change(_fillsLastRow, fills); }

    /// The number of columns at the present width.
    int ColumnsInUse() const;

    SizeWish Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    bool HeedsWishes() const override { return false; }

private:
    /// Cells that hold controls are as large as a finger needs.
    Vec2 CellInUse(std::span<UiRect* const> members) const;
    int RowsFor(int cells) const;
    float Span(Axis axis, int cells, float cellLength) const;

    Vec2 _cellSize{100};
    Vec2 _gap{0};
    int _columns = 0;
    bool _fillsLastRow = false;
};

}  // namespace cinder
