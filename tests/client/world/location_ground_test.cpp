#include "client/world/ground/location_ground.h"

#include <set>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class LocationGrounds : public Play {
protected:
    /// A block of the base ground with a square patch of the second ground from grid cell `from` to cell `to`. The
    /// block starts at grid cell (`firstX`, 0) and lies at `position`; given a `corner`, it places its corners from
    /// that first corner of the grid.
    Object& Block(int from, int to, int firstX = 0, const std::string& position = "0 0",
                  const std::string& corner = "") {
        constexpr int kWidth = LocationGround::kBlockSide + 2;
        std::string cells;
        for (int y = -1; y <= LocationGround::kBlockSide; ++y) {
            for (int x = firstX - 1; x <= firstX + LocationGround::kBlockSide; ++x) {
                cells += x >= from && x < to && y >= from && y < to ? '1' : '0';
            }
        }
        EXPECT_EQ(cells.size(), static_cast<size_t>(kWidth * kWidth));
        const std::string cornerText = corner.empty() ? "" : R"(" corner=")" + corner;
        return Show(R"(<object name="Земля" component="MeshRenderer LocationGround" sortingOrder="-100" position=")" +
                    position + R"(" grounds="Grounds/Трава, Grounds/Грунт" cells=")" + cells +
                    R"(" side="16" first=")" + std::to_string(firstX) + " 0" + cornerText + R"("/>)");
    }

    /// Where the corners of a ground's triangles that lie on the grid line x = `line` are drawn in the world.
    static std::set<std::pair<float, float>> WorldCornersOn(const MeshRenderer& renderer, int line) {
        std::set<std::pair<float, float>> corners;
        for (const Vertex& vertex : renderer.GetMesh()->Vertices()) {
            if (vertex.uv.x * LocationGround::kCellsPerRepeat != static_cast<float>(line)) continue;
            const Vec4 world = renderer.Owner().WorldMatrix() * Vec4(vertex.position, 1);
            corners.emplace(world.x, world.y);
        }
        return corners;
    }

    static const MeshRenderer& Base(Object& block) { return *block.Get<MeshRenderer>(); }
};

TEST_F(LocationGrounds, EachGroundOverTheBaseSortsAboveTheOneBelowOnAnObjectOfItsOwn) {
    Object& patched = Block(4, 9);
    Object& plain = Block(0, 0);
    RunFrames();

    EXPECT_EQ(Base(patched).GetMaterial()->Name(), "Grounds/Трава");
    ASSERT_EQ(patched.ChildCount(), 1);
    const auto& patch = *patched.Child(0).Get<MeshRenderer>();
    EXPECT_EQ(patch.GetMaterial()->Name(), "Grounds/Грунт");
    EXPECT_EQ(patch.SortingLayerId(), Base(patched).SortingLayerId());
    EXPECT_EQ(patch.SortingOrder(), -99);
    EXPECT_FALSE(patch.GetMesh()->Triangles().empty());
    // The same ground of two blocks shares its material, so that the painter can draw both in one call.
    EXPECT_EQ(Base(plain).GetMaterial(), Base(patched).GetMaterial());
    // A ground that a block does not show costs it nothing.
    EXPECT_EQ(plain.ChildCount(), 0);
    EXPECT_EQ(Base(plain).GetMesh()->Triangles().size(), 6u);
}

TEST_F(LocationGrounds, NeighbouringBlocksDrawTheCornersTheyShareAtExactlyTheSamePoints) {
    // A patch across the line between the blocks, so that its ragged edge crosses it. The right block's position is
    // the grid's corner plus its first cell's offset, rounded as the baker writes it.
    Object& left = Block(10, 22, 0, "37.317 -11.903", "37.317 -11.903");
    Object& right = Block(10, 22, 16, "48.631 -6.246", "37.317 -11.903");
    RunFrames();

    const auto baseCorners = WorldCornersOn(Base(left), 16);
    EXPECT_GE(baseCorners.size(), 2u);
    EXPECT_EQ(baseCorners, WorldCornersOn(Base(right), 16));
    ASSERT_EQ(left.ChildCount(), 1);
    ASSERT_EQ(right.ChildCount(), 1);
    const auto patchCorners = WorldCornersOn(*left.Child(0).Get<MeshRenderer>(), 16);
    EXPECT_GT(patchCorners.size(), 4u);
    EXPECT_EQ(patchCorners, WorldCornersOn(*right.Child(0).Get<MeshRenderer>(), 16));
}

}  // namespace
}  // namespace cinder
