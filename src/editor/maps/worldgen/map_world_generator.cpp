// The catalog's snapshot, the result's summary and the start of a generation on its own thread.

#include "editor/maps/worldgen/map_world_generator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "editor/maps/worldgen/world_planner.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/routines/thread_priority.h"

namespace cinder {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

std::string_view MapWorldGenerator::StyleCaption(WorldStyle style) {
    switch (style) {
        case WorldStyle::Wild: return "worldgen.style.wild";
        case WorldStyle::Settled: return "worldgen.style.settled";
        default: return "worldgen.style.balanced";
    }
}

// Plants and furniture are told as one number: 30 plants and 12 pieces of furniture come out as
// 42.
std::string MapWorldGenerator::Result::Summary() const {
    return L::T("worldgen.summary", buildings, trees, plants + furniture, fences);
}

// An empty key is turned down before the probe, so an item or ground without a sprite key is left
// out.
MapWorldGenerator::CatalogSnapshot::CatalogSnapshot(const MapEditorCatalog& source)
    : CatalogSnapshot(source, [](std::string_view key) { return !key.empty() && Resources::Probe<Sprite>(key); }) {}

MapWorldGenerator::CatalogSnapshot::CatalogSnapshot(const MapEditorCatalog& source,
                                                    const std::function<bool(std::string_view)>& hasPicture)
    : offset(source.gridOffset), cellX(source.cellSizeX), cellY(source.cellSizeY) {
    const float angle = source.rotateZDegrees * kRadiansPerDegree;
    cosine = std::cos(angle);
    sine = std::sin(angle);
    // The index stored is the place in the source list, counting the grounds left out: if the
    // first has no picture, the second is still 1. Of two grounds with one name, the first that
    // has a picture wins.
    for (size_t index = 0; index < source.grounds.size(); ++index) {
        const MapEditorCatalog::Ground& ground = source.grounds[index];
        if (hasPicture(ground.sprite) && !grounds.contains(ground.name))
            grounds.emplace(ground.name, static_cast<int>(index));
    }

    // One item per display name, the one whose key comes first; the groups in the order their names first appear.
    std::vector<std::string_view> order;
    // Its views and pointers lead into the source's items, so it must not outlive this
    // constructor.
    std::map<std::string_view, const MapEditorCatalog::Item*, std::less<>> chosen;
    for (const MapEditorCatalog::Item& item : source.items) {
        if (item.name.empty() || !hasPicture(item.icon)) continue;
        const auto [at, added] = chosen.emplace(item.name, &item);
        if (added)
            order.push_back(item.name);
        else if (item.key < at->second->key)
            at->second = &item;
    }
    const Vec2 pivot = source.CornerToWorld(0, 0);
    std::vector<MapEditorCatalog::PlacedCell> cells;
    for (const std::string_view name : order) {
        const MapEditorCatalog::Item& item = *chosen.at(name);
        MapEditorCatalog::Item copy;
        copy.key = item.key;
        copy.name = item.name;
        // Profiles point at this copy. Map nodes stay put when others are added or the map is
        // moved, so the pointers hold; a copied snapshot would still point into the old one, which
        // the deleted copy constructor rules out.
        const MapEditorCatalog::Item& kept = items.insert_or_assign(item.name, std::move(copy)).first->second;
        for (const bool flip : {false, true}) {
            cells.clear();
            source.CollectCells(item, pivot, flip, cells);
            Profile profile;
            profile.item = &kept;
            profile.flip = flip;
            // An item without cells keeps the default size of one by one and an empty cell list.
            if (!cells.empty()) {
                // The span counts both ends: cells from x = -1 to x = 2 give minX -1 and width 2 -
                // (-1) + 1 = 4.
                const auto [minX, maxX] = std::ranges::minmax(cells, {}, [](const auto& cell) { return cell.cell.x; });
                const auto [minY, maxY] = std::ranges::minmax(cells, {}, [](const auto& cell) { return cell.cell.y; });
                profile.minX = minX.cell.x;
                profile.minY = minY.cell.y;
                profile.width = maxX.cell.x - minX.cell.x + 1;
                profile.height = maxY.cell.y - minY.cell.y + 1;
            }
            profile.cells = cells;
            // Key "oak" gives "oak0" and "oak1". Names are unique here, so a clash means that two
            // names share one key.
            const std::string key = item.key + (flip ? "1" : "0");
            if (!profiles.emplace(key, std::move(profile)).second)
                throw std::invalid_argument(
                    fmt::format("Ключ «{}» в каталоге у двух предметов с разными названиями", item.key));
        }
    }
}

// Turns the cell's corner by the catalog's angle, then halves the vertical part. With unit cells,
// no angle and no offset, corner (2, 4) lands at (2, 2).
Vec2 MapWorldGenerator::CatalogSnapshot::CornerToWorld(float gx, float gy) const {
    const float bx = cellX * gx;
    const float by = cellY * gy;
    return {offset.x + (bx * cosine - by * sine), offset.y + 0.5f * (by * cosine + bx * sine)};
}

BackgroundTask<MapWorldGenerator::Result> MapWorldGenerator::GenerateAsync(const MapEditorCatalog* catalog, int seed,
                                                                           int sizeX, int sizeY, WorldStyle style,
                                                                           std::stop_token cancellation) {
    // Thrown on the caller's thread, before there is a task to carry it.
    if (!catalog) throw std::invalid_argument("catalog");
    return GenerateAsync(CatalogSnapshot(*catalog), seed, sizeX, sizeY, style, std::move(cancellation));
}

BackgroundTask<MapWorldGenerator::Result> MapWorldGenerator::GenerateAsync(CatalogSnapshot snapshot, int seed,
                                                                           int sizeX, int sizeY, WorldStyle style,
                                                                           std::stop_token cancellation) {
    const int width = MapEditorMap::ClampSize(static_cast<float>(sizeX));
    const int height = MapEditorMap::ClampSize(static_cast<float>(sizeY));
    // The work owns its snapshot: the editor may be gone before it ends.
    auto owned = std::make_shared<const CatalogSnapshot>(std::move(snapshot));
    return BackgroundTask<Result>(
        [owned, seed, width, height, style, cancellation = std::move(cancellation)](std::stop_token own) {
            RunBelowFrames();
            // The planner watches one token, so both requests feed this source. A callback
            // registered after its stop was asked for runs at once, so an early request is not
            // lost. The source is declared first because the callbacks refer to it and must be
            // destroyed before it.
            std::stop_source either;
            const std::stop_callback fromCaller(cancellation, [&either] { either.request_stop(); });
            const std::stop_callback fromTask(own, [&either] { either.request_stop(); });
            Planner planner(*owned, seed, width, height, style, either.get_token());
            return planner.Build();
        });
}

}  // namespace cinder
