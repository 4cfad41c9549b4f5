#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/math.h"

namespace cinder {

/// The outlines of painted grounds over a block of cells: each ground's patches with ragged, natural edges and a dark
/// lip just outside them. Points are in cells of the grid, from the block's first cell.
class GroundContours {
public:
    struct Corner {
        Vec2 cell;
        /// The lip is drawn darker.
        bool lip = false;
    };
    struct Layer {
        /// Three corners a triangle; the lip comes first, so that the patch covers its inner half.
        std::vector<Corner> triangles;
    };

    /// How much of a cell a ground's edge wanders, at most.
    static constexpr float kRaggedness = 0.4f;

    /// `cells` holds a ground index for each cell of a `side` + 2 square, row by row: the block and a border of one
    /// cell that the neighbouring blocks own. `first` is the grid cell of the block's first cell, which fixes the
    /// noise, so that edges meet across blocks. Layer 0 is the base ground under everything.
    ///
    /// `opaque` tells for each layer whether its picture covers what lies under it. Where the layer above an opaque one
    /// has the same outline around a cell, which it has wherever no cell next to it holds exactly its own ground, that
    /// one draws the same triangles there and hides them: so the cell is left out, and each piece of ground is drawn
    /// about once instead of once for every ground below it.
    static std::vector<Layer> Build(std::string_view cells, int side, Vec2i first, int layers,
                                    const std::vector<bool>& opaque = {});

    /// The ground of a cell, as `cells` writes it.
    static int IndexOf(char cell) { return cell - '0'; }
    static char CellOf(int index) { return static_cast<char>('0' + index); }
};

}  // namespace cinder
