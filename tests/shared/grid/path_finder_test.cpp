#include "shared/grid/path_finder.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

/// A field of 300 by 300 cells, cut in two by a wall with a gap at its far end, and west of the wall a dead-end
/// corridor two cells wide that runs north into the field. No block of 2 or 4 cells lies wholly inside the corridor.
class Pocket : public testing::Test {
protected:
    static constexpr int kSide = 300;

    Pocket() {
        for (int y = 0; y < kSide - 10; ++y) grid.Mark(CellKind::Wall, {150, y});
        for (int y = 99; y <= 140; ++y) {
            grid.Mark(CellKind::Wall, {20, y});
            grid.Mark(CellKind::Wall, {23, y});
        }
        grid.Mark(CellKind::Wall, {21, 99});
        grid.Mark(CellKind::Wall, {22, 99});
    }

    Vec2 At(GridCell cell) const { return grid.Frame().GridToWorld(cell); }

    /// Whether the path runs from `from` to the goal's cell along walkable lines.
    ::testing::AssertionResult Joins(Vec2 from, Vec2 to) {
        if (!finder.TryFindPath(walker, from, to, path)) return ::testing::AssertionFailure() << "no path";
        if (path.front() != from) return ::testing::AssertionFailure() << "it starts elsewhere";
        for (size_t at = 1; at < path.size(); ++at) {
            if (!walker.IsLineWalkable(path[at - 1], path[at])) return ::testing::AssertionFailure() << "leg " << at;
        }
        if (grid.Frame().WorldToGrid(path.back()) != grid.Frame().WorldToGrid(to)) {
            return ::testing::AssertionFailure() << "it ends elsewhere";
        }
        return ::testing::AssertionSuccess();
    }

    WalkGrid grid{{.cellSizeX = 1, .cellSizeY = 1, .rotateZDegrees = 0}, {{0, 0}, {kSide - 1, kSide - 1}}};
    Walker walker{grid};
    PathFinder finder;
    std::vector<Vec2> path;
};

TEST_F(Pocket, AFarGoalIsReachedFromTheOpenFieldAndFromDeepInTheCorridor) {
    const Vec2 goal = At({280, 120});
    EXPECT_TRUE(Joins(At({21, 150}), goal)) << "the field beside the corridor's mouth";
    EXPECT_TRUE(Joins(At({21, 100}), goal)) << "the corridor's dead end";
    EXPECT_TRUE(Joins(At({22, 130}), goal));
}

TEST_F(Pocket, AGoalInsideTheCorridorIsReachedFromOutside) {
    EXPECT_TRUE(Joins(At({40, 160}), At({21, 101})));
}

}  // namespace
}  // namespace cinder
