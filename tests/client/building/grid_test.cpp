/*
 * Checks the client's isometric build grid: converting between cells and world points, footprints,
 * occupancy and the home territory. Occupancy is kept twice: the grid maps a cell to the id of the
 * object that wrote it last, and each registry's tracker maps an id to the cells it covers.
 * BuildingOutlet updates both and reaches the grid through GridClient::Instance, so what it does
 * depends on that being set. The fixture connects to the game server first, since that brings the
 * grid into being.
 */
#include <gmock/gmock.h>

#include "client/building/grid/build_grid_occupancy.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

/// The grid as the client root makes it, and the outlet through which the world's registries write to it.
class BuildGrid : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(ConnectToGameServer());
        grid = GridClient::Instance.Get();
        // Ends the set-up when there is no grid, so the tests may use the pointer unchecked.
        ASSERT_NE(grid, nullptr);
    }

    /// The cells that an object with this footprint covers at the cell.
    std::vector<GridCell> Covered(GridCell at, std::vector<Int2> footprint, bool flipX) {
        return BuildGridOccupancy::FootprintCells(at, footprint, flipX);
    }

    GridClient* grid = nullptr;
    // Two trackers stand for two registries that write to the one grid and may claim the same
    // cell.
    BuildingOutlet::OccupiedCells fences;
    BuildingOutlet::OccupiedCells storages;
};

TEST_F(BuildGrid, CellCentresAndTheCellsOfPointsRoundDown) {
    // The centre of cell (x, y) is ((x - y) * 0.7071, (x + y + 1) * 0.35355): for (10, 10) that is
    // 0 and 21 * 0.35355 = 7.4246. The added 1 puts the lowest corner of cell (0, 0) at the
    // origin, not its middle.
    const struct {
        GridCell cell;
        Vec2 centre;
    } centres[] = {
        {{0, 0}, {0, 0.35355338f}},    {{1, 0}, {0.70710671f, 0.70710677f}}, {{0, 1}, {-0.70710671f, 0.70710677f}},
        {{-1, -1}, {0, -0.35355338f}}, {{10, 10}, {0, 7.4246211f}},
    };
    for (const auto& [cell, centre] : centres) {
        const Vec2 world = grid->GridToWorld(cell);
        EXPECT_NEAR(world.x, centre.x, 1e-6f) << cell.x << "," << cell.y;
        EXPECT_NEAR(world.y, centre.y, 1e-6f) << cell.x << "," << cell.y;
        EXPECT_EQ(grid->WorldToGrid(world), cell);
    }
    // Four cells meet at the origin, so 0.1 to the left, right or down lands in three different
    // ones. Rounding towards zero instead of down would put all three in (0, 0).
    const struct {
        Vec2 world;
        GridCell cell;
    } points[] = {
        {{0, 0}, {0, 0}}, {{-0.1f, 0}, {-1, 0}}, {{0.1f, 0}, {0, -1}}, {{0, -0.1f}, {-1, -1}}, {{1.0f, 0.5f}, {1, 0}},
    };
    for (const auto& [world, cell] : points) EXPECT_EQ(grid->WorldToGrid(world), cell) << world.x << "," << world.y;
    // Far out and not a number: a cell at the limit, to which one can still be added.
    EXPECT_EQ(grid->WorldToGrid({3e30f, 0}).x + 1, GridFrame::kFarthestCell + 1);
    // Converting NaN to an integer is undefined in C++, so it needs an answer of its own: the
    // negative limit on both axes.
    EXPECT_EQ(grid->WorldToGrid({std::nanf(""), 0}), GridCell(-GridFrame::kFarthestCell, -GridFrame::kFarthestCell));
}

TEST_F(BuildGrid, AFootprintMirrorsEachOffsetToMinusYX) {
    // Offset (x, y) becomes (-y, x): (1, 0) turns into (0, 1), giving cell (4, 5), and (0, 1) into
    // (-1, 0), giving (3, 4).
    EXPECT_THAT(Covered({4, 4}, {{0, 0}, {1, 0}, {0, 1}}, true),
                ElementsAre(GridCell(4, 4), GridCell(4, 5), GridCell(3, 4)));
    EXPECT_THAT(Covered({4, 4}, {{0, 0}, {1, 0}, {0, 1}}, false),
                ElementsAre(GridCell(4, 4), GridCell(5, 4), GridCell(4, 5)));
    EXPECT_THAT(Covered({4, 4}, {{1, 0}}, false), ElementsAre(GridCell(5, 4)));  // Its own cell stays free.
    // An empty footprint falls back to the object's own cell.
    EXPECT_THAT(Covered({4, 4}, {}, true), ElementsAre(GridCell(4, 4)));
}

TEST_F(BuildGrid, AnObjectWithoutAKnownItemCoversItsOwnCell) {
    auto& outlet = Service<BuildingOutlet>();
    const Vec2 at = grid->GridToWorld({2, 3});
    outlet.RefreshOccupancy(fences, 7, "", at, false);
    outlet.RefreshOccupancy(fences, 8, "Нет такого предмета", grid->GridToWorld({5, 5}), true);
    EXPECT_THAT(grid->clientOccupiedCells, UnorderedElementsAre(Pair(GridCell(2, 3), 7), Pair(GridCell(5, 5), 8)));
    EXPECT_THAT(fences, ElementsAre(Pair(7, ElementsAre(GridCell(2, 3))), Pair(8, ElementsAre(GridCell(5, 5)))));
    EXPECT_FALSE(BuildGridOccupancy::ResolveFootprint(""));
}

TEST_F(BuildGrid, TheLastWriterOwnsACellAndRemovalsFreeOnlyTheirOwn) {
    auto& outlet = Service<BuildingOutlet>();
    outlet.RefreshOccupancy(fences, 1, "", grid->GridToWorld({0, 0}), false);
    outlet.RefreshOccupancy(storages, 2, "", grid->GridToWorld({0, 0}), false);
    EXPECT_EQ(grid->clientOccupiedCells.at({0, 0}), 2);
    // Object 2 has taken the cell over, so this release only drops object 1 from its tracker;
    // freeing the cell unasked would lose object 2's claim.
    outlet.ReleaseOccupancy(fences, 1);
    EXPECT_EQ(grid->clientOccupiedCells.at({0, 0}), 2);
    EXPECT_TRUE(fences.empty());

    // Moving an object frees its old cells first.
    outlet.RefreshOccupancy(storages, 2, "", grid->GridToWorld({6, -2}), false);
    EXPECT_THAT(grid->clientOccupiedCells, UnorderedElementsAre(Pair(GridCell(6, -2), 2)));
    EXPECT_TRUE(grid->IsCellOccupied({6, -2}));
    EXPECT_FALSE(grid->IsCellOccupied({0, 0}));

    outlet.RefreshOccupancy(fences, 3, "", grid->GridToWorld({1, 1}), false);
    // Frees only the cells listed in this tracker, so the fence at (1, 1) keeps its own.
    outlet.ClearOccupancy(storages);
    EXPECT_THAT(grid->clientOccupiedCells, UnorderedElementsAre(Pair(GridCell(1, 1), 3)));
    EXPECT_TRUE(storages.empty());
}

TEST_F(BuildGrid, WithoutAGridOnlyTheTrackersForget) {
    auto& outlet = Service<BuildingOutlet>();
    outlet.RefreshOccupancy(fences, 1, "", grid->GridToWorld({0, 0}), false);
    // Keeps hold of the grid while Instance is emptied, so that it can be put back.
    const Ref<GridClient> live = GridClient::Instance;
    GridClient::Instance = {};
    // With no grid to write to, the object is not tracked either.
    outlet.RefreshOccupancy(fences, 2, "", {}, false);
    EXPECT_FALSE(fences.contains(2));
    outlet.ClearOccupancy(fences);
    EXPECT_TRUE(fences.empty());
    GridClient::Instance = live;
    // The tracker was cleared while the grid was out of reach, so the cell of object 1 is still
    // taken.
    EXPECT_TRUE(grid->IsCellOccupied({0, 0}));
}

TEST_F(BuildGrid, ASecondGridDestroysItsOwnObject) {
    const Ref<Object> other = Object::Create("Второй грид");
    other->Add<GridClient>();
    // Gives the newcomer time to find Instance taken and its object time to be destroyed.
    RunFrames(2);
    EXPECT_EQ(GridClient::Instance.Get(), grid);
    EXPECT_FALSE(other);
}

TEST_F(BuildGrid, TheHomeTerritoryIsASquareOfOddSideAroundItsCentreCell) {
    // Sides 3, 4 and 5 all give 3 by 3: halves round to the even neighbour.
    const struct {
        // The half is side / 2 rounded, but at least 1: side 5 gives 2.5 and so 2, side 7 gives
        // 3.5 and so 4, and side 1 gives 0.5, which rounds to 0 and is raised to 1. A side of 0.01
        // still counts as no territory.
        float side;
        std::optional<int> half;
    } sides[] = {{0.01f, std::nullopt}, {0, std::nullopt}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}};
    for (const auto& [side, half] : sides) EXPECT_EQ(GridUi::HomeTerritoryHalf(side), half) << side;

    // Outside the home scene every cell is inside, whatever the home state says.
    TcpGameClient::Instatnce->LastHomeUpgradeState() = HomeUpgradeStateMsg{.territorySide = 0};
    EXPECT_FALSE(GridUi::IsInsideHomeScene());
    // A territory of side 0 would hold no cell at all; this one passes because the scene is not
    // the home.
    EXPECT_TRUE(GridUi::IsCellInsideHomeTerritoryIfHome({100, 100}));
}

}  // namespace
}  // namespace cinder
