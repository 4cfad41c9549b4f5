// The things on the ground: the settlement sites and their streets and buildings, the camp, the routes and bridges that
// join every destination to the spawn point, the dressing and yards, the vegetation and the final check.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "editor/maps/worldgen/world_planner.h"

namespace cinder {
namespace {

constexpr std::string_view kSpawnBlocked = "Точка появления перекрыта.";
constexpr std::string_view kGoalUnreachable = "Недоступный вход или двор.";
constexpr std::string_view kRoadBlocked = "Объект или вода перекрывает маршрут.";
constexpr int kCancelEveryPops = 4096;
/// How far a bridge may reach over water on either side of a cell.
constexpr int kBridgeReach = 7;
constexpr float kDiagonal = 1.414214f;

using Cell = MapEditorCatalog::Cell;

constexpr std::array<std::string_view, 6> kBuildings0{"Дом", "Дом 1", "Дом 2", "Дом 3", "Дом 4", "Мастерская"};
constexpr std::array<std::string_view, 3> kBuildings1{"Дом", "Теплица (Берёзовый лагерь)", "Склад"};
constexpr std::array<std::string_view, 4> kBuildings2{"Мастерская", "Склад", "Ангар", "Контейнер"};
constexpr std::array<std::string_view, 3> kBuildings3{"Палатка военных", "Ангар", "Склад"};

std::span<const std::string_view> BuildingsOf(int kind) {
    switch (kind) {
        case 1: return kBuildings1;
        case 2: return kBuildings2;
        case 3: return kBuildings3;
        default: return kBuildings0;
    }
}

}  // namespace

void MapWorldGenerator::Heap::Push(int id, float cost) {
    _entries.emplace_back(id, cost);
    size_t at = _entries.size() - 1;
    while (at > 0) {
        const size_t parent = (at - 1) / 2;
        if (!(_entries[parent].second > cost)) break;
        std::swap(_entries[parent], _entries[at]);
        at = parent;
    }
}

int MapWorldGenerator::Heap::Pop() {
    const int root = _entries.front().first;
    _entries.front() = _entries.back();
    _entries.pop_back();
    size_t at = 0;
    const size_t size = _entries.size();
    while (true) {
        const size_t left = 2 * at + 1;
        if (left >= size) break;
        size_t child = left;
        if (const size_t right = left + 1; right < size && _entries[right].second < _entries[left].second)
            child = right;
        if (_entries[at].second <= _entries[child].second) break;
        std::swap(_entries[at], _entries[child]);
        at = child;
    }
    return root;
}

const MapEditorCatalog::Item* MapWorldGenerator::Planner::Pick(std::span<const std::string_view> names) {
    std::vector<const Item*> kept;
    for (const std::string_view name : names) {
        if (const auto found = _items.find(name); found != _items.end()) kept.push_back(&found->second);
    }
    if (kept.empty()) return nullptr;
    const int index = _random.Range(0, static_cast<int>(kept.size()));
    return kept[static_cast<size_t>(index)];
}

const MapWorldGenerator::Profile& MapWorldGenerator::Planner::GetProfile(const Item& item, bool flip) const {
    return _cat.profiles.at(item.key + (flip ? "1" : "0"));
}

Vec2i MapWorldGenerator::Planner::At(const Site& site, int u, int v) {
    return site.swap ? site.center + Vec2i(v, u) : site.center + Vec2i(u, v);
}

float MapWorldGenerator::Planner::Distance(Vec2i a, Vec2 b) const {
    return glm::distance(Vec2(static_cast<float>(a.x), static_cast<float>(a.y)), b);
}

void MapWorldGenerator::Planner::PaintArea(CellRect rect, int type, bool overwriteRoad) {
    for (int y = rect.y; y < rect.YMax(); ++y) {
        for (int x = rect.x; x < rect.XMax(); ++x) {
            if (!Inside(x, y, 0)) continue;
            const auto index = static_cast<size_t>(Index(x, y));
            if (_water[index] || (_roads[index] && !overwriteRoad)) continue;
            _terrain[index] = type;
        }
    }
}

bool MapWorldGenerator::Planner::Place(const Item* item, Vec2i min, bool flip, std::string_view role, int clearance) {
    if (!item || _result.map.objects.size() >= static_cast<size_t>(_objectLimit)) return false;
    const Profile& profile = GetProfile(*item, flip);
    const CellRect area{min.x, min.y, profile.width, profile.height};
    const CellRect clear = Expand(area, clearance);
    const bool fence = role == "fence";
    for (int y = clear.y; y < clear.YMax(); ++y) {
        for (int x = clear.x; x < clear.XMax(); ++x) {
            if (!Inside(x, y, 1)) return false;
            const auto index = static_cast<size_t>(Index(x, y));
            if (_water[index] || _roads[index]) return false;
            if (_taken[index] && !(fence && _fenceCells[index])) return false;
            if (_vegetationPass && _managed[index]) return false;
        }
    }
    const Vec2i anchor = min - Vec2i(profile.minX, profile.minY);
    const Vec2 world = World(Vec2(static_cast<float>(anchor.x), static_cast<float>(anchor.y)));
    MapEditorMap::Obj object{.k = item->key, .x = world.x, .y = world.y, .f = flip};
    _result.map.objects.push_back(object);
    _result.placements.push_back({std::move(object), std::string(role), area});
    for (int y = clear.y; y < clear.YMax(); ++y) {
        for (int x = clear.x; x < clear.XMax(); ++x) {
            const auto index = static_cast<size_t>(Index(x, y));
            _taken[index] = true;
            if (fence) _fenceCells[index] = true;
        }
    }
    for (const MapEditorCatalog::PlacedCell& cell : profile.cells) {
        if (cell.kind != Cell::Wall && cell.kind != Cell::Water && cell.kind != Cell::Shoot) continue;
        const Vec2i at = anchor + cell.cell;
        if (Inside(at, 0)) _occupied[static_cast<size_t>(Index(at))] = true;
    }
    if (role == "building")
        ++_result.buildings;
    else if (role == "tree")
        ++_result.trees;
    else if (role == "plant")
        ++_result.plants;
    else if (fence)
        ++_result.fences;
    else
        ++_result.furniture;
    return true;
}

void MapWorldGenerator::Planner::MakeSite(std::vector<Vec2i>& candidates, int radius) {
    const int index = _random.Range(0, static_cast<int>(candidates.size()));
    Site site;
    site.center = candidates[static_cast<size_t>(index)];
    site.swap = _random.Range(0, 2) == 1;
    site.kind = Next(0, 4);
    site.radius = radius;
    _sites.push_back(site);
    const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
    std::erase_if(candidates, [&](Vec2i cell) { return Distance(cell, centre) < 2.8f * static_cast<float>(radius); });
}

void MapWorldGenerator::Planner::FindSites() {
    const std::vector<Vec2i>& land = LargestLand();
    int wanted = 1;
    int radius = 27;
    switch (_style) {
        case WorldStyle::Wild:
            wanted = _count <= 29999 ? 1 : 2;
            radius = wanted == 1 ? 27 : 23;
            break;
        case WorldStyle::Settled:
            wanted = _count < 10000 ? 2 : _count < 50000 ? 3 : 5;
            radius = 23;
            break;
        default:
            if (_count < 10000) {
                wanted = 1;
            } else if (_count < 50000) {
                wanted = Next(1, 3);
            } else {
                wanted = 3;
            }
            radius = wanted == 1 ? 27 : 23;
            break;
    }
    const int side = std::min(_width, _height);
    radius = std::min(radius, side / 3 - 2);
    if (side < 42) return;
    std::vector<Vec2i> candidates;
    for (const Vec2i& cell : land) {
        const auto index = static_cast<size_t>(Index(cell));
        if (cell.x >= radius + 2 && cell.x < _width - radius - 2 && cell.y >= radius + 2 &&
            cell.y < _height - radius - 2 && _wetDistance[index] > 7 && _elevation[index] > 0.3f &&
            _elevation[index] < 0.7f && _forest[index] < 0.72f)
            candidates.push_back(cell);
    }
    for (int made = 0; made < wanted && !candidates.empty(); ++made) MakeSite(candidates, radius);
    if (!_sites.empty() || radius < 15) return;
    constexpr int kFallbackRadius = 16;
    std::vector<Vec2i> fallback;
    for (const Vec2i& cell : land) {
        const auto index = static_cast<size_t>(Index(cell));
        if (Inside(cell, 18) && _wetDistance[index] > 6 && _elevation[index] < 0.76f && _forest[index] < 0.82f)
            fallback.push_back(cell);
    }
    if (!fallback.empty()) MakeSite(fallback, kFallbackRadius);
}

void MapWorldGenerator::Planner::Settlement(const Site& site) {
    const int r = site.radius;
    std::vector<Vec2i> street;
    for (int u = 3 - r; u <= r - 3; ++u) street.push_back(At(site, u, 0));
    ReservePath(street, 2, _asphalt);
    const std::array<Vec2i, 1> square{site.center};
    ReservePath(square, 4, _paving);
    _goals.push_back(site.center);
    if (r >= 23 && Next(0, 2) == 0) {
        Site cross = site;
        cross.swap = !site.swap;
        cross.kind = 0;
        const bool full = Next(0, 2) == 0;
        std::vector<Vec2i> second;
        for (int u = full ? 3 - r : 0; u <= r - 3; ++u) second.push_back(At(cross, u, 0));
        ReservePath(second, 2, _asphalt);
        BuildingsAlongRoad(site);
        BuildingsAlongRoad(cross);
        return;
    }
    BuildingsAlongRoad(site);
}

void MapWorldGenerator::Planner::BuildingsAlongRoad(const Site& site) {
    const int r = site.radius;
    for (const int side : {1, -1}) {
        int u = 4 - r;
        while (u < r - 8) {
            const Item* item = Pick(BuildingsOf(site.kind));
            if (!item) break;
            const Profile& profile = GetProfile(*item, site.swap);
            const int along = site.swap ? profile.height : profile.width;
            const int across = site.swap ? profile.width : profile.height;
            const int end = u + along;
            if (end >= r - 1) break;
            const int v = side > 0 ? 6 : -6 - across;
            if (Place(item, At(site, u, v), site.swap, "building", 2)) {
                const CellRect a = _result.placements.back().area;
                PaintArea(Expand(a, 2), _paving, false);
                _goals.push_back(site.swap ? Vec2i(a.x - 2, a.y + a.height / 2) : Vec2i(a.x + a.width / 2, a.y - 2));
            }
            u = end + Next(4, 8);
        }
    }
}

void MapWorldGenerator::Planner::Camp() {
    if (std::min(_width, _height) < 55) return;
    std::vector<Vec2i> candidates;
    for (const Vec2i& cell : LargestLand()) {
        if (cell.x < 12 || cell.x >= _width - 12 || cell.y < 12 || cell.y >= _height - 12) continue;
        if (_wetDistance[static_cast<size_t>(Index(cell))] <= 12) continue;
        const bool apart = std::ranges::all_of(_sites, [&](const Site& site) {
            const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
            return Distance(cell, centre) > static_cast<float>(site.radius + 22);
        });
        if (apart) candidates.push_back(cell);
    }
    if (candidates.empty()) return;
    const Vec2i p = candidates[static_cast<size_t>(_random.Range(0, static_cast<int>(candidates.size())))];
    const Item* tent = Pick({"Палатка (Берёзовый лагерь)", "Палатка", "Палатка военных"});
    if (!tent || !Place(tent, p + Vec2i(-4, 4), false, "building", 2)) return;
    PaintArea({p.x - 8, p.y - 5, 17, 16}, _trail, false);
    _goals.push_back(p);
    const std::array<Vec2i, 1> centre{p};
    ReservePath(centre, 2, _trail);
    const Item* logs = Pick({"Куча бревен (Малая)", "Куча бревен"});
    Place(logs, p + Vec2i(6, 2), false, "camp", 1);
    const Item* barrel = Pick({"Горящая бочка"});
    Place(barrel, p + Vec2i(4, -3), false, "camp", 1);
    const Item* radio = Pick({"Радиостанция"});
    Place(radio, p + Vec2i(-6, 0), false, "camp", 1);
}

bool MapWorldGenerator::Planner::Travel(Vec2i p) const {
    if (!Inside(p, 1)) return false;
    const auto blocked = [&](Vec2i q) {
        const auto index = static_cast<size_t>(Index(q));
        return _water[index] || _occupied[index];
    };
    if (blocked(p)) return false;
    return std::ranges::none_of(Directions, [&](Vec2i step) { return blocked(p + step); });
}

bool MapWorldGenerator::Planner::Bridgeable(Vec2i p) const {
    if (!Inside(p, 1) || !_water[static_cast<size_t>(Index(p))]) return false;
    const auto reachesLand = [&](Vec2i axis) {
        for (int k = 1; k <= kBridgeReach; ++k) {
            const Vec2i q = p + axis * k;
            if (!Inside(q, 1)) return false;
            if (!_water[static_cast<size_t>(Index(q))]) return true;
        }
        return false;
    };
    for (const Vec2i& axis : {Vec2i(1, 0), Vec2i(0, 1)}) {
        if (reachesLand(-axis) && reachesLand(axis)) return true;
    }
    return false;
}

bool MapWorldGenerator::Planner::BridgeLanding(Vec2i p) const {
    if (!Inside(p, 1)) return false;
    const auto index = static_cast<size_t>(Index(p));
    if (_water[index] || _occupied[index]) return false;
    for (const Vec2i& step : Directions) {
        const Vec2i q = p + step;
        const auto near = static_cast<size_t>(Index(q));
        if (_occupied[near]) return false;
        if (_water[near] && !Bridgeable(q)) return false;
    }
    return true;
}

std::optional<std::vector<Vec2i>> MapWorldGenerator::Planner::Route(Vec2i start, Vec2i end, bool landings) {
    if (_routeCosts.empty()) {
        const auto cells = static_cast<size_t>(_count);
        _routeCosts.assign(cells, 0.0f);
        _routeParents.assign(cells, -1);
        _routeSeen.assign(cells, 0);
        _routeClosed.assign(cells, 0);
    }
    ++_routeEpoch;
    _routeHeap.Clear();
    const int first = Index(start);
    const int last = Index(end);
    _routeCosts[static_cast<size_t>(first)] = 0;
    _routeParents[static_cast<size_t>(first)] = -1;
    _routeSeen[static_cast<size_t>(first)] = _routeEpoch;
    _routeHeap.Push(first, 0);
    const Vec2 goal(static_cast<float>(end.x), static_cast<float>(end.y));
    int pops = 0;
    while (_routeHeap.Count() > 0) {
        if (++pops % kCancelEveryPops == 0) CheckCancellation();
        const int current = _routeHeap.Pop();
        const auto at = static_cast<size_t>(current);
        if (_routeClosed[at] == _routeEpoch) continue;
        _routeClosed[at] = _routeEpoch;
        if (current == last) {
            std::vector<Vec2i> path;
            for (int id = current; id >= 0; id = _routeParents[static_cast<size_t>(id)])
                path.emplace_back(id % _width, id / _width);
            std::ranges::reverse(path);
            return path;
        }
        const Vec2i cell(current % _width, current / _width);
        for (const Vec2i& step : RouteDirections) {
            const Vec2i n = cell + step;
            const bool bridge = Bridgeable(n);
            if (!Travel(n) && !bridge && !(landings && BridgeLanding(n))) continue;
            const auto next = static_cast<size_t>(Index(n));
            if (_routeClosed[next] == _routeEpoch) continue;
            const bool diagonal = step.x != 0 && step.y != 0;
            if (diagonal && (!Travel({n.x, cell.y}) || !Travel({cell.x, n.y}))) continue;
            float g = 0;
            if (bridge)
                g = 3.2f;
            else if (_roads[next])
                g = 0.65f;
            else
                g = 1 + 0.18f * std::max(_forest[next], 0.0f) + (_wetDistance[next] < 4 ? 1.0f : 0.0f);
            if (diagonal) g *= kDiagonal;
            const float cost = g + _routeCosts[at];
            if (_routeSeen[next] != _routeEpoch || cost < _routeCosts[next]) {
                _routeCosts[next] = cost;
                _routeParents[next] = current;
                _routeSeen[next] = _routeEpoch;
                _routeHeap.Push(static_cast<int>(next), cost + 0.65f * Distance(n, goal));
            }
        }
    }
    return std::nullopt;
}

void MapWorldGenerator::Planner::ReservePath(std::span<const Vec2i> path, int radius, int type) {
    for (const Vec2i& cell : path) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const Vec2i q = cell + Vec2i(dx, dy);
                if (!Inside(q, 0)) continue;
                const auto index = static_cast<size_t>(Index(q));
                if (_water[index] || _occupied[index]) continue;
                if (!_roads[index]) _terrain[index] = type;
                _roads[index] = true;
            }
        }
    }
}

void MapWorldGenerator::Planner::ReserveRoad(std::span<const Vec2i> path, int radius, int type) {
    for (const Vec2i& cell : path) {
        if (!Inside(cell, 0)) continue;
        const auto index = static_cast<size_t>(Index(cell));
        if (!_water[index]) continue;
        _water[index] = false;
        _terrain[index] = _paving;
        _wetDistance[index] = 1;
        // A road already, so that the road's own ground does not cover the paving.
        _roads[index] = true;
    }
    ReservePath(path, radius, type);
}

void MapWorldGenerator::Planner::DressSites() {
    for (const Site& site : std::vector<Site>(_sites)) {
        CheckCancellation();
        const int r = site.radius;
        for (int u = 6 - r; u < r - 3; u += 10) {
            for (const int v : {-4, 4}) {
                const Item* lamp = Pick({"Фонарный столб"});
                Place(lamp, At(site, u, v), site.swap, "street", 0);
            }
        }
        const Item* bench = Pick({"Лавочка"});
        Place(bench, At(site, -2, -7), site.swap, "street", 1);
        const Item* board = Pick({"Доска объявлений"});
        Place(board, At(site, 4, -6), site.swap, "street", 1);
        const Item* well = Pick({"Колонка", "Колодец"});
        Place(well, At(site, -7, -6), site.swap, "street", 1);

        switch (site.kind) {
            case 1: {
                const Item* hay = Pick({"Стог сена 1", "Стог сена 2", "Телега с сеном"});
                Place(hay, At(site, 7, 8), false, "yard", 1);
                const Item* compost = Pick({"Компост"});
                Place(compost, At(site, -9, 8), false, "yard", 1);
                break;
            }
            case 2: {
                const Item* container = Pick({"Контейнер"});
                Place(container, site.center + Vec2i(8, 8), false, "yard", 1);
                const Item* power = Pick({"Генератор", "Катушка провода"});
                Place(power, At(site, -8, 8), false, "yard", 1);
                break;
            }
            case 3: {
                const Item* tent = Pick({"Палатка военных"});
                Place(tent, At(site, 7, 8), false, "yard", 1);
                const Item* vehicle = Pick({"Военная машина", "Военный грузовик"});
                Place(vehicle, At(site, -9, 8), false, "yard", 1);
                break;
            }
            default: break;
        }

        // Clutter around the buildings near the site; what it adds are no buildings, so the list stands.
        const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
        std::vector<CellRect> near;
        for (const Placement& placement : _result.placements) {
            if (placement.role == "building" &&
                glm::distance(placement.area.Center(), centre) < 1.5f * static_cast<float>(r))
                near.push_back(placement.area);
        }
        for (const CellRect& a : near) {
            for (int i = 0; i < 10; ++i) {
                const int x = Next(a.x - 3, a.XMax() + 3);
                const int y = Next(a.y - 3, a.YMax() + 3);
                const Item* clutter = Pick({"Коробки", "Бочка с водой", "Мусорный бак", "Поленья"});
                const bool flip = Next(0, 2) == 1;
                Place(clutter, {x, y}, flip, "yard", 0);
                if (i % 3 == 0) {
                    const Item* bush = Pick({"Куст", "Куст 2"});
                    Place(bush, {x + 2, y + 2}, false, "plant", 1);
                }
            }
        }
        Yard(site);
    }
}

void MapWorldGenerator::Planner::Yard(const Site& site) {
    const Item* fence = Pick({"Ограда сетчатая"});
    const int r = site.radius;
    if (!fence || r < 20) return;
    const int fw = GetProfile(*fence, false).width;
    const int s = 3 * fw + 1;
    std::optional<std::vector<Vec2i>> route;
    Vec2i corner{0};
    Vec2i gate{0};
    for (int attempt = 0; attempt < 16 && !route; ++attempt) {
        const int ox = Next(-r, r);
        const int oy = Next(-r, r);
        corner = site.center + Vec2i(ox, oy);
        const CellRect grown = Expand({corner.x, corner.y, s, s}, 2);
        bool free = grown.x >= 2 && grown.XMax() <= _width - 2 && grown.y >= 2 && grown.YMax() <= _height - 2;
        for (int y = grown.y; free && y < grown.YMax(); ++y) {
            for (int x = grown.x; free && x < grown.XMax(); ++x) {
                const auto index = static_cast<size_t>(Index(x, y));
                free = !_water[index] && !_taken[index] && !_roads[index];
            }
        }
        if (!free) continue;
        gate = Vec2i(corner.x + 2 * fw + fw / 2, corner.y - 2);
        const auto mark = [&](bool on) {
            for (int y = corner.y; y < corner.y + s; ++y) {
                for (int x = corner.x; x < corner.x + s; ++x) _occupied[static_cast<size_t>(Index(x, y))] = on;
            }
        };
        mark(true);
        route = Route(_spawn, gate);
        mark(false);
    }
    if (!route) return;

    const int x0 = corner.x;
    const int y0 = corner.y;
    PaintArea({x0, y0, s, s}, _trail, false);
    for (const int l : {0, 1}) {
        for (const int t : {0, 1, 2}) {
            if (!(l == 0 && t == 2)) Place(fence, {x0 + t * fw, y0 + l * 3 * fw}, false, "fence", 0);
            Place(fence, {x0 + l * 3 * fw, y0 + t * fw}, true, "fence", 0);
        }
    }
    ReservePath(*route, 1, _trail);
    const std::array<Vec2i, 4> entry{gate, gate + Vec2i(0, 1), gate + Vec2i(0, 2), gate + Vec2i(0, 3)};
    ReservePath(entry, 1, _trail);
    const Item* container = Pick({"Контейнер"});
    Place(container, {x0 + 3, y0 + fw + 1}, false, "yard", 1);
    const Item* barrels = Pick({"Бочки", "Ящик с металлом"});
    Place(barrels, {x0 + 3, y0 + 3}, false, "yard", 1);
    const std::array<Vec2i, 1> inner{gate + Vec2i(0, 5)};
    ReservePath(inner, 1, _trail);
    _goals.push_back(gate);
    _goals.push_back(gate + Vec2i(0, 5));
    const CellRect grown = Expand({x0, y0, s, s}, 2);
    for (int y = grown.y; y < grown.YMax(); ++y) {
        for (int x = grown.x; x < grown.XMax(); ++x) _managed[static_cast<size_t>(Index(x, y))] = true;
    }
}

void MapWorldGenerator::Planner::Vegetation() {
    const auto nearSite = [&](Vec2i p, int extra) {
        return std::ranges::any_of(_sites, [&](const Site& site) {
            const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
            return Distance(p, centre) < static_cast<float>(site.radius + extra);
        });
    };
    const int step = std::max(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(_count / 1700)))), 4);
    for (int y = 3; y < _height - 4; y += step) {
        for (int x = 3; x < _width - 4; x += step) {
            const int dx = Next(0, 3);
            const int dy = Next(0, 3);
            const Vec2i p{x + dx, y + dy};
            const auto index = static_cast<size_t>(Index(p));
            const float forest = _forest[index];
            if (forest < 0.34f || _water[index]) continue;
            const double chance = _random.NextDouble();
            if (chance > 0.88f * std::clamp((forest - 0.25f) / 0.7f, 0.0f, 1.0f)) continue;
            if (nearSite(p, 5)) continue;
            const Item* tree = nullptr;
            switch (_forestType[index]) {
                case 1: tree = Pick({"Сосна"}); break;
                case 2: tree = Pick({"Дуб"}); break;
                default: tree = Pick({"Береза", "Береза 2"}); break;
            }
            const bool flip = Next(0, 2) == 1;
            if (!Place(tree, p, flip, "tree", 2)) continue;
            for (int i = 0; i < 2; ++i) {
                const Item* plant = Pick({"Папоротник", "Папоротник 2", "Куст", "Куча листвы"});
                const int ox = Next(-4, 5);
                const int oy = Next(-4, 5);
                Place(plant, p + Vec2i(ox, oy), false, "plant", 0);
            }
        }
    }
    if (_count < 10) return;
    const int tries = std::min(_count / 10, 3000);
    for (int i = 0; i < tries; ++i) {
        const int x = Next(2, _width - 2);
        const int y = Next(2, _height - 2);
        const Vec2i p{x, y};
        const auto index = static_cast<size_t>(Index(p));
        if (_water[index] || nearSite(p, 3)) continue;
        const int wet = _wetDistance[index];
        if (wet == 1 || wet == 2) {
            const Item* reed = Pick({"Камыш", "Камыш 2"});
            const bool flip = Next(0, 2) == 1;
            Place(reed, p, flip, "plant", 1);
        } else if (_forest[index] > 0.35f && _random.NextDouble() < 0.4) {
            const Item* plant = Pick({"Папоротник", "Куст 2", "Куча листвы", "Куча листвы 2"});
            const bool flip = Next(0, 2) == 1;
            Place(plant, p, flip, "plant", 1);
        } else if (_elevation[index] > 0.72f && _random.NextDouble() < 0.24) {
            const Item* rock = Pick({"Замшелый валун 2", "Валун", "Камень"});
            Place(rock, p, false, "rock", 1);
        } else if (_forest[index] > 0.6f && _random.NextDouble() < 0.08) {
            const Item* rock = Pick({"Замшелый валун 2"});
            Place(rock, p, false, "rock", 1);
        }
    }
}

void MapWorldGenerator::Planner::Validate() {
    if (!Travel(_spawn)) throw std::runtime_error(std::string(kSpawnBlocked));
    std::vector<bool> reached(static_cast<size_t>(_count), false);
    std::vector<int> queue{Index(_spawn)};
    reached[static_cast<size_t>(queue.front())] = true;
    for (size_t head = 0; head < queue.size(); ++head) {
        const Vec2i cell(queue[head] % _width, queue[head] / _width);
        for (const Vec2i& step : Directions) {
            const Vec2i next = cell + step;
            if (!Inside(next, 0)) continue;
            const auto index = static_cast<size_t>(Index(next));
            if (reached[index] || _water[index] || _occupied[index]) continue;
            reached[index] = true;
            queue.push_back(Index(next));
        }
    }
    for (const Vec2i& goal : _goals) {
        if (!Inside(goal, 0) || !reached[static_cast<size_t>(Index(goal))])
            throw std::runtime_error(std::string(kGoalUnreachable));
    }
    for (size_t index = 0; index < _roads.size(); ++index) {
        if (_roads[index] && (_water[index] || _occupied[index])) throw std::runtime_error(std::string(kRoadBlocked));
    }
}

}  // namespace cinder
