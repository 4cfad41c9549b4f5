#include "tools/bake/locations/location_plan.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "base/noise.h"
#include "base/random.h"
#include "tools/bake/locations/location_cover.h"
#include "tools/bake/locations/location_shapes.h"
#include "tools/bake/locations/location_ways.h"

namespace cinder::bake {
namespace {

using Cell = MapEditorCatalog::Cell;

/// How far beyond the map an edge scatter goes on, in cells: as far as the follow camera sees from the border.
constexpr float kSkirt = 14;
/// How far the skirt reaches out around each corner of the map, in cells; within the ground's own skirt of 32.
constexpr float kCornerSkirt = 26;
/// No scattered object stands this near to where players enter, leave or talk, in cells.
constexpr float kKeepClear = 3.5f;
/// How far around a picture without a footprint the cells that it stands on are looked for, in cells.
constexpr float kOnEdge = 0.01f;

/// The grounds that people laid, that no tree grows from.
constexpr std::string_view kHardGrounds[] = {"Щебень", "Брусчатка", "Асфальт", "Бетон"};
/// What a tree on hard ground grows from, the first of these that the location has: its soil, its grass or its snow.
/// A location that has none of them gets soil, even one with sand: a bed of sand on a quay reads as a sandpit, not as
/// the earth of a tree.
constexpr std::string_view kEarths[] = {"Грунт", "Трава", "Лесная трава", "Сухая трава", "Лесная подстилка",
                                        "Мох",   "Снег"};
/// How far around a trunk on hard ground its earth reaches, in cells, and by how much more or less its ragged edge.
constexpr float kBed = 1.7f;
constexpr float kBedRough = 0.8f;
/// How many times the gaps between the beds of a grove are filled in, each time a cell deep.
constexpr int kGroveClosing = 2;
/// How high above its foot the tallest tree draws, and how far to each side of it the widest crown, in world units.
constexpr float kTallestTree = 8.5f;
constexpr float kWidestCrown = 2.6f;
/// Where a crown is drawn over a figure that stands behind its tree, as an ellipse about a point above the foot, in
/// world units, and the middle of the figure above his feet. The ellipse reaches as far to the sides as an oak's crown
/// and as low as a spruce's over the middle of a figure a step and a half beside the trunk, where a narrower one missed
/// two of the seven crowns over him in the thickest of the birch and the oak forests. Each crown over him turns
/// see-through but still dims him: under more than `kMostCrowns`, too little of him shows for a player to follow.
constexpr float kCrownMiddle = 4.3f;
constexpr Vec2 kCrownRadii{1.8f, 3.4f};
constexpr float kFigureMiddle = 1;
constexpr int kMostCrowns = 5;
/// How far a crown reaches over the cells behind its tree, in cells of the grid along either axis.
constexpr int kCrownReach = 24;

struct Site {
    int index = 0;
    Vec2 origin{0};
};

std::map<std::string, Site, std::less<>> ReadSites(const RecipeBook& book) {
    std::map<std::string, Site, std::less<>> sites;
    for (const Recipe& recipe : book.Recipes()) {
        if (recipe.Kind() != "site") continue;
        recipe.head.AllowOptions({"index", "origin"});
        sites[recipe.head.Word(0)] = {recipe.head.Integer("index", 0, 0, 1000), recipe.head.Pair("origin", Vec2(0))};
    }
    return sites;
}

class Planner {
public:
    Planner(const RecipeBook& book, const Recipe& location, const MapEditorCatalog& catalog)
        : _book(book), _catalog(catalog) {
        const Statement& head = location.head;
        _head = head;
        head.AllowOptions({"size", "ground", "seed", "downloaded", "document"});
        _plan.name = head.Word(0);
        const auto sites = ReadSites(book);
        const auto site = sites.find(_plan.name);
        if (site == sites.end()) head.Fail("no site gives \"{}\" its index and origin", _plan.name);
        _plan.index = site->second.index;
        _plan.origin = site->second.origin;
        const Vec2 size = head.Pair("size", Vec2(96));
        _plan.size = {static_cast<int>(size.x), static_cast<int>(size.y)};
        if (_plan.size.x < 20 || _plan.size.y < 20 || _plan.size.x > 1000 || _plan.size.y > 1000) {
            head.Fail("size= is from 20 to 1000 cells a side");
        }
        _plan.downloaded = head.Flag("downloaded");
        _plan.document = head.Flag("document", true);
        _seed = head.Integer("seed", _plan.index, 0, 1 << 30);
        _plan.frame = catalog;
        _plan.frame.gridOffset = Vec2(0);

        const size_t cells = static_cast<size_t>(_plan.size.x) * static_cast<size_t>(_plan.size.y);
        _plan.groundCells.assign(cells, 0);
        _plan.kinds.assign(cells, Cell::Skip);
        _plan.marginCells.assign(static_cast<size_t>(_plan.size.x + 2 * LocationPlan::kGroundMargin) *
                                     static_cast<size_t>(_plan.size.y + 2 * LocationPlan::kGroundMargin),
                                 0);
        _plan.grounds.push_back(GroundName(head, head.Text("ground", "Трава")));
        _sites = sites;

        _body = book.Expand(location).body;
    }

    LocationPlan Lay() {
        for (const Statement& statement : _body) ReadPoint(statement);
        for (const Statement& statement : _body) {
            if (statement.verb == "paint") Paint(statement);
        }
        ClaimWater();
        ClaimBorder();
        _blocked.assign(_plan.kinds.size(), false);
        for (const Statement& statement : _body) {
            if (statement.verb == "block") Block(statement);
        }
        ClaimBlocks();
        _kept.assign(_plan.kinds.size(), false);
        _apart.assign(_plan.kinds.size(), false);
        _underPictures.assign(_plan.kinds.size(), false);
        for (const Statement& statement : _body) {
            if (statement.verb == "clear") Keep(statement);
        }
        for (const Statement& statement : _body) {
            if (statement.verb == "place") Place(statement);
            if (statement.verb == "row") Row(statement);
        }
        for (const Statement& statement : _body) {
            if (statement.verb == "scatter") Scatter(statement);
        }
        KeepTheWaysRoundTheProps();
        ClearTheWays(_head);
        ThinTheThickets();
        RootTheTrees();
        const std::vector<bool> reached = ReachedFromTheEntry(_plan);
        SealPockets(_plan, reached);
        CoverBareCells(reached);
        for (const Statement& statement : _body) {
            static constexpr std::string_view kVerbs[] = {"paint",   "block", "clear",    "place", "row",
                                                          "scatter", "entry", "exit",     "npc",   "dress",
                                                          "light",   "goal",  "component"};
            if (std::ranges::find(kVerbs, statement.verb) == std::end(kVerbs))
                statement.Fail("a plan has no \"{}\"", statement.verb);
        }
        return std::move(_plan);
    }

private:
    std::string GroundName(const Statement& statement, const std::string& name) const {
        // Plans name grounds by their pictures, which the catalog may name otherwise.
        const auto known = [&](const MapEditorCatalog::Ground& ground) {
            return ground.name == name || ground.sprite == "Grounds/" + name;
        };
        if (std::ranges::none_of(_catalog.grounds, known)) {
            statement.Fail("the catalog has no ground \"{}\"", name);
        }
        return name;
    }

    const MapEditorCatalog::Item& ItemNamed(const Statement& statement, std::string_view key) const {
        const MapEditorCatalog::Item* item = _catalog.Find(key);
        if (!item) statement.Fail("the catalog has no item \"{}\"", key);
        return *item;
    }

    const Recipe* ItemRecipe(std::string_view key) const {
        for (const Recipe& recipe : _book.Recipes()) {
            if (recipe.Kind() == "item" && recipe.head.Word(0) == key) return &recipe;
        }
        return nullptr;
    }

    void ReadPoint(const Statement& statement) {
        if (statement.verb == "light") {
            statement.ExpectWords(3);
            statement.AllowOptions({"radius", "color"});
            static constexpr std::string_view kKeepers[] = {"HalloweenAtmosphere", "ValentineAtmosphere",
                                                            "SeasonalPropLights"};
            if (std::ranges::find(kKeepers, statement.Word(0)) == std::end(kKeepers))
                statement.Fail("a light is kept by HalloweenAtmosphere, ValentineAtmosphere or SeasonalPropLights");
            _plan.lights.push_back({statement.Word(0), PointAt(statement, 1), statement.Number("radius", 3),
                                    "#" + statement.Text("color", "FFB866")});
        } else if (statement.verb == "dress" || statement.verb == "component") {
            statement.ExpectWords(1);
            LocationPlan::Dressing& dressing = _plan.dressing.emplace_back();
            dressing.component = statement.Word(0);
            dressing.dresses = statement.verb == "dress";
            dressing.safeZone = statement.Flag("safezone");
            for (const auto& [name, value] : statement.options) {
                if (name != "safezone") dressing.fields.emplace_back(name, value);
            }
        } else if (statement.verb == "entry") {
            statement.ExpectWords(2);
            _plan.entry = PointAt(statement, 0);
            _clear.push_back(_plan.entry);
        } else if (statement.verb == "exit") {
            statement.ExpectWords(3);
            statement.AllowOptions({"arrive", "width"});
            LocationPlan::Exit exit;
            exit.targetIndex = static_cast<int>(statement.Number(0));
            const auto target =
                std::ranges::find(_sites, exit.targetIndex, [](const auto& site) { return site.second.index; });
            if (target == _sites.end()) statement.Fail("no site has the index {}", exit.targetIndex);
            exit.targetName = target->first;
            exit.cell = PointAt(statement, 1);
            const Vec2 arrival = statement.Pair("arrive", Vec2(0));
            exit.arrival = target->second.origin + _catalog.CornerToWorld(arrival);
            exit.width = statement.Number("width", 0);
            if (exit.width < 0) statement.Fail("a way out is at least 0 cells wide");
            _plan.exits.push_back(exit);
            _clear.push_back(exit.cell);
        } else if (statement.verb == "goal") {
            statement.ExpectWords(3);
            statement.AllowOptions({"size"});
            _plan.goals.push_back(
                {static_cast<int>(statement.Number(0)), PointAt(statement, 1), statement.Number("size", 4)});
        } else if (statement.verb == "npc") {
            statement.ExpectWords(3);
            statement.AllowOptions({"name"});
            _plan.people.push_back(
                {statement.Word(0), statement.Text("name", statement.Word(0)), PointAt(statement, 1)});
            _clear.push_back(_plan.people.back().cell);
        }
    }

    uint8_t GroundIndex(const Statement& statement, const std::string& name) {
        const std::string ground = GroundName(statement, name);
        const auto found = std::ranges::find(_plan.grounds, ground);
        if (found != _plan.grounds.end()) return static_cast<uint8_t>(found - _plan.grounds.begin());
        if (_plan.grounds.size() >= 10) statement.Fail("a location paints with at most ten grounds");
        _plan.grounds.push_back(ground);
        return static_cast<uint8_t>(_plan.grounds.size() - 1);
    }

    /// Calls `claim` with every cell whose middle lies inside the shape.
    void ForEachCellIn(const std::function<float(Vec2)>& depth, const std::function<float(Vec2)>& wobble,
                       const std::function<void(Vec2i)>& claim) const {
        for (int y = 0; y < _plan.size.y; ++y) {
            for (int x = 0; x < _plan.size.x; ++x) {
                const Vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (depth(centre) + wobble(centre) >= 0) claim({x, y});
            }
        }
    }

    void Paint(const Statement& statement) {
        const uint8_t ground = GroundIndex(statement, statement.Word(0));
        const std::string& shape = statement.Word(1);
        statement.AllowOptions({"width", "rough"});
        const float rough = statement.Number("rough", shape == "disc" || shape == "blob" ? 1.5f : 0.6f);
        const auto wobble = [&](Vec2 cell) {
            return (PerlinNoise(cell.x / 3.1f + static_cast<float>(ground) * 7, cell.y / 3.1f) - 0.5f) * 2 * rough;
        };
        ForEachCellIn(ShapeOf(statement, 1), wobble,
                      [&](Vec2i cell) { _plan.groundCells[_plan.IndexOf(cell)] = ground; });
    }

    /// Walls off the cells of a shape, where something that the plan does not place stands: the buildings that a
    /// dressing builds as the scene loads.
    void Block(const Statement& statement) {
        statement.AllowOptions({"width"});
        ForEachCellIn(
            ShapeOf(statement, 0), [](Vec2) { return 0.0f; },
            [&](Vec2i cell) { _blocked[_plan.IndexOf(cell)] = true; });
    }

    /// Keeps scattered objects off the cells of a shape, where a dressing leaves a way open between what it builds: the
    /// opening of a gate.
    void Keep(const Statement& statement) {
        statement.AllowOptions({"width"});
        ForEachCellIn(
            ShapeOf(statement, 0), [](Vec2) { return 0.0f; }, [&](Vec2i cell) { _kept[_plan.IndexOf(cell)] = true; });
    }

    void ClaimBlocks() {
        for (size_t cell = 0; cell < _blocked.size(); ++cell) {
            if (_blocked[cell]) _plan.kinds[cell] = Cell::Wall;
        }
    }

    void Claim(Vec2i cell, Cell kind) {
        if (!_plan.Contains(cell)) return;
        Cell& claimed = _plan.kinds[_plan.IndexOf(cell)];
        if (MapEditorCatalog::Priority(kind) > MapEditorCatalog::Priority(claimed)) claimed = kind;
    }

    /// Painted water, where no object claims the cell: as the map editor counts cells, what stands on a pond claims
    /// its cells whatever their ground, so that a boardwalk over it is dry.
    void ClaimWater() {
        for (size_t cell = 0; cell < _plan.groundCells.size(); ++cell) {
            if (_plan.grounds[_plan.groundCells[cell]] == LocationPlan::kWater && _plan.kinds[cell] == Cell::Skip) {
                _plan.kinds[cell] = Cell::Water;
            }
        }
    }

    void ClaimBorder() {
        for (int x = 0; x < _plan.size.x; ++x) {
            Claim({x, 0}, Cell::Wall);
            Claim({x, _plan.size.y - 1}, Cell::Wall);
        }
        for (int y = 0; y < _plan.size.y; ++y) {
            Claim({0, y}, Cell::Wall);
            Claim({_plan.size.x - 1, y}, Cell::Wall);
        }
    }

    std::vector<MapEditorCatalog::PlacedCell> FootprintAt(const MapEditorCatalog::Item& item, Vec2 corner,
                                                          bool flip) const {
        std::vector<MapEditorCatalog::PlacedCell> cells;
        _plan.frame.CollectCells(item, _plan.frame.CornerToWorld(corner), flip, cells);
        return cells;
    }

    /// Whether what stands on the footprint is sorted among players by the near edges of its base unless its recipe
    /// says otherwise: what a player cannot walk through on a footprint longer one way than the other, as a tent, a car
    /// or a fence, whose middle would put a player beside one end of its base on the wrong side of it.
    static bool MeetsGroundAlongALine(const MapEditorCatalog::Item& item) {
        return item.w != item.h && (item.Has(Cell::Wall) || item.Has(Cell::Shoot));
    }

    /// The cells that a picture without a footprint stands on: on a side or a corner of a cell, each that meets there.
    static std::vector<MapEditorCatalog::PlacedCell> CellsUnder(Vec2 corner) {
        std::vector<MapEditorCatalog::PlacedCell> cells;
        for (const Vec2& nudge :
             {Vec2(-kOnEdge, -kOnEdge), Vec2(kOnEdge, -kOnEdge), Vec2(-kOnEdge, kOnEdge), Vec2(kOnEdge, kOnEdge)}) {
            const Vec2i cell(glm::floor(corner + nudge));
            if (std::ranges::find(cells, cell, &MapEditorCatalog::PlacedCell::cell) == cells.end())
                cells.push_back({cell, Cell::Skip});
        }
        return cells;
    }

    /// Where a picture without a footprint is drawn: a mirrored one stands aside from its place by its offset, so that
    /// it may stand where the same picture is drawn from a neighbouring corner.
    using Drawn = std::tuple<std::string, long, long>;
    Drawn DrawnAt(const MapEditorCatalog::Item& item, Vec2 corner, bool flip) const {
        const Vec2 at = _plan.frame.CornerToWorld(corner) + item.PicOffset(flip);
        return {item.key, std::lround(at.x * 64), std::lround(at.y * 64)};
    }

    /// Whether the same picture without a footprint is already drawn where this one would be, over it for nothing.
    bool DrawnTwice(const MapEditorCatalog::Item& item, Vec2 corner, bool flip) const {
        return !item.HasCells() && _drawn.contains(DrawnAt(item, corner, flip));
    }

    void Put(const Statement& statement, std::string_view key, Vec2 corner, bool flip) {
        const MapEditorCatalog::Item& item = ItemNamed(statement, key);
        for (const auto& placed : FootprintAt(item, corner, flip)) Claim(placed.cell, placed.kind);
        if (!item.HasCells()) {
            _drawn.insert(DrawnAt(item, corner, flip));
            for (const auto& placed : CellsUnder(corner)) {
                if (_plan.Contains(placed.cell)) _underPictures[_plan.IndexOf(placed.cell)] = true;
            }
        }
        const Recipe* recipe = ItemRecipe(key);
        const bool surface =
            recipe ? recipe->head.Flag("surface", MeetsGroundAlongALine(item)) : MeetsGroundAlongALine(item);
        _plan.objects.push_back({item.key, corner, flip, surface});
        if (!statement.Flag("apart")) return;
        for (const auto& placed : FootprintAt(item, corner, flip)) {
            if (_plan.Contains(placed.cell) && BlocksWalkers(placed.kind)) _apart[_plan.IndexOf(placed.cell)] = true;
        }
    }

    void Place(const Statement& statement) {
        statement.ExpectWords(3);
        statement.AllowOptions({"flip", "apart"});
        Put(statement, statement.Word(0), PointAt(statement, 1), statement.Flag("flip"));
    }

    void Row(const Statement& statement) {
        statement.ExpectWords(5);
        statement.AllowOptions({"step", "flip", "apart"});
        const Vec2 from = PointAt(statement, 1);
        const Vec2 to = PointAt(statement, 3);
        const float step = std::max(statement.Number("step", 1), 0.25f);
        const int count = static_cast<int>(std::floor(glm::length(to - from) / step + 0.001f));
        const Vec2 direction = count > 0 ? (to - from) / glm::length(to - from) : Vec2(0);
        for (int index = 0; index <= count; ++index) {
            Put(statement, statement.Word(0), from + direction * (step * static_cast<float>(index)),
                statement.Flag("flip"));
        }
    }

    bool Fits(const MapEditorCatalog::Item& item, Vec2 corner, const std::vector<uint8_t>& grounds, int gap) const {
        const auto nearClear = [&](const Vec2& clear) { return glm::length(clear - corner) < kKeepClear; };
        if (std::ranges::any_of(_clear, nearClear)) return false;
        // A picture without a footprint needs every cell that it stands on free, and an object with one every cell
        // free of such pictures: the one would be drawn over the other, a tuft on a wall, a tree through a signpost.
        auto cells = FootprintAt(item, corner, false);
        if (cells.empty()) cells = CellsUnder(corner);
        return std::ranges::all_of(cells, [&](const MapEditorCatalog::PlacedCell& placed) {
            return MayTake(item, placed.cell, grounds, gap);
        });
    }

    /// Whether a scattered object may take a cell: nothing kept stands there, nor a picture under an object with a
    /// footprint, and the cells within `gap` of it lie on the map, unclaimed and on one of `grounds`.
    bool MayTake(const MapEditorCatalog::Item& item, Vec2i cell, const std::vector<uint8_t>& grounds, int gap) const {
        if (_plan.Contains(cell) && _kept[_plan.IndexOf(cell)]) return false;
        if (item.HasCells() && _plan.Contains(cell) && _underPictures[_plan.IndexOf(cell)]) return false;
        for (int dy = -gap; dy <= gap; ++dy) {
            for (int dx = -gap; dx <= gap; ++dx) {
                const Vec2i near = cell + Vec2i(dx, dy);
                if (!_plan.Contains(near) || _plan.KindAt(near) != Cell::Skip) return false;
                if (std::ranges::find(grounds, _plan.GroundAt(near)) == grounds.end()) return false;
            }
        }
        return true;
    }

    /// The objects that a `scatter` draws from, its first word split at the commas.
    static std::vector<std::string> NamesOf(const Statement& statement) {
        std::vector<std::string> names;
        for (std::string_view rest = statement.Word(0); !rest.empty();) {
            const size_t comma = rest.find(',');
            names.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return names;
    }

    void Scatter(const Statement& statement) {
        statement.ExpectWords(6);
        statement.AllowOptions({"on", "gap", "seed", "edge"});
        const std::vector<std::string> names = NamesOf(statement);
        const int count = static_cast<int>(statement.Number(1));
        const Vec2 a = PointAt(statement, 2);
        const Vec2 b = PointAt(statement, 4);
        const Vec2 low = glm::max(glm::min(a, b), Vec2(0));
        const Vec2 high = glm::min(glm::max(a, b), Vec2(_plan.size));
        std::vector<uint8_t> grounds;
        for (const std::string& ground : statement.List("on")) grounds.push_back(GroundIndex(statement, ground));
        if (grounds.empty()) grounds.push_back(0);
        const int gap = statement.Integer("gap", 1, 0, 4);
        const float edge = statement.Number("edge", 0);

        Random random(_seed * 7919 + statement.where.line * 104729 + statement.Integer("seed", 0, 0, 1 << 20));
        int placed = 0;
        for (int attempt = 0; attempt < count * 12 && placed < count; ++attempt) {
            const Vec2 corner(std::round(random.Range(low.x, high.x) * 2) / 2,
                              std::round(random.Range(low.y, high.y) * 2) / 2);
            if (edge > 0) {
                const float inside = std::min({corner.x, corner.y, static_cast<float>(_plan.size.x) - corner.x,
                                               static_cast<float>(_plan.size.y) - corner.y});
                if (inside > edge * (0.6f + 0.4f * random.Value())) continue;
            }
            const std::string& key = names[static_cast<size_t>(random.Next(static_cast<int>(names.size())))];
            const MapEditorCatalog::Item& item = ItemNamed(statement, key);
            const Vec2 anchor = item.HasCells() ? glm::round(corner) : corner;
            if (!Fits(item, anchor, grounds, item.HasCells() ? gap : 0) || HidesAWayOut(item, anchor)) continue;
            const bool flip = !item.HasCells() && random.Chance(0.5);
            if (DrawnTwice(item, anchor, flip)) continue;
            Put(statement, key, anchor, flip);
            _scattered.resize(_plan.objects.size());
            _scattered.back() = true;
            ++placed;
        }
        // A wall of the edge, standing shoulder to shoulder, goes on beyond the map.
        if (edge > 0 && gap == 0 && placed > 0) Skirt(names, placed, edge, random);
    }

    /// Where an object stands, on the grid of half cells: one that claims cells at the grid corner nearest to its own,
    /// and one that claims none where it was put.
    std::pair<long, long> StandsAt(const MapEditorCatalog::Item& item, Vec2 corner) const {
        const Vec2 at = item.HasCells() ? Vec2(_plan.frame.WorldToAnchor(_plan.frame.CornerToWorld(corner))) : corner;
        return {std::lround(at.x * 2), std::lround(at.y * 2)};
    }

    /// Whether a point beyond the map lies under the skirt: near an edge, or farther out around a corner of the map,
    /// where the view of a player in the corner reaches farther past both edges.
    bool InSkirt(Vec2 point) const {
        const Vec2 size(_plan.size);
        if (point.x >= 0 && point.y >= 0 && point.x <= size.x && point.y <= size.y) return false;
        const Vec2 beyond = glm::max(glm::max(-point, point - size), Vec2(0));
        if (std::max(beyond.x, beyond.y) <= kSkirt) return true;
        const Vec2 nearest(point.x < size.x / 2 ? 0 : size.x, point.y < size.y / 2 ? 0 : size.y);
        return glm::distance(point, nearest) <= kCornerSkirt;
    }

    /// As many objects to a cell beyond the map as the edge band holds inside it.
    void Skirt(const std::vector<std::string>& names, int placedInside, float edge, Random& random) {
        const Vec2 size(_plan.size);
        const Vec2 inner = glm::max(size - 2 * 0.8f * edge, Vec2(0));
        const float band = size.x * size.y - inner.x * inner.y;
        float area = 0;
        for (float y = -kCornerSkirt; y < size.y + kCornerSkirt; ++y) {
            for (float x = -kCornerSkirt; x < size.x + kCornerSkirt; ++x) area += InSkirt({x + 0.5f, y + 0.5f}) ? 1 : 0;
        }
        const int count = static_cast<int>(placedInside * area / std::max(band, 1.0f));
        // Two objects never stand in one place, where the second would stand in the first and be drawn over it.
        std::set<std::pair<long, long>> taken;
        for (const auto& object : _plan.skirt) taken.insert(StandsAt(*_catalog.Find(object.key), object.corner));
        for (int attempt = 0, placed = 0; attempt < count * 8 && placed < count; ++attempt) {
            const Vec2 corner(std::round(random.Range(-kCornerSkirt, size.x + kCornerSkirt) * 2) / 2,
                              std::round(random.Range(-kCornerSkirt, size.y + kCornerSkirt) * 2) / 2);
            if (!InSkirt(corner)) continue;
            // The ways out stay open to the eye: a road or trail runs on beyond them.
            const auto nearExit = [&](const LocationPlan::Exit& exit) {
                return glm::distance(exit.cell, corner) < kWayOutOpening;
            };
            if (std::ranges::any_of(_plan.exits, nearExit)) continue;
            const MapEditorCatalog::Item& item =
                *_catalog.Find(names[static_cast<size_t>(random.Next(static_cast<int>(names.size())))]);
            if (HidesAWayOut(item, corner)) continue;
            const bool flip = !item.HasCells() && random.Chance(0.5);
            if (DrawnTwice(item, corner, flip) || !taken.insert(StandsAt(item, corner)).second) continue;
            if (!item.HasCells()) _drawn.insert(DrawnAt(item, corner, flip));
            _plan.skirt.push_back({item.key, corner, flip});
            ++placed;
        }
    }

    /// Whether a tree put at a grid corner would stand before a way out, its picture over the transition point: it
    /// stands over the middle of the cell that it claims, and reaches up from there.
    bool HidesAWayOut(const MapEditorCatalog::Item& item, Vec2 corner) const {
        if (item.category != "Деревья") return false;
        const Vec2 foot = _plan.frame.CornerToWorld(glm::floor(corner + 0.5f) + 0.5f);
        return std::ranges::any_of(_plan.exits, [&](const LocationPlan::Exit& exit) {
            const Vec2 above = _plan.frame.CornerToWorld(exit.cell) - foot;
            return above.y > -0.1f && above.y < kTallestTree && std::abs(above.x) < kWidestCrown;
        });
    }

    /// Where a tree stands on hard ground, a patch of earth with a ragged edge lies under it and around it, so that a
    /// grove grows from earth of its own and a lone tree from a bed, beyond the map as within it. The earth covers only
    /// the ground that the trunk stands on: a road or a floor beside it stays as the plan draws it.
    void RootTheTrees() {
        const std::vector<Vec2i> trunks = TrunksOnHardGround();
        if (trunks.empty()) return;
        std::vector<Vec2i> earthen = BedsAround(trunks);
        CloseTheGroves(earthen);
        const uint8_t earth = Earth();
        for (const Vec2i& cell : earthen) SetGround(cell, earth);
    }

    /// The cells where trees stand on hard ground, within the map and beyond it. A fallen trunk lies where it fell.
    std::vector<Vec2i> TrunksOnHardGround() const {
        std::vector<Vec2i> trunks;
        for (const auto* objects : {&_plan.objects, &_plan.skirt}) {
            for (const LocationPlan::Placed& object : *objects) {
                const MapEditorCatalog::Item& item = *_catalog.Find(object.key);
                if (item.category != "Деревья" || item.key == "Валежник") continue;
                for (const auto& placed : FootprintAt(item, object.corner, object.flip)) {
                    if (IsHard(_plan.GroundWithMarginAt(placed.cell))) trunks.push_back(placed.cell);
                }
            }
        }
        return trunks;
    }

    /// The cells of a bed with a ragged edge about each trunk, of the ground that the trunk stands on.
    std::vector<Vec2i> BedsAround(const std::vector<Vec2i>& trunks) const {
        const int reach = static_cast<int>(std::ceil(kBed + kBedRough));
        std::vector<Vec2i> earthen;
        for (const Vec2i& trunk : trunks) {
            const uint8_t under = _plan.GroundWithMarginAt(trunk);
            const Vec2 middle = Vec2(trunk) + Vec2(0.5f);
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const Vec2i cell = trunk + Vec2i(dx, dy);
                    const Vec2 centre = Vec2(cell) + Vec2(0.5f);
                    const float edge =
                        kBed + (PerlinNoise(centre.x / 2.3f + 41, centre.y / 2.3f + 17) - 0.5f) * 2 * kBedRough;
                    if (cell != trunk && glm::distance(centre, middle) > edge) continue;
                    if (_plan.GroundWithMarginAt(cell) == under) earthen.push_back(cell);
                }
            }
        }
        return earthen;
    }

    /// The cells of the plan and its margin, each with the ground that its earth grew from; -1 where it is no earth.
    struct EarthGrid {
        Vec2i extent;
        std::vector<int> grownFrom;

        std::optional<size_t> Slot(Vec2i cell) const {
            const Vec2i at = cell + Vec2i(LocationPlan::kGroundMargin);
            if (at.x < 0 || at.y < 0 || at.x >= extent.x || at.y >= extent.y) return std::nullopt;
            return static_cast<size_t>(at.y) * static_cast<size_t>(extent.x) + static_cast<size_t>(at.x);
        }
    };

    /// Between the beds of a grove no strip of paving is left: a cell of the same hard ground that earth mostly
    /// surrounds is earth too.
    void CloseTheGroves(std::vector<Vec2i>& earthen) const {
        const Vec2i extent = _plan.size + Vec2i(2 * LocationPlan::kGroundMargin);
        EarthGrid grid{
            .extent = extent,
            .grownFrom = std::vector<int>(static_cast<size_t>(extent.x) * static_cast<size_t>(extent.y), -1)};
        for (const Vec2i& cell : earthen) {
            if (const auto at = grid.Slot(cell)) grid.grownFrom[*at] = _plan.GroundWithMarginAt(cell);
        }
        for (int pass = 0; pass < kGroveClosing; ++pass) {
            for (const Vec2i& cell : GapsInTheGroves(grid, earthen)) {
                const size_t at = *grid.Slot(cell);
                if (grid.grownFrom[at] >= 0) continue;
                grid.grownFrom[at] = _plan.GroundWithMarginAt(cell);
                earthen.push_back(cell);
            }
        }
    }

    /// The cells beside the earth that are no earth, but that earth surrounds on five sides or more, some of it grown
    /// from their own ground.
    std::vector<Vec2i> GapsInTheGroves(const EarthGrid& grid, const std::vector<Vec2i>& earthen) const {
        std::vector<Vec2i> gaps;
        for (const Vec2i& cell : earthen) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Vec2i gap = cell + Vec2i(dx, dy);
                    const auto at = grid.Slot(gap);
                    if (!at || grid.grownFrom[*at] >= 0) continue;
                    if (MostlyEarthAround(grid, gap)) gaps.push_back(gap);
                }
            }
        }
        return gaps;
    }

    bool MostlyEarthAround(const EarthGrid& grid, Vec2i gap) const {
        const int ground = _plan.GroundWithMarginAt(gap);
        int around = 0;
        bool alike = false;
        for (int ny = -1; ny <= 1; ++ny) {
            for (int nx = -1; nx <= 1; ++nx) {
                const auto next = grid.Slot(gap + Vec2i(nx, ny));
                if ((nx == 0 && ny == 0) || !next || grid.grownFrom[*next] < 0) continue;
                ++around;
                alike = alike || grid.grownFrom[*next] == ground;
            }
        }
        return around >= 5 && alike;
    }

    bool IsHard(uint8_t ground) const {
        return std::ranges::find(kHardGrounds, _plan.grounds[ground]) != std::end(kHardGrounds);
    }

    /// The ground that trees on hard ground grow from.
    uint8_t Earth() {
        for (const std::string_view earth : kEarths) {
            const auto found = std::ranges::find(_plan.grounds, earth);
            if (found != _plan.grounds.end()) return static_cast<uint8_t>(found - _plan.grounds.begin());
        }
        return GroundIndex(_head, std::string(kEarths[0]));
    }

    void SetGround(Vec2i cell, uint8_t ground) {
        if (_plan.Contains(cell)) {
            _plan.groundCells[_plan.IndexOf(cell)] = ground;
            return;
        }
        const Vec2i at = cell + Vec2i(LocationPlan::kGroundMargin);
        const int width = _plan.size.x + 2 * LocationPlan::kGroundMargin;
        if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= _plan.size.y + 2 * LocationPlan::kGroundMargin) return;
        _plan.marginCells[static_cast<size_t>(at.y) * static_cast<size_t>(width) + static_cast<size_t>(at.x)] = ground;
    }

    /// Each cell that stops a walker beside ground that he reaches and that nothing shows to be blocked takes a piece
    /// of cover of its ground.
    void CoverBareCells(const std::vector<bool>& reached) {
        LocationCover cover(_plan, _head);
        for (const Statement& statement : _body) OfferCover(statement, cover);
        const std::vector<bool> bare = cover.BareCells(_blocked, reached);
        // A picture without a footprint would be drawn through what now stands there.
        std::erase_if(_plan.objects, [&](const LocationPlan::Placed& object) {
            return !_catalog.Find(object.key)->HasCells() && StandsOnAny(object.corner, bare);
        });
        std::set<std::pair<long, long>> covered;
        for (const LocationPlan::Placed& piece : cover.Lay(bare, _seed)) {
            Put(_head, piece.key, piece.corner, piece.flip);
            if (const MapEditorCatalog::Item& item = *_catalog.Find(piece.key); item.HasCells())
                covered.insert(StandsAt(item, piece.corner));
        }
        // The cover of a cell at the map's edge may stand where the skirt has an object, which then gives way to it.
        std::erase_if(_plan.skirt, [&](const LocationPlan::Placed& object) {
            const MapEditorCatalog::Item& item = *_catalog.Find(object.key);
            return item.HasCells() && covered.contains(StandsAt(item, object.corner));
        });
    }

    /// Tells the cover what a statement puts down: what it places is the location's own, and what it scatters is
    /// offered as cover of the grounds that it is scattered on, of those that the location has.
    void OfferCover(const Statement& statement, LocationCover& cover) {
        if (statement.verb == "place" || statement.verb == "row") cover.Own(statement.Word(0));
        if (statement.verb != "scatter") return;
        std::vector<uint8_t> on;
        for (const std::string& name : statement.List("on")) {
            const auto found = std::ranges::find(_plan.grounds, GroundName(statement, name));
            if (found != _plan.grounds.end()) on.push_back(static_cast<uint8_t>(found - _plan.grounds.begin()));
        }
        if (statement.List("on").empty()) on.push_back(0);
        for (const std::string& name : NamesOf(statement)) {
            const MapEditorCatalog::Item& item = ItemNamed(statement, name);
            for (const uint8_t ground : on) cover.Offer(ground, item.key);
            cover.Own(item.key);
        }
    }

    /// Whether a picture without a footprint at `corner` stands on one of the marked cells.
    bool StandsOnAny(Vec2 corner, const std::vector<bool>& marked) const {
        return std::ranges::any_of(CellsUnder(corner), [&](const MapEditorCatalog::PlacedCell& under) {
            return _plan.Contains(under.cell) && marked[_plan.IndexOf(under.cell)];
        });
    }

    /// Claims every cell anew from the grounds, the border, `block` and the objects, the scattered ones if asked.
    void ClaimAll(bool withScattered = true) {
        std::ranges::fill(_plan.kinds, Cell::Skip);
        for (size_t index = 0; index < _plan.objects.size(); ++index) {
            if (!withScattered && index < _scattered.size() && _scattered[index]) continue;
            const LocationPlan::Placed& object = _plan.objects[index];
            for (const auto& placed : FootprintAt(*_catalog.Find(object.key), object.corner, object.flip)) {
                Claim(placed.cell, placed.kind);
            }
        }
        ClaimWater();
        ClaimBorder();
        ClaimBlocks();
    }

    /// Which scattered object blocks each cell; -1 where none does.
    std::vector<int> ScatteredBlockers() const {
        std::vector<int> blockers(_plan.kinds.size(), -1);
        for (size_t index = 0; index < _plan.objects.size(); ++index) {
            if (index >= _scattered.size() || !_scattered[index]) continue;
            const LocationPlan::Placed& object = _plan.objects[index];
            for (const auto& placed : FootprintAt(*_catalog.Find(object.key), object.corner, object.flip)) {
                if (_plan.Contains(placed.cell) && BlocksWalkers(placed.kind)) {
                    blockers[_plan.IndexOf(placed.cell)] = static_cast<int>(index);
                }
            }
        }
        return blockers;
    }

    /// The cells that water, the border, `block` and placed objects block.
    void MarkFixed() {
        _fixed.assign(_plan.kinds.size(), false);
        const auto saved = _plan.kinds;
        ClaimAll(false);
        for (size_t cell = 0; cell < _fixed.size(); ++cell) _fixed[cell] = BlocksWalkers(_plan.kinds[cell]);
        _plan.kinds = saved;
    }

    /// Every exit and person can be walked to from the entry: points move off what was placed, and scattered objects
    /// that stand in the way are taken away.
    void ClearTheWays(const Statement& head) {
        MarkFixed();
        const auto blockers = ScatteredBlockers();
        _plan.entry = Settle(_plan, _fixed, _plan.entry, head, "entry");
        for (auto& exit : _plan.exits) exit.cell = Settle(_plan, _fixed, exit.cell, head, "exit");
        for (auto& person : _plan.people) person.cell = Settle(_plan, _fixed, person.cell, head, person.key);

        std::vector<Vec2> goals;
        for (const auto& exit : _plan.exits) goals.push_back(exit.cell);
        for (const auto& person : _plan.people) goals.push_back(person.cell);
        goals.push_back(_plan.entry);

        LeaveOut(ObjectsInTheWay(_plan, _fixed, blockers, goals, head));
        ClaimAll();
    }

    /// Takes the objects marked `gone` out of the map, keeping the others in their order.
    void LeaveOut(const std::vector<bool>& gone) {
        std::vector<LocationPlan::Placed> kept;
        std::vector<bool> keptScattered;
        for (size_t index = 0; index < _plan.objects.size(); ++index) {
            if (gone[index]) continue;
            kept.push_back(std::move(_plan.objects[index]));
            keptScattered.push_back(index < _scattered.size() && _scattered[index]);
        }
        _plan.objects = std::move(kept);
        _scattered = std::move(keptScattered);
    }

    /// A scattered tree, stone or bush that stands against a placed object marked `apart`, beside it or across a
    /// corner of it, leaves no way between them that a walker fits through, and with the object makes a notch off the
    /// way round it: a walk pushed along the object runs into the notch and stands there, every push but back the way
    /// he came holding him in it. Such a thing is left out once every scatter is done, so that their draws stay as
    /// they were and nothing they put down takes its place.
    void KeepTheWaysRoundTheProps() {
        const auto besideAProp = [&](Vec2i cell) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const Vec2i near = cell + Vec2i(dx, dy);
                    if (_plan.Contains(near) && _apart[_plan.IndexOf(near)]) return true;
                }
            }
            return false;
        };
        std::vector<bool> gone(_plan.objects.size(), false);
        for (size_t index = 0; index < _plan.objects.size(); ++index) {
            if (index >= _scattered.size() || !_scattered[index]) continue;
            const LocationPlan::Placed& object = _plan.objects[index];
            const MapEditorCatalog::Item& item = *_catalog.Find(object.key);
            for (const auto& placed : FootprintAt(item, object.corner, object.flip)) {
                if (BlocksWalkers(placed.kind) && besideAProp(placed.cell)) gone[index] = true;
            }
        }
        if (std::ranges::none_of(gone, std::identity())) return;
        LeaveOut(gone);
        ClaimAll();
    }

    /// A tree whose crown may be drawn over a player behind it, of the map or of its skirt.
    struct Crown {
        bool inSkirt = false;
        size_t index = 0;
        /// Whether an edge or a scatter put it there, so that it may give way.
        bool scattered = false;
        bool gone = false;
        /// The cells that a walker reaches where it is drawn over the middle of his figure.
        std::vector<size_t> over;
    };

    /// Where more crowns would be drawn over a player than leave him in sight, as on the open ground among the trees of
    /// an edge scatter that stand shoulder to shoulder, scattered trees before him give way one at a time, first those
    /// over the most such places. A tree of the map leaves its cells to walkers as they were: a bush or a stone of the
    /// ground shows them blocked where he comes beside them. So the ways, the roads' ends and the ways out stay as the
    /// plan lays them, and only the thickets that a player walks under grow thinner.
    void ThinTheThickets() {
        const std::vector<bool> reached = ReachedFromTheEntry(_plan);
        std::vector<Crown> crowns;
        for (const bool inSkirt : {false, true}) {
            const auto& objects = inSkirt ? _plan.skirt : _plan.objects;
            for (size_t index = 0; index < objects.size(); ++index) {
                const MapEditorCatalog::Item& item = *_catalog.Find(objects[index].key);
                if (item.category != "Деревья" || !item.Has(Cell::Wall)) continue;
                const bool scattered = inSkirt || (index < _scattered.size() && _scattered[index]);
                Crown crown{.inSkirt = inSkirt,
                            .index = index,
                            .scattered = scattered,
                            .over = CellsUnderCrown(objects[index].corner, reached)};
                if (!crown.over.empty()) crowns.push_back(std::move(crown));
            }
        }
        std::vector<int> count(_plan.kinds.size(), 0);
        std::vector<std::vector<size_t>> coveredBy(_plan.kinds.size());
        for (size_t at = 0; at < crowns.size(); ++at) {
            for (const size_t cell : crowns[at].over) {
                ++count[cell];
                coveredBy[cell].push_back(at);
            }
        }
        const auto crowded = [&](const Crown& crown) {
            return std::ranges::count_if(crown.over, [&](size_t cell) { return count[cell] > kMostCrowns; });
        };
        for (size_t cell = 0; cell < count.size(); ++cell) {
            while (count[cell] > kMostCrowns) {
                // The trees of the map give way before those of the skirt, which would open the view beyond it.
                Crown* thinned = nullptr;
                std::pair<bool, long> most{false, 0};
                for (const size_t at : coveredBy[cell]) {
                    Crown& crown = crowns[at];
                    if (crown.gone || !crown.scattered) continue;
                    if (const std::pair<bool, long> over{!crown.inSkirt, crowded(crown)}; over > most) {
                        most = over;
                        thinned = &crown;
                    }
                }
                if (!thinned) break;
                thinned->gone = true;
                for (const size_t under : thinned->over) --count[under];
            }
        }
        TakeAway(crowns);
    }

    /// The cells that a walker reaches where a crown of a tree at `corner` is drawn over the middle of his figure.
    std::vector<size_t> CellsUnderCrown(Vec2 corner, const std::vector<bool>& reached) const {
        const Vec2i trunk(glm::floor(corner + 0.5f));
        const Vec2 crown = _plan.frame.CornerToWorld(Vec2(trunk) + 0.5f) + Vec2(0, kCrownMiddle);
        std::vector<size_t> over;
        for (int dy = -kCrownReach; dy <= kCrownReach; ++dy) {
            for (int dx = -kCrownReach; dx <= kCrownReach; ++dx) {
                const Vec2i cell = trunk + Vec2i(dx, dy);
                if (!_plan.Contains(cell) || !reached[_plan.IndexOf(cell)]) continue;
                const Vec2 figure = _plan.frame.CornerToWorld(Vec2(cell) + 0.5f) + Vec2(0, kFigureMiddle);
                const Vec2 off = (figure - crown) / kCrownRadii;
                if (glm::dot(off, off) <= 1) over.push_back(_plan.IndexOf(cell));
            }
        }
        return over;
    }

    /// Takes the trees that gave way out of the map and its skirt; what those of the map blocked stays blocked to
    /// walkers, as low cover that shots pass.
    void TakeAway(const std::vector<Crown>& crowns) {
        std::vector<bool> goneInside(_plan.objects.size(), false);
        std::vector<bool> goneOutside(_plan.skirt.size(), false);
        std::vector<Vec2i> left;
        for (const Crown& crown : crowns) {
            if (!crown.gone) continue;
            (crown.inSkirt ? goneOutside : goneInside)[crown.index] = true;
            if (crown.inSkirt) continue;
            const LocationPlan::Placed& tree = _plan.objects[crown.index];
            for (const auto& placed : FootprintAt(*_catalog.Find(tree.key), tree.corner, tree.flip)) {
                if (BlocksWalkers(placed.kind)) left.push_back(placed.cell);
            }
        }
        if (std::ranges::none_of(crowns, &Crown::gone)) return;
        LeaveOut(goneInside);
        std::vector<LocationPlan::Placed> skirt;
        for (size_t index = 0; index < _plan.skirt.size(); ++index) {
            if (!goneOutside[index]) skirt.push_back(std::move(_plan.skirt[index]));
        }
        _plan.skirt = std::move(skirt);
        ClaimAll();
        for (const Vec2i& cell : left) {
            if (_plan.Contains(cell) && !BlocksWalkers(_plan.KindAt(cell)))
                _plan.kinds[_plan.IndexOf(cell)] = Cell::Shoot;
        }
    }

    const RecipeBook& _book;
    const MapEditorCatalog& _catalog;
    Statement _head;
    std::vector<bool> _scattered;
    std::vector<bool> _fixed;
    /// The cells that `block` walls off.
    std::vector<bool> _blocked;
    /// The cells that `clear` keeps scattered objects off.
    std::vector<bool> _kept;
    /// The cells that placed objects marked `apart` block, which scattered trees keep a walker's way round.
    std::vector<bool> _apart;
    /// The cells that pictures without a footprint stand on.
    std::vector<bool> _underPictures;
    /// Where each picture without a footprint is drawn, within the map and past its edge.
    std::set<Drawn> _drawn;
    LocationPlan _plan;
    std::map<std::string, Site, std::less<>> _sites;
    std::vector<Statement> _body;
    std::vector<Vec2> _clear;
    int _seed = 0;
};

}  // namespace

LocationPlan ReadPlan(const RecipeBook& book, const Recipe& location, const MapEditorCatalog& catalog) {
    return Planner(book, location, catalog).Lay();
}

}  // namespace cinder::bake
