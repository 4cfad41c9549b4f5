#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/random.h"
#include "editor/maps/worldgen/map_world_generator.h"

namespace cinder {

/// Builds one world on a grid of `width` by `height` cells, used once on the background thread. Every decision follows
/// from the seed, the size, the style and the snapshot. Planner cell (x, y) is map cell (x + `minX`, y + `minY`), so
/// the map's grid is centred on cell (0, 0).
///
/// The ground, the water and the forests are planned in world_planner.cpp; the sites, roads, objects and the final
/// check in world_planner_sites.cpp.
class MapWorldGenerator::Planner {
public:
    using WorldStyle = MapWorldGenerator::WorldStyle;
    using Item = MapEditorCatalog::Item;

    /// One settlement: its main street runs along x, or along y when `swap`.
    struct Site {
        Vec2i center{0};
        bool swap = false;
        /// Half the main street's length.
        int radius = 0;
        /// 0 to 3: the buildings and the extra dressing.
        int kind = 0;
    };

    /// The four steps of travel, and the eight of routes.
    static constexpr std::array<Vec2i, 4> directions{Vec2i(1, 0), Vec2i(0, 1), Vec2i(-1, 0), Vec2i(0, -1)};
    static constexpr std::array<Vec2i, 8> routeDirections{Vec2i(1, 0), Vec2i(0, 1),  Vec2i(-1, 0), Vec2i(0, -1),
                                                          Vec2i(1, 1), Vec2i(1, -1), Vec2i(-1, 1), Vec2i(-1, -1)};

    /// The width and height are made even; the document keeps them as asked.
    Planner(const CatalogSnapshot& catalog, int seed, int requestedWidth, int requestedHeight, WorldStyle style,
            std::stop_token cancellation);

    /// Runs every stage once.
    Result Build();

    // The grid.
    int Width() const { return width; }
    int Height() const { return height; }
    int MinX() const { return minX; }
    int ObjectLimit() const { return objectLimit; }
    int Index(int x, int y) const { return x + y * width; }
    int Index(Vec2i p) const { return Index(p.x, p.y); }
    bool Inside(int x, int y, int margin) const {
        return x >= margin && x < width - margin && y >= margin && y < height - margin;
    }
    bool Inside(Vec2i p, int margin) const { return Inside(p.x, p.y, margin); }
    Vec2 World(Vec2 p) const;

    // The terrain ids.
    /// Hands out the ids of the ground roles, the first step of `Build`, and sets the document's ground.
    void AssignTerrains();
    int AddTerrain(std::string_view name);
    int Ground(std::string_view name, int fallback);

    // The stages of the ground, in the order of `Build`.
    void Hydrology();
    void ForestRegions();
    /// The largest connected dry area, computed once.
    const std::vector<Vec2i>& LargestLand();

    // The stages of the things on the ground.
    void FindSites();
    void Settlement(const Site& site);
    void BuildingsAlongRoad(const Site& site);
    void Camp();
    void DressSites();
    void Yard(const Site& site);
    void Vegetation();
    void Validate();

    // What the stages share.
    const Item* Pick(std::span<const std::string_view> names);
    const Item* Pick(std::initializer_list<std::string_view> names) {
        return Pick(std::span<const std::string_view>(names.begin(), names.size()));
    }
    const Profile& GetProfile(const Item& item, bool flip) const;
    static Vec2i At(const Site& site, int u, int v);
    static CellRect Expand(CellRect r, int n) { return {r.x - n, r.y - n, r.width + 2 * n, r.height + 2 * n}; }
    void PaintArea(CellRect rect, int type, bool overwriteRoad);
    bool Place(const Item* item, Vec2i min, bool flip, std::string_view role, int clearance);
    bool Travel(Vec2i p) const;
    bool Bridgeable(Vec2i p) const;
    /// A dry inner cell at the water's edge that a road may step onto to reach a bridge: free, with no blocked
    /// neighbour, and every water neighbour bridgeable.
    bool BridgeLanding(Vec2i p) const;
    /// From `start` to `end`; none when there is no way. `landings` also lets the route step onto a bridge's landing.
    std::optional<std::vector<Vec2i>> Route(Vec2i start, Vec2i end, bool landings = false);
    void ReservePath(std::span<const Vec2i> path, int radius, int type);
    void ReserveRoad(std::span<const Vec2i> path, int radius, int type);

    // Draws.
    float Next(float min, float max);
    int Next(int min, int max);
    float Noise(float x, float y, float frequency) const;
    static float LayeredNoise(float ox, float oy, float x, float y);

    // What tests read.
    const std::vector<Site>& Sites() const { return sites; }
    const std::vector<Vec2i>& Goals() const { return goals; }
    Vec2i Spawn() const { return spawn; }
    bool IsWater(Vec2i p) const { return water[Index(p)]; }
    bool IsRoad(Vec2i p) const { return roads[Index(p)]; }
    bool IsOccupied(Vec2i p) const { return occupied[Index(p)]; }
    int TerrainAt(Vec2i p) const { return terrain[Index(p)]; }
    int WetDistance(Vec2i p) const { return wetDistance[Index(p)]; }
    const Result& Current() const { return result; }
    int GrassId() const { return grass; }
    int PavingId() const { return paving; }
    const std::vector<std::string>& TerrainNames() const { return terrainNames; }

    /// Lets a test set the ground by hand; `SetWater` keeps the wet distances in step.
    void SetWater(Vec2i p, bool wet);
    void UpdateWetDistance();

private:
    void CheckCancellation() const;
    void ChooseSpawn();
    bool Dry(int index) const { return !water[static_cast<size_t>(index)]; }
    float Distance(Vec2i a, Vec2 b) const;
    void MakeSite(std::vector<Vec2i>& candidates, int radius);

    // The planner's state, by the names that the stages use.
    const CatalogSnapshot& cat;
    std::stop_token cancellation;
    std::optional<std::vector<Vec2i>> landCache;
    int seed;
    int width;
    int height;
    int minX;
    int minY;
    int count;
    int objectLimit;
    WorldStyle style;
    Random random;
    Result result;
    std::vector<bool> water;
    std::vector<bool> roads;
    std::vector<bool> occupied;
    std::vector<bool> taken;
    std::vector<bool> fenceCells;
    std::vector<bool> managed;
    std::vector<int> forestType;
    std::vector<int> terrain;
    std::vector<int> wetDistance;
    std::vector<float> forest;
    std::vector<float> elevation;
    std::vector<float> moisture;
    const std::map<std::string, MapEditorCatalog::Item, std::less<>>& items;
    std::vector<Site> sites;
    std::vector<Vec2i> goals;
    std::map<std::string, int, std::less<>> terrainIds;
    std::vector<std::string> terrainNames;
    bool vegetationPass = false;
    int grass = 0;
    int woods = 0;
    int litter = 0;
    int mud = 0;
    int sand = 1;
    int asphalt = 0;
    int paving = 0;
    int trail = 0;
    int dryGrass = 0;
    int swamp = 0;
    int gravel = 0;
    float noiseX = 0;
    float noiseY = 0;
    float elevationX = 0;
    float elevationY = 0;
    float moistureX = 0;
    float moistureY = 0;
    Vec2i spawn{0};
    std::vector<float> routeCosts;
    std::vector<int> routeParents;
    std::vector<int> routeSeen;
    std::vector<int> routeClosed;
    int routeEpoch = 0;
    Heap routeHeap;
};

}  // namespace cinder
