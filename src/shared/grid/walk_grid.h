#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "shared/grid/base_grids_binary.h"
#include "shared/grid/cell_bits.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

/// What a cell can be marked as. A `Shoot` cell blocks walking and building, but not shots.
enum class CellKind { Wall, Water, Shoot, NoBuild };

/// The walls, water and building rules of one location, cell by cell. Cells outside it have no marks.
class WalkGrid {
public:
    /// The side of a block of the coarse summary, in cells.
    static constexpr int kCoarseStep = 4;

    /// A grid without marks. The extent must be usable.
    WalkGrid(const BaseGridsBinary::Header& header, GridExtent extent);

    /// The first record of a grid file; nothing for a damaged file, or for cells or an extent that make no sense.
    static std::optional<WalkGrid> FromBytes(ByteView bytes);
    /// A grid file of this one record.
    Bytes ToBytes(std::string locationKey) const;

    const GridFrame& Frame() const { return _frame; }
    const GridExtent& Extent() const { return _extent; }

    bool Is(CellKind kind, GridCell cell) const { return LayerOf(kind).fine.BitAt(cell); }
    bool IsAt(CellKind kind, Vec2 world) const { return Is(kind, _frame.WorldToGrid(world)); }
    /// Whether any cell of a coarse block is marked. Blocks count from the extent's lowest corner.
    bool BlockHas(CellKind kind, Vec2i block) const { return LayerOf(kind).coarse.BitAt(block); }
    void Mark(CellKind kind, GridCell cell);

    bool IsWalkable(GridCell cell, bool allowWater) const;
    bool IsPlaceable(GridCell cell) const;

private:
    struct Layer {
        CellBits fine;
        CellBits coarse;
    };

    const Layer& LayerOf(CellKind kind) const { return _layers[static_cast<size_t>(kind)]; }
    void Fill(CellKind kind, Bytes bits);

    BaseGridsBinary::Header _header;
    GridFrame _frame;
    GridExtent _extent;
    std::array<Layer, static_cast<size_t>(CellKind::NoBuild) + 1> _layers;
};

}  // namespace cinder
