/*
 * Answers whether a cell can be walked on or built on, by combining two layers: the static cells
 * of a location, shared by all matches, and an overlay of occupied cells per match and location.
 * Base grids come in through RegisterBaseGrid, singly or from a database. Placing an object checks
 * its whole footprint and then writes its owner into the overlay; a reservation does the same with
 * object id 0, and UpdateFootprintObjectId fills in the id later. Freeing erases the cells again
 * and leaves the static layer untouched.
 */
#include "client/world/grids/grid_server_editor.h"

#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// Both numbers only reserve room in new maps to spare rehashing. They are not limits.
constexpr size_t kLocationsPerMatch = 16;
constexpr size_t kCellsPerLocation = 256;

}  // namespace

void GridServerEditor::Describe(TypeBuilder<GridServerEditor>& type) {
    type.Field("cellSizeX", &GridServerEditor::cellSizeX);
    type.Field("cellSizeY", &GridServerEditor::cellSizeY);
    type.Field("gridOffset", &GridServerEditor::gridOffset);
    type.Field("rotateXDegrees", &GridServerEditor::rotateXDegrees);
    type.Field("rotateZDegrees", &GridServerEditor::rotateZDegrees);
}

void FenceGridFootprint::Describe(TypeBuilder<FenceGridFootprint>& type) {
    type.Field("start", &FenceGridFootprint::start);
    type.Field("end", &FenceGridFootprint::end);
    type.Field("solid", &FenceGridFootprint::solid);
}

void GridServerEditor::RegisterBaseGrid(const BaseGrid* grid) {
    if (!grid || IsBlank(grid->locationKey)) {
        Log::Error("[GridServer] RegisterBaseGrid failed: null or empty locationKey");
        return;
    }
    // A second grid with the same key replaces the first in place, so a pointer from GetBaseGrid
    // stays good and shows the new content.
    _baseByLocation.insert_or_assign(grid->locationKey, *grid);
}

bool GridServerEditor::HasBaseGrid(std::string_view locationKey) const {
    return _baseByLocation.contains(locationKey);
}

const BaseGrid* GridServerEditor::GetBaseGrid(std::string_view locationKey) const {
    const auto found = _baseByLocation.find(locationKey);
    return found == _baseByLocation.end() ? nullptr : &found->second;
}

void GridServerEditor::LoadFromDB(const BaseGridsDB* db) {
    if (!db) {
        Log::Error("[GridServer] DB is null");
        return;
    }
    for (const BaseGridRecord& record : db->grids) {
        const BaseGrid grid = FromRecord(record);
        RegisterBaseGrid(&grid);
    }
    Log::Info("[GridServer] Загружено {} слепков грида", db->grids.size());
}

BaseGridRecord GridServerEditor::ToRecord(const BaseGrid& grid) {
    return {grid.locationKey, grid.worldMin,
            grid.worldMax,    grid.minG,
            grid.maxG,        std::vector<GridCell>(grid.blockedStatic.begin(), grid.blockedStatic.end())};
}

BaseGrid GridServerEditor::FromRecord(const BaseGridRecord& record) {
    // Cells that the record lists twice become one in the set.
    return {record.locationKey, record.worldMin, record.worldMax,
            record.minG,        record.maxG,     GridCellSet(record.blockedStatic.begin(), record.blockedStatic.end())};
}

bool GridServerEditor::IsBlockedStaticByLocation(std::string_view locationKey, GridCell cell) const {
    const BaseGrid* grid = GetBaseGrid(locationKey);
    // An unknown location blocks nothing, so only the overlay can make its cells unwalkable. The
    // warning comes with each question: checking a footprint of four free cells there logs it four
    // times.
    if (!grid) {
        std::vector<std::string_view> known;
        for (const auto& [key, _] : _baseByLocation) known.push_back(key);
        Log::Warning("[GridServer] BaseGrid not found for locationKey='{}'. Known: {}", locationKey, Join(known, ", "));
        return false;
    }
    return grid->blockedStatic.contains(cell);
}

// Unlike GetOverlay this creates nothing, so asking about an unknown match leaves the maps as they
// are.
const GridServerEditor::Overlay* GridServerEditor::FindOverlay(int32_t matchId, std::string_view locationKey) const {
    const auto match = _occupiedByMatchLoc.find(matchId);
    if (match == _occupiedByMatchLoc.end()) return nullptr;
    const auto location = match->second.find(std::string(locationKey));
    return location == match->second.end() ? nullptr : &location->second;
}

GridServerEditor::Overlay& GridServerEditor::GetOverlay(int32_t matchId, std::string_view locationKey) {
    // An existing overlay is kept as it is. The reference returned below survives the adding of
    // other matches and locations, but not the clearing of this match.
    auto [match, newMatch] = _occupiedByMatchLoc.try_emplace(matchId);
    if (newMatch) match->second.reserve(kLocationsPerMatch);
    auto [location, newLocation] = match->second.try_emplace(std::string(locationKey));
    if (newLocation) location->second.reserve(kCellsPerLocation);
    return location->second;
}

bool GridServerEditor::IsCellOccupied(int32_t matchId, std::string_view locationKey, GridCell cell) const {
    const Overlay* overlay = FindOverlay(matchId, locationKey);
    return overlay && overlay->contains(cell);
}

bool GridServerEditor::IsCellWalkable(int32_t matchId, std::string_view locationKey, GridCell cell) const {
    return !IsBlockedStaticByLocation(locationKey, cell) && !IsCellOccupied(matchId, locationKey, cell);
}

bool GridServerEditor::CanPlaceFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                                         std::span<const GridCell> offsets) const {
    // A footprint without offsets passes, since there is no cell to refuse it. The anchor itself
    // is tested only if (0, 0) is among the offsets.
    for (const GridCell& offset : offsets)
        if (!IsCellWalkable(matchId, locationKey, anchor + offset)) return false;
    return true;
}

bool GridServerEditor::TryOccupyFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                                          std::span<const GridCell> offsets, int32_t ownerConnId, OccupantKind kind,
                                          int32_t objectId) {
    // All cells are checked before the first is written, so a refused footprint leaves no part of
    // itself behind.
    if (!CanPlaceFootprint(matchId, locationKey, anchor, offsets)) return false;
    Overlay& overlay = GetOverlay(matchId, locationKey);
    // With anchor (5, 5) and offsets (0, 0) and (1, 0), the cells (5, 5) and (6, 5) are taken, and
    // both remember (5, 5). Any cell thus leads back to where the object was placed.
    for (const GridCell& offset : offsets) overlay[anchor + offset] = {ownerConnId, kind, objectId, anchor};
    return true;
}

void GridServerEditor::UpdateFootprintObjectId(int32_t matchId, std::string_view locationKey, GridCell anchor,
                                               std::span<const GridCell> offsets, int32_t objectId) {
    Overlay& overlay = GetOverlay(matchId, locationKey);
    for (const GridCell& offset : offsets) {
        const auto found = overlay.find(anchor + offset);
        // Cells freed since the reservation stay free. Anchor and offsets must be those of the
        // reservation, as the cells are found by position alone.
        if (found != overlay.end()) found->second.objectId = objectId;
    }
}

bool GridServerEditor::TryGetOccupant(int32_t matchId, std::string_view locationKey, GridCell cell,
                                      CellOccupant& occupant) const {
    // Reset first, so after a false result the caller holds an empty occupant and not an earlier
    // one.
    occupant = {};
    const Overlay* overlay = FindOverlay(matchId, locationKey);
    if (!overlay) return false;
    const auto found = overlay->find(cell);
    if (found == overlay->end()) return false;
    occupant = found->second;
    return true;
}

void GridServerEditor::FreeCell(int32_t matchId, std::string_view locationKey, GridCell cell) {
    GetOverlay(matchId, locationKey).erase(cell);
}

void GridServerEditor::FreeFootprint(int32_t matchId, std::string_view locationKey, GridCell anchor,
                                     std::span<const GridCell> offsets) {
    Overlay& overlay = GetOverlay(matchId, locationKey);
    // Erasing a cell that is already free does nothing, so freeing twice is harmless.
    for (const GridCell& offset : offsets) overlay.erase(anchor + offset);
}

Vec2 GridServerEditor::Rotate(Vec2 v, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // Turns counterclockwise where y points up: (1, 0) by 90 degrees becomes (0, 1).
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

GridCell GridServerEditor::WorldToGrid(Vec2 world) const {
    // The frame is made from the fields at each call, so changed settings count at once.
    // rotateXDegrees plays no part in it.
    return GridFrame({cellSizeX, cellSizeY}, gridOffset, rotateZDegrees).WorldToGrid(world);
}

Vec2 GridServerEditor::GridToWorld(GridCell cell) const {
    return GridFrame({cellSizeX, cellSizeY}, gridOffset, rotateZDegrees).GridToWorld(cell);
}

}  // namespace cinder
