#include "engine/assets/resources.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/grid/walk_grid.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

/// A corner of the first camp's forest where two blocked cells meet: the open cell `inside` and the open cell `beyond`
/// touch only there.
struct Pinch {
    GridCell inside;
    GridCell beyond;
};

std::optional<Pinch> FindPinch(const WalkGrid& grid) {
    const GridExtent extent = grid.Extent();
    for (int y = extent.min.y + 1; y < extent.max.y; ++y) {
        for (int x = extent.min.x + 1; x < extent.max.x; ++x) {
            const GridCell inside{x, y};
            if (!grid.IsWalkable(inside, false)) continue;
            for (const GridCell& side : {GridCell(1, 1), GridCell(1, -1), GridCell(-1, 1), GridCell(-1, -1)}) {
                const GridCell beyond = inside + side;
                if (grid.IsWalkable(beyond, false) && !grid.IsWalkable({x + side.x, y}, true) &&
                    !grid.IsWalkable({x, y + side.y}, true)) {
                    return Pinch{inside, beyond};
                }
            }
        }
    }
    return std::nullopt;
}

class Walk : public Net {
protected:
    void SetUp() override {
        // The locations' walk grids, which the stand-in walks players by.
        Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack);
        LogIn();
        const auto bytes = Resources::Read(EntryKind::Binary, "BaseGrids/" + std::string(*LocationScenes::NameOf(3)));
        ASSERT_TRUE(bytes);
        grid = WalkGrid::FromBytes(AsBytes(bytes->bytes));
        ASSERT_TRUE(grid);
    }

    Vec2& Position() { return server.Client().character->position; }
    GridCell Cell() { return grid->Frame().WorldToGrid(Position()); }

    void Steer(Vec2 direction) { client->Send(PlayerInputMsg{.moveDir = direction}); }

    /// Until the stand-in has not moved him for three of its turns, or `done` holds.
    bool WalkUntilStopped(const std::function<bool()>& done) {
        Vec2 last = Position();
        Seconds since = server.Now();
        return RunUntil([&] {
            if (done()) return true;
            if (Position() != last) {
                last = Position();
                since = server.Now();
            }
            return server.Now() - since >= 150ms;
        });
    }

    std::optional<WalkGrid> grid;
};

// The client's paths never pass where two blocked cells meet at a corner, so neither does the stand-in's walk: a
// player who walked into the corner walks back out the way he came.
TEST_F(Walk, APlayerSlipsThroughNoCornerOfTheForestAndWalksBackTheWayHeCame) {
    const std::optional<Pinch> pinch = FindPinch(*grid);
    ASSERT_TRUE(pinch) << "the first camp's forest has trees that meet at a corner";
    const Vec2 start = grid->Frame().GridToWorld(pinch->inside);
    const Vec2 toward = Normalized(grid->Frame().GridToWorld(pinch->beyond) - start);
    Position() = start;

    Steer(toward);
    ASSERT_TRUE(WalkUntilStopped([&] { return Cell() != pinch->inside; }));
    EXPECT_EQ(Cell(), pinch->inside) << "he stops at the corner";
    EXPECT_GT(Dot(Position() - start, toward), 0) << "after walking up to it";

    Steer(-toward);
    EXPECT_TRUE(RunUntil([&] { return Dot(Position() - start, toward) <= 0; }));
    EXPECT_EQ(Cell(), pinch->inside);
}

}  // namespace
}  // namespace cinder
