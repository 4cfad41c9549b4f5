#pragma once

#include <cstddef>

#include "base/bytes.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

/// A rectangle of cells with both corners included.
struct GridExtent {
    GridCell min{0};
    GridCell max{-1};

    Vec2i Size() const { return max - min + 1; }
    bool Contains(GridCell cell) const {
        return cell.x >= min.x && cell.x <= max.x && cell.y >= min.y && cell.y <= max.y;
    }
    /// Not empty, and small enough to index and to hold in memory. `Size` is safe only then.
    bool IsUsable() const;

    bool operator==(const GridExtent&) const = default;
};

/// One bit for each cell of a usable extent, row by row, the lowest bit of a byte first. The bytes may end early.
class CellBits {
public:
    CellBits() = default;
    explicit CellBits(GridExtent extent, Bytes bytes = {}) : _extent(extent), _bytes(std::move(bytes)) {}

    /// Clear outside the extent and beyond the bytes.
    bool BitAt(GridCell cell) const {
        if (!_extent.Contains(cell)) return false;
        const size_t index = IndexOf(cell);
        return index / 8 < _bytes.size() && (_bytes[index / 8] >> index % 8 & 1) != 0;
    }
    /// Cells outside the extent are ignored.
    void Set(GridCell cell);

    const Bytes& Data() const { return _bytes; }

    /// A bit for each square of `step` cells, counted from (0, 0), that is set when any of its cells is.
    CellBits BuildCoarseBlocked(int step) const;

private:
    size_t IndexOf(GridCell cell) const {
        return static_cast<size_t>(cell.x - _extent.min.x) +
               static_cast<size_t>(cell.y - _extent.min.y) * static_cast<size_t>(_extent.Size().x);
    }

    GridExtent _extent;
    Bytes _bytes;
};

}  // namespace cinder
