/*
 * Works out how a map differs from its source and how far two pictures differ, without drawing or
 * changing either. Compare is the entry for maps: it pairs the objects, compares the ground cell
 * by cell, then checks decals, size, ground, shore and spawn point, and each step writes its part
 * into one MapEditorDiff. Objects are paired only within the same key, and the result holds the
 * records it was given, so a caller can still recognise them by address. PixelChange stands apart
 * and works on raw pixel buffers.
 */
#include "editor/maps/compare/map_editor_diff.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <tuple>

namespace cinder {
namespace {

/// Whether two sizes are equal but for the float's own error.
bool Approximately(float a, float b) {
    // The floor is for sizes at zero: the relative part is then 0, and the strict comparison 0 < 0
    // would call two equal sizes different. For a size of 40 the relative part allows about
    // 0.00004.
    const float floor = std::numeric_limits<float>::denorm_min() * 8;
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)), floor);
}

// Compares only the numbers of decals: 5 in the source and 3 now give 2, while 3 and 5 give 0, so
// added or exchanged decals are not reported. The sizes are made signed first, as an unsigned
// difference would wrap round.
void CountDecals(const MapEditorMap& source, const MapEditorMap& current, MapEditorDiff& diff) {
    const auto removed = static_cast<int64_t>(source.decals.size()) - static_cast<int64_t>(current.decals.size());
    diff.decalsRemoved = static_cast<int32_t>(std::max<int64_t>(removed, 0));
}

// A spawn point that only one map has is a change. When neither has one, the stored coordinates
// are ignored. Otherwise the tolerance applies to each axis by itself, not to the distance.
bool SpawnMoved(const MapEditorMap& source, const MapEditorMap& current) {
    if (source.hasSpawn != current.hasSpawn) return true;
    if (!source.hasSpawn) return false;
    return std::abs(current.spawnX - source.spawnX) > MapEditorDiff::kSpawnTolerance ||
           std::abs(current.spawnY - source.spawnY) > MapEditorDiff::kSpawnTolerance;
}

}  // namespace

bool MapEditorDiff::HasChanges() const {
    return ObjectChanges() > 0 || PaintChanges() > 0 || decalsRemoved > 0 || sizeChanged || groundChanged ||
           shoreChanged || spawnChanged;
}

// Every object is copied into a new record, so these records never share an address with the map's
// own objects.
MapEditorDiff::Records MapEditorDiff::RecordsOf(const MapEditorMap& map) {
    Records records;
    records.reserve(map.objects.size());
    for (const MapEditorMap::Obj& object : map.objects) records.push_back(std::make_shared<MapEditorMap::Obj>(object));
    return records;
}

// A missing map on either side gives an empty diff, which reads as no changes. When currentObjects
// is given it replaces the current map's list for the objects alone, even if it is empty; all else
// is still read from current.
MapEditorDiff MapEditorDiff::Compare(const MapEditorMap* source, const MapEditorMap* current,
                                     std::optional<Records> currentObjects) {
    MapEditorDiff diff;
    if (!source || !current) return diff;
    const Records sourceObjects = RecordsOf(*source);
    const Records ownObjects = currentObjects ? std::move(*currentObjects) : RecordsOf(*current);
    CompareObjects(sourceObjects, ownObjects, diff);
    ComparePaint(*source, *current, diff);
    CountDecals(*source, *current, diff);
    diff.sizeChanged = !Approximately(source->sizeX, current->sizeX) || !Approximately(source->sizeY, current->sizeY);
    diff.groundChanged = source->ground != current->ground;
    diff.shoreChanged = source->shore != current->shore;
    diff.spawnChanged = SpawnMoved(*source, *current);
    return diff;
}

// Null records are dropped here, which lets CompareObjects and those who use its results
// dereference without a check. Within a key the records keep their order.
OrderedMap<std::string, MapEditorDiff::Records> MapEditorDiff::GroupByKey(std::span<const Record> objects) {
    OrderedMap<std::string, Records> groups;
    for (const Record& object : objects) {
        if (object) groups[object->k].push_back(object);
    }
    return groups;
}

float MapEditorDiff::Dist2(const MapEditorMap::Obj& a, const MapEditorMap::Obj& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// For each key there are two rounds of pairing: first objects that stayed in place, then moves,
// the shortest first. What is left over counts as added or removed. An object replaced by another
// kind is therefore one removed and one added. A record takes part in one pair at most.
void MapEditorDiff::CompareObjects(std::span<const Record> source, std::span<const Record> current,
                                   MapEditorDiff& diff) {
    const auto sourceGroups = GroupByKey(source);
    const auto currentGroups = GroupByKey(current);
    const float samePlace2 = kSamePlace * kSamePlace;
    for (const auto& [key, own] : currentGroups) {
        const Records* old = sourceGroups.Find(key);
        if (!old) {
            diff.added.insert(diff.added.end(), own.begin(), own.end());
            continue;
        }
        std::vector<bool> ownPaired(own.size(), false);
        std::vector<bool> oldPaired(old->size(), false);
        // The first partner within reach is taken, not the nearest.
        for (size_t i = 0; i < own.size(); ++i) {
            for (size_t j = 0; j < old->size(); ++j) {
                if (oldPaired[j] || Dist2(*own[i], *(*old)[j]) > samePlace2) continue;
                ownPaired[i] = oldPaired[j] = true;
                if (own[i]->f == (*old)[j]->f)
                    ++diff.unchanged;
                else
                    diff.flipped.push_back(own[i]);
                break;
            }
        }
        // Every possible move among the unpaired objects is listed and the shortest is settled
        // first. With own objects at x = 0 and x = 3 and an old one at x = 1, the squares are 1
        // and 4: if both are within kMostMove2, the first object is the moved one and the second
        // is added.
        std::vector<std::tuple<float, size_t, size_t>> candidates;
        for (size_t i = 0; i < own.size(); ++i) {
            if (ownPaired[i]) continue;
            for (size_t j = 0; j < old->size(); ++j) {
                if (oldPaired[j]) continue;
                if (const float d2 = Dist2(*own[i], *(*old)[j]); d2 <= kMostMove2) candidates.emplace_back(d2, i, j);
            }
        }
        std::ranges::sort(candidates, {}, [](const auto& candidate) { return std::get<0>(candidate); });
        for (const auto& [d2, i, j] : candidates) {
            if (ownPaired[i] || oldPaired[j]) continue;
            ownPaired[i] = oldPaired[j] = true;
            // The flip is not compared here, so an object that was both moved and turned is listed
            // as moved only.
            diff.moved.push_back({(*old)[j], own[i]});
        }
        for (size_t i = 0; i < own.size(); ++i) {
            if (!ownPaired[i]) diff.added.push_back(own[i]);
        }
        for (size_t j = 0; j < old->size(); ++j) {
            if (!oldPaired[j]) diff.removed.push_back((*old)[j]);
        }
    }
    // The loop above goes through the current keys, so kinds that only the source has are still to
    // be counted as removed.
    for (const auto& [key, old] : sourceGroups) {
        if (!currentGroups.contains(key)) diff.removed.insert(diff.removed.end(), old.begin(), old.end());
    }
}

// Describes each cell by the name of its cover, not by its index, because the two maps may list
// their covers in a different order. A cell painted twice keeps the later cover.
MapEditorDiff::PaintDescriptions MapEditorDiff::DecodePaint(const MapEditorMap& map) {
    PaintDescriptions cells;
    for (const int32_t packed : map.paint) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        // The sign is checked before the cast to size_t. An index outside the map's cover list
        // gets kUnknownCover, so the cell still takes part in the comparison.
        const bool known = packed >= 0 && cell.t >= 0 && static_cast<size_t>(cell.t) < map.terrains.size();
        cells[{cell.x, cell.y}] = known ? map.terrains[static_cast<size_t>(cell.t)] : std::string(kUnknownCover);
    }
    // Walls come after the paint because they add to its description: a cell of "sand" with a wall
    // becomes "sand" followed by kWithWall, and an unpainted one becomes kWallOnly.
    for (const int32_t packed : map.walls) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        if (std::string* painted = cells.Find(Cell{cell.x, cell.y}))
            *painted += kWithWall;
        else
            cells[{cell.x, cell.y}] = std::string(kWallOnly);
    }
    return cells;
}

// A cell counts as replaced when its description differs, so a wall put on an already painted cell
// is a replacement and not an addition.
void MapEditorDiff::ComparePaint(const MapEditorMap& source, const MapEditorMap& current, MapEditorDiff& diff) {
    const PaintDescriptions old = DecodePaint(source);
    const PaintDescriptions own = DecodePaint(current);
    for (const auto& [cell, description] : own) {
        if (const std::string* before = old.Find(cell)) {
            if (*before != description) diff.paintReplaced.push_back(cell);
        } else {
            diff.paintAdded.push_back(cell);
        }
    }
    for (const auto& [cell, description] : old) {
        if (!own.contains(cell)) diff.paintRemoved.push_back(cell);
    }
}

// Returns the changed share of all pixels, transparent ones included: 64 changed out of 256 give
// 0.25. Missing buffers or different sizes give -1. The buffers are read as four bytes a pixel
// with alpha last.
float MapEditorDiff::PixelChange(const std::vector<uint8_t>* basePixels, int32_t baseWidth, int32_t baseHeight,
                                 const std::vector<uint8_t>* pixels, int32_t width, int32_t height) {
    if (!basePixels || baseWidth != width || baseHeight != height || !pixels) return -1;
    if (basePixels->size() != pixels->size()) return -1;
    const size_t count = pixels->size() / 4;
    // An empty picture counts as unchanged, which also keeps the division at the end from dividing
    // by zero.
    if (count == 0) return 0;
    // Alpha 8 still counts as invisible and 9 as visible. Pixels invisible in both pictures are
    // equal whatever their colour.
    constexpr int kVisibleAlpha = 9;
    // A channel may differ by 6 without counting; 7 makes the pixel changed. The loop stops at the
    // first such channel, so a pixel is counted once.
    constexpr int kSameColour = 6;
    size_t changed = 0;
    for (size_t at = 0; at < count * 4; at += 4) {
        const bool baseVisible = (*basePixels)[at + 3] >= kVisibleAlpha;
        const bool visible = (*pixels)[at + 3] >= kVisibleAlpha;
        if (baseVisible != visible) {
            ++changed;
        } else if (visible) {
            for (size_t channel = 0; channel < 3; ++channel) {
                if (std::abs((*basePixels)[at + channel] - (*pixels)[at + channel]) > kSameColour) {
                    ++changed;
                    break;
                }
            }
        }
    }
    return static_cast<float>(changed) / static_cast<float>(count);
}

}  // namespace cinder
