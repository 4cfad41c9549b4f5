#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scene/component.h"
#include "shared/grid/base_grids_db.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

/// What holds a cell of a match's overlay.
enum class OccupantKind : uint8_t { None = 0, AllyTurret = 1, Fence = 2, Radio = 3, Bonfire = 4 };

struct CellOccupant {
    int32_t ownerConnId = 0;
    OccupantKind kind = OccupantKind::None;
    /// 0 while the cells are only reserved.
    int32_t objectId = 0;
    /// Where the footprint was placed.
    GridCell anchor{0};

    bool operator==(const CellOccupant&) const = default;
};

/// The static blocked cells of one location.
struct BaseGrid {
    std::string locationKey;
    Vec2 worldMin{0};
    Vec2 worldMax{0};
    GridCell minG{0};
    GridCell maxG{0};
    GridCellSet blockedStatic;
};

/// The occupancy of the isometric grid as the game server keeps it: per location the cells its scenery blocks, and per
/// match and location the cells that placed objects take, with their owners. A footprint is an anchor cell and the
/// offsets of its cells from it.
class GridServerEditor final : public Component {
public:
    using Overlay = GridCellMap<CellOccupant>;

    static void Describe(TypeBuilder<GridServerEditor>& type);
    /// The one created last.
    static inline Ref<GridServerEditor> Instance;

    float cellSizeX = 1;
    float cellSizeY = 1;
    Vec2 gridOffset{0};
    /// Kept with the settings.
    float rotateXDegrees = 60;
    float rotateZDegrees = 45;

    void RegisterBaseGrid(const BaseGrid* grid);
    bool HasBaseGrid(std::string_view locationKey) const;
    const BaseGrid* GetBaseGrid(std::string_view locationKey) const;
    void LoadFromDB(const BaseGridsDB* db);
    static BaseGridRecord ToRecord(const BaseGrid& grid);
    static BaseGrid FromRecord(const BaseGridRecord& record);

    void InitializeAllMatches() { _occupiedByMatchLoc.clear(); }
    void InitializeMatch(int32_t matchId) { _occupiedByMatchLoc.erase(matchId); }

    bool IsBlockedStaticByLocation(std::string_view locationKey, GridCell cell) const;
    bool IsCellOccupied(int32_t matchId, std::string_view locationKey, GridCell cell) const;
    bool IsCellWalkable(int32_t matchId, std::string_view locationKey, GridCell cell) const;
    bool CanPlaceFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                           std::span<const GridCell> offsets) const;
    bool TryOccupyFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                            std::span<const GridCell> offsets, int32_t ownerConnId, OccupantKind kind,
                            int32_t objectId);
    bool TryReserveFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                             std::span<const GridCell> offsets, int32_t ownerConnId, OccupantKind kind) {
        return TryOccupyFootprint(matchId, locationKey, anchor, offsets, ownerConnId, kind, 0);
    }
    void UpdateFootprintObjectId(int32_t matchId, std::string_view locationKey, GridCell anchor,
                                 std::span<const GridCell> offsets, int32_t objectId);
    bool TryGetOccupant(int32_t matchId, std::string_view locationKey, GridCell cell, CellOccupant& occupant) const;
    void FreeCell(int32_t matchId, std::string_view locationKey, GridCell cell);
    void FreeFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                       std::span<const GridCell> offsets);
    /// Made on first use.
    Overlay& GetOverlay(int32_t matchId, std::string_view locationKey);

    GridCell WorldToGrid(Vec2 world) const;
    Vec2 GridToWorld(GridCell cell) const;
    static Vec2 Rotate(Vec2 v, float degrees);

private:
    void OnCreate() override { Instance = *this; }

    const Overlay* FindOverlay(int32_t matchId, std::string_view locationKey) const;

    std::map<std::string, BaseGrid, std::less<>> _baseByLocation;
    std::unordered_map<int32_t, std::unordered_map<std::string, Overlay>> _occupiedByMatchLoc;
};

/// Marks a fence's footprint on its template: the two ends of the line it stands on.
class FenceGridFootprint final : public Component {
public:
    static void Describe(TypeBuilder<FenceGridFootprint>& type);

    Vec2 start{0};
    Vec2 end{0};
    bool solid = true;
};

}  // namespace cinder
