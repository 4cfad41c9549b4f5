/*
 * Checks the spatial index that combat aims against: colliders built from templates are mirrored
 * as shapes, filed under grid cells and found again by rays. Spawn makes a dummy view, which binds
 * itself when enabled, and Cast and FirstDistance query the index. The index is static, so a ray
 * can meet whatever the running test has spawned, and the tests place their dummies with that in
 * mind. After a transform changes, a frame or an explicit Refresh has to pass before queries
 * follow it.
 */
#include "client/combat/targeting/combat_geometry.h"

#include <gmock/gmock.h>

#include "engine/physics/colliders.h"
#include "engine/physics/install.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "tests/support/common/allocation_counter.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {

/// An attackable view as the game's views are: it files itself while enabled.
class TargetDummy final : public Component {
public:
    static void Describe(TypeBuilder<TargetDummy>&) {}

private:
    void OnEnable() override { CombatGeometry::Bind(*this); }
    void OnDisable() override { CombatGeometry::Unbind(*this); }
};

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class CombatGeometryTest : public EngineTest {
protected:
    // The templates below refer to components and colliders by name, so both registrations have to
    // be done before the first Spawn.
    CombatGeometryTest() {
        InstallPhysics(app);
        app.RegisterComponents<TargetDummy, CombatGeometry>();
    }

    static TargetDummy& Spawn(const std::string& inner, Vec2 position = {}, std::string name = "Dummy") {
        Object& object =
            Template(R"(<object component="TargetDummy">)" + inner + "</object>").Instantiate(Vec3(position, 0));
        object.SetName(std::move(name));
        return object.Require<TargetDummy>();
    }

    // Names come back in the order Raycast left the hits, so an ElementsAre on the result checks
    // the sorting too.
    static std::vector<std::string> Cast(Vec2 from, Vec2 direction, float distance) {
        std::vector<CombatGeometry::Hit> hits;
        CombatGeometry::Raycast(from, direction, distance, hits);
        std::vector<std::string> names;
        for (const auto& hit : hits) names.push_back(hit.owner->Owner().Name());
        return names;
    }

    // Returns -1 for a miss, because 0 is a real answer: it is what a ray starting inside a shape
    // gives.
    static float FirstDistance(Vec2 from, Vec2 direction, float distance) {
        std::vector<CombatGeometry::Hit> hits;
        return CombatGeometry::Raycast(from, direction, distance, hits) ? hits.front().distance : -1;
    }
};

TEST_F(CombatGeometryTest, MirrorsEachKindOfCollider) {
    TargetDummy& circle = Spawn(R"(<CircleCollider radius="0.5" offset="0.2 1"/>)", {10, 10});
    circle.Owner().SetLocalScale(Vec3(2));
    RunFrames();
    // The offset is scaled along with the object: 10 + 0.2 * 2 = 10.4 and 10 + 1 * 2 = 12. The
    // radius doubles likewise, from 0.5 to 1.
    EXPECT_LT(Distance(CombatGeometry::Center(&circle), Vec2(10.4f, 12)), 1e-5f);
    const auto& shape = *circle.Owner().Require<CombatGeometry>().Shapes().front();
    EXPECT_FLOAT_EQ(shape.WorldRadius(), 1);
    EXPECT_LT(Distance(Vec2(shape.bounds.extents), Vec2(1, 1)), 1e-5f);

    // A capsule no longer than it is wide is a circle.
    const auto& squat = *Spawn(R"(<CapsuleCollider size="2 1"/>)").Owner().Require<CombatGeometry>().Shapes().front();
    // The radius is half the width, 1, which leaves no straight part between the two end points,
    // so they coincide.
    EXPECT_EQ(squat.a, squat.b);
    EXPECT_FLOAT_EQ(squat.radius, 1);

    // A view without any collider still gets a shape to aim at: a circle of radius 0.4 centred
    // half a unit above its position.
    const TargetDummy& bare = Spawn("", {3, 4});
    EXPECT_LT(Distance(CombatGeometry::Center(&bare), Vec2(3, 4.5f)), 1e-5f);
    EXPECT_FLOAT_EQ(bare.Owner().Require<CombatGeometry>().Shapes().front()->radius, 0.4f);

    const TargetDummy& box = Spawn(R"(<BoxCollider size="2 2"/>)", {20, 0});
    // The box spans 19 to 21 by -1 to 1. A point inside is its own closest point, while (25, 3) is
    // clamped to the corner (21, 1).
    EXPECT_EQ(CombatGeometry::ClosestPoint(&box, {20.5f, 0.5f}), Vec2(20.5f, 0.5f));
    EXPECT_LT(Distance(CombatGeometry::ClosestPoint(&box, {25, 3}), Vec2(21, 1)), 1e-5f);
    EXPECT_EQ(CombatGeometry::Center(nullptr), Vec2());
}

TEST_F(CombatGeometryTest, FilesAViewInEveryCellItsBoundsCover) {
    const TargetDummy& straddling = Spawn(R"(<BoxCollider size="0.2 0.2"/>)", {8, 4});
    // Cells are 8 units wide. The box spans 7.9 to 8.1 in x and so touches columns 0 and 1, while
    // 3.9 to 4.1 in y stays in row 0.
    EXPECT_THAT(straddling.Owner().Require<CombatGeometry>().Keys(), ElementsAre(Vec2i(0, 0), Vec2i(1, 0)));
    const TargetDummy& inside = Spawn(R"(<BoxCollider size="0.2 0.2"/>)", {-4, -4});
    // Keys round down, not towards zero: -4 / 8 = -0.5 belongs to cell -1. Truncation would merge
    // the cells on both sides of the origin.
    EXPECT_THAT(inside.Owner().Require<CombatGeometry>().Keys(), ElementsAre(Vec2i(-1, -1)));

    // Moving refiles it after the frame; disabling takes it out, and enabling puts it back.
    TargetDummy& mover = Spawn(R"(<CircleCollider radius="0.5"/>)", {4, 4}, "Mover");
    mover.Owner().SetPosition(Vec2(60, 4));
    RunFrames();
    EXPECT_THAT(mover.Owner().Require<CombatGeometry>().Keys(), ElementsAre(Vec2i(7, 0)));
    EXPECT_THAT(Cast({50, 4}, {1, 0}, 20), ElementsAre("Mover"));
    // No frame runs between the switch and the cast, so unbinding and binding must take effect at
    // once.
    mover.SetEnabled(false);
    EXPECT_THAT(Cast({50, 4}, {1, 0}, 20), IsEmpty());
    mover.SetEnabled(true);
    EXPECT_THAT(Cast({50, 4}, {1, 0}, 20), ElementsAre("Mover"));
    // An index emptied under it files it again once it moves, though within the cells that it was filed in.
    CombatGeometry::ResetRegistry();
    // The circle now spans 60 to 61, still within column 7 (56 to 64). Comparing old and new keys
    // alone would find nothing to do and leave the view out of the emptied index.
    mover.Owner().SetPosition(Vec2(60.5f, 4));
    RunFrames();
    EXPECT_THAT(Cast({50, 4}, {1, 0}, 20), ElementsAre("Mover"));

    // Nowhere at all, it is in no cell.
    mover.Owner().SetPosition(Vec2(std::numeric_limits<float>::quiet_NaN(), 4));
    RunFrames();
    EXPECT_THAT(mover.Owner().Require<CombatGeometry>().Keys(), IsEmpty());
    mover.Owner().SetPosition(Vec2(kInfinity, 4));
    RunFrames();
    EXPECT_THAT(mover.Owner().Require<CombatGeometry>().Keys(), IsEmpty());
    // Farther than the cells reach, it is in the last one.
    mover.Owner().SetPosition(Vec2(1e30f, -1e30f));
    RunFrames();
    // Converting a float beyond the integer's range is undefined in C++, so the key has to be
    // clamped first, upwards for x and downwards for y.
    EXPECT_THAT(mover.Owner().Require<CombatGeometry>().Keys(), ElementsAre(Vec2i(INT32_MAX, INT32_MIN)));
}

// A crowd walking to and fro across the cells' borders, and the casts that aim among it, take no memory once the
// index has seen those cells.
TEST_F(CombatGeometryTest, ViewsSteppingBetweenCellsAndTheCastsAmongThemTakeNoMemoryOnceWarm) {
    std::vector<TargetDummy*> crowd;
    for (int i = 0; i < 6; ++i) {
        // Walkers stand at x = 7 to 12, the even ones at y = 0 and the odd ones at y = 4.
        crowd.push_back(&Spawn(R"(<CircleCollider radius="0.5"/>)", {7.0f + i, 4.0f * static_cast<float>(i % 2)},
                               "Walker " + std::to_string(i)));
    }
    std::vector<CombatGeometry::Hit> hits;
    // Room for every walker up front keeps the growth of this vector out of the allocation count.
    hits.reserve(crowd.size());
    int step = 0;
    const auto walk = [&] {
        // Steps alternate between -3 and +3, so after an even number of them everyone is back at
        // the start.
        const float sway = ++step % 2 == 0 ? 3.0f : -3.0f;
        for (TargetDummy* walker : crowd) {
            walker->Owner().SetPosition(walker->Owner().Position2D() + Vec2(sway, 0));
            // Refreshing directly instead of running a frame keeps the rest of the engine's work
            // out of the count.
            walker->Owner().Require<CombatGeometry>().Refresh(false);
        }
        CombatGeometry::Raycast({0, 0.2f}, {1, 0}, 30, hits);
    };
    // One step each way warms up both sets of cells that the counted steps will visit.
    walk();
    walk();
    EXPECT_EQ(CountAllocations([&] {
                  for (int i = 0; i < 4; ++i) walk();
              }),
              0);
    // The ray at y = 0.2 passes within 0.5 of the three walkers at y = 0 and far below those at y
    // = 4.
    EXPECT_EQ(CombatGeometry::Raycast({0, 0.2f}, {1, 0}, 30, hits), 3) << "the walkers on the ray's row";
    EXPECT_THAT(crowd[1]->Owner().Require<CombatGeometry>().Keys(), ElementsAre(Vec2i(0, 0), Vec2i(1, 0)));
}

TEST_F(CombatGeometryTest, RaysHitTheNearestFirstAndOnlyWithinTheirLength) {
    // The farther target is spawned first, so the expected order can come only from distance.
    Spawn(R"(<CircleCollider radius="1"/>)", {30, 0}, "Far");
    Spawn(R"(<BoxCollider size="2 2"/>)", {10, 0}, "Near");
    Spawn(R"(<CapsuleCollider size="1 4"/>)", {20, 5}, "Aside");
    RunFrames();
    EXPECT_THAT(Cast({0, 0}, {1, 0}, 40), ElementsAre("Near", "Far"));
    // The direction has length 2, yet the distance is in world units: the box's near face is at 10
    // - 1 = 9.
    EXPECT_FLOAT_EQ(FirstDistance({0, 0}, {2, 0}, 40), 9);
    EXPECT_THAT(Cast({0, 0}, {1, 0}, 8.9f), IsEmpty());
    EXPECT_THAT(Cast({0, 0}, {1, 0}, -1), IsEmpty());
    EXPECT_THAT(Cast({0, 0}, {0, 0}, 40), IsEmpty());
    // Against the side of the capsule, then its rounded end.
    EXPECT_FLOAT_EQ(FirstDistance({0, 5}, {1, 0}, 40), 19.5f);
    // The capsule is 4 tall around y = 5, so its lower tip is at y = 3, which is 13 away from -10.
    EXPECT_NEAR(FirstDistance({20, -10}, {0, 1}, 40), 13, 1e-4f);
    // Starting inside, and with no length at all.
    EXPECT_FLOAT_EQ(FirstDistance({10.5f, 0}, {1, 0}, 5), 0);
    EXPECT_FLOAT_EQ(FirstDistance({30, 0.5f}, {0, 1}, 0), 0);
    // Along an edge of the box: that edge is parallel and skipped, the far side is hit.
    EXPECT_FLOAT_EQ(FirstDistance({0, 1}, {1, 0}, 40), 9);
}

TEST_F(CombatGeometryTest, TiesGoTheSameWayWhicheverWayTheRayWalks) {
    Spawn(R"(<CircleCollider radius="1"/>)", {10, 0}, "A");
    Spawn(R"(<CircleCollider radius="1"/>)", {10, 0}, "B");
    RunFrames();
    const auto rightwards = Cast({0, 0}, {1, 0}, 20);
    ASSERT_EQ(rightwards.size(), 2u);
    // Both circles are 9 away from either end (10 - 1 and 20 - 11), so distance cannot decide; the
    // test asks only that the order be the same, not which name leads.
    EXPECT_EQ(Cast({20, 0}, {-1, 0}, 20), rightwards);
}

TEST_F(CombatGeometryTest, IgnoresCollidersOfNestedViewsAndOfTheIgnoreLayer) {
    Object& outer = Template(R"(<object><BoxCollider size="1 1"/>
        <object name="Inner" component="TargetDummy" position="5 0"><CircleCollider radius="0.5"/></object>
        <object name="Skip" position="-5 0"><CircleCollider radius="0.5"/></object></object>)")
                        .Instantiate(Vec3(0));
    outer.SetName("Outer");
    // The layer is set before the view is added, so it is already in place when the view's shapes
    // are captured.
    outer.Part("Skip").SetLayer(Physics::kIgnoreRaycastLayer);
    outer.Add<TargetDummy>();
    RunFrames();
    // Only the outer object's own box counts: the inner circle belongs to the nested view and the
    // other is on the ignored layer.
    EXPECT_EQ(outer.Require<CombatGeometry>().Shapes().size(), 1u);
    EXPECT_THAT(Cast({5, -5}, {0, 1}, 10), ElementsAre("Inner"));
    EXPECT_THAT(Cast({-5, -5}, {0, 1}, 10), IsEmpty());
    EXPECT_THAT(Cast({0, -5}, {0, 1}, 10), ElementsAre("Outer"));
}

TEST_F(CombatGeometryTest, AViewFirstBoundWhileInactiveCapturesOnceItRuns) {
    Object& holder = Object::Create("Holder");
    holder.SetActive(false);
    TargetDummy& view = Spawn(R"(<CircleCollider radius="1"/>)", {}, "Late");
    // The view goes under the inactive holder before any frame has run, so its shapes must be
    // captured later, when the holder is activated.
    view.Owner().SetParent(&holder);
    RunFrames();
    EXPECT_THAT(Cast({-5, 0}, {1, 0}, 10), IsEmpty());
    holder.SetActive(true);
    RunFrames();
    EXPECT_THAT(Cast({-5, 0}, {1, 0}, 10), ElementsAre("Late"));
}

}  // namespace
}  // namespace cinder
