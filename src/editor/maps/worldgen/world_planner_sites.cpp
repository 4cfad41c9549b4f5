// The things on the ground: the settlement sites and their streets and buildings, the camp, the routes and bridges that
// join every destination to the spawn point, the dressing and yards, the vegetation and the final check.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "editor/maps/worldgen/world_planner.h"

namespace cinder {
namespace {

// The three messages that Validate throws as runtime errors: the spawn point first, then the
// goals, then the roads.
constexpr std::string_view kSpawnBlocked = "Точка появления перекрыта.";
constexpr std::string_view kGoalUnreachable = "Недоступный вход или двор.";
constexpr std::string_view kRoadBlocked = "Объект или вода перекрывает маршрут.";
// Route checks for cancellation once per this many heap pops, so a long search can still be
// stopped without a check on every cell.
constexpr int kCancelEveryPops = 4096;
/// How far a bridge may reach over water on either side of a cell.
constexpr int kBridgeReach = 7;
// Length of a diagonal step against a straight one, the square root of two.
constexpr float kDiagonal = 1.414214f;

using Cell = MapEditorCatalog::Cell;

constexpr std::array<std::string_view, 6> kBuildings0{"Дом", "Дом 1", "Дом 2", "Дом 3", "Дом 4", "Мастерская"};
constexpr std::array<std::string_view, 3> kBuildings1{"Дом", "Теплица (Берёзовый лагерь)", "Склад"};
constexpr std::array<std::string_view, 4> kBuildings2{"Мастерская", "Склад", "Ангар", "Контейнер"};
constexpr std::array<std::string_view, 3> kBuildings3{"Палатка военных", "Ангар", "Склад"};

// A kind outside 1 to 3 falls back to the first list. The spans view constants with static
// storage, so they stay valid after the return.
std::span<const std::string_view> BuildingsOf(int kind) {
    switch (kind) {
        case 1: return kBuildings1;
        case 2: return kBuildings2;
        case 3: return kBuildings3;
        default: return kBuildings0;
    }
}

}  // namespace

// Keeps the cheapest entry at the front. The new entry climbs while its parent costs strictly
// more, so equal costs stop the climb. The same id may be in the heap several times with different
// costs; Route sorts that out when it pops.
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

// The heap must not be empty. The last entry takes the root's place and sinks below its cheaper
// child until neither child is cheaper. With costs 1, 3, 2 the 2 moves to the front, 3 stays below
// it, and the id that had cost 1 is returned. With a single entry the loop ends at once.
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

// Names that the catalog lacks are skipped, and the result is null when none is left; Place
// accepts that null, so callers need no check before placing. The random source is used only when
// a name was found, so a change to a list or to the order of picks can shift every later draw and
// give another world for the same seed.
const MapEditorCatalog::Item* MapWorldGenerator::Planner::Pick(std::span<const std::string_view> names) {
    std::vector<const Item*> kept;
    for (const std::string_view name : names) {
        if (const auto found = items.find(name); found != items.end()) kept.push_back(&found->second);
    }
    if (kept.empty()) return nullptr;
    const int index = random.Range(0, static_cast<int>(kept.size()));
    return kept[static_cast<size_t>(index)];
}

// Each item has one profile per orientation, stored under its key with 1 appended when flipped and
// 0 when not. A missing profile throws instead of giving an empty footprint.
const MapWorldGenerator::Profile& MapWorldGenerator::Planner::GetProfile(const Item& item, bool flip) const {
    return cat.profiles.at(item.key + (flip ? "1" : "0"));
}

// Turns street coordinates into a cell: u runs along the main street, v across it. For a centre of
// (50, 50), u = 6 and v = -8 give (56, 42), or (42, 56) when swapped. The axes are exchanged, not
// rotated, so a positive v always means a larger y or, when swapped, a larger x.
Vec2i MapWorldGenerator::Planner::At(const Site& site, int u, int v) {
    return site.swap ? site.center + Vec2i(v, u) : site.center + Vec2i(u, v);
}

float MapWorldGenerator::Planner::Distance(Vec2i a, Vec2 b) const {
    return glm::distance(Vec2(static_cast<float>(a.x), static_cast<float>(a.y)), b);
}

// Changes only the ground type and reserves nothing. Cells off the map and water are skipped, and
// roads keep their ground unless `overwriteRoad` is set.
void MapWorldGenerator::Planner::PaintArea(CellRect rect, int type, bool overwriteRoad) {
    for (int y = rect.y; y < rect.YMax(); ++y) {
        for (int x = rect.x; x < rect.XMax(); ++x) {
            if (!Inside(x, y, 0)) continue;
            const auto index = static_cast<size_t>(Index(x, y));
            if (water[index] || (roads[index] && !overwriteRoad)) continue;
            terrain[index] = type;
        }
    }
}

// All checks come before the first write, so a refusal leaves the plan as it was. The clearance is
// tested against taken cells and then becomes taken itself, so the clearances of two neighbours
// add up: an object with 2 beside one with 1 leaves at least 3 cells between them.
bool MapWorldGenerator::Planner::Place(const Item* item, Vec2i min, bool flip, std::string_view role, int clearance) {
    if (!item || result.map.objects.size() >= static_cast<size_t>(objectLimit)) return false;
    const Profile& profile = GetProfile(*item, flip);
    const CellRect area{min.x, min.y, profile.width, profile.height};
    const CellRect clear = Expand(area, clearance);
    const bool fence = role == "fence";
    for (int y = clear.y; y < clear.YMax(); ++y) {
        for (int x = clear.x; x < clear.XMax(); ++x) {
            if (!Inside(x, y, 1)) return false;
            const auto index = static_cast<size_t>(Index(x, y));
            if (water[index] || roads[index]) return false;
            // Fence panels may overlap cells held by other fence panels. Without this, the panels
            // that meet at a yard's corners would refuse each other.
            if (taken[index] && !(fence && fenceCells[index])) return false;
            if (vegetationPass && managed[index]) return false;
        }
    }
    // `min` is the low corner of the footprint, while the object is stored by its own origin. With
    // a profile `minX` of -2 and a `min.x` of 10 the origin is 12, and the footprint starts at 10
    // again.
    const Vec2i anchor = min - Vec2i(profile.minX, profile.minY);
    const Vec2 world = World(Vec2(static_cast<float>(anchor.x), static_cast<float>(anchor.y)));
    MapEditorMap::Obj object{.k = item->key, .x = world.x, .y = world.y, .f = flip};
    result.map.objects.push_back(object);
    result.placements.push_back({std::move(object), std::string(role), area});
    for (int y = clear.y; y < clear.YMax(); ++y) {
        for (int x = clear.x; x < clear.XMax(); ++x) {
            const auto index = static_cast<size_t>(Index(x, y));
            taken[index] = true;
            if (fence) fenceCells[index] = true;
        }
    }
    // Only these kinds of cell block travel. The rest of the footprint and the clearance are
    // merely taken: no other object may stand there, but a route may pass.
    for (const MapEditorCatalog::PlacedCell& cell : profile.cells) {
        if (cell.kind != Cell::Wall && cell.kind != Cell::Water && cell.kind != Cell::Shoot) continue;
        const Vec2i at = anchor + cell.cell;
        if (Inside(at, 0)) occupied[static_cast<size_t>(Index(at))] = true;
    }
    if (role == "building")
        ++result.buildings;
    else if (role == "tree")
        ++result.trees;
    else if (role == "plant")
        ++result.plants;
    else if (fence)
        ++result.fences;
    else
        ++result.furniture;
    return true;
}

// Needs at least one candidate. The chosen cell and all others nearer than 2.8 radii are removed,
// which both spaces the sites and shortens the list for the next call: a radius of 23 clears
// everything within 64.4 cells.
void MapWorldGenerator::Planner::MakeSite(std::vector<Vec2i>& candidates, int radius) {
    const int index = random.Range(0, static_cast<int>(candidates.size()));
    Site site;
    site.center = candidates[static_cast<size_t>(index)];
    site.swap = random.Range(0, 2) == 1;
    site.kind = Next(0, 4);
    site.radius = radius;
    sites.push_back(site);
    const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
    std::erase_if(candidates, [&](Vec2i cell) { return Distance(cell, centre) < 2.8f * static_cast<float>(radius); });
}

// Reads the water distance, elevation and forest, so the ground stages must have run. It may end
// with fewer sites than wanted, or none, when the candidates run out.
void MapWorldGenerator::Planner::FindSites() {
    const std::vector<Vec2i>& land = LargestLand();
    int wanted = 1;
    int radius = 27;
    switch (style) {
        case WorldStyle::Wild:
            wanted = count <= 29999 ? 1 : 2;
            radius = wanted == 1 ? 27 : 23;
            break;
        case WorldStyle::Settled:
            wanted = count < 10000 ? 2 : count < 50000 ? 3 : 5;
            radius = 23;
            break;
        default:
            if (count < 10000) {
                wanted = 1;
            } else if (count < 50000) {
                wanted = Next(1, 3);
            } else {
                wanted = 3;
            }
            radius = wanted == 1 ? 27 : 23;
            break;
    }
    const int side = std::min(width, height);
    // Shrinks the site to fit the shorter side: at 60 cells the radius becomes 18, and from 87
    // cells the full 27 fits.
    radius = std::min(radius, side / 3 - 2);
    if (side < 42) return;
    std::vector<Vec2i> candidates;
    for (const Vec2i& cell : land) {
        const auto index = static_cast<size_t>(Index(cell));
        // The margin of radius plus 2 keeps the whole street on the map. The other limits ask for
        // distance from water, middling elevation and no dense forest.
        if (cell.x >= radius + 2 && cell.x < width - radius - 2 && cell.y >= radius + 2 &&
            cell.y < height - radius - 2 && wetDistance[index] > 7 && elevation[index] > 0.3f &&
            elevation[index] < 0.7f && forest[index] < 0.72f)
            candidates.push_back(cell);
    }
    for (int made = 0; made < wanted && !candidates.empty(); ++made) MakeSite(candidates, radius);
    // A second, looser search runs only when the first found nothing. It is left out for a radius
    // under 15, which means a shorter side under 51 cells. The margin of 18 below is the fallback
    // radius of 16 plus 2.
    if (!sites.empty() || radius < 15) return;
    constexpr int kFallbackRadius = 16;
    std::vector<Vec2i> fallback;
    for (const Vec2i& cell : land) {
        const auto index = static_cast<size_t>(Index(cell));
        if (Inside(cell, 18) && wetDistance[index] > 6 && elevation[index] < 0.76f && forest[index] < 0.82f)
            fallback.push_back(cell);
    }
    if (!fallback.empty()) MakeSite(fallback, kFallbackRadius);
}

// Every street is reserved before any building is placed, since Place refuses road cells and so
// keeps the buildings off both streets. The street line stops 3 cells short of the radius and is
// widened by 2: with a radius of 23 it runs from -20 to 20 and covers -22 to 22.
void MapWorldGenerator::Planner::Settlement(const Site& site) {
    const int r = site.radius;
    std::vector<Vec2i> street;
    for (int u = 3 - r; u <= r - 3; ++u) street.push_back(At(site, u, 0));
    ReservePath(street, 2, asphalt);
    const std::array<Vec2i, 1> square{site.center};
    // ReservePath leaves the ground of existing road cells alone, so the paving shows only where
    // the 9 by 9 square reaches beyond the street, which stays asphalt.
    ReservePath(square, 4, paving);
    goals.push_back(site.center);
    if (r >= 23 && Next(0, 2) == 0) {
        Site cross = site;
        cross.swap = !site.swap;
        cross.kind = 0;
        const bool full = Next(0, 2) == 0;
        std::vector<Vec2i> second;
        // A full cross street makes a crossroads; otherwise it starts at the centre and runs one
        // way only, as a T junction.
        for (int u = full ? 3 - r : 0; u <= r - 3; ++u) second.push_back(At(cross, u, 0));
        ReservePath(second, 2, asphalt);
        BuildingsAlongRoad(site);
        BuildingsAlongRoad(cross);
        return;
    }
    BuildingsAlongRoad(site);
}

// Walks each side of the street from its low end. The near edge sits 6 cells from the centre line
// on one side and one more on the other, so the clearance of 2 stays off the street, which ends at
// 2. On the positive side the clearance begins at 4, the outer row of the square, so a building
// that would overlap it there is refused.
void MapWorldGenerator::Planner::BuildingsAlongRoad(const Site& site) {
    const int r = site.radius;
    for (const int side : {1, -1}) {
        int u = 4 - r;
        while (u < r - 8) {
            const Item* item = Pick(BuildingsOf(site.kind));
            if (!item) break;
            const Profile& profile = GetProfile(*item, site.swap);
            // Profile width is measured along x and height along y, so a street along y has to
            // exchange them.
            const int along = site.swap ? profile.height : profile.width;
            const int across = site.swap ? profile.width : profile.height;
            const int end = u + along;
            // Ends this side of the street at the first pick that is too long, without trying a
            // shorter one.
            if (end >= r - 1) break;
            const int v = side > 0 ? 6 : -6 - across;
            if (Place(item, At(site, u, v), site.swap, "building", 2)) {
                const CellRect a = result.placements.back().area;
                PaintArea(Expand(a, 2), paving, false);
                // The goal lies 2 cells off the low y edge, or the low x edge when swapped,
                // whichever side of the street the building is on. That cell is within the
                // building's clearance, so no later object can cover it, and Validate then demands
                // a way to it.
                goals.push_back(site.swap ? Vec2i(a.x - 2, a.y + a.height / 2) : Vec2i(a.x + a.width / 2, a.y - 2));
            }
            // Advances even after a refusal. Two clearances of 2 need a gap of at least 4, the
            // smallest that is drawn: a building of 6 cells at u = -19 ends at -13, and the next
            // one starts at -9 or later.
            u = end + Next(4, 8);
        }
    }
}

// Adds at most one camp, away from water and more than 22 cells beyond each site's radius. Sites
// must be found first, or the distance test has nothing to compare with.
void MapWorldGenerator::Planner::Camp() {
    if (std::min(width, height) < 55) return;
    std::vector<Vec2i> candidates;
    for (const Vec2i& cell : LargestLand()) {
        if (cell.x < 12 || cell.x >= width - 12 || cell.y < 12 || cell.y >= height - 12) continue;
        if (wetDistance[static_cast<size_t>(Index(cell))] <= 12) continue;
        const bool apart = std::ranges::all_of(sites, [&](const Site& site) {
            const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
            return Distance(cell, centre) > static_cast<float>(site.radius + 22);
        });
        if (apart) candidates.push_back(cell);
    }
    if (candidates.empty()) return;
    const Vec2i p = candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    const Item* tent = Pick({"Палатка (Берёзовый лагерь)", "Палатка", "Палатка военных"});
    // The tent goes before the reserved centre. Its clearance begins at y + 2, the last row of the
    // 5 by 5 patch reserved below, so in the other order Place would refuse it. Without a tent
    // there is no camp and no goal.
    if (!tent || !Place(tent, p + Vec2i(-4, 4), false, "building", 2)) return;
    PaintArea({p.x - 8, p.y - 5, 17, 16}, trail, false);
    goals.push_back(p);
    const std::array<Vec2i, 1> centre{p};
    ReservePath(centre, 2, trail);
    const Item* logs = Pick({"Куча бревен (Малая)", "Куча бревен"});
    Place(logs, p + Vec2i(6, 2), false, "camp", 1);
    const Item* barrel = Pick({"Горящая бочка"});
    Place(barrel, p + Vec2i(4, -3), false, "camp", 1);
    const Item* radio = Pick({"Радиостанция"});
    Place(radio, p + Vec2i(-6, 0), false, "camp", 1);
}

// The cell and its four direct neighbours must be free of water and blocking cells, so a passage
// has to be three cells wide. The margin of 1 keeps the neighbours on the map.
bool MapWorldGenerator::Planner::Travel(Vec2i p) const {
    if (!Inside(p, 1)) return false;
    const auto blocked = [&](Vec2i q) {
        const auto index = static_cast<size_t>(Index(q));
        return water[index] || occupied[index];
    };
    if (blocked(p)) return false;
    return std::ranges::none_of(directions, [&](Vec2i step) { return blocked(p + step); });
}

// A water cell qualifies when land lies within reach in both directions along one axis. A straight
// channel 7 wide passes on every cell, as an edge cell finds land at 1 and at 7; in one 8 wide the
// edge cells fail, so it cannot be crossed straight over.
bool MapWorldGenerator::Planner::Bridgeable(Vec2i p) const {
    if (!Inside(p, 1) || !water[static_cast<size_t>(Index(p))]) return false;
    const auto reachesLand = [&](Vec2i axis) {
        for (int k = 1; k <= kBridgeReach; ++k) {
            const Vec2i q = p + axis * k;
            if (!Inside(q, 1)) return false;
            if (!water[static_cast<size_t>(Index(q))]) return true;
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
    if (water[index] || occupied[index]) return false;
    for (const Vec2i& step : directions) {
        const Vec2i q = p + step;
        const auto near = static_cast<size_t>(Index(q));
        if (occupied[near]) return false;
        if (water[near] && !Bridgeable(q)) return false;
    }
    return true;
}

// Finds the cheapest way by A* search; the path holds both ends. Both must lie on the map. The
// start itself is not tested for travel, but the end is, unless it equals the start.
std::optional<std::vector<Vec2i>> MapWorldGenerator::Planner::Route(Vec2i start, Vec2i end, bool landings) {
    if (routeCosts.empty()) {
        const auto cells = static_cast<size_t>(count);
        routeCosts.assign(cells, 0.0f);
        routeParents.assign(cells, -1);
        routeSeen.assign(cells, 0);
        routeClosed.assign(cells, 0);
    }
    // Marks from earlier searches carry a lower number and count as unset, so the arrays are
    // allocated once and never cleared. They start at 0, which no search uses.
    ++routeEpoch;
    routeHeap.Clear();
    const int first = Index(start);
    const int last = Index(end);
    routeCosts[static_cast<size_t>(first)] = 0;
    routeParents[static_cast<size_t>(first)] = -1;
    routeSeen[static_cast<size_t>(first)] = routeEpoch;
    routeHeap.Push(first, 0);
    const Vec2 goal(static_cast<float>(end.x), static_cast<float>(end.y));
    int pops = 0;
    while (routeHeap.Count() > 0) {
        if (++pops % kCancelEveryPops == 0) CheckCancellation();
        const int current = routeHeap.Pop();
        const auto at = static_cast<size_t>(current);
        // A cell is pushed again whenever a cheaper way to it turns up; its older, dearer entries
        // surface later and are dropped here.
        if (routeClosed[at] == routeEpoch) continue;
        routeClosed[at] = routeEpoch;
        if (current == last) {
            std::vector<Vec2i> path;
            for (int id = current; id >= 0; id = routeParents[static_cast<size_t>(id)])
                path.emplace_back(id % width, id / width);
            std::ranges::reverse(path);
            return path;
        }
        const Vec2i cell(current % width, current / width);
        for (const Vec2i& step : routeDirections) {
            const Vec2i n = cell + step;
            const bool bridge = Bridgeable(n);
            // Travel refuses any cell beside water, bridge banks included. Landings are what lets
            // a route step from open ground onto a bridge and off again.
            if (!Travel(n) && !bridge && !(landings && BridgeLanding(n))) continue;
            const auto next = static_cast<size_t>(Index(n));
            if (routeClosed[next] == routeEpoch) continue;
            const bool diagonal = step.x != 0 && step.y != 0;
            // Both cells beside a diagonal step must be open, so a route does not cut corners.
            // They also adjoin the target, so when that is water this test fails and bridges are
            // entered only by straight steps.
            if (diagonal && (!Travel({n.x, cell.y}) || !Travel({cell.x, n.y}))) continue;
            // Roads are cheapest, so routes tend to merge; bridges are dearest, so they are used
            // when the way round costs more. Open ground with forest 0.5 and water 3 cells away
            // costs 1 + 0.09 + 1 = 2.09, or about 2.96 on a diagonal.
            float g = 0;
            if (bridge)
                g = 3.2f;
            else if (roads[next])
                g = 0.65f;
            else
                g = 1 + 0.18f * std::max(forest[next], 0.0f) + (wetDistance[next] < 4 ? 1.0f : 0.0f);
            if (diagonal) g *= kDiagonal;
            const float cost = g + routeCosts[at];
            if (routeSeen[next] != routeEpoch || cost < routeCosts[next]) {
                routeCosts[next] = cost;
                routeParents[next] = current;
                routeSeen[next] = routeEpoch;
                // 0.65 is the lowest cost per unit of distance, that of a road, so the estimate
                // never exceeds the true remainder. A road cost below it would need a lower factor
                // here, or the path found might not be the cheapest.
                routeHeap.Push(static_cast<int>(next), cost + 0.65f * Distance(n, goal));
            }
        }
    }
    return std::nullopt;
}

// Widens the path with a square brush, skipping water and blocking cells. The first reservation
// decides a cell's ground; later ones leave it. Marking the cells as road keeps Place off them
// from then on.
void MapWorldGenerator::Planner::ReservePath(std::span<const Vec2i> path, int radius, int type) {
    for (const Vec2i& cell : path) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const Vec2i q = cell + Vec2i(dx, dy);
                if (!Inside(q, 0)) continue;
                const auto index = static_cast<size_t>(Index(q));
                if (water[index] || occupied[index]) continue;
                if (!roads[index]) terrain[index] = type;
                roads[index] = true;
            }
        }
    }
}

// Turns the water cells on the path itself into dry, paved bridge cells, then widens the road. The
// widening skips water, so a bridge is only as wide as the path's own line.
void MapWorldGenerator::Planner::ReserveRoad(std::span<const Vec2i> path, int radius, int type) {
    for (const Vec2i& cell : path) {
        if (!Inside(cell, 0)) continue;
        const auto index = static_cast<size_t>(Index(cell));
        if (!water[index]) continue;
        water[index] = false;
        terrain[index] = paving;
        // Bridge cells count as right beside the water. The distances of the cells around them are
        // not recomputed.
        wetDistance[index] = 1;
        // A road already, so that the road's own ground does not cover the paving.
        roads[index] = true;
    }
    ReservePath(path, radius, type);
}

// All of this is optional: a refused object is left out. Streets and buildings must already stand,
// because the offsets rely on Place to reject what collides with them.
void MapWorldGenerator::Planner::DressSites() {
    for (const Site& site : std::vector<Site>(sites)) {
        CheckCancellation();
        const int r = site.radius;
        // With a radius of 23 the lamps fall at u = -17, -7, 3 and 13. The pair at 3 lands on the
        // reserved square and is refused.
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
        // The areas are copied out first, because the Place calls below append to
        // `result.placements`, which must not grow while it is being walked.
        std::vector<CellRect> near;
        for (const Placement& placement : result.placements) {
            if (placement.role == "building" &&
                glm::distance(placement.area.Center(), centre) < 1.5f * static_cast<float>(r))
                near.push_back(placement.area);
        }
        for (const CellRect& a : near) {
            // The building's clearance already holds every cell up to 2 out, so only tries whose
            // corner falls beyond it can succeed. Four of the ten, at 0, 3, 6 and 9, also try a
            // bush.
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

// Looks for a free square that can be reached from the spawn point, so the spawn must be set
// before. After 16 failed attempts the site simply gets no yard.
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
        bool free = grown.x >= 2 && grown.XMax() <= width - 2 && grown.y >= 2 && grown.YMax() <= height - 2;
        for (int y = grown.y; free && y < grown.YMax(); ++y) {
            for (int x = grown.x; free && x < grown.XMax(); ++x) {
                const auto index = static_cast<size_t>(Index(x, y));
                free = !water[index] && !taken[index] && !roads[index];
            }
        }
        if (!free) continue;
        // The gate stands in line with the middle of the third panel, 2 rows outside the fence.
        // One row out, it would touch the square marked below and Travel would refuse it as the
        // route's end.
        gate = Vec2i(corner.x + 2 * fw + fw / 2, corner.y - 2);
        const auto mark = [&](bool on) {
            for (int y = corner.y; y < corner.y + s; ++y) {
                for (int x = corner.x; x < corner.x + s; ++x) occupied[static_cast<size_t>(Index(x, y))] = on;
            }
        };
        // The square is blocked during the search so that the route goes round the future yard and
        // not through it. The mark must come off again, or the inside would stay unreachable.
        mark(true);
        route = Route(spawn, gate);
        mark(false);
    }
    if (!route) return;

    const int x0 = corner.x;
    const int y0 = corner.y;
    PaintArea({x0, y0, s, s}, trail, false);
    for (const int l : {0, 1}) {
        for (const int t : {0, 1, 2}) {
            // Three panels per side; the one left out is the opening before the gate. With panels
            // 4 wide it spans x0 + 8 to x0 + 11, and the gate is at x0 + 10.
            if (!(l == 0 && t == 2)) Place(fence, {x0 + t * fw, y0 + l * 3 * fw}, false, "fence", 0);
            Place(fence, {x0 + l * 3 * fw, y0 + t * fw}, true, "fence", 0);
        }
    }
    ReservePath(*route, 1, trail);
    const std::array<Vec2i, 4> entry{gate, gate + Vec2i(0, 1), gate + Vec2i(0, 2), gate + Vec2i(0, 3)};
    // Reserved before the container and barrels are placed, so that neither can stand in the
    // entrance.
    ReservePath(entry, 1, trail);
    const Item* container = Pick({"Контейнер"});
    Place(container, {x0 + 3, y0 + fw + 1}, false, "yard", 1);
    const Item* barrels = Pick({"Бочки", "Ящик с металлом"});
    Place(barrels, {x0 + 3, y0 + 3}, false, "yard", 1);
    const std::array<Vec2i, 1> inner{gate + Vec2i(0, 5)};
    ReservePath(inner, 1, trail);
    goals.push_back(gate);
    goals.push_back(gate + Vec2i(0, 5));
    const CellRect grown = Expand({x0, y0, s, s}, 2);
    for (int y = grown.y; y < grown.YMax(); ++y) {
        // Covers the yard and 2 cells around it; Place refuses these cells during the vegetation
        // pass. The search above kept this area on the map, so no bounds check is needed.
        for (int x = grown.x; x < grown.XMax(); ++x) managed[static_cast<size_t>(Index(x, y))] = true;
    }
}

// Plants trees on a jittered grid first, each with undergrowth, then scatters smaller things at
// random cells. Place keeps both off roads, water and taken cells.
void MapWorldGenerator::Planner::Vegetation() {
    const auto nearSite = [&](Vec2i p, int extra) {
        return std::ranges::any_of(sites, [&](const Site& site) {
            const Vec2 centre(static_cast<float>(site.center.x), static_cast<float>(site.center.y));
            return Distance(p, centre) < static_cast<float>(site.radius + extra);
        });
    };
    // A whole number of 1700s: the spacing grows in steps with the map.
    const int share = count / 1700;
    // A map of 65536 cells has a share of 38, whose root of 6.16 rounds up to a step of 7. The
    // step stays 4 below 28900 cells. This holds the number of grid points roughly level on large
    // maps.
    const int step = std::max(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(share)))), 4);
    for (int y = 3; y < height - 4; y += step) {
        for (int x = 3; x < width - 4; x += step) {
            const int dx = Next(0, 3);
            const int dy = Next(0, 3);
            const Vec2i p{x + dx, y + dy};
            const auto index = static_cast<size_t>(Index(p));
            const float wood = forest[index];
            if (wood < 0.34f || water[index]) continue;
            const double chance = random.NextDouble();
            // Denser forest gives more trees: at 0.6 the chance is 0.88 * 0.35 / 0.7 = 0.44, and
            // from 0.95 up it is the full 0.88.
            if (chance > 0.88f * std::clamp((wood - 0.25f) / 0.7f, 0.0f, 1.0f)) continue;
            if (nearSite(p, 5)) continue;
            const Item* tree = nullptr;
            switch (forestType[index]) {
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
    if (count < 10) return;
    // One try per ten cells, capped at 3000 from 30000 cells on.
    const int tries = std::min(count / 10, 3000);
    for (int i = 0; i < tries; ++i) {
        const int x = Next(2, width - 2);
        const int y = Next(2, height - 2);
        const Vec2i p{x, y};
        const auto index = static_cast<size_t>(Index(p));
        if (water[index] || nearSite(p, 3)) continue;
        const int wet = wetDistance[index];
        // The branches fall through: a failed roll goes on to the next test, and a roll is drawn
        // only when the condition before it holds. On low ground away from the shore, forest of
        // 0.7 gives a plant at 0.4, and otherwise a rock at 0.08, so 0.048 overall.
        if (wet == 1 || wet == 2) {
            const Item* reed = Pick({"Камыш", "Камыш 2"});
            const bool flip = Next(0, 2) == 1;
            Place(reed, p, flip, "plant", 1);
        } else if (forest[index] > 0.35f && random.NextDouble() < 0.4) {
            const Item* plant = Pick({"Папоротник", "Куст 2", "Куча листвы", "Куча листвы 2"});
            const bool flip = Next(0, 2) == 1;
            Place(plant, p, flip, "plant", 1);
        } else if (elevation[index] > 0.72f && random.NextDouble() < 0.24) {
            const Item* rock = Pick({"Замшелый валун 2", "Валун", "Камень"});
            Place(rock, p, false, "rock", 1);
        } else if (forest[index] > 0.6f && random.NextDouble() < 0.08) {
            const Item* rock = Pick({"Замшелый валун 2"});
            Place(rock, p, false, "rock", 1);
        }
    }
}

// Floods from the spawn point in the four straight directions. It is looser than Travel, as a gap
// one cell wide is enough here. It sees only what was placed before the call, so it has to run
// after the last object.
void MapWorldGenerator::Planner::Validate() {
    if (!Travel(spawn)) throw std::runtime_error(std::string(kSpawnBlocked));
    std::vector<bool> reached(static_cast<size_t>(count), false);
    std::vector<int> queue{Index(spawn)};
    reached[static_cast<size_t>(queue.front())] = true;
    for (size_t head = 0; head < queue.size(); ++head) {
        const Vec2i cell(queue[head] % width, queue[head] / width);
        for (const Vec2i& step : directions) {
            const Vec2i next = cell + step;
            if (!Inside(next, 0)) continue;
            const auto index = static_cast<size_t>(Index(next));
            if (reached[index] || water[index] || occupied[index]) continue;
            // Marked when queued, not when visited, so each cell enters the queue once and the
            // loop ends.
            reached[index] = true;
            queue.push_back(Index(next));
        }
    }
    for (const Vec2i& goal : goals) {
        if (!Inside(goal, 0) || !reached[static_cast<size_t>(Index(goal))])
            throw std::runtime_error(std::string(kGoalUnreachable));
    }
    // Finds road cells that were blocked after they had been reserved, even where every goal can
    // still be reached another way.
    for (size_t index = 0; index < roads.size(); ++index) {
        if (roads[index] && (water[index] || occupied[index])) throw std::runtime_error(std::string(kRoadBlocked));
    }
}

}  // namespace cinder
