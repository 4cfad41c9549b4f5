#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "editor/core/document/map_editor_map.h"

namespace cinder {

/// What a map changed against the game location it was copied from: objects added, removed, moved and mirrored,
/// ground cover painted, erased and replaced, and its size, ground, shore and spawn point. It compares two documents
/// and touches nothing else.
struct MapEditorDiff {
    using Record = std::shared_ptr<const MapEditorMap::Obj>;
    using Records = std::vector<Record>;
    using Cell = std::pair<int32_t, int32_t>;
    /// Each painted or walled cell's description, in the order the cells first appear.
    using PaintDescriptions = OrderedMap<Cell, std::string>;

    /// Within this distance an object stands on its old place.
    static constexpr float kSamePlace = 0.05f;
    /// The squared distance up to which two objects of a key may be one that moved: 8 world units.
    static constexpr float kMostMove2 = 64;
    /// How far the spawn point may shift, in either axis, and still be where it was.
    static constexpr float kSpawnTolerance = 0.05f;
    static constexpr std::string_view kWallOnly = "Стена";
    static constexpr std::string_view kWithWall = " + стена";
    static constexpr std::string_view kUnknownCover = "?";

    /// One object paired with a partner of its key at another place.
    struct Move {
        /// Of the source location.
        Record from;
        /// Of the current map.
        Record to;
    };

    // The lists hold the compared records themselves, so the current map's entries are the editor's own objects.
    Records added;
    Records removed;
    std::vector<Move> moved;
    Records flipped;
    int32_t unchanged = 0;
    std::vector<Cell> paintAdded;
    std::vector<Cell> paintRemoved;
    std::vector<Cell> paintReplaced;
    /// How many fewer decals the map has than its source; never below 0.
    int32_t decalsRemoved = 0;
    bool sizeChanged = false;
    bool groundChanged = false;
    bool shoreChanged = false;
    /// Added, removed or moved.
    bool spawnChanged = false;

    size_t ObjectChanges() const { return added.size() + removed.size() + moved.size() + flipped.size(); }
    size_t PaintChanges() const { return paintAdded.size() + paintRemoved.size() + paintReplaced.size(); }
    /// `unchanged` takes no part.
    bool HasChanges() const;

    /// The whole comparison; empty when either map is absent. `currentObjects` stand for the current map's
    /// `objects` when given, so that the lists hold them.
    static MapEditorDiff Compare(const MapEditorMap* source, const MapEditorMap* current,
                                 std::optional<Records> currentObjects = std::nullopt);
    /// Pairs objects only with objects of their key: first on their old place, then the nearest moves.
    static void CompareObjects(std::span<const Record> source, std::span<const Record> current, MapEditorDiff& diff);
    static void ComparePaint(const MapEditorMap& source, const MapEditorMap& current, MapEditorDiff& diff);

    /// Each key's objects, the keys in the order of their first appearance; absent entries are skipped.
    static OrderedMap<std::string, Records> GroupByKey(std::span<const Record> objects);
    /// Squared, in single precision.
    static float Dist2(const MapEditorMap::Obj& a, const MapEditorMap::Obj& b);
    /// A cell's cover by name ("?" for an index outside the palette), "Стена" for a wall alone, or the cover's name
    /// and " + стена".
    static PaintDescriptions DecodePaint(const MapEditorMap& map);
    /// The share of pixels that differ between two RGBA pictures, or -1 when they cannot be compared. A pixel of alpha
    /// below 9 is invisible, and two invisible pixels never differ.
    static float PixelChange(const std::vector<uint8_t>* basePixels, int32_t baseWidth, int32_t baseHeight,
                             const std::vector<uint8_t>* pixels, int32_t width, int32_t height);

    /// Copies of a document's objects, as records of their own.
    static Records RecordsOf(const MapEditorMap& map);
};

}  // namespace cinder
