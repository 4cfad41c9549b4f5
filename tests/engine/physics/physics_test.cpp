/*
 * Checks colliders, triggers and rigid bodies, built from markup by Spawn and Body. Query tests
 * ask Physics or a collider directly and need no frame; trigger tests subscribe with Record,
 * change something and read what the next frames report. ShapeTest works on bare shapes with no
 * application. The rigid body tests run frames shorter than a fixed step where they must see the
 * state between steps.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <array>

#include <gmock/gmock.h>

#include "engine/physics/colliders.h"
#include "engine/physics/install.h"
#include "engine/physics/kinematic_body.h"
#include "engine/physics/rigid_body_2d.h"
#include "engine/physics/shape.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "tests/support/engine/engine_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class PhysicsTest : public EngineTest {
protected:
    PhysicsTest() { InstallPhysics(app); }

    /// An object with the components of this markup; through a template, so that it is a clone.
    static Collider& Spawn(const std::string& components, Vec2 position = {}, std::string name = {}) {
        Object& object = Template("<object>" + components + "</object>").Instantiate(Vec3(position, 0));
        object.SetName(std::move(name));
        return object.Require<Collider>();
    }

    static std::vector<Collider*> At(Vec2 point, float radius = 0, ColliderFilter filter = {}) {
        std::vector<Collider*> found;
        Physics::OverlapCircle(point, radius, found, filter);
        return found;
    }

    // The collider's own name is copied when it subscribes, the other's is read when the event
    // fires. Only recorded colliders report, so a touch gives two lines when both are recorded and
    // one when a single one is.
    void Record(Collider& collider) {
        const std::string name = collider.Owner().Name();
        collider.OnTriggerEnter.Subscribe(
            [=, this](Ref<Collider> other) { events.push_back(name + " meets " + other->Owner().Name()); });
        collider.OnTriggerExit.Subscribe(
            [=, this](Ref<Collider> other) { events.push_back(name + " loses " + other->Owner().Name()); });
    }

    std::vector<std::string> EventsOfAFewFrames() {
        // Three frames rather than one, so a touch reported again on a later frame would show as
        // an extra line. The exchange empties the list, so each call returns only what is new.
        RunFrames(3);
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
};

TEST_F(PhysicsTest, FindsTheClosestPointOfEveryKind) {
    const std::string corner = R"(<PolygonCollider points="0 0, 4 0, 4 1, 1 1, 1 4, 0 4"/>)";
    const std::string ring =
        R"(<PolygonCollider><paths><item>-3 -3, 3 -3, 3 3, -3 3</item><item>-1 -1, 1 -1, 1 1, -1 1</item></paths></PolygonCollider>)";
    // Worked cases: the box with edgeRadius 1 has its corner at (1, 1), and from there (4, 5) lies
    // along (3, 4) / 5, so the rim is at (1.6, 1.8). The capsule of size 2 by 1 is wider than it
    // is tall and acts as a circle of radius 1. The inner path of the ring is a hole, so (0.5, 0)
    // is outside and nearest to (1, 0).
    const struct {
        std::string markup;
        Vec2 from, closest;
    } cases[] = {
        {R"(<BoxCollider size="2 4" offset="1 0"/>)", {5, 5}, {2, 2}},
        {R"(<BoxCollider size="2 4"/>)", {0.5f, 1}, {0.5f, 1}},
        {R"(<BoxCollider size="2 2" edgeRadius="1"/>)", {4, 5}, {1.6f, 1.8f}},
        {R"(<CircleCollider radius="2"/>)", {0, -5}, {0, -2}},
        {R"(<CapsuleCollider size="1 3"/>)", {3, 0.7f}, {0.5f, 0.7f}},
        {R"(<CapsuleCollider size="3 1" direction="horizontal"/>)", {5, 0}, {1.5f, 0}},
        {R"(<CapsuleCollider size="2 1"/>)", {0, 5}, {0, 1}},
        {corner, {3, 2}, {3, 1}},
        {corner, {0.5f, 3}, {0.5f, 3}},
        {ring, {0.5f, 0}, {1, 0}},
        {ring, {2, 0}, {2, 0}},
        {R"(<EdgeCollider points="0 0, 4 0, 4 4"/>)", {2, 1}, {2, 0}},
    };
    for (const auto& [markup, from, closest] : cases) {
        const Collider& collider = Spawn(markup);
        EXPECT_LT(Distance(collider.ClosestPoint(from), closest), 1e-5f) << markup;
        // A point inside is its own closest point, so the listed values also say whether the
        // collider holds it.
        EXPECT_EQ(collider.Contains(from), from == closest) << markup;
    }
}

TEST_F(PhysicsTest, ShapesFollowAMirroredAndTurnedAncestor) {
    Object& parent = Object::Create("Parent");
    const Collider& circle = Spawn(R"(<CircleCollider radius="1" offset="1 0"/>)");
    circle.Owner().SetParent(&parent);
    EXPECT_THAT(At({1, 0}), ElementsAre(&circle));

    parent.SetPosition(Vec2(10, 10));
    parent.SetLocalScale({-2, 1, 1});
    // The offset (1, 0) is scaled by -2 to (-2, 0), turned to (0, -2) and moved to (10, 8). The
    // radius doubles, so the circle is 4 wide and reaches x = 12, just past the 11.9 asked below.
    parent.SetLocalRotation(RotationZ(90));
    EXPECT_LT(Distance(circle.Bounds().Center(), {10, 8}), 1e-4f);
    EXPECT_NEAR(circle.Bounds().width, 4, 1e-4f);
    EXPECT_THAT(At({1, 0}), IsEmpty());
    EXPECT_THAT(At({11.9f, 8}), ElementsAre(&circle));
}

TEST_F(PhysicsTest, QueriesSeeEveryChangeAtOnce) {
    auto& box = static_cast<BoxCollider&>(Spawn("<BoxCollider/>"));
    EXPECT_THAT(At({3, 0}), IsEmpty());
    box.SetSize({8, 1});
    EXPECT_THAT(At({3, 0}), ElementsAre(&box));
    box.SetEnabled(false);
    EXPECT_THAT(At({3, 0}), IsEmpty());
    // Moved while disabled: enabling must take up the new place, where the box spans 46 to 54.
    box.Owner().SetPosition(Vec2(50, 0));
    box.SetEnabled(true);
    EXPECT_THAT(At({53, 0}), ElementsAre(&box));
    // A position that isn't a number takes the box out of its old place too; a finite one is set
    // again before it is destroyed.
    box.Owner().SetPosition(Vec2(NAN, 0));
    EXPECT_THAT(At({53, 0}), IsEmpty());
    box.Owner().SetPosition(Vec2());
    box.Owner().DestroyNow();
    EXPECT_THAT(At({0, 0}), IsEmpty());
}

TEST_F(PhysicsTest, FiltersByLayerAndTrigger) {
    Collider& wall = Spawn("<BoxCollider/>");
    Collider& zone = Spawn(R"(<CircleCollider trigger="true"/>)");
    zone.Owner().SetLayer(9);
    EXPECT_THAT(At({1, 0}, 0.6f), UnorderedElementsAre(&wall, &zone));
    // The box's corner (0.5, 0.5) is 0.707 from (1, 1), within 0.75; the circle of radius 0.5 is
    // 1.414 - 0.5 = 0.914 away.
    EXPECT_THAT(At({1, 1}, 0.75f), ElementsAre(&wall));
    EXPECT_THAT(At({}, 1, {.layers = 1 << 9}), ElementsAre(&zone));
    EXPECT_THAT(At({}, 1, {.triggers = false}), ElementsAre(&wall));
}

TEST_F(PhysicsTest, ACastListsWhatItMeetsNearestFirstEvenFarFromTheOrigin) {
    for (const Vec2& start : {Vec2(0, 100), Vec2(15000, 0)}) {
        Collider& fence = Spawn(R"(<EdgeCollider points="0 -1, 0 1"/>)", start + Vec2(8, 0));
        Collider& wall = Spawn("<BoxCollider/>", start + Vec2(3, 0));
        Collider& tree = Spawn("<CircleCollider/>", start + Vec2(6, 0.6f));
        Collider& underfoot = Spawn("<CircleCollider/>", start);
        Spawn("<CircleCollider/>", start + Vec2(4, 1.05f));
        Spawn("<BoxCollider/>", start + Vec2(11.1f, 0));

        std::vector<CastHit> hits;
        // The direction has length 2, yet distances come out in world units. For the tree the
        // radii add up to 1 and it lies 0.6 aside, so contact comes 0.8 before its centre, at 5.2.
        // The last two spawned are near misses: 1.05 aside is more than 1, and the far box begins
        // at 10.6 while the cast reaches 10.5.
        Physics::CircleCast(start, 0.5f, {2, 0}, 10, hits);
        const std::pair<Collider*, float> expected[] = {{&underfoot, 0}, {&wall, 2}, {&tree, 5.2f}, {&fence, 7.5f}};
        ASSERT_EQ(hits.size(), std::size(expected));
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].collider, expected[i].first);
            EXPECT_NEAR(hits[i].distance, expected[i].second, 0.012f);
        }
        EXPECT_LT(Distance(hits[1].point, start + Vec2(2.5f, 0)), 0.005f);
        EXPECT_LT(Distance(hits[1].normal, {-1, 0}), 0.005f);
    }
}

TEST_F(PhysicsTest, ABodyEntersAndLeavesATriggerOnce) {
    Record(Spawn(R"(<BoxCollider size="6 6" trigger="true"/>)", {}, "zone"));
    Spawn("<BoxCollider/>", {}, "rock");
    Collider& player = Spawn("<CapsuleCollider/><KinematicBody/>", {9, 0}, "player");
    Record(player);
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty());

    // The zone ends at x = 3, so only the side of the capsule reaches in, not its centre.
    player.Owner().SetPosition(Vec2(3.2f, 0));
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("zone meets player", "player meets zone"));
    player.Owner().SetPosition(Vec2());
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty());
    // The zone has no body, so the touch depends on the player's; switching that off ends it
    // though the collider stays in place.
    player.Body()->SetEnabled(false);
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("zone loses player", "player loses zone"));
}

TEST_F(PhysicsTest, ABodyThatStepsFromOneTriggerIntoAnotherLeavesTheFirstBeforeItMeetsTheSecond) {
    Collider& east = Spawn(R"(<BoxCollider size="2 2" trigger="true"/>)", {4, 0}, "east");
    Collider& west = Spawn(R"(<BoxCollider size="2 2" trigger="true"/>)", {-4, 0}, "west");
    Collider& player = Spawn("<CapsuleCollider/><KinematicBody/>", {4, 0}, "player");
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty()) << "nobody listens yet";
    for (Collider* collider : {&east, &west, &player}) Record(*collider);
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty()) << "a touch that goes on is told once";

    player.Owner().SetPosition(Vec2(-4, 0));
    // One frame only: the exits and the entries must both come in it. The list is compared in
    // halves because the order within each half is free.
    RunFrames(1);
    const std::vector<std::string> stepped = std::exchange(events, {});
    ASSERT_EQ(stepped.size(), 4u);
    EXPECT_THAT(std::vector(stepped.begin(), stepped.begin() + 2),
                UnorderedElementsAre("east loses player", "player loses east"));
    EXPECT_THAT(std::vector(stepped.begin() + 2, stepped.end()),
                UnorderedElementsAre("west meets player", "player meets west"));
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty());
}

TEST_F(PhysicsTest, AColliderSetsOffTriggersWithTheBodyItComesUnder) {
    Record(Spawn(R"(<BoxCollider size="6 6" trigger="true"/>)", {}, "zone"));
    Collider& stick = Spawn("<BoxCollider/>", {1, 0}, "stick");
    Collider& stone = Spawn("<CircleCollider/>", {-1, 0}, "stone");
    Object& player = Spawn("<CapsuleCollider/><KinematicBody/>", {9, 0}, "player").Owner();
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty());

    // Keeping the world placement leaves the stick in the zone at (1, 0) although the player
    // stands at (9, 0).
    stick.Owner().SetParent(&player, Keep::WorldPlacement);
    EXPECT_THAT(EventsOfAFewFrames(), ElementsAre("zone meets stick"));
    stone.Owner().Add<KinematicBody>();
    EXPECT_THAT(EventsOfAFewFrames(), ElementsAre("zone meets stone"));
    stick.Owner().SetParent(nullptr, Keep::WorldPlacement);
    EXPECT_THAT(EventsOfAFewFrames(), ElementsAre("zone loses stick"));
}

TEST_F(PhysicsTest, ABodysTriggerMeetsNoneOfItsOwnCollidersButThoseOfABodyWithinIt) {
    Collider& sense = Spawn(R"(<CircleCollider radius="3" trigger="true"/><KinematicBody/>)", {}, "sense");
    Record(sense);
    // A hand that comes under the body with the arm that holds it is the body's own.
    Object& arm = Object::Create("arm");
    Spawn("<BoxCollider/>", {1, 0}, "hand").Owner().SetParent(&arm);
    // The hand comes under the body through its parent here, with nothing done to the hand itself.
    arm.SetParent(&sense.Owner());
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty());

    Object& pet = Spawn("<BoxCollider/><KinematicBody/>", {-1, 0}, "pet").Owner();
    pet.SetParent(&sense.Owner());
    EXPECT_THAT(EventsOfAFewFrames(), ElementsAre("sense meets pet"));
    // No loss is reported: sense has a body to keep the touch going, and the pet isn't handed over
    // to that body, which would end it.
    pet.Require<KinematicBody>().SetEnabled(false);
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty()) << "the pet's collider is still its own body's";
}

TEST_F(PhysicsTest, WhatBecomesATriggerOrMovesAsOneIsTouchedAtOnce) {
    Collider& rock = Spawn("<BoxCollider/>", {}, "rock");
    Collider& player = Spawn("<CapsuleCollider/><KinematicBody/>", {}, "player");
    Collider& zone = Spawn(R"(<BoxCollider size="2 2" trigger="true"/>)", {20, 0}, "zone");
    for (Collider* collider : {&rock, &player, &zone}) Record(*collider);
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty()) << "a rock is no trigger";

    rock.SetTrigger(true);
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("rock meets player", "player meets rock"));
    rock.SetTrigger(false);
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("rock loses player", "player loses rock"));

    // A trigger that comes to a body standing still is found as one that the body walks into.
    zone.Owner().SetPosition(Vec2(0.5f, 0));
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("zone meets player", "player meets zone"));
    zone.SetEnabled(false);
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("zone loses player", "player loses zone"));
    zone.SetTrigger(false);
    zone.SetEnabled(true);
    EXPECT_THAT(EventsOfAFewFrames(), IsEmpty()) << "a zone made an obstacle while it was off";
    zone.SetTrigger(true);
    EXPECT_THAT(EventsOfAFewFrames(), UnorderedElementsAre("zone meets player", "player meets zone"));
}

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItMeets) {
    Collider& trap = Spawn(R"(<CircleCollider trigger="true"/><KinematicBody/>)");
    int caught = 0;
    // The trap has a body of its own, so it meets the box with a body and the one without. Each is
    // destroyed inside the handler, and one met again in the later frames would raise the count
    // above 2.
    trap.OnTriggerEnter.Subscribe([&](Ref<Collider> prey) {
        ++caught;
        prey->Owner().DestroyNow();
    });
    Spawn("<BoxCollider/><KinematicBody/>");
    Spawn("<BoxCollider/>");
    RunFrames(3);
    EXPECT_EQ(caught, 2);
}

TEST(ShapeTest, ShapesTouchOnlyWhereTheyMeetHoweverNearTheirBoxesLie) {
    // A square of side 2 about the origin, far from it as in a large location, and a circle of radius 0.5 beside it.
    const Vec2 far(900, -700);
    const std::array<Vec2, 4> square{far + Vec2(-1, -1), far + Vec2(1, -1), far + Vec2(1, 1), far + Vec2(-1, 1)};
    Shape box;
    box.Reset(true, 0);
    box.AddPath(square);
    // At the corner (1, 1) the distance decides: 0.3 each way is 0.424, within the radius of 0.5,
    // while 0.36 each way is 0.509, beyond it. At exactly 0.5 the two still touch.
    const struct {
        Vec2 center;
        bool touches;
    } cases[] = {
        {{1.5f, 0}, true},        // on the edge
        {{1.505f, 0}, false},     // just clear of it, its box within a hair of the square's
        {{1.6f, 0}, false},       // clear, and so is its box
        {{0, -1.4f}, true},       // over the edge below
        {{1.3f, 1.3f}, true},     // over the corner
        {{1.36f, 1.36f}, false},  // off the corner, though the boxes overlap
        {{0, 0}, true},           // inside, touching no edge
        {{0.2f, 0.1f}, true},     // inside, off the middle
    };
    for (const auto& [center, touches] : cases) {
        Shape circle;
        circle.Reset(false, 0.5f);
        const std::array<Vec2, 1> point{far + center};
        circle.AddPath(point);
        // Asked both ways round, since the answer must not depend on which shape asks; the cases
        // inside the square catch a test of edges alone.
        EXPECT_EQ(box.Touches(circle), touches) << center.x << ", " << center.y;
        EXPECT_EQ(circle.Touches(box), touches) << center.x << ", " << center.y;
    }
    EXPECT_FALSE(box.Touches(Shape())) << "an empty shape touches nothing";
}

class RigidBodyTest : public EngineTest {
protected:
    RigidBodyTest() { InstallPhysics(app); }

    static RigidBody2D& Body(const std::string& attributes, Vec2 position = {}) {
        Object& object = Template("<object><RigidBody2D " + attributes + "/></object>").Instantiate(Vec3(position, 0));
        return object.Require<RigidBody2D>();
    }
    /// A frame shorter than a fixed step, so that the steps fall between frames.
    void RunShortFrame() {
        // Two such frames make up one fixed step, so a step can fall in one of them and not the
        // other.
        clock->Advance(Seconds(Time::kFixedDelta / 2));
        app.RunFrame();
    }
};

TEST_F(RigidBodyTest, ADynamicBodyMovesByItsVelocityAndAStaticOneByNothing) {
    RigidBody2D& moving = Body(R"(bodyType="dynamic" linearVelocity="2 -1")", {1, 1});
    RigidBody2D& still = Body(R"(bodyType="static" linearVelocity="2 -1")", {1, 1});
    still.MovePosition({5, 5});
    RunFor(1s);
    // One second at (2, -1) from (1, 1) gives (3, 0); the margins allow for about 0.03 s of travel
    // more or less.
    EXPECT_NEAR(moving.Owner().Position2D().x, 3, 0.05f);
    EXPECT_NEAR(moving.Owner().Position2D().y, 0, 0.03f);
    EXPECT_EQ(still.Owner().Position2D(), Vec2(1, 1));
}

TEST_F(RigidBodyTest, AMoveWaitsForTheFixedStepAndIsDrawnBetweenStepsWhenInterpolated) {
    RigidBody2D& body = Body(R"(bodyType="kinematic" interpolation="interpolate")");
    RunFrames(2);
    body.MovePosition({4, 0});
    EXPECT_EQ(body.Position(), Vec2(0, 0));
    // Within two half-step frames a fixed step moves the body; the object follows it part of the way, then all of it.
    std::vector<float> drawn;
    for (int frame = 0; frame < 6; ++frame) {
        RunShortFrame();
        drawn.push_back(body.Owner().Position2D().x);
    }
    EXPECT_EQ(body.Position(), Vec2(4, 0));
    // Sorted places show that the object never slips back, and one strictly between 0 and 4 shows
    // that it is drawn between steps rather than jumping.
    EXPECT_TRUE(std::ranges::is_sorted(drawn));
    EXPECT_TRUE(std::ranges::any_of(drawn, [](float x) { return x > 0 && x < 4; }));
    EXPECT_FLOAT_EQ(drawn.back(), 4);
}

TEST_F(RigidBodyTest, ASetPositionJumpsAtOnceAndAnObjectMovedByOtherCodeTakesItsBodyAlong) {
    RigidBody2D& body = Body(R"(bodyType="dynamic" interpolation="interpolate")");
    body.MovePosition({9, 9});
    // Replaces the move still waiting, and places the object at once although it is interpolated.
    body.SetPosition({3, 2});
    EXPECT_EQ(body.Owner().Position2D(), Vec2(3, 2));
    RunFrames(2);
    EXPECT_EQ(body.Owner().Position2D(), Vec2(3, 2));  // The move was dropped.

    // The object is written to here, not the body: the body must take over the new place, and
    // interpolation must not draw the object back to (3, 2).
    body.Owner().SetPosition(Vec3(-5, 1, 0));
    RunFrames(2);
    EXPECT_EQ(body.Position(), Vec2(-5, 1));
    EXPECT_EQ(body.Owner().Position2D(), Vec2(-5, 1));
}

}  // namespace
}  // namespace cinder
