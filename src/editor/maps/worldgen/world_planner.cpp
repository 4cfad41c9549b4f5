// The planner's grid, its stages in order, and the ground: the water, the forests and the largest land mass.

#include "editor/maps/worldgen/world_planner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "base/noise.h"

namespace cinder {
namespace {

// Distance of a cell that no water reaches. Only cells with a finite distance enter the search
// queue, so d + 1 is never computed from it.
constexpr int kFar = std::numeric_limits<int>::max();
// Bounds for objectLimit. A balanced map of 128 by 128 gets 16384 / 24 = 682, below 960 cells the
// floor of 40 takes over, and from 67200 cells the ceiling of 2800 holds.
constexpr int kFewestObjects = 40;
constexpr int kMostObjects = 2800;
constexpr int kPondCells = 18000;
constexpr std::string_view kNoLand = "На карте нет подходящей суши.";
constexpr std::string_view kNoRoute = "Не удалось соединить вход с точкой появления.";

float Limit01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

int ObjectDivisor(MapWorldGenerator::WorldStyle style) {
    switch (style) {
        case MapWorldGenerator::WorldStyle::Settled: return 18;
        case MapWorldGenerator::WorldStyle::Wild: return 30;
        default: return 24;
    }
}

}  // namespace

// Odd sizes lose one cell so that the grid splits evenly around the origin: a request of 65 gives
// width 64 and minX -32, while the map keeps the size 65. Initialisers run in the order of the
// members' declaration, so width and height have to be declared before minX, minY and count, and
// count before objectLimit.
MapWorldGenerator::Planner::Planner(const CatalogSnapshot& catalog, int seed, int requestedWidth, int requestedHeight,
                                    WorldStyle style, std::stop_token cancellation)
    : cat(catalog),
      cancellation(std::move(cancellation)),
      seed(seed),
      width(requestedWidth - requestedWidth % 2),
      height(requestedHeight - requestedHeight % 2),
      minX(-width / 2),
      minY(-height / 2),
      count(width * height),
      objectLimit(std::max(std::min(count / ObjectDivisor(style), kMostObjects), kFewestObjects)),
      style(style),
      random(seed),
      items(catalog.items) {
    const auto cells = static_cast<size_t>(std::max(count, 0));
    water.assign(cells, false);
    roads.assign(cells, false);
    occupied.assign(cells, false);
    taken.assign(cells, false);
    fenceCells.assign(cells, false);
    managed.assign(cells, false);
    forestType.assign(cells, 0);
    terrain.assign(cells, 0);
    wetDistance.assign(cells, 0);
    forest.assign(cells, 0.0f);
    elevation.assign(cells, 0.0f);
    moisture.assign(cells, 0.0f);
    result.map.worldSeed = seed;
    result.map.shore = 3;
    result.map.sizeX = static_cast<float>(requestedWidth);
    result.map.sizeY = static_cast<float>(requestedHeight);
    // One draw a statement: the order of the draws is what makes a seed's world.
    noiseX = static_cast<float>(Next(100, 9000));
    noiseY = static_cast<float>(Next(100, 9000));
    elevationX = static_cast<float>(Next(100, 9000));
    elevationY = static_cast<float>(Next(100, 9000));
    moistureX = static_cast<float>(Next(100, 9000));
    moistureY = static_cast<float>(Next(100, 9000));
}

// Runs the stages in an order they depend on: terrain ids first, then water and its distances,
// which the forests and grounds read, then places, roads and plants. The result is moved out at
// the end, so a planner builds once.
MapWorldGenerator::Result MapWorldGenerator::Planner::Build() {
    AssignTerrains();
    CheckCancellation();
    Hydrology();
    CheckCancellation();
    ForestRegions();
    CheckCancellation();
    FindSites();
    // Walks a copy, so the loop stays valid if Settlement changes the list.
    for (const Site& site : std::vector<Site>(sites)) Settlement(site);
    ChooseSpawn();
    Camp();
    for (const Vec2i& goal : std::vector<Vec2i>(goals)) {
        const auto route = Route(spawn, goal, true);
        if (!route) throw std::runtime_error(std::string(kNoRoute));
        ReserveRoad(*route, 1, trail);
    }
    DressSites();
    vegetationPass = true;
    Vegetation();
    Validate();

    MapEditorMap& map = result.map;
    map.hasSpawn = true;
    const Vec2 spawnPoint = World(Vec2(static_cast<float>(spawn.x) + 0.5f, static_cast<float>(spawn.y) + 0.5f));
    map.spawnX = spawnPoint.x;
    map.spawnY = spawnPoint.y;
    map.terrains = terrainNames;
    map.paint.clear();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int id = terrain[static_cast<size_t>(Index(x, y))];
            // Grass is left out, as map.ground stands for it. Cells are stored relative to the
            // middle: with width 64, planner column 0 is packed as -32.
            if (id != grass) map.paint.push_back(MapEditorMap::PackCell(x + minX, y + minY, id));
        }
    }
    return std::move(result);
}

// Water has to be added first, since other stages write its id as a plain 0. Most of the later
// fields fall back on ones set above them, so moving a line can hand out an id that is not set
// yet.
void MapWorldGenerator::Planner::AssignTerrains() {
    AddTerrain("Вода");
    sand = AddTerrain("Песок");
    const int baseFallback = Ground("Трава", 1);
    grass = Ground("Лесная трава", baseFallback);
    const auto ground = cat.grounds.find(terrainNames[static_cast<size_t>(grass)]);
    result.map.ground = ground != cat.grounds.end() && ground->second >= 0 ? ground->second : 0;
    woods = Ground("Лесная трава", grass);
    litter = Ground("Лесная подстилка", woods);
    mud = Ground("Мох", woods);
    asphalt = Ground("Щебень", grass);
    paving = Ground("Брусчатка", sand);
    const int trailFallback = Ground("Грунт", sand);
    trail = Ground("Лесная тропа", trailFallback);
    dryGrass = Ground("Сухая трава", grass);
    swamp = Ground("Болотная топь", mud);
    gravel = Ground("Щебень", dryGrass);
}

// An id is the name's position in terrainNames; asking again for a known name returns the same id
// and adds nothing.
int MapWorldGenerator::Planner::AddTerrain(std::string_view name) {
    if (const auto found = terrainIds.find(name); found != terrainIds.end()) return found->second;
    const int id = static_cast<int>(terrainNames.size());
    terrainNames.emplace_back(name);
    terrainIds.emplace(std::string(name), id);
    return id;
}

int MapWorldGenerator::Planner::Ground(std::string_view name, int fallback) {
    return cat.grounds.contains(name) ? AddTerrain(name) : fallback;
}

void MapWorldGenerator::Planner::CheckCancellation() const {
    if (cancellation.stop_requested()) throw Cancelled();
}

// Shifts planner cells, counted from 0, to cells around the origin and then applies the formula of
// CatalogSnapshot::CornerToWorld; change both together. On a width of 64, x = 32 becomes 0.
Vec2 MapWorldGenerator::Planner::World(Vec2 p) const {
    const float gx = p.x + static_cast<float>(minX);
    const float gy = p.y + static_cast<float>(minY);
    const float bx = cat.cellX * gx;
    const float by = cat.cellY * gy;
    return {cat.offset.x + (bx * cat.cosine - by * cat.sine), cat.offset.y + 0.5f * (by * cat.cosine + bx * cat.sine)};
}

float MapWorldGenerator::Planner::Next(float min, float max) {
    const float t = Limit01(static_cast<float>(random.NextDouble()));
    return min + (max - min) * t;
}

// The argument types pick the overload: Next(0, 4) lands here, Next(0.15f, 0.85f) in the one
// above. An empty range returns min without a draw, whereas the float version takes a draw even
// when min equals max.
int MapWorldGenerator::Planner::Next(int min, int max) {
    return min < max ? random.Range(min, max) : min;
}

float MapWorldGenerator::Planner::Noise(float x, float y, float frequency) const {
    return PerlinNoise(x * frequency + noiseX, y * frequency + noiseY);
}

// Three layers with features of about 83, 29 and 12 cells (1 / 0.012, 1 / 0.035, 1 / 0.085). The
// weights add up to 1, so the sum stays in the range of a single layer.
float MapWorldGenerator::Planner::LayeredNoise(float ox, float oy, float x, float y) {
    return 0.62f * PerlinNoise(x * 0.012f + ox, y * 0.012f + oy) +
           0.28f * PerlinNoise(ox + 71 + x * 0.035f, oy + 47 + y * 0.035f) +
           0.10f * PerlinNoise(ox + 149 + x * 0.085f, oy + 113 + y * 0.085f);
}

// Marks cells only in the water grid; ForestRegions later gives them their ground. The draws come
// in a fixed sequence, so adding, dropping or swapping one changes what a seed produces from there
// on.
void MapWorldGenerator::Planner::Hydrology() {
    const float m = static_cast<float>(std::min(width, height));
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);

    // The lake.
    const float lakeX = Next(0.29f, 0.71f);
    const float lakeY = Next(0.32f, 0.68f);
    const float lakeR = Next(0.065f, 0.105f);
    const float k = style == WorldStyle::Wild ? 1.18f : style == WorldStyle::Settled ? 0.78f : 1.0f;
    const float r = std::clamp(lakeR * m * k, 2.2f, 34.0f);
    const float lx = lakeX * fw;
    const float ly = lakeY * fh;
    const float squash = Next(0.65f, 1.25f);
    const float ry = r * squash;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const float n = Noise(fx, fy, 0.11f);
            const float dy = (fy - ly) / ry;
            const float dx = (fx - lx) / r;
            // The left side is 1 on the ellipse. Noise of 0.5 keeps that outline, while 1 raises
            // the limit to 1.15 and pushes the shore out by about 7 percent.
            if (dy * dy + dx * dx < (n - 0.5f) * 0.3f + 1) water[static_cast<size_t>(Index(x, y))] = true;
        }
    }

    // The river, from the lake to beyond one side of the map.
    const int side = Next(0, 4);
    const float t = Next(0.15f, 0.85f);
    Vec2 end;
    switch (side) {
        case 0: end = {-4.0f, t * fh}; break;
        case 1: end = {fw + 4, t * fh}; break;
        case 2: end = {t * fw, -4.0f}; break;
        default: end = {t * fw, fh + 4}; break;
    }
    const Vec2 lake{lx, ly};
    // A unit vector at right angles to the line from lake to end. The end is outside the map and
    // the lake's centre inside, so the length is not zero, and neither is the number of steps
    // below.
    const Vec2 across = glm::normalize(Vec2(-(end.y - ly), end.x - lx));
    const float bend = Next(-0.12f, 0.12f);
    // Control point of a quadratic curve. With m = 128 a bend of 0.12 moves it 15.4 cells aside,
    // and the middle of the river half as far, 7.7.
    const Vec2 control{(lx + end.x) * 0.5f + bend * across.x * m, (ly + end.y) * 0.5f + bend * across.y * m};
    const float halfWidth = std::clamp(m * 0.014f, 1.05f, 4.0f);
    const int steps = static_cast<int>(std::ceil(3 * glm::distance(lake, end)));
    const auto wobble = static_cast<float>(seed % 17);
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float v = 1 - u;
        Vec2 centre = lake * (v * v) + control * (2 * u * v) + end * (u * u);
        const float pi = std::numbers::pi_v<float>;
        // The first sine is zero at both ends, so the meander leaves them in place; in the middle
        // it is widest, 0.035 * 128 = 4.5 cells.
        centre += across * (std::sin(pi * u) * std::sin(3 * pi * u) * 0.035f * m);
        const float rho = halfWidth * (1 + 0.12f * std::sin(13 * u + wobble));
        // Clamping keeps Index in range. For a disc wholly outside, the lower bound passes the
        // upper one and the loops do nothing: centre.x = -4 with rho 1.8 gives 0 and -2.
        const int x0 = std::max(static_cast<int>(std::floor(centre.x - rho)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(centre.x + rho)), width - 1);
        const int y0 = std::max(static_cast<int>(std::floor(centre.y - rho)), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(centre.y + rho)), height - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (glm::distance(Vec2(static_cast<float>(x), static_cast<float>(y)), centre) <= rho)
                    water[static_cast<size_t>(Index(x, y))] = true;
            }
        }
    }

    // Ponds, on larger maps.
    if (count >= kPondCells) {
        int most = 2;
        if (style == WorldStyle::Wild)
            most = count < 70000 ? 3 : 5;
        else if (style == WorldStyle::Settled)
            most = 1;
        else
            most = count < 70000 ? 2 : 4;
        const int ponds = Next(0, most + 1);
        for (int j = 0; j < ponds; ++j) {
            const float pondX = Next(0.12f, 0.88f);
            const float pondY = Next(0.12f, 0.88f);
            const float pondR = Next(0.025f, 0.06f);
            const float pondSquash = Next(0.55f, 1.35f);
            const float px = pondX * fw;
            const float py = pondY * fh;
            const float pr = std::clamp(pondR * m, 2.0f, 15.0f);
            const float pry = pr * pondSquash;
            // Two spare cells cover the uneven shore: the limit below reaches 1.16 at noise 1,
            // which puts the edge 1.56 cells beyond the largest pry of 20.25.
            const int y0 = static_cast<int>(std::floor(py - pry - 2));
            const int y1 = static_cast<int>(std::ceil(py + pry + 2));
            const int x0 = static_cast<int>(std::floor(px - pr - 2));
            const int x1 = static_cast<int>(std::ceil(px + pr + 2));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (!Inside(x, y, 2)) continue;
                    const auto fx = static_cast<float>(x);
                    const auto fy = static_cast<float>(y);
                    const float n = PerlinNoise((static_cast<float>(37 * j) + fx) * 0.13f + noiseX,
                                                (fy - static_cast<float>(53 * j)) * 0.13f + noiseY);
                    const float dy = (fy - py) / pry;
                    const float dx = (fx - px) / pr;
                    if (dy * dy + dx * dx < n * 0.28f + 0.88f) water[static_cast<size_t>(Index(x, y))] = true;
                }
            }
        }
    }

    UpdateWetDistance();
}

// Breadth-first search from all water cells at once, so the first distance written to a cell is
// already its shortest. Next to a lake the cells read 1, 2, 3 going inland; on a map without water
// they stay kFar.
void MapWorldGenerator::Planner::UpdateWetDistance() {
    std::vector<int> queue;
    queue.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index) {
        const bool wet = water[static_cast<size_t>(index)];
        wetDistance[static_cast<size_t>(index)] = wet ? 0 : kFar;
        if (wet) queue.push_back(index);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int index = queue[head];
        const int d = wetDistance[static_cast<size_t>(index)];
        const Vec2i cell{index % width, index / width};
        for (const Vec2i& step : directions) {
            const Vec2i next = cell + step;
            if (!Inside(next, 0)) continue;
            int& known = wetDistance[static_cast<size_t>(Index(next))];
            if (known > d + 1) {
                known = d + 1;
                queue.push_back(Index(next));
            }
        }
    }
}

// Leaves wetDistance and landCache as they were, so code that changes water and then reads either
// must bring it up to date itself.
void MapWorldGenerator::Planner::SetWater(Vec2i p, bool wet) {
    water[static_cast<size_t>(Index(p))] = wet;
    terrain[static_cast<size_t>(Index(p))] = wet ? 0 : grass;
}

void MapWorldGenerator::Planner::ForestRegions() {
    int divisor = 2400;
    if (style == WorldStyle::Wild)
        divisor = 1800;
    else if (style == WorldStyle::Settled)
        divisor = 3300;
    const int regions = std::clamp(count / divisor, 3, 22);
    struct Region {
        float cx;
        float cy;
        float radius;
    };
    std::vector<Region> centres;
    const auto side = static_cast<float>(std::min(width, height));
    for (int i = 0; i < regions; ++i) {
        Region region{};
        region.cx = Next(0.08f, 0.92f) * static_cast<float>(width);
        region.cy = Next(0.08f, 0.92f) * static_cast<float>(height);
        region.radius = Next(0.18f, 0.28f) * side;
        centres.push_back(region);
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto index = static_cast<size_t>(Index(x, y));
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            float best = 0;
            for (size_t i = 0; i < centres.size(); ++i) {
                const Region& region = centres[i];
                // 1 at the centre, 0 at the rim and 0.75 halfway. Only the strongest region
                // counts, and a cell outside them all keeps best at 0 and its forest type
                // unchanged.
                const float v = 1 - ((fx - region.cx) * (fx - region.cx) + (fy - region.cy) * (fy - region.cy)) /
                                        (region.radius * region.radius);
                if (v > best) {
                    best = v;
                    forestType[index] = static_cast<int>(i % 3);
                }
            }
            const int wet = wetDistance[index];
            elevation[index] = LayeredNoise(elevationX, elevationY, fx, fy);
            // Water nearby adds up to 0.28, fading to nothing at 9 cells: a distance of 3 adds
            // 0.28 * 6 / 9 = 0.19. With kFar, 9 - wet is hugely negative but fits an int, and
            // Limit01 makes it 0.
            moisture[index] =
                Limit01(LayeredNoise(moistureX, moistureY, fx, fy) + 0.28f * Limit01(static_cast<float>(9 - wet) / 9));
            const float n = Noise(fx, fy, 0.045f);
            const float high = elevation[index];
            const float damp = moisture[index];
            const float penalty = high > 0.72f ? (high - 0.72f) * 1.8f : 0;
            forest[index] = best + ((n - 0.5f) * 0.42f + (damp - 0.5f) * 0.45f) - penalty;
            const float wood = forest[index];
            int& ground = terrain[index];
            // The first match wins, so the order is the priority: shore before wetland, wetland
            // before height and dryness, forest after them. At distance 2 a moisture of 0.7 is
            // swamp and 0.6 is mud; at distance 4 both are mud.
            if (water[index])
                ground = 0;
            else if (wet <= 1)
                ground = sand;
            else if ((wet == 2 || wet == 3) && damp > 0.67f)
                ground = swamp;
            else if (wet >= 2 && wet <= 4 && damp > 0.53f)
                ground = mud;
            else if (high > 0.79f)
                ground = gravel;
            else if (damp < 0.34f)
                ground = dryGrass;
            else if (wood > 0.78f)
                ground = litter;
            else if (wood > 0.48f)
                ground = woods;
            else
                ground = grass;
        }
    }
}

// Flood fill over dry cells, keeping the largest connected piece; on a tie the one met first
// stays. The outermost ring of cells is left out. The answer is cached, so later calls return it
// even if the water has changed, unless the cache is cleared in between.
const std::vector<Vec2i>& MapWorldGenerator::Planner::LargestLand() {
    if (landCache) return *landCache;
    CheckCancellation();
    std::vector<bool> visited(static_cast<size_t>(count), false);
    std::vector<Vec2i> best;
    std::vector<Vec2i> component;
    for (int y = 1; y <= height - 2; ++y) {
        for (int x = 1; x <= width - 2; ++x) {
            const int start = Index(x, y);
            if (visited[static_cast<size_t>(start)] || !Dry(start)) continue;
            component.clear();
            visited[static_cast<size_t>(start)] = true;
            component.emplace_back(x, y);
            for (size_t head = 0; head < component.size(); ++head) {
                // A copy, because push_back below may move the vector's storage.
                const Vec2i cell = component[head];
                for (const Vec2i& step : directions) {
                    const Vec2i next = cell + step;
                    if (!Inside(next, 1)) continue;
                    const int index = Index(next);
                    if (visited[static_cast<size_t>(index)] || !Dry(index)) continue;
                    visited[static_cast<size_t>(index)] = true;
                    component.push_back(next);
                }
            }
            if (component.size() > best.size()) best = component;
        }
    }
    if (best.empty()) throw std::runtime_error(std::string(kNoLand));
    landCache = std::move(best);
    return *landCache;
}

// The first site's centre wins. Without sites it is the land cell nearest the middle that is at
// least 2 steps from water.
void MapWorldGenerator::Planner::ChooseSpawn() {
    if (!sites.empty()) {
        spawn = sites.front().center;
    } else {
        const std::vector<Vec2i>& land = LargestLand();
        std::optional<Vec2i> chosen;
        long long nearest = 0;
        const int cx = width / 2;
        const int cy = height / 2;
        for (const Vec2i& cell : land) {
            if (!Inside(cell, 2) || wetDistance[static_cast<size_t>(Index(cell))] <= 1) continue;
            const long long dx = cell.x - cx;
            const long long dy = cell.y - cy;
            const long long distance = dx * dx + dy * dy;
            if (!chosen || distance < nearest) {
                chosen = cell;
                nearest = distance;
            }
        }
        if (!chosen) throw std::runtime_error("Нет клетки для точки появления.");
        spawn = *chosen;
    }
    const auto index = static_cast<size_t>(Index(spawn));
    roads[index] = true;
    terrain[index] = sites.empty() ? trail : paving;
    const std::array<Vec2i, 1> alone{spawn};
    ReservePath(alone, 2, trail);
}

}  // namespace cinder
