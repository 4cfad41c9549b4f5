#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "base/rect.h"
#include "shared/grid/cell_bits.h"

namespace cinder {

/// Files things under the square cells of the world that they cover, so that those near a place are found quickly.
/// It holds plain pointers: a thing leaves the table before it dies.
template <class T>
class CellTable {
public:
    struct Filed {
        T* item;
        /// The lowest of all the cells that it is filed in.
        GridCell firstCell;
    };

    explicit CellTable(float cellSize) : _cellSize(cellSize) {}

    GridCell CellOf(Vec2 point) const { return {FloorToInt(point.x / _cellSize), FloorToInt(point.y / _cellSize)}; }

    /// Returns the cells, which `Remove` needs.
    [[nodiscard]] GridExtent Add(T& item, const Rect& area) {
        const GridExtent cells = CellsUnder(area);
        ForEachCell(cells, [&](GridCell cell) { _cells[cell].push_back({&item, cells.min}); });
        return cells;
    }

    /// Empties `cells` too, so removing twice is harmless.
    void Remove(T& item, GridExtent& cells) {
        ForEachCell(std::exchange(cells, {}), [&](GridCell cell) {
            std::vector<Filed>& filed = _cells[cell];
            std::erase_if(filed, [&](const Filed& entry) { return entry.item == &item; });
            if (filed.empty()) _cells.erase(cell);
        });
    }

    /// In the order in which they were added.
    std::span<const Filed> At(GridCell cell) const {
        const auto found = _cells.find(cell);
        return found != _cells.end() ? std::span(found->second) : std::span<const Filed>();
    }

    /// Visits once each thing that shares a cell with `area`, column by column. `visit` must leave the table alone.
    void ForEachNear(const Rect& area, auto visit) const {
        const GridExtent cells = CellsUnder(area);
        ForEachCell(cells, [&](GridCell cell) {
            for (const Filed& filed : At(cell)) {
                if (cell == glm::max(filed.firstCell, cells.min)) visit(*filed.item);
            }
        });
    }

private:
    /// None for an area that is no number, or larger than any location.
    GridExtent CellsUnder(const Rect& area) const {
        constexpr int kMostAcross = 1024;
        const GridExtent cells{CellOf(area.Min()), CellOf(area.Max())};
        const bool isSane =
            IsFinite(area.Max()) && cells.IsUsable() && std::max(cells.Size().x, cells.Size().y) <= kMostAcross;
        return isSane ? cells : GridExtent();
    }

    static void ForEachCell(GridExtent cells, auto visit) {
        for (int x = cells.min.x; x <= cells.max.x; ++x) {
            for (int y = cells.min.y; y <= cells.max.y; ++y) visit(GridCell(x, y));
        }
    }

    float _cellSize;
    GridCellMap<std::vector<Filed>> _cells;
};

}  // namespace cinder
