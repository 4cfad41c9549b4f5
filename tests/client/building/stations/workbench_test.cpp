#include <gmock/gmock.h>

#include "base/text.h"
#include "client/building/grid/grid_client.h"
#include "client/building/stations/workbench_client_registry.h"
#include "client/building/stations/workbench_view.h"
#include "client/items/containers/placed_object_view.h"
#include "client/outlets/building_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/workbench_recycler.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/builds.h"

namespace cinder {
namespace {

/// The workbenches and decor builds that the server tells of.
class Workbenches : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(WorkbenchClientRegistry::Instance);
        RunFor(0.5s);
    }
    WorkbenchClientRegistry& Registry() { return *WorkbenchClientRegistry::Instance; }
    WorkbenchState Near(int32_t id, float x, std::string itemName = "") {
        return {.id = id,
                .pos = LocalPlayer().Owner().Position2D() + Vec2(x, 2),
                .ownerName = "Кто-то",
                .itemName = std::move(itemName),
                .level = 2};
    }
    void Spawn(const WorkbenchState& state) {
        server.Client().Send(WorkbenchSpawnMsg{.state = state});
        RunFrames(2);
    }
    GridClient& Grid() { return *GridClient::Instance; }
};

TEST_F(Workbenches, APlainWorkbenchIsAStationOnItsCellAndFollowsItsLevelAndPlace) {
    const WorkbenchState state = Near(3, 1);
    Spawn(state);
    WorkbenchView* view = nullptr;
    ASSERT_TRUE(Registry().TryGet(3, view));
    EXPECT_TRUE(view->IsStation());
    EXPECT_TRUE(Service<BuildingOutlet>().IsWorkbench(view->Owner()));
    EXPECT_EQ(view->Owner().Position().z, state.pos.y * PlacedObjectView::DepthFactor);
    EXPECT_EQ(view->Level, 2);
    const GridCell origin = Grid().WorldToGrid(state.pos);
    EXPECT_EQ(Grid().clientOccupiedCells.at(origin), 3);

    server.Client().Send(WorkbenchStateMsg{.id = 3, .level = 4});
    server.Client().Send(WorkbenchStateMsg{.id = 99, .level = 5});
    RunFrames(2);
    EXPECT_EQ(view->Level, 4);
    EXPECT_EQ(Registry().Views().size(), 1u);

    // Moved, it leaves its old cell, unless another object took that over meanwhile.
    Grid().clientOccupiedCells[origin] = 50;
    WorkbenchState moved = state;
    moved.pos += Vec2(4, 0);
    Spawn(moved);
    EXPECT_EQ(Grid().clientOccupiedCells.at(origin), 50);
    EXPECT_EQ(Grid().clientOccupiedCells.at(Grid().WorldToGrid(moved.pos)), 3);

    server.Client().Send(WorkbenchDespawnMsg{.id = 3});
    RunFrames(2);
    EXPECT_TRUE(Registry().Views().empty());
    EXPECT_FALSE(Grid().IsCellOccupied(Grid().WorldToGrid(moved.pos)));
    EXPECT_TRUE(Grid().IsCellOccupied(origin));
}

TEST_F(Workbenches, HisOwnWorkbenchStandsAgainWhenHeComesBackToItsLocation) {
    // The registry empties as a location changes and asks again only when it is enabled: the server tells the
    // location's workbenches once it has loaded, with its bonfires.
    const int32_t here = Scenes::Active().BuildIndex();
    ASSERT_TRUE(standin::PlaceWorkbench(server, server.Client(), "", Here() + Vec2(1, 0), false));
    ASSERT_TRUE(RunUntil([this] { return Registry().Views().size() == 1; }, 2s));
    GoTo(10);
    EXPECT_TRUE(Registry().Views().empty());
    GoTo(here);
    EXPECT_TRUE(RunUntil([this] { return Registry().Views().size() == 1; }, 5s));
}

TEST_F(Workbenches, DecorIsNoStationAndAFlippedFootprintSwapsItsAxes) {
    WorkbenchState bench = Near(8, 1, "Садовая скамейка");
    bench.flipX = true;
    bench.ownerName = "ПУТНИК";
    Spawn(bench);
    const WorkbenchView& view = *Registry().Find(8);
    EXPECT_FALSE(view.IsStation());
    EXPECT_LT(view.image->LocalScale().x, 0);
    // Its offsets (0, 0) and (1, 0), mirrored, take the origin and the cell (0, 1) from it.
    const GridCell origin = Grid().WorldToGrid(bench.pos);
    EXPECT_EQ(Grid().clientOccupiedCells.at(origin), 8);
    EXPECT_EQ(Grid().clientOccupiedCells.at(origin + GridCell(0, 1)), 8);
    EXPECT_FALSE(Grid().IsCellOccupied(origin + GridCell(1, 0)));
    // Ownership is by nick, whatever the case of its letters.
    EXPECT_EQ(view.IsOwner(), FoldCase(PlayerClientRegistry::Instance->NickName()) == FoldCase(bench.ownerName));
    // A station of the scene lies nearest only within the radius, and decor is never one.
    EXPECT_EQ(Registry().FindWorkbenchAroundPlayer(bench.pos, 2), nullptr);
    Spawn(Near(9, 1.5f));
    EXPECT_EQ(Registry().FindWorkbenchAroundPlayer(bench.pos, 1), Registry().Find(9));
    EXPECT_EQ(Registry().FindWorkbenchAroundPlayer(bench.pos, 0.5f), nullptr);

    server.Client().Send(WorkbenchFullSnapshotMsg{});
    RunFrames(2);
    EXPECT_TRUE(Registry().Views().empty());
    EXPECT_FALSE(Grid().IsCellOccupied(origin));
}

}  // namespace
}  // namespace cinder
