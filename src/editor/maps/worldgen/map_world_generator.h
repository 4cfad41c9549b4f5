#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/scene/routines/background_task.h"

namespace cinder {

/// Whole worlds made from a seed: lakes, a river, ponds and wetlands, forests, plains and uplands, settlements with
/// their streets and yards, a camp, the roads that join everything to the spawn point, and vegetation. The same seed,
/// size, style and catalog give the same map.
struct MapWorldGenerator {
    /// The character of a generation.
    enum class WorldStyle : int32_t { Balanced = 0, Wild = 1, Settled = 2 };
    static constexpr std::array<WorldStyle, 3> Styles{WorldStyle::Balanced, WorldStyle::Wild, WorldStyle::Settled};
    /// The key of the style's caption among the texts.
    static std::string_view StyleCaption(WorldStyle style);

    /// A rectangle of whole cells from its lower left corner; `XMax` and `YMax` are just outside it.
    struct CellRect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        int XMax() const { return x + width; }
        int YMax() const { return y + height; }
        Vec2 Center() const {
            return {static_cast<float>(x) + static_cast<float>(width) / 2,
                    static_cast<float>(y) + static_cast<float>(height) / 2};
        }
        bool operator==(const CellRect&) const = default;
    };

    /// One footprint of one item in one orientation.
    struct Profile {
        const MapEditorCatalog::Item* item = nullptr;
        bool flip = false;
        /// The smallest cell offsets of the footprint.
        int minX = 0;
        int minY = 0;
        int width = 1;
        int height = 1;
        /// Exactly as the catalog collects them.
        std::vector<MapEditorCatalog::PlacedCell> cells;
    };

    /// What the planner needs of the editor catalog, copied on the main thread: the background work reads nothing else.
    class CatalogSnapshot {
    public:
        /// An item counts when its picture can be found; a ground when its sprite can.
        explicit CatalogSnapshot(const MapEditorCatalog& source);
        /// `hasPicture` tells whether a sprite key names a picture. Two items under one key with different names fail,
        /// since their footprints would share a profile key.
        CatalogSnapshot(const MapEditorCatalog& source, const std::function<bool(std::string_view)>& hasPicture);
        CatalogSnapshot(CatalogSnapshot&&) = default;
        CatalogSnapshot& operator=(CatalogSnapshot&&) = default;
        CatalogSnapshot(const CatalogSnapshot&) = delete;
        CatalogSnapshot& operator=(const CatalogSnapshot&) = delete;

        /// The same formula as the planner's grid to world conversion.
        Vec2 CornerToWorld(float gx, float gy) const;

        /// One light copy (key and name) per display name.
        std::map<std::string, MapEditorCatalog::Item, std::less<>> items;
        /// Under the item's key and "0" unflipped, "1" flipped.
        std::map<std::string, Profile, std::less<>> profiles;
        /// Ground name to its index in the catalog's list.
        std::map<std::string, int, std::less<>> grounds;
        Vec2 offset{0};
        float cellX = 1;
        float cellY = 1;
        float cosine = 1;
        float sine = 0;
    };

    /// A placed object with what the planner knows of it.
    struct Placement {
        MapEditorMap::Obj obj;
        std::string role;
        /// The footprint, before clearance, in planner cells.
        CellRect area;
    };

    struct Result {
        MapEditorMap map;
        int trees = 0;
        int plants = 0;
        int buildings = 0;
        int furniture = 0;
        int fences = 0;
        std::vector<Placement> placements;

        std::string Summary() const;
    };

    /// A min-heap of cells by priority. Ties keep the order in which the sifting leaves them, which fixes the routes.
    class Heap {
    public:
        size_t Count() const { return _entries.size(); }
        void Clear() { _entries.clear(); }
        void Push(int id, float cost);
        int Pop();

    private:
        std::vector<std::pair<int, float>> _entries;
    };

    /// Thrown by the planner when its stop is asked for.
    struct Cancelled : std::runtime_error {
        Cancelled() : std::runtime_error("Генерация мира остановлена") {}
    };

    class Planner;

    /// Takes the snapshot here, on the calling thread, and plans on a thread of its own. Destroying the task, or asking
    /// `cancellation` to stop, ends the planning at its next check.
    static BackgroundTask<Result> GenerateAsync(const MapEditorCatalog* catalog, int seed, int sizeX, int sizeY,
                                                WorldStyle style, std::stop_token cancellation);
    /// The same with a snapshot made already.
    static BackgroundTask<Result> GenerateAsync(CatalogSnapshot snapshot, int seed, int sizeX, int sizeY,
                                                WorldStyle style, std::stop_token cancellation);
};

}  // namespace cinder
