#include "client/world/ground/location_ground.h"

#include <string>

#include <gmock/gmock.h>

#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class LocationGrounds : public Play {
protected:
    /// A block of the base ground with a square patch of the second ground from cell `from` to cell `to`.
    Object& Block(int from, int to) {
        constexpr int kWidth = LocationGround::kBlockSide + 2;
        std::string cells;
        for (int y = -1; y <= LocationGround::kBlockSide; ++y) {
            for (int x = -1; x <= LocationGround::kBlockSide; ++x) {
                cells += x >= from && x < to && y >= from && y < to ? '1' : '0';
            }
        }
        EXPECT_EQ(cells.size(), static_cast<size_t>(kWidth * kWidth));
        return Show(R"(<object name="Земля" component="MeshRenderer LocationGround" sortingOrder="-100" )"
                    R"(grounds="Grounds/Трава, Grounds/Грунт" cells=")" +
                    cells + R"(" side="16" first="0 0"/>)");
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

}  // namespace
}  // namespace cinder
