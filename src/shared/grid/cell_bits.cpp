/*
 * Stores one bit per cell of a rectangle and shrinks such a map to coarser squares.
 */
#include "shared/grid/cell_bits.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace cinder {

bool GridExtent::IsUsable() const {
    constexpr int kFarthestCorner = GridFrame::kFarthestCell / 2;
    constexpr int64_t kMostCells = int64_t{1} << 28;

    // The order matters: `Size` could overflow before the corners are checked. At most 2^28 cells
    // means 32 MiB of bits.
    if (max.x < min.x || max.y < min.y) return false;
    if (std::min(min.x, min.y) < -kFarthestCorner || std::max(max.x, max.y) > kFarthestCorner) return false;
    return int64_t{Size().x} * Size().y <= kMostCells;
}

void CellBits::Set(GridCell cell) {
    if (!_extent.Contains(cell)) return;
    // Grows short data to the whole extent but never trims longer data. Cell index 13 is bit 5 of
    // byte 1.
    _bytes.resize(std::max(_bytes.size(), IndexOf(_extent.max) / 8 + 1));
    const size_t index = IndexOf(cell);
    _bytes[index / 8] |= static_cast<uint8_t>(1 << index % 8);
}

CellBits CellBits::BuildCoarseBlocked(int step) const {
    const Vec2i size = _extent.Size();
    CellBits coarse({GridCell(0), (size - 1) / step});
    const size_t last = IndexOf(_extent.max);
    for (size_t byte = 0; byte < _bytes.size(); ++byte) {
        for (unsigned bits = _bytes[byte]; bits != 0; bits &= bits - 1) {
            const size_t index = byte * 8 + static_cast<size_t>(std::countr_zero(bits));
            // Indices only rise, so the first one past the extent ends the work; padding bits are
            // ignored.
            if (index > last) return coarse;
            coarse.Set(GridCell(static_cast<int>(index) % size.x, static_cast<int>(index) / size.x) / step);
        }
    }
    return coarse;
}

}  // namespace cinder
