#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "base/json.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/world/ground/location_ground.h"
#include "client/world/seasonal/seasonal_remote_content_config.h"
#include "editor/core/document/map_editor_catalog.h"
#include "editor/core/document/map_editor_map.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/grid/path_finder.h"
#include "shared/grid/walk_grid.h"
#include "shared/grid/walker.h"
#include "tests/support/locations/seasonal_content.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

class Locations : public Play {
protected:
    WalkGrid GridOf(std::string_view name) {
        const auto entry = Resources::Read(EntryKind::Binary, "BaseGrids/" + std::string(name));
        EXPECT_TRUE(entry) << name;
        return WalkGrid::FromBytes(AsBytes(entry->bytes)).value();
    }

    static MapEditorCatalog Catalog() {
        const auto text = Resources::Read(EntryKind::Text, MapEditorCatalog::ResourcePath);
        EXPECT_TRUE(text);
        return text ? FromJson<MapEditorCatalog>(text->bytes).value() : MapEditorCatalog{};
    }

    /// The location's document as it is shipped, normalised, with its paint on the location's own grid (`OnItsGrid`).
    static MapEditorMap DocumentOf(std::string_view name) {
        const auto text = Resources::Read(EntryKind::Text, fmt::format("{}/{}", MapEditorMap::kLocationsFolder, name));
        EXPECT_TRUE(text) << name;
        MapEditorMap map = text ? MapEditorMap::FromJson(text->bytes).value() : MapEditorMap{};
        map.Normalize();
        return OnItsGrid(std::move(map));
    }

    /// How far the map editor's cells, which count from the map's middle, lie from the location's grid, which counts
    /// from its corner.
    static Vec2i HalfOf(const MapEditorMap& map) {
        return {static_cast<int>(map.sizeX) / 2, static_cast<int>(map.sizeY) / 2};
    }

    /// A document whose painted cells are moved to the location's grid. Its objects stay where the editor has them, and
    /// `CellsOf` moves the cells that they claim as the editor counts them.
    static MapEditorMap OnItsGrid(MapEditorMap map) {
        const Vec2i half = HalfOf(map);
        for (int32_t& packed : map.paint) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            packed = MapEditorMap::PackCell(cell.x + half.x, cell.y + half.y, cell.t);
        }
        return map;
    }

    /// Where a walker gets from `entry` across the sides of cells, swimming where he must, by the cell's place in the
    /// grid's extent: `IndexOf`.
    static std::vector<bool> ReachedFrom(const WalkGrid& grid, GridCell entry) {
        const GridExtent extent = grid.Extent();
        std::vector<bool> reached(static_cast<size_t>(extent.Size().x) * static_cast<size_t>(extent.Size().y));
        std::vector<GridCell> frontier{entry};
        reached[IndexOf(grid, entry)] = true;
        while (!frontier.empty()) {
            const GridCell cell = frontier.back();
            frontier.pop_back();
            for (const GridCell& step : {GridCell(1, 0), GridCell(-1, 0), GridCell(0, 1), GridCell(0, -1)}) {
                const GridCell next = cell + step;
                if (!grid.IsWalkable(next, true) || reached[IndexOf(grid, next)]) continue;
                reached[IndexOf(grid, next)] = true;
                frontier.push_back(next);
            }
        }
        return reached;
    }

    static size_t IndexOf(const WalkGrid& grid, GridCell cell) {
        const GridExtent& extent = grid.Extent();
        return static_cast<size_t>(cell.x - extent.min.x) +
               static_cast<size_t>(cell.y - extent.min.y) * static_cast<size_t>(extent.Size().x);
    }

    /// The ground of each cell of a location's document, row by row.
    static std::vector<std::string_view> GroundsOf(const MapEditorCatalog& catalog, const MapEditorMap& map) {
        const auto width = static_cast<size_t>(map.sizeX);
        std::vector<std::string_view> grounds(width * static_cast<size_t>(map.sizeY),
                                              catalog.grounds[static_cast<size_t>(map.ground)].name);
        for (const int32_t packed : map.paint) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            grounds[static_cast<size_t>(cell.y) * width + static_cast<size_t>(cell.x)] =
                map.terrains[static_cast<size_t>(cell.t)];
        }
        return grounds;
    }

    /// The cells of the location's grid that a placed object of its document claims; none for one that the catalog
    /// does not know.
    static std::vector<MapEditorCatalog::PlacedCell> CellsOf(const MapEditorCatalog& catalog, const MapEditorMap& map,
                                                             const MapEditorMap::Obj& object) {
        std::vector<MapEditorCatalog::PlacedCell> cells;
        if (const MapEditorCatalog::Item* item = catalog.Find(object.k)) {
            catalog.CollectCells(*item, {object.x, object.y}, object.f, cells);
        }
        for (MapEditorCatalog::PlacedCell& placed : cells) placed.cell += HalfOf(map);
        return cells;
    }
};

/// The locations whose map documents the baker makes from their plans. Those of the home shelter and the clan
/// territory are the map editor's own, authored apart from their scenes.
std::vector<LocationScenes::Scene> BakedLocations() {
    std::vector<LocationScenes::Scene> baked;
    std::ranges::copy_if(LocationScenes::All(), std::back_inserter(baked), [](const LocationScenes::Scene& scene) {
        return scene.name != MapEditorMap::kHomeLocation && scene.name != MapEditorMap::kClanBaseLocation;
    });
    return baked;
}

/// Each location is a test of its own, with its content mounted and its grid read; a test that looks into its scene
/// loads it.
class Location : public Locations, public testing::WithParamInterface<LocationScenes::Scene> {
protected:
    /// Loads the location's one scene into `scene`, from its pack if it has one.
    void LoadScene() {
        const auto load = [this](const auto& name) {
            auto loading = Scenes::Load(name, LoadMode::Single);
            EXPECT_TRUE(RunUntil([&] { return Scenes::Find(name) && Scenes::Find(name)->IsLoaded(); }));
            return Scenes::Find(name);
        };
        if (!content) EXPECT_FALSE(Service<SeasonalRemoteContentConfig>().TryGetAddress(location.index)) << "no pack";
        scene = content ? load(*content) : load(location.index);
        ASSERT_NE(scene, nullptr);
    }

    const LocationScenes::Scene& location = GetParam();
    /// A seasonal location's content comes in a pack of its own: the name of its scene.
    const std::optional<std::string> content = MountSeasonalContent(location.index);
    const WalkGrid grid = GridOf(location.name);
    Scene* scene = nullptr;
};

/// The location's name with what a test's name cannot hold left out: "Online 0.5 S" is "Online05S".
std::string TestNameOf(const testing::TestParamInfo<LocationScenes::Scene>& info) {
    std::string name;
    std::ranges::copy_if(info.param.name, std::back_inserter(name),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Every, Location, testing::ValuesIn(BakedLocations()), TestNameOf);

std::vector<Object*> Points(Scene& scene) {
    std::vector<Object*> points;
    scene.VisitObjects(Include::Inactive, [&](const Object& object) {
        if (object.Name().starts_with("Переход ") || (object.Parent() && object.Parent()->Name() == "Места НПС")) {
            points.push_back(const_cast<Object*>(&object));
        }
        return false;
    });
    return points;
}

TEST_P(Location, LeadsFromItsEntryToEachExitAndPerson) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    EXPECT_EQ(KeyName(scene->Name()), location.name);
    const Walker walker{grid};

    Object* entry = nullptr;
    for (Object& root : scene->Roots()) {
        if (root.Name() == "Вход") entry = &root;
    }
    ASSERT_NE(entry, nullptr);
    const Vec2 from(entry->Position());
    EXPECT_TRUE(walker.IsWalkableCell(grid.Frame().WorldToGrid(from)));

    if (const auto* fixed = HighLevelLocations::TryGet(location.index)) {
        EXPECT_LT(glm::distance(from, fixed->Entry), 0.05f);
    }

    const auto points = Points(*scene);
    EXPECT_FALSE(points.empty());
    PathFinder finder;
    for (Object* point : points) {
        std::vector<Vec2> path;
        const Vec2 to(point->Position());
        EXPECT_TRUE(finder.TryFindPath(walker, from, to, path)) << point->Name();
        if (!path.empty()) EXPECT_LT(glm::length(path.back() - to), 2.5f) << point->Name();
    }
}

// A walker can slip between two blocked cells that meet at a corner; an open cell that no side leads to from the entry
// would be a pocket with no way out.
TEST_P(Location, EveryOpenCellIsReachedFromTheEntryAcrossTheSidesOfCells) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    std::optional<GridCell> entry;
    for (Object& root : scene->Roots()) {
        if (root.Name() == "Вход") entry = grid.Frame().WorldToGrid(root.Position2D());
    }
    ASSERT_TRUE(entry);

    const GridExtent extent = grid.Extent();
    const std::vector<bool> reached = ReachedFrom(grid, *entry);
    int pockets = 0;
    std::string first;
    for (int y = extent.min.y; y <= extent.max.y; ++y) {
        for (int x = extent.min.x; x <= extent.max.x; ++x) {
            if (!grid.IsWalkable({x, y}, false) || reached[IndexOf(grid, {x, y})]) continue;
            if (pockets++ == 0) first = fmt::format("{} {}", x, y);
        }
    }
    EXPECT_EQ(pockets, 0) << "the first at cell " << first;
}

// Wherever a player can stand beside a cell that stops him, at a side or a corner, he sees what stops him there: an
// object that claims the cell, water, or what a dressing builds; never bare ground that looks as open as his own. Only
// the edge of the map near a way out is bare, as the road runs on beyond it.
TEST_P(Location, EveryCellThatStopsAWalkerBesideHisWayShowsWhatStopsHim) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    const GridFrame& frame = grid.Frame();
    const GridExtent extent = grid.Extent();
    const MapEditorMap map = DocumentOf(location.name);

    GridCellSet shown;
    for (const MapEditorMap::Obj& object : map.objects) {
        for (const auto& placed : CellsOf(catalog, map, object)) {
            using enum MapEditorCatalog::Cell;
            if (placed.kind == Wall || placed.kind == Water || placed.kind == Shoot) shown.insert(placed.cell);
        }
    }
    // Water, painted or the ground of the whole map.
    GridCellSet dry;
    for (const int32_t packed : map.paint) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        if (map.terrains[static_cast<size_t>(cell.t)] != "Вода")
            dry.insert({cell.x, cell.y});
        else
            shown.insert({cell.x, cell.y});
    }
    const bool sea = catalog.grounds[static_cast<size_t>(map.ground)].sprite == "Grounds/Вода";
    // What a dressing builds as the scene loads the grid walls off where the document has nothing.
    bool dressed = false;
    std::vector<Vec2> exits;
    std::optional<GridCell> entry;
    for (Object& root : scene->Roots()) {
        if (root.Name() == "Декорации") dressed = true;
        if (root.Name().starts_with("Переход ")) exits.push_back(Vec2(frame.WorldToGrid(root.Position2D())) + 0.5f);
        if (root.Name() == "Вход") entry = frame.WorldToGrid(root.Position2D());
    }
    ASSERT_TRUE(entry);

    const std::vector<bool> reached = ReachedFrom(grid, *entry);
    const auto besideTheWay = [&](GridCell cell) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridCell near = cell + GridCell(dx, dy);
                if (extent.Contains(near) && reached[IndexOf(grid, near)]) return true;
            }
        }
        return false;
    };
    const auto onBorder = [&](GridCell cell) {
        return cell.x == extent.min.x || cell.y == extent.min.y || cell.x == extent.max.x || cell.y == extent.max.y;
    };
    const auto nearExit = [&](GridCell cell) {
        return std::ranges::any_of(exits, [&](Vec2 exit) { return glm::distance(exit, Vec2(cell) + 0.5f) < 7; });
    };

    int bare = 0;
    std::string first;
    for (int y = extent.min.y; y <= extent.max.y; ++y) {
        for (int x = extent.min.x; x <= extent.max.x; ++x) {
            const GridCell cell{x, y};
            if (grid.IsWalkable(cell, true) || shown.contains(cell) || !besideTheWay(cell)) continue;
            if (sea && !dry.contains(cell)) continue;
            if (onBorder(cell) ? nearExit(cell) : dressed && grid.Is(CellKind::Wall, cell)) continue;
            if (bare++ == 0) first = fmt::format("{} {}", x, y);
        }
    }
    EXPECT_EQ(bare, 0) << "the first at cell " << first;
}

// The cover of a border is not a fence of one picture: neighbours along it are of other kinds where the ground grows
// more than one, and some of them are mirrored.
TEST_F(Locations, TheCoverAlongTheBorderMixesItsKinds) {
    const MapEditorCatalog catalog = Catalog();
    for (const std::string_view name : {"Online S", "Online 1", "Online 10"}) {
        SCOPED_TRACE(name);
        const GridExtent extent = GridOf(name).Extent();
        const MapEditorMap map = DocumentOf(name);
        std::map<std::pair<int, int>, std::string> border;
        std::set<std::string> kinds;
        int mirrored = 0;
        for (const MapEditorMap::Obj& object : map.objects) {
            const auto cells = CellsOf(catalog, map, object);
            if (cells.size() != 1) continue;
            const GridCell cell{cells[0].cell.x, cells[0].cell.y};
            if (cell.x != extent.min.x && cell.y != extent.min.y && cell.x != extent.max.x && cell.y != extent.max.y)
                continue;
            border[{cell.x, cell.y}] = object.k;
            kinds.insert(object.k);
            mirrored += object.f ? 1 : 0;
        }
        ASSERT_GT(border.size(), 50u);
        int alike = 0;
        for (const auto& [cell, key] : border) {
            for (const std::pair<int, int> next :
                 {std::pair(cell.first + 1, cell.second), std::pair(cell.first, cell.second + 1)}) {
                const auto found = border.find(next);
                if (found != border.end() && found->second == key) ++alike;
            }
        }
        // A cell beside two neighbours of two kinds, on a ground that grows two, is like one of them.
        EXPECT_LT(alike * 20, static_cast<int>(border.size()));
        EXPECT_GE(kinds.size(), 2u);
        EXPECT_GT(mirrored, static_cast<int>(border.size()) / 4);
        EXPECT_LT(mirrored, static_cast<int>(border.size()) * 3 / 4);
    }
}

// On hard ground, gravel, asphalt, concrete or paving, the cover mixes the stones with what the location itself leaves
// lying about, crates, tyres, blocks: no long run of one kind stands there along a line of cells.
TEST_F(Locations, NoLongRunOfOneKindStandsOnHardGround) {
    constexpr std::array<std::string_view, 4> kHard{"Щебень", "Асфальт", "Бетон", "Брусчатка"};
    const MapEditorCatalog catalog = Catalog();
    for (const auto& location : BakedLocations()) {
        SCOPED_TRACE(location.name);
        MountSeasonalContent(location.index);
        const MapEditorMap map = DocumentOf(location.name);
        const auto size = Vec2i(static_cast<int>(map.sizeX), static_cast<int>(map.sizeY));
        const auto at = [&](Vec2i cell) {
            return static_cast<size_t>(cell.y) * static_cast<size_t>(size.x) + static_cast<size_t>(cell.x);
        };
        const std::vector<std::string_view> grounds = GroundsOf(catalog, map);
        // Which piece of low cover one cell wide stands on each cell of hard ground.
        std::vector<int> standing(grounds.size(), -1);
        for (size_t index = 0; index < map.objects.size(); ++index) {
            const auto cells = CellsOf(catalog, map, map.objects[index]);
            if (cells.size() != 1 || cells[0].kind != MapEditorCatalog::Cell::Shoot) continue;
            const Vec2i cell(cells[0].cell.x, cells[0].cell.y);
            if (cell.x < 0 || cell.y < 0 || cell.x >= size.x || cell.y >= size.y) continue;
            if (std::ranges::find(kHard, grounds[at(cell)]) != kHard.end())
                standing[at(cell)] = static_cast<int>(index);
        }
        int longest = 0;
        std::string first;
        // The border of the map holds the cover alone; within it the plan scatters its own stones too.
        int pieces = 0;
        std::map<std::string, int> kinds;
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const int start = standing[at({x, y})];
                if (start < 0) continue;
                const std::string& kind = map.objects[static_cast<size_t>(start)].k;
                if (x == 0 || y == 0 || x == size.x - 1 || y == size.y - 1) {
                    ++pieces;
                    ++kinds[kind];
                }
                for (const Vec2i& step : {Vec2i(1, 0), Vec2i(0, 1)}) {
                    int run = 1;
                    for (Vec2i cell = Vec2i(x, y) + step; cell.x < size.x && cell.y < size.y; cell += step) {
                        const int next = standing[at(cell)];
                        if (next < 0 || map.objects[static_cast<size_t>(next)].k != kind) break;
                        ++run;
                    }
                    if (run > longest) {
                        longest = run;
                        first = fmt::format("{} from {} {}", kind, x, y);
                    }
                }
            }
        }
        // A stone that the plan scatters may lie beside a stone of the cover.
        EXPECT_LE(longest, 2) << first;
        for (const auto& [kind, count] : kinds) {
            if (pieces >= 50) EXPECT_LE(count * 3, pieces * 2) << kind << " of " << pieces << " on the border";
        }
    }
}

// A tree grows from earth: where a location is paved, concrete, asphalt, paving or gravel, each tree that stands there
// stands in a patch of its soil or grass, a grove in one of its own, a lone tree in a bed.
TEST_F(Locations, NoTreeTrunkStandsOnHardGround) {
    constexpr std::array<std::string_view, 4> kHard{"Щебень", "Асфальт", "Бетон", "Брусчатка"};
    const MapEditorCatalog catalog = Catalog();
    for (const auto& location : BakedLocations()) {
        SCOPED_TRACE(location.name);
        MountSeasonalContent(location.index);
        const MapEditorMap map = DocumentOf(location.name);
        const std::vector<std::string_view> grounds = GroundsOf(catalog, map);
        int trees = 0;
        int onHardGround = 0;
        std::string first;
        for (const MapEditorMap::Obj& object : map.objects) {
            const MapEditorCatalog::Item* item = catalog.Find(object.k);
            // A fallen trunk lies where it fell.
            if (!item || item->category != "Деревья" || object.k == "Валежник") continue;
            ++trees;
            for (const auto& placed : CellsOf(catalog, map, object)) {
                const Vec2i cell(placed.cell.x, placed.cell.y);
                if (cell.x < 0 || cell.y < 0 || cell.x >= static_cast<int>(map.sizeX) ||
                    cell.y >= static_cast<int>(map.sizeY))
                    continue;
                const std::string_view ground =
                    grounds[static_cast<size_t>(cell.y) * static_cast<size_t>(map.sizeX) + static_cast<size_t>(cell.x)];
                if (std::ranges::find(kHard, ground) == kHard.end()) continue;
                if (onHardGround++ == 0) first = fmt::format("{} on {} at {} {}", object.k, ground, cell.x, cell.y);
                break;
            }
        }
        EXPECT_EQ(onHardGround, 0) << "of " << trees << " trees; the first: " << first;
    }
}

// Past the map's edge, where no one walks, the trees of its edge go on as its frame: each stands on ground that the
// location draws for it, earth and not paving or water, and no two stand in one place, where one would be drawn over
// the other for nothing. And no tree, there or within the map, stands before a way out to hide it: its picture covers
// no transition point.
TEST_P(Location, TheTreesPastItsEdgeStandOnEarthAndNoTreeHidesAWayOut) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    const GridFrame& frame = grid.Frame();
    const GridExtent extent = grid.Extent();

    // The sprite of the ground that the blocks draw on each cell, with a border of one cell around each block.
    std::map<std::pair<int, int>, std::string> drawn;
    std::vector<Vec2> exits;
    std::vector<const Object*> trees;
    scene->VisitObjects(Include::Inactive, [&](const Object& object) {
        if (object.Name().starts_with("Переход ")) exits.push_back(object.Position2D());
        const MapEditorCatalog::Item* item = catalog.Find(object.Name());
        if (item && item->category == "Деревья" && item->key != "Валежник" && object.Get<SpriteRenderer>())
            trees.push_back(&object);
        const auto* ground = object.Get<LocationGround>();
        if (!ground) return false;
        const size_t row = static_cast<size_t>(ground->side) + 2;
        for (int y = 0; y < ground->side; ++y) {
            for (int x = 0; x < ground->side; ++x) {
                const char digit = ground->cells[static_cast<size_t>(y + 1) * row + static_cast<size_t>(x + 1)];
                drawn[{ground->first.x + x, ground->first.y + y}] = ground->grounds[static_cast<size_t>(digit - '0')];
            }
        }
        return false;
    });
    std::set<std::string> unfit;
    for (const MapEditorCatalog::Ground& ground : catalog.grounds) {
        constexpr std::array<std::string_view, 5> kUnfit{"Щебень", "Асфальт", "Бетон", "Брусчатка", "Море"};
        if (std::ranges::find(kUnfit, ground.name) != kUnfit.end()) unfit.insert(ground.sprite);
    }

    int beyond = 0;
    std::vector<std::string> unrooted, covering, twice;
    std::set<std::tuple<std::string, bool, long, long>> standing;
    for (const Object* tree : trees) {
        const auto& renderer = *tree->Get<SpriteRenderer>();
        const MapEditorCatalog::Item& item = *catalog.Find(tree->Name());
        const Vec2 at = tree->Position2D();
        const GridCell cell = frame.WorldToGrid(at - item.PicOffset(renderer.FlipX()));
        const bool inside = extent.Contains(cell);
        beyond += inside ? 0 : 1;
        // Past the edge trees stand on the corners of half cells.
        const Vec2 corner = glm::round(frame.ToAxes(at - item.PicOffset(renderer.FlipX())) / frame.CellSize() * 2.0f);
        if (!inside &&
            !standing.emplace(tree->Name(), renderer.FlipX(), std::lround(corner.x), std::lround(corner.y)).second) {
            twice.push_back(fmt::format("{} at {} {}", tree->Name(), cell.x, cell.y));
        }
        const auto ground = drawn.find({cell.x, cell.y});
        if (!inside && (ground == drawn.end() || unfit.contains(ground->second))) {
            unrooted.push_back(fmt::format("{} at {} {} on {}", tree->Name(), cell.x, cell.y,
                                           ground == drawn.end() ? "nothing" : ground->second));
        }
        // What its picture draws, band by band, mirrored as it is.
        const Sprite& sprite = *renderer.GetSprite().get();
        const Vec2 mirror(renderer.FlipX() ? -1 : 1, 1);
        for (const Vec2& exit : exits) {
            const bool covers = std::ranges::any_of(sprite.Ground().silhouette, [&](const std::vector<Vec2>& band) {
                Vec2 low(kInfinity);
                Vec2 high(-kInfinity);
                for (const Vec2& corner : band) {
                    low = glm::min(low, at + corner * mirror);
                    high = glm::max(high, at + corner * mirror);
                }
                return exit.x >= low.x && exit.x <= high.x && exit.y >= low.y && exit.y <= high.y;
            });
            if (covers) covering.push_back(fmt::format("{} at {} {}", tree->Name(), cell.x, cell.y));
        }
    }
    EXPECT_TRUE(unrooted.empty()) << unrooted.size() << " of " << beyond << ", the first: " << unrooted.front();
    EXPECT_TRUE(twice.empty()) << twice.size() << " of " << beyond << ", the first: " << twice.front();
    EXPECT_TRUE(covering.empty()) << covering.size() << " of " << trees.size() << ", the first: " << covering.front();
}

// A player walks by keys, eight ways, and the server moves him by its own rule, sliding along whatever he runs into.
// Wherever that takes him from the entry, it takes him back again: no pocket among the trees lets him in and not out.
TEST_P(Location, WalkingByKeysLeadsBackToTheEntryFromWhereverItLeads) {
    const GridFrame& frame = grid.Frame();
    const GridExtent extent = grid.Extent();
    const auto index = [&](GridCell cell) {
        return static_cast<size_t>(cell.x - extent.min.x) +
               static_cast<size_t>(cell.y - extent.min.y) * static_cast<size_t>(extent.Size().x);
    };
    const size_t cells = static_cast<size_t>(extent.Size().x) * static_cast<size_t>(extent.Size().y);

    // Where one press of each key takes a walker from the middle of each cell that he may stand on: the first cell
    // that he comes into, one turn of the server at a time.
    constexpr float kTurn = 3.5f * 0.05f;
    constexpr int kLongestPress = 24;
    constexpr float kSide = 0.70710678f;
    constexpr std::array<Vec2, 8> kKeys{Vec2(1, 0),  Vec2(kSide, kSide),   Vec2(0, 1),  Vec2(-kSide, kSide),
                                        Vec2(-1, 0), Vec2(-kSide, -kSide), Vec2(0, -1), Vec2(kSide, -kSide)};
    std::vector<std::vector<size_t>> ways(cells), back(cells);
    for (int y = extent.min.y; y <= extent.max.y; ++y) {
        for (int x = extent.min.x; x <= extent.max.x; ++x) {
            const GridCell from{x, y};
            if (!grid.IsWalkable(from, true)) continue;
            for (const Vec2& key : kKeys) {
                Vec2 at = frame.GridToWorld(from);
                for (int turn = 0; turn < kLongestPress; ++turn) {
                    const Vec2 next = standin::StepOnGround(server, location.index, at, key * kTurn);
                    if (next == at) break;
                    at = next;
                    if (const GridCell to = frame.WorldToGrid(at); to != from) {
                        ways[index(from)].push_back(index(to));
                        back[index(to)].push_back(index(from));
                        break;
                    }
                }
            }
        }
    }
    const auto spread = [&](const std::vector<std::vector<size_t>>& links, size_t start) {
        std::vector<bool> reached(cells);
        std::vector<size_t> frontier{start};
        reached[start] = true;
        while (!frontier.empty()) {
            const size_t cell = frontier.back();
            frontier.pop_back();
            for (const size_t next : links[cell]) {
                if (!reached[next]) frontier.push_back(next);
                reached[next] = true;
            }
        }
        return reached;
    };
    const GridCell entry = frame.WorldToGrid(standin::EntryOf(server, location.index));
    ASSERT_TRUE(grid.IsWalkable(entry, false));
    const std::vector<bool> walkedTo = spread(ways, index(entry));
    const std::vector<bool> walksBack = spread(back, index(entry));
    int trapped = 0;
    std::string first;
    for (size_t cell = 0; cell < cells; ++cell) {
        if (!walkedTo[cell] || walksBack[cell] || trapped++ > 0) continue;
        const auto width = static_cast<size_t>(extent.Size().x);
        first = fmt::format("{} {}", extent.min.x + static_cast<int>(cell % width),
                            extent.min.y + static_cast<int>(cell / width));
    }
    EXPECT_EQ(trapped, 0) << "the first at cell " << first;
    // The walk leaves the entry, so the check above has ground to look at.
    EXPECT_GT(std::ranges::count(walkedTo, true), 100);
}

TEST_F(Locations, DocumentsAgreeWithTheGridsAndCatalog) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_FALSE(catalog.items.empty());

    for (const auto& location : BakedLocations()) {
        SCOPED_TRACE(location.name);
        // The documents and grids are read as they are shipped, or from a seasonal location's pack; the scenes
        // themselves are loaded by the tests that look into them.
        MountSeasonalContent(location.index);
        const auto text =
            Resources::Read(EntryKind::Text, fmt::format("{}/{}", MapEditorMap::kLocationsFolder, location.name));
        ASSERT_TRUE(text);
        MapEditorMap map = MapEditorMap::FromJson(text->bytes).value();
        EXPECT_EQ(map.ToJson(), text->bytes);
        map.Normalize();
        // On the map editor's map, whose middle is the grid's origin, every painted cell and the spawn point lie within
        // it.
        const auto inMap = [](Vec2i cell, float sizeX, float sizeY) {
            const auto x = static_cast<float>(cell.x);
            const auto y = static_cast<float>(cell.y);
            return -sizeX / 2 <= x && x + 1 <= sizeX / 2 && -sizeY / 2 <= y && y + 1 <= sizeY / 2;
        };
        for (const int32_t packed : map.paint) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            EXPECT_TRUE(inMap({cell.x, cell.y}, map.sizeX, map.sizeY)) << cell.x << " " << cell.y;
        }
        EXPECT_TRUE(inMap(catalog.WorldToCell({map.spawnX, map.spawnY}), map.sizeX, map.sizeY));
        map = OnItsGrid(std::move(map));
        EXPECT_EQ(map.baseLocation, location.name);
        const WalkGrid grid = GridOf(location.name);
        EXPECT_EQ(grid.Extent().Size(), Vec2i(static_cast<int>(map.sizeX), static_cast<int>(map.sizeY)));

        // What its objects stand on is blocked, and what they claim as walkable is open and dry ground, over a pond
        // too, as the map editor counts the cells; what the document calls water is water on the grid where no object
        // claims the cell.
        std::set<std::pair<int32_t, int32_t>> claimed;
        for (const MapEditorMap::Obj& object : map.objects) {
            const MapEditorCatalog::Item* item = catalog.Find(object.k);
            if (!item) {
                EXPECT_TRUE(MapEditorMap::IsNpcKey(object.k)) << object.k;
                continue;
            }
            for (const auto& placed : CellsOf(catalog, map, object)) {
                claimed.insert({placed.cell.x, placed.cell.y});
                if (placed.kind == MapEditorCatalog::Cell::Wall) {
                    EXPECT_TRUE(grid.Is(CellKind::Wall, placed.cell)) << object.k;
                }
                if (placed.kind == MapEditorCatalog::Cell::Walkable) {
                    EXPECT_TRUE(grid.IsWalkable(placed.cell, false)) << object.k;
                }
            }
        }
        const auto water = std::ranges::find(map.terrains, "Вода");
        for (const int32_t packed : map.paint) {
            const auto cell = MapEditorMap::UnpackCell(packed);
            if (water != map.terrains.end() && cell.t == water - map.terrains.begin() &&
                !claimed.contains({cell.x, cell.y})) {
                EXPECT_FALSE(grid.IsWalkable({cell.x, cell.y}, false));
            }
        }
    }
}

// The birch forest camp's footbridge runs out over its pond: on its far planks he stands as on any floor, drawn on his
// feet, and a step beyond their end he swims.
TEST_F(Locations, OnTheCampsFootbridgeHeStandsOverThePondAndBeyondItsEndHeSwims) {
    constexpr int32_t kCamp = 10;
    const MapEditorCatalog catalog = Catalog();
    const MapEditorMap map = DocumentOf("Online S");
    const WalkGrid grid = GridOf("Online S");
    const auto water = std::ranges::find(map.terrains, "Вода");
    ASSERT_NE(water, map.terrains.end());
    std::set<std::pair<int32_t, int32_t>> pond;
    for (const int32_t packed : map.paint) {
        const auto cell = MapEditorMap::UnpackCell(packed);
        if (cell.t == water - map.terrains.begin()) pond.insert({cell.x, cell.y});
    }
    const auto bridge = std::ranges::find(map.objects, "Мостки", &MapEditorMap::Obj::k);
    ASSERT_NE(bridge, map.objects.end());
    std::vector<GridCell> planks;
    std::optional<GridCell> beyond;
    for (const auto& placed : CellsOf(catalog, map, *bridge)) {
        if (pond.contains({placed.cell.x, placed.cell.y})) planks.emplace_back(placed.cell.x, placed.cell.y);
    }
    ASSERT_FALSE(planks.empty()) << "the footbridge does not reach the pond";
    for (const GridCell& plank : planks) {
        for (const GridCell& step : {GridCell(1, 0), GridCell(-1, 0), GridCell(0, 1), GridCell(0, -1)}) {
            if (grid.Is(CellKind::Water, plank + step)) beyond = plank + step;
        }
    }
    ASSERT_TRUE(beyond) << "no open water beside the footbridge's planks";

    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(RunUntil([&] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(3); }, 30s));
    server.MoveTo(server.Client(), kCamp, standin::EntryOf(server, kCamp));
    ASSERT_TRUE(RunUntil(
        [&] {
            return Scenes::Active().BuildIndex() == kCamp && HasLocalPlayer() &&
                   !Service<LoadingScreenOutlet>().IsShown();
        },
        30s));
    const auto standAt = [&](GridCell cell) {
        const Vec2 at = grid.Frame().GridToWorld(cell);
        StandAt(at);
        ASSERT_TRUE(RunUntil(
            [&] { return glm::distance(PlayerInputClient::Instance()->Owner().Position2D(), at) < 0.1f; }, 10s));
        RunFrames(3);
    };
    for (const GridCell& plank : planks) {
        ASSERT_NO_FATAL_FAILURE(standAt(plank));
        EXPECT_FALSE(PlayerSwimVisual::IsLocalSwimming()) << "on the plank at " << plank.x << " " << plank.y;
    }
    ASSERT_NO_FATAL_FAILURE(standAt(*beyond));
    EXPECT_TRUE(PlayerSwimVisual::IsLocalSwimming()) << "off the footbridge's end";
}

// A walker is stopped by the cells that an object claims, so its picture stands over their middle: a tree on a cell of
// its own, a fence or a tent along its footprint, never half a cell off where nothing is drawn.
TEST_P(Location, EveryPictureStandsOverTheMiddleOfTheCellsItClaims) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    std::map<std::string, std::vector<Vec2>, std::less<>> pictures;
    scene->VisitObjects(Include::Inactive, [&](const Object& object) {
        if (object.Get<SpriteRenderer>()) pictures[object.Name()].push_back(object.Position2D());
        return false;
    });
    const MapEditorMap map = DocumentOf(location.name);
    int astray = 0;
    std::string first;
    for (const MapEditorMap::Obj& object : map.objects) {
        const std::vector<MapEditorCatalog::PlacedCell> cells = CellsOf(catalog, map, object);
        if (cells.empty()) continue;
        Vec2 middle(0);
        for (const auto& placed : cells) middle += grid.Frame().GridToWorld({placed.cell.x, placed.cell.y});
        middle /= static_cast<float>(cells.size());
        const auto& drawn = pictures[object.k];
        const bool over = std::ranges::any_of(drawn, [&](Vec2 at) { return glm::distance(at, middle) < 0.05f; });
        if (!over && astray++ == 0) first = fmt::format("{} at {} {}", object.k, object.x, object.y);
    }
    EXPECT_EQ(astray, 0) << "the first: " << first;
}

// Two objects never stand in one place: a cell that one of them claims is claimed by no other, or one picture would
// stand inside the other, a truck parked over a table or a car sunk in the wall of a ruin.
TEST_P(Location, NoTwoObjectsClaimTheSameCell) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    // Nor does the same picture stand twice in one place, within the map or past its edge, mirrored or not: the one
    // is drawn over the other for nothing.
    std::set<std::tuple<const Sprite*, long, long>> drawn;
    std::vector<std::string> doubled;
    scene->VisitObjects(Include::Inactive, [&](const Object& object) {
        const auto* renderer = object.Get<SpriteRenderer>();
        if (!renderer || !renderer->GetSprite().get() || !catalog.Find(object.Name())) return false;
        const Vec3 at = object.LocalToWorld(Vec3(0));
        if (!drawn.emplace(renderer->GetSprite().get(), std::lround(at.x * 1000), std::lround(at.y * 1000)).second)
            doubled.push_back(fmt::format("{} at {} {}", object.Name(), at.x, at.y));
        return false;
    });
    EXPECT_TRUE(doubled.empty()) << doubled.size() << ", the first: " << doubled.front();
    const MapEditorMap map = DocumentOf(location.name);
    std::map<std::pair<int32_t, int32_t>, const MapEditorMap::Obj*> owners;
    std::vector<std::string> shared;
    for (const MapEditorMap::Obj& object : map.objects) {
        for (const auto& placed : CellsOf(catalog, map, object)) {
            const auto [owner, fresh] = owners.try_emplace({placed.cell.x, placed.cell.y}, &object);
            if (!fresh && owner->second != &object)
                shared.push_back(
                    fmt::format("{} and {} on cell {} {}", owner->second->k, object.k, placed.cell.x, placed.cell.y));
        }
    }
    EXPECT_TRUE(shared.empty()) << shared.size() << ":\n" << fmt::format("{}", fmt::join(shared, "\n"));
}

// A picture without a footprint, a tuft or a few pebbles, lies on ground that no object claims: on a claimed cell it
// would be drawn over what stands there, over the wall of a house or the top of a crate.
TEST_P(Location, NoTuftOrPebblesLieOnTheCellsOfAnotherObject) {
    const MapEditorCatalog catalog = Catalog();
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    const MapEditorMap map = DocumentOf(location.name);
    GridCellSet claimed;
    for (const MapEditorMap::Obj& object : map.objects) {
        for (const auto& placed : CellsOf(catalog, map, object)) claimed.insert(placed.cell);
    }
    int astray = 0;
    std::string first;
    scene->VisitObjects(Include::Inactive, [&](const Object& object) {
        const MapEditorCatalog::Item* item = catalog.Find(object.Name());
        if (!item || item->HasCells() || !object.Get<SpriteRenderer>()) return false;
        // On a side or a corner of a cell it stands on each cell that meets there.
        constexpr float kNudge = 0.01f;
        for (const Vec2& nudge : {Vec2(-kNudge, 0), Vec2(kNudge, 0), Vec2(0, -kNudge / 2), Vec2(0, kNudge / 2)}) {
            const GridCell cell = grid.Frame().WorldToGrid(object.Position2D() + nudge);
            if (claimed.contains(cell) && astray++ == 0)
                first = fmt::format("{} on {} {}", object.Name(), cell.x, cell.y);
        }
        return false;
    });
    EXPECT_EQ(astray, 0) << "the first: " << first;
}

// Each of a camp's residents stands on his own: his name covers no one else, and nothing that walls off a cell stands
// just before him to hide him, so that a player sees whom he walks up to. On the screen a cell's neighbours nearer the
// viewer are those one step back along x, along y or along both.
TEST_P(Location, ItsResidentsStandClearOfEachOtherAndOfWhatStandsBeforeThem) {
    ASSERT_NO_FATAL_FAILURE(LoadScene());
    // The people whom the camps' roles give a figure.
    constexpr std::array<std::string_view, 7> kRoles{"Glava",    "Trader",    "Storekeeper", "Mehanic",
                                                     "Military", "Scientist", "Conductor"};
    const auto isResident = [&](std::string_view key) {
        return std::ranges::find(kRoles, key.substr(0, key.find('_'))) != kRoles.end();
    };
    std::vector<std::pair<std::string, Vec2>> residents;
    for (Object& root : scene->Roots()) {
        if (root.Name() != "Места НПС") continue;
        for (const Object& place : root.Children()) {
            if (isResident(place.Name())) residents.emplace_back(place.Name(), place.Position2D());
        }
    }
    for (const auto& [key, at] : residents) {
        const GridCell cell = grid.Frame().WorldToGrid(at);
        for (const GridCell& before : {GridCell(-1, 0), GridCell(0, -1), GridCell(-1, -1)}) {
            EXPECT_FALSE(grid.Is(CellKind::Wall, cell + before))
                << key << " at " << cell.x << " " << cell.y << " behind " << before.x << " " << before.y;
        }
    }
    // A name stands two units over the feet and is up to four wide and under one high. Two names at one height keep a
    // name's width apart; otherwise the nearer one's name passes beside the farther one or under his feet.
    for (size_t i = 0; i < residents.size(); ++i) {
        for (size_t j = i + 1; j < residents.size(); ++j) {
            const Vec2 apart = glm::abs(residents[j].second - residents[i].second);
            const bool clear = apart.y < 1 ? apart.x >= 4 : apart.x >= 2.2f || apart.y >= 2.6f;
            EXPECT_TRUE(clear) << residents[i].first << " and " << residents[j].first << " stand " << apart.x << " "
                               << apart.y << " apart";
        }
    }
}

/// From the birch forest into its camp and back, by walking into the transition points.
class Travel : public Play {
protected:
    Object* ExitTo(int32_t scene) {
        for (Object& root : Scenes::Active().Roots()) {
            if (root.Name() == fmt::format("Переход {}", scene)) return &root;
        }
        return nullptr;
    }

    /// Stands the player beside the transition point and lets it walk in, holding `key`.
    void WalkInto(int32_t scene, Vec2 beside, KeyCode key) {
        Object* exit = ExitTo(scene);
        ASSERT_NE(exit, nullptr) << scene;
        server.Client().character->position = Vec2(exit->Position()) + beside;
        player.Hold(key, 1s);
        ASSERT_TRUE(ArriveIn(scene));
    }
};

TEST_F(Travel, FromTheForestIntoTheCampAndBack) {
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(ArriveIn(3));

    // A new character stands at the forest's entry, on walkable ground.
    const auto forest = WalkGrid::FromBytes(AsBytes(Resources::Read(EntryKind::Binary, "BaseGrids/Online")->bytes));
    ASSERT_TRUE(forest);
    EXPECT_TRUE(forest->IsWalkable(forest->Frame().WorldToGrid(server.Client().character->position), false));

    WalkInto(10, {2.2f, 0}, KeyCode::A);
    EXPECT_EQ(server.Client().character->scene, 10);
    WalkInto(3, {-2.2f, 0}, KeyCode::D);
    EXPECT_EQ(server.Client().character->scene, 3);
}

}  // namespace
}  // namespace cinder
