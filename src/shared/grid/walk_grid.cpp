/*
 * Holds a location's marks as one bit layer for each kind, with a coarse summary beside it, and
 * converts them from and to a grid file. `Fill` replaces a whole layer and rebuilds its summary,
 * while `Mark` sets one cell in both. Any new way to change a layer has to do the same, because
 * `BlockHas` reads the summary alone.
 */
#include "shared/grid/walk_grid.h"

#include <utility>

#include "base/rect.h"

namespace cinder {
namespace {

using BaseGridsBinary::LayerKind;

// Shared by reading and writing, so both agree on the layers. Walls are absent because the record
// keeps them in a field of its own.
constexpr std::pair<CellKind, LayerKind> kStoredLayers[] = {
    {CellKind::Water, LayerKind::Water},
    {CellKind::Shoot, LayerKind::Shoot},
    {CellKind::NoBuild, LayerKind::NoBuild},
};

bool HasUsableCells(const BaseGridsBinary::Header& header) {
    // The comparisons already refuse NaN, but infinity passes them and needs the finite test.
    return header.cellSizeX > 0 && header.cellSizeY > 0 && IsFinite({header.cellSizeX, header.cellSizeY});
}

}  // namespace

WalkGrid::WalkGrid(const BaseGridsBinary::Header& header, GridExtent extent)
    : _header(header), _frame(header.Frame()), _extent(extent) {
    // Sizes every layer to the extent, so that a kind the file lacks still has a layer, without
    // marks.
    for (const CellKind kind : {CellKind::Wall, CellKind::Water, CellKind::Shoot, CellKind::NoBuild}) Fill(kind, {});
}

std::optional<WalkGrid> WalkGrid::FromBytes(ByteView bytes) {
    const auto file = BaseGridsBinary::Read(bytes);
    if (!file || file->records.empty() || !HasUsableCells(file->header)) return std::nullopt;
    const BaseGridsBinary::Record& record = file->records.front();
    const GridExtent extent{record.minG, record.maxG};
    if (!extent.IsUsable()) return std::nullopt;

    WalkGrid grid(file->header, extent);
    grid.Fill(CellKind::Wall, record.blockedBitset);
    for (const auto& [kind, stored] : kStoredLayers) {
        if (const Bytes* bits = BaseGridsBinary::GetLayer(record, stored)) grid.Fill(kind, *bits);
    }
    return grid;
}

Bytes WalkGrid::ToBytes(std::string locationKey) const {
    Rect area = Rect::FromCenter(_frame.GridToWorld(_extent.min), Vec2(0));
    // Converts all four corners, not just two, so that the area holds them whichever way the
    // frame's axes run.
    for (const GridCell& corner : {_extent.max, {_extent.min.x, _extent.max.y}, {_extent.max.x, _extent.min.y}}) {
        area = area.Including(_frame.GridToWorld(corner));
    }
    BaseGridsBinary::Record record{std::move(locationKey),
                                   area.Min(),
                                   area.Max(),
                                   _extent.min,
                                   _extent.max,
                                   LayerOf(CellKind::Wall).fine.Data(),
                                   {}};
    for (const auto& [kind, stored] : kStoredLayers) record.layers.push_back({stored, LayerOf(kind).fine.Data()});
    return BaseGridsBinary::Write({_header, {std::move(record)}});
}

void WalkGrid::Mark(CellKind kind, GridCell cell) {
    if (!_extent.Contains(cell)) return;
    Layer& layer = _layers[static_cast<size_t>(kind)];
    layer.fine.Set(cell);
    // Summary blocks count from the lowest corner: with a corner at -8, cell -3 falls into block 5
    // / 4 = 1.
    layer.coarse.Set((cell - _extent.min) / kCoarseStep);
}

bool WalkGrid::IsWalkable(GridCell cell, bool allowWater) const {
    // The extent has to be asked first: a cell outside has no marks and would otherwise pass as
    // walkable.
    return _extent.Contains(cell) && !Is(CellKind::Wall, cell) && !Is(CellKind::Shoot, cell) &&
           (allowWater || !Is(CellKind::Water, cell));
}

bool WalkGrid::IsPlaceable(GridCell cell) const {
    return std::ranges::none_of(_layers, [&](const Layer& layer) { return layer.fine.BitAt(cell); });
}

void WalkGrid::Fill(CellKind kind, Bytes bits) {
    Layer& layer = _layers[static_cast<size_t>(kind)];
    layer.fine = CellBits(_extent, std::move(bits));
    layer.coarse = layer.fine.BuildCoarseBlocked(kCoarseStep);
}

}  // namespace cinder
