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

constexpr int kFar = std::numeric_limits<int>::max();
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

MapWorldGenerator::Planner::Planner(const CatalogSnapshot& catalog, int seed, int width, int height, WorldStyle style,
                                    std::stop_token cancellation)
    : _cat(catalog),
      _cancellation(std::move(cancellation)),
      _seed(seed),
      _width(width - width % 2),
      _height(height - height % 2),
      _minX(-_width / 2),
      _minY(-_height / 2),
      _count(_width * _height),
      _objectLimit(std::max(std::min(_count / ObjectDivisor(style), kMostObjects), kFewestObjects)),
      _style(style),
      _random(seed),
      _items(catalog.items) {
    const auto cells = static_cast<size_t>(std::max(_count, 0));
    _water.assign(cells, false);
    _roads.assign(cells, false);
    _occupied.assign(cells, false);
    _taken.assign(cells, false);
    _fenceCells.assign(cells, false);
    _managed.assign(cells, false);
    _forestType.assign(cells, 0);
    _terrain.assign(cells, 0);
    _wetDistance.assign(cells, 0);
    _forest.assign(cells, 0.0f);
    _elevation.assign(cells, 0.0f);
    _moisture.assign(cells, 0.0f);
    _result.map.worldSeed = seed;
    _result.map.shore = 3;
    _result.map.sizeX = static_cast<float>(width);
    _result.map.sizeY = static_cast<float>(height);
    // One draw a statement: the order of the draws is what makes a seed's world.
    _noiseX = static_cast<float>(Next(100, 9000));
    _noiseY = static_cast<float>(Next(100, 9000));
    _elevationX = static_cast<float>(Next(100, 9000));
    _elevationY = static_cast<float>(Next(100, 9000));
    _moistureX = static_cast<float>(Next(100, 9000));
    _moistureY = static_cast<float>(Next(100, 9000));
}

MapWorldGenerator::Result MapWorldGenerator::Planner::Build() {
    AssignTerrains();
    CheckCancellation();
    Hydrology();
    CheckCancellation();
    ForestRegions();
    CheckCancellation();
    FindSites();
    for (const Site& site : std::vector<Site>(_sites)) Settlement(site);
    ChooseSpawn();
    Camp();
    for (const Vec2i& goal : std::vector<Vec2i>(_goals)) {
        const auto route = Route(_spawn, goal, true);
        if (!route) throw std::runtime_error(std::string(kNoRoute));
        ReserveRoad(*route, 1, _trail);
    }
    DressSites();
    _vegetationPass = true;
    Vegetation();
    Validate();

    MapEditorMap& map = _result.map;
    map.hasSpawn = true;
    const Vec2 spawn = World(Vec2(static_cast<float>(_spawn.x) + 0.5f, static_cast<float>(_spawn.y) + 0.5f));
    map.spawnX = spawn.x;
    map.spawnY = spawn.y;
    map.terrains = _terrainNames;
    map.paint.clear();
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const int id = _terrain[static_cast<size_t>(Index(x, y))];
            if (id != _grass) map.paint.push_back(MapEditorMap::PackCell(x + _minX, y + _minY, id));
        }
    }
    return std::move(_result);
}

void MapWorldGenerator::Planner::AssignTerrains() {
    AddTerrain("Вода");
    _sand = AddTerrain("Песок");
    const int baseFallback = Ground("Трава", 1);
    _grass = Ground("Лесная трава", baseFallback);
    const auto ground = _cat.grounds.find(_terrainNames[static_cast<size_t>(_grass)]);
    _result.map.ground = ground != _cat.grounds.end() && ground->second >= 0 ? ground->second : 0;
    _woods = Ground("Лесная трава", _grass);
    _litter = Ground("Лесная подстилка", _woods);
    _mud = Ground("Мох", _woods);
    _asphalt = Ground("Щебень", _grass);
    _paving = Ground("Брусчатка", _sand);
    const int trailFallback = Ground("Грунт", _sand);
    _trail = Ground("Лесная тропа", trailFallback);
    _dryGrass = Ground("Сухая трава", _grass);
    _swamp = Ground("Болотная топь", _mud);
    _gravel = Ground("Щебень", _dryGrass);
}

int MapWorldGenerator::Planner::AddTerrain(std::string_view name) {
    if (const auto found = _terrainIds.find(name); found != _terrainIds.end()) return found->second;
    const int id = static_cast<int>(_terrainNames.size());
    _terrainNames.emplace_back(name);
    _terrainIds.emplace(std::string(name), id);
    return id;
}

int MapWorldGenerator::Planner::Ground(std::string_view name, int fallback) {
    return _cat.grounds.contains(name) ? AddTerrain(name) : fallback;
}

void MapWorldGenerator::Planner::CheckCancellation() const {
    if (_cancellation.stop_requested()) throw Cancelled();
}

Vec2 MapWorldGenerator::Planner::World(Vec2 p) const {
    const float gx = p.x + static_cast<float>(_minX);
    const float gy = p.y + static_cast<float>(_minY);
    const float bx = _cat.cellX * gx;
    const float by = _cat.cellY * gy;
    return {_cat.offset.x + (bx * _cat.cosine - by * _cat.sine),
            _cat.offset.y + 0.5f * (by * _cat.cosine + bx * _cat.sine)};
}

float MapWorldGenerator::Planner::Next(float min, float max) {
    const float t = Limit01(static_cast<float>(_random.NextDouble()));
    return min + (max - min) * t;
}

int MapWorldGenerator::Planner::Next(int min, int max) {
    return min < max ? _random.Range(min, max) : min;
}

float MapWorldGenerator::Planner::Noise(float x, float y, float frequency) const {
    return PerlinNoise(x * frequency + _noiseX, y * frequency + _noiseY);
}

float MapWorldGenerator::Planner::LayeredNoise(float ox, float oy, float x, float y) {
    return 0.62f * PerlinNoise(x * 0.012f + ox, y * 0.012f + oy) +
           0.28f * PerlinNoise(ox + 71 + x * 0.035f, oy + 47 + y * 0.035f) +
           0.10f * PerlinNoise(ox + 149 + x * 0.085f, oy + 113 + y * 0.085f);
}

void MapWorldGenerator::Planner::Hydrology() {
    const float m = static_cast<float>(std::min(_width, _height));
    const auto fw = static_cast<float>(_width);
    const auto fh = static_cast<float>(_height);

    // The lake.
    const float lakeX = Next(0.29f, 0.71f);
    const float lakeY = Next(0.32f, 0.68f);
    const float lakeR = Next(0.065f, 0.105f);
    const float k = _style == WorldStyle::Wild ? 1.18f : _style == WorldStyle::Settled ? 0.78f : 1.0f;
    const float r = std::clamp(lakeR * m * k, 2.2f, 34.0f);
    const float lx = lakeX * fw;
    const float ly = lakeY * fh;
    const float squash = Next(0.65f, 1.25f);
    const float ry = r * squash;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            const float n = Noise(fx, fy, 0.11f);
            const float dy = (fy - ly) / ry;
            const float dx = (fx - lx) / r;
            if (dy * dy + dx * dx < (n - 0.5f) * 0.3f + 1) _water[static_cast<size_t>(Index(x, y))] = true;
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
    const Vec2 across = glm::normalize(Vec2(-(end.y - ly), end.x - lx));
    const float bend = Next(-0.12f, 0.12f);
    const Vec2 control{(lx + end.x) * 0.5f + bend * across.x * m, (ly + end.y) * 0.5f + bend * across.y * m};
    const float halfWidth = std::clamp(m * 0.014f, 1.05f, 4.0f);
    const int steps = static_cast<int>(std::ceil(3 * glm::distance(lake, end)));
    const auto wobble = static_cast<float>(_seed % 17);
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(steps);
        const float v = 1 - u;
        Vec2 centre = lake * (v * v) + control * (2 * u * v) + end * (u * u);
        const float pi = std::numbers::pi_v<float>;
        centre += across * (std::sin(pi * u) * std::sin(3 * pi * u) * 0.035f * m);
        const float rho = halfWidth * (1 + 0.12f * std::sin(13 * u + wobble));
        const int x0 = std::max(static_cast<int>(std::floor(centre.x - rho)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(centre.x + rho)), _width - 1);
        const int y0 = std::max(static_cast<int>(std::floor(centre.y - rho)), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(centre.y + rho)), _height - 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (glm::distance(Vec2(static_cast<float>(x), static_cast<float>(y)), centre) <= rho)
                    _water[static_cast<size_t>(Index(x, y))] = true;
            }
        }
    }

    // Ponds, on larger maps.
    if (_count >= kPondCells) {
        int most = 2;
        if (_style == WorldStyle::Wild)
            most = _count < 70000 ? 3 : 5;
        else if (_style == WorldStyle::Settled)
            most = 1;
        else
            most = _count < 70000 ? 2 : 4;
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
            const int y0 = static_cast<int>(std::floor(py - pry - 2));
            const int y1 = static_cast<int>(std::ceil(py + pry + 2));
            const int x0 = static_cast<int>(std::floor(px - pr - 2));
            const int x1 = static_cast<int>(std::ceil(px + pr + 2));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    if (!Inside(x, y, 2)) continue;
                    const auto fx = static_cast<float>(x);
                    const auto fy = static_cast<float>(y);
                    const float n = PerlinNoise((static_cast<float>(37 * j) + fx) * 0.13f + _noiseX,
                                                (fy - static_cast<float>(53 * j)) * 0.13f + _noiseY);
                    const float dy = (fy - py) / pry;
                    const float dx = (fx - px) / pr;
                    if (dy * dy + dx * dx < n * 0.28f + 0.88f) _water[static_cast<size_t>(Index(x, y))] = true;
                }
            }
        }
    }

    UpdateWetDistance();
}

void MapWorldGenerator::Planner::UpdateWetDistance() {
    std::vector<int> queue;
    queue.reserve(static_cast<size_t>(_count));
    for (int index = 0; index < _count; ++index) {
        const bool wet = _water[static_cast<size_t>(index)];
        _wetDistance[static_cast<size_t>(index)] = wet ? 0 : kFar;
        if (wet) queue.push_back(index);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        const int index = queue[head];
        const int d = _wetDistance[static_cast<size_t>(index)];
        const Vec2i cell{index % _width, index / _width};
        for (const Vec2i& step : Directions) {
            const Vec2i next = cell + step;
            if (!Inside(next, 0)) continue;
            int& known = _wetDistance[static_cast<size_t>(Index(next))];
            if (known > d + 1) {
                known = d + 1;
                queue.push_back(Index(next));
            }
        }
    }
}

void MapWorldGenerator::Planner::SetWater(Vec2i p, bool wet) {
    _water[static_cast<size_t>(Index(p))] = wet;
    _terrain[static_cast<size_t>(Index(p))] = wet ? 0 : _grass;
}

void MapWorldGenerator::Planner::ForestRegions() {
    int divisor = 2400;
    if (_style == WorldStyle::Wild)
        divisor = 1800;
    else if (_style == WorldStyle::Settled)
        divisor = 3300;
    const int regions = std::clamp(_count / divisor, 3, 22);
    struct Region {
        float cx;
        float cy;
        float radius;
    };
    std::vector<Region> centres;
    const auto side = static_cast<float>(std::min(_width, _height));
    for (int i = 0; i < regions; ++i) {
        Region region{};
        region.cx = Next(0.08f, 0.92f) * static_cast<float>(_width);
        region.cy = Next(0.08f, 0.92f) * static_cast<float>(_height);
        region.radius = Next(0.18f, 0.28f) * side;
        centres.push_back(region);
    }
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const auto index = static_cast<size_t>(Index(x, y));
            const auto fx = static_cast<float>(x);
            const auto fy = static_cast<float>(y);
            float best = 0;
            for (size_t i = 0; i < centres.size(); ++i) {
                const Region& region = centres[i];
                const float v = 1 - ((fx - region.cx) * (fx - region.cx) + (fy - region.cy) * (fy - region.cy)) /
                                        (region.radius * region.radius);
                if (v > best) {
                    best = v;
                    _forestType[index] = static_cast<int>(i % 3);
                }
            }
            const int wet = _wetDistance[index];
            _elevation[index] = LayeredNoise(_elevationX, _elevationY, fx, fy);
            _moisture[index] = Limit01(LayeredNoise(_moistureX, _moistureY, fx, fy) +
                                       0.28f * Limit01(static_cast<float>(9 - wet) / 9));
            const float n = Noise(fx, fy, 0.045f);
            const float elevation = _elevation[index];
            const float moisture = _moisture[index];
            const float penalty = elevation > 0.72f ? (elevation - 0.72f) * 1.8f : 0;
            _forest[index] = best + ((n - 0.5f) * 0.42f + (moisture - 0.5f) * 0.45f) - penalty;
            const float forest = _forest[index];
            int& ground = _terrain[index];
            if (_water[index])
                ground = 0;
            else if (wet <= 1)
                ground = _sand;
            else if ((wet == 2 || wet == 3) && moisture > 0.67f)
                ground = _swamp;
            else if (wet >= 2 && wet <= 4 && moisture > 0.53f)
                ground = _mud;
            else if (elevation > 0.79f)
                ground = _gravel;
            else if (moisture < 0.34f)
                ground = _dryGrass;
            else if (forest > 0.78f)
                ground = _litter;
            else if (forest > 0.48f)
                ground = _woods;
            else
                ground = _grass;
        }
    }
}

const std::vector<Vec2i>& MapWorldGenerator::Planner::LargestLand() {
    if (_landCache) return *_landCache;
    CheckCancellation();
    std::vector<bool> visited(static_cast<size_t>(_count), false);
    std::vector<Vec2i> best;
    std::vector<Vec2i> component;
    for (int y = 1; y <= _height - 2; ++y) {
        for (int x = 1; x <= _width - 2; ++x) {
            const int start = Index(x, y);
            if (visited[static_cast<size_t>(start)] || !Dry(start)) continue;
            component.clear();
            visited[static_cast<size_t>(start)] = true;
            component.emplace_back(x, y);
            for (size_t head = 0; head < component.size(); ++head) {
                const Vec2i cell = component[head];
                for (const Vec2i& step : Directions) {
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
    _landCache = std::move(best);
    return *_landCache;
}

void MapWorldGenerator::Planner::ChooseSpawn() {
    if (!_sites.empty()) {
        _spawn = _sites.front().center;
    } else {
        const std::vector<Vec2i>& land = LargestLand();
        std::optional<Vec2i> chosen;
        long long nearest = 0;
        const int cx = _width / 2;
        const int cy = _height / 2;
        for (const Vec2i& cell : land) {
            if (!Inside(cell, 2) || _wetDistance[static_cast<size_t>(Index(cell))] <= 1) continue;
            const long long dx = cell.x - cx;
            const long long dy = cell.y - cy;
            const long long distance = dx * dx + dy * dy;
            if (!chosen || distance < nearest) {
                chosen = cell;
                nearest = distance;
            }
        }
        if (!chosen) throw std::runtime_error("Нет клетки для точки появления.");
        _spawn = *chosen;
    }
    const auto index = static_cast<size_t>(Index(_spawn));
    _roads[index] = true;
    _terrain[index] = _sites.empty() ? _trail : _paving;
    const std::array<Vec2i, 1> alone{_spawn};
    ReservePath(alone, 2, _trail);
}

}  // namespace cinder
