#include "tools/bake/locations/location_cover.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>
#include <utility>

#include "base/random.h"
#include "tools/bake/locations/location_ways.h"

namespace cinder::bake {
namespace {

using Cell = MapEditorCatalog::Cell;
using Item = MapEditorCatalog::Item;

/// How often a bare cell of the cover starts a longer piece, where one fits.
constexpr double kLongCover = 0.2;

/// What grows or lies on a ground thickly enough to stop a walker, one cell of it: it shows a cell that nothing else
/// shows to be blocked.
struct Undergrowth {
    std::string_view ground;
    std::vector<std::string_view> items;
};

const std::vector<Undergrowth>& UndergrowthTable() {
    static const std::vector<Undergrowth> table{
        {"Трава", {"Куст", "Куст 2"}},
        {"Лесная трава", {"Куст", "Куст 2"}},
        {"Лесная подстилка", {"Куст", "Куст 2"}},
        {"Мох", {"Куст", "Куст 2"}},
        {"Лесная тропа", {"Куст", "Куст 2"}},
        {"Сухая трава", {"Засохший_Кустарник", "Куст 2"}},
        {"Болотная топь", {"Засохший_Кустарник", "Куст 2"}},
        {"Грунт", {"Куст 2", "Камень"}},
        {"Песок", {"Камень", "Засохший_Кустарник"}},
        // Weeds come up through the cracks of what people laid.
        {"Щебень", {"Камень", "Засохший_Кустарник"}},
        {"Брусчатка", {"Камень", "Засохший_Кустарник"}},
        {"Асфальт", {"Камень", "Засохший_Кустарник"}},
        {"Бетон", {"Камень", "Засохший_Кустарник"}},
        {"Снег", {"Куст в снегу"}},
    };
    return table;
}

/// The grounds that people laid.
constexpr std::string_view kHardGrounds[] = {"Щебень", "Брусчатка", "Асфальт", "Бетон"};

/// What lies about on hard ground where a location leaves it: the low props of towns, roads and bases, of one cell or
/// longer. Not the crates of ammunition or scrap, which would read as loot along a border.
constexpr std::string_view kLitter[] = {"Ящик", "Коробки", "Покрышки", "Бетонный блок", "Ёж", "Мешки", "Трубы"};

/// A cell's own lot of the cover.
Random LotOf(int seed, Vec2i cell) {
    return Random(seed * 6151 + static_cast<int64_t>(cell.x) * 73856093 + static_cast<int64_t>(cell.y) * 19349663);
}

void AddOnce(std::vector<const Item*>& list, const Item* item) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

}  // namespace

LocationCover::LocationCover(const LocationPlan& plan, const Statement& head)
    : _plan(plan), _head(head), _grounds(plan.grounds.size()) {
    for (size_t ground = 0; ground < _grounds.size(); ++ground) {
        const auto found = std::ranges::find(UndergrowthTable(), _plan.grounds[ground], &Undergrowth::ground);
        if (found == UndergrowthTable().end()) continue;
        for (std::string_view name : found->items) {
            const Item* item = _plan.frame.Find(name);
            if (!item) _head.Fail("the catalog has no item \"{}\"", name);
            AddOnce(_grounds[ground].small, item);
        }
    }
}

void LocationCover::Offer(uint8_t ground, std::string_view key) {
    const Item& item = *_plan.frame.Find(key);
    const bool low = item.HasCells() && std::ranges::all_of(item.cells, [](uint8_t kind) {
                         return static_cast<Cell>(kind) == Cell::Shoot;
                     });
    if (!low || std::min(item.w, item.h) != 1) return;
    Kinds& kinds = _grounds[ground];
    // Beside the ground's own undergrowth only: a ground that has none takes no cover.
    if (kinds.small.empty()) return;
    AddOnce(item.w * item.h == 1 ? kinds.small : kinds.runs, &item);
}

void LocationCover::Own(std::string_view key) {
    if (std::ranges::find(kLitter, key) == std::end(kLitter)) return;
    for (size_t ground = 0; ground < _grounds.size(); ++ground) {
        if (std::ranges::find(kHardGrounds, _plan.grounds[ground]) != std::end(kHardGrounds))
            Offer(static_cast<uint8_t>(ground), key);
    }
}

std::vector<bool> LocationCover::BareCells(const std::vector<bool>& blocked, const std::vector<bool>& reached) const {
    std::vector<bool> drawn = blocked;
    std::vector<MapEditorCatalog::PlacedCell> cells;
    for (const LocationPlan::Placed& object : _plan.objects) {
        cells.clear();
        _plan.frame.CollectCells(*_plan.frame.Find(object.key), _plan.frame.CornerToWorld(object.corner), object.flip,
                                 cells);
        for (const auto& placed : cells) {
            if (_plan.Contains(placed.cell) && BlocksWalkers(placed.kind)) drawn[_plan.IndexOf(placed.cell)] = true;
        }
    }
    const auto onBorder = [&](Vec2i cell) {
        return cell.x == 0 || cell.y == 0 || cell.x == _plan.size.x - 1 || cell.y == _plan.size.y - 1;
    };
    const auto nearExit = [&](Vec2i cell) {
        return std::ranges::any_of(_plan.exits, [&](const LocationPlan::Exit& exit) {
            return glm::distance(exit.cell, Vec2(cell) + 0.5f) < kWayOutOpening;
        });
    };
    std::vector<bool> bare(_plan.kinds.size(), false);
    for (int y = 0; y < _plan.size.y; ++y) {
        for (int x = 0; x < _plan.size.x; ++x) {
            const Vec2i cell(x, y);
            const size_t at = _plan.IndexOf(cell);
            // Water shows itself, also where the border of the map stops a swimmer.
            if (!BlocksWalkers(_plan.kinds[at]) || _plan.grounds[_plan.groundCells[at]] == LocationPlan::kWater ||
                drawn[at])
                continue;
            if (!BesideReached(_plan, reached, cell) || (onBorder(cell) && nearExit(cell))) continue;
            bare[at] = true;
        }
    }
    return bare;
}

std::vector<LocationPlan::Placed> LocationCover::Lay(const std::vector<bool>& bare, int seed) const {
    Laying laying{.bare = bare, .chosen = std::vector<const Item*>(_plan.kinds.size(), nullptr)};
    for (int y = 0; y < _plan.size.y; ++y) {
        for (int x = 0; x < _plan.size.x; ++x) {
            const Vec2i cell(x, y);
            if (!bare[_plan.IndexOf(cell)] || laying.chosen[_plan.IndexOf(cell)]) continue;
            const uint8_t ground = _plan.GroundAt(cell);
            const Kinds& kinds = _grounds[ground];
            if (kinds.small.empty()) _head.Fail("no undergrowth grows on \"{}\"", _plan.grounds[ground]);
            Random random = LotOf(seed, cell);
            // Now and then a longer piece lies along a run of such cells, across it or along it.
            if (!kinds.runs.empty() && random.Chance(kLongCover) && LayLongPiece(laying, cell, ground, random))
                continue;
            const std::vector<const Item*> least = LeastAlike(kinds, laying.chosen, cell);
            const Item* item = random.Pick(least);
            laying.chosen[_plan.IndexOf(cell)] = item;
            // Mirrored or not, so that even a ground of one kind does not repeat one picture along the border.
            laying.pieces.push_back({item->key, Vec2(cell), random.Chance(0.5)});
        }
    }
    return std::move(laying.pieces);
}

bool LocationCover::LayLongPiece(Laying& laying, Vec2i cell, uint8_t ground, Random& random) const {
    const Item* item = random.Pick(_grounds[ground].runs);
    const bool flip = random.Chance(0.5);
    laying.cells.clear();
    _plan.frame.CollectCells(*item, _plan.frame.CornerToWorld(Vec2(cell)), flip, laying.cells);
    const auto coverable = [&](Vec2i at) {
        return _plan.Contains(at) && laying.bare[_plan.IndexOf(at)] && !laying.chosen[_plan.IndexOf(at)] &&
               _plan.GroundAt(at) == ground;
    };
    if (!std::ranges::all_of(laying.cells, [&](const auto& placed) { return coverable(placed.cell); })) return false;
    for (const auto& placed : laying.cells) laying.chosen[_plan.IndexOf(placed.cell)] = item;
    laying.pieces.push_back({item->key, Vec2(cell), flip});
    return true;
}

std::vector<const Item*> LocationCover::LeastAlike(const Kinds& kinds, const std::vector<const Item*>& chosen,
                                                   Vec2i cell) const {
    const auto likeness = [&](const Item* kind) {
        int like = 0;
        for (const auto& [step, weight] : {std::pair(Vec2i(-1, 0), 2), std::pair(Vec2i(0, -1), 2),
                                           std::pair(Vec2i(-1, -1), 1), std::pair(Vec2i(1, -1), 1)}) {
            const Vec2i near = cell + step;
            if (_plan.Contains(near) && chosen[_plan.IndexOf(near)] == kind) like += weight;
        }
        return like;
    };
    std::vector<const Item*> least;
    int fewest = std::numeric_limits<int>::max();
    for (const Item* kind : kinds.small) {
        const int like = likeness(kind);
        if (like < fewest) least.clear();
        if (like <= fewest) least.push_back(kind);
        fewest = std::min(fewest, like);
    }
    return least;
}

}  // namespace cinder::bake
