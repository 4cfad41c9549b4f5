// In the birch camp by touch: the thumb on the stick takes him along the golden route from the camp's north side down
// towards its head, past the radio's table that stands by the way.

#include <fmt/format.h>

#include "engine/platform/platform.h"
#include "engine/scene/service.h"
#include "tests/play/journey_play.h"

namespace cinder {
namespace {

constexpr int32_t kBirchForestCamp = 10;

class TouchCampWalk : public JourneyPlay {
protected:
    TouchCampWalk() { Service<Platform>().isMobile = true; }
};

// Beside the radio's table, whose side runs four cells of the walk grid up to the left, the route goes on down to the
// left, and the thumb pushes the stick that way, into the table's side. Where the side left ahead was a fence's
// length, the push went along it up to the left as the screen shows it; a step short of that, it went square into it,
// and the server slid him down along the grid instead, back to where the side looked long: a step each way, and he
// stood. He now slides along the side up to its end and round it. This departs from the input's rule, which sends the
// push as the dead zone leaves it: a push that an edge stops goes on as its share along the edge while it stops it.
TEST_F(TouchCampWalk, PushedDownToTheLeftIntoTheRadiosTableHeSlidesRoundIt) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil(Playing, 30s));
    const Vec2 besideTheTable{3001.9f, 41.5f};
    for (const Vec2& push : {Vec2(-80, -60), Vec2(-60, -80)}) {
        SCOPED_TRACE(fmt::format("pushed {} {}", push.x, push.y));
        server.MoveTo(server.Client(), kBirchForestCamp, besideTheTable);
        ASSERT_TRUE(PlayIn(kBirchForestCamp));
        StandAt(besideTheTable, 1s);
        const Vec2 centre = OnTheScreen("MovementStick").Center();
        player.Touch(0, centre).Touch(0, centre + push);
        RunFor(3s);
        player.Lift(0);
        EXPECT_GT(Distance(Here(), besideTheTable), 2) << "he stands at " << Here().x << ", " << Here().y;
    }
}

}  // namespace
}  // namespace cinder
