#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/math.h"

/// The grid on which the still world lays its tiles in a camera's pixels, and the cells into which it parts each tile.
namespace cinder::StillGrid {

/// The side of a tile, in pixels.
inline constexpr int kTileSide = 256;
/// The side of the cells in which a tile tells where nothing else reaches, in pixels: the tiles about a crowd hold all
/// that is still beside it.
inline constexpr int kCellSide = 64;
inline constexpr int kTileCells = kTileSide / kCellSide;

/// No place in a painting's drawing order: of a cell, that nothing reaches it.
inline constexpr uint32_t kNoPlace = UINT32_MAX;

/// A set of a tile's cells, a bit for each, counted along its rows from the lower left.
using Cells = uint16_t;
static_assert(kTileCells * kTileCells <= 16);
inline constexpr Cells kAllCells = (1u << (kTileCells * kTileCells)) - 1;

/// A tile, or a cell, by its place on the grid.
struct TileKey {
    int x = 0;
    int y = 0;
    bool operator==(const TileKey&) const = default;
};
struct TileHash {
    size_t operator()(const TileKey& key) const {
        return std::hash<uint64_t>()(static_cast<uint64_t>(static_cast<uint32_t>(key.x)) << 32 |
                                     static_cast<uint32_t>(key.y));
    }
};

/// A box of whole cells, from its first to its last.
struct CellBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

/// The number of a cell, counted over the whole grid of cells, among its tile's, and its bit in their set.
inline int CellIndex(int x, int y) {
    return FloorModulo(y, kTileCells) * kTileCells + FloorModulo(x, kTileCells);
}
inline Cells CellBit(int x, int y) {
    return static_cast<Cells>(1u << CellIndex(x, y));
}

/// Calls `each` with boxes of whole cells of the range from `first` to `last` that together are its cells that are
/// `covered`, each once: a run of a row grows upward for as long as the rows above have the same run. `open` is
/// what it works on, kept by the caller so that a frame allocates nothing.
template <typename Covered, typename Each>
void ForEachBox(Vec2i first, Vec2i last, std::vector<CellBox>& open, const Covered& covered, const Each& each) {
    open.clear();
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            if (!covered(x, y)) continue;
            const int from = x;
            while (x < last.x && covered(x + 1, y)) ++x;
            const auto grows = std::ranges::find_if(
                open, [&](const CellBox& box) { return box.left == from && box.right == x && box.top == y - 1; });
            if (grows != open.end()) {
                grows->top = y;
            } else {
                open.push_back({from, y, x, y});
            }
        }
        size_t kept = 0;
        for (const CellBox& box : open) {
            if (box.top == y) {
                open[kept++] = box;
            } else {
                each(box);
            }
        }
        open.resize(kept);
    }
    for (const CellBox& box : open) each(box);
}

}  // namespace cinder::StillGrid
