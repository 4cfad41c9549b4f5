// A camp's resident is talked to as far from him on every side: the Talk button comes a step and a half from his feet
// whether the player stands in front of him, behind him or beside him, and goes a few steps further on.

#include <array>

#include "engine/scene/object.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr int32_t kBirchCamp = 10;

TEST_F(Play, TheStorekeeperIsReachedForATalkAsFarFromEverySide) {
    ASSERT_TRUE(EnterTheWorld());
    server.MoveTo(server.Client(), kBirchCamp);
    ASSERT_TRUE(SettleIn(kBirchCamp));
    const Object* keeper = CampCharacter(CharacterID::Storekeeper);
    ASSERT_NE(keeper, nullptr);
    const Vec2 feet = keeper->Position2D();
    // Behind him the reach once ran to two units from his feet, in front of him to little more than one.
    constexpr std::array<Vec2, 4> kSides = {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)};
    for (const Vec2& side : kSides) {
        StandAt(feet + side * 1.5f);
        EXPECT_TRUE(RunUntil([&] { return player.Finds("TalkButton"); }, 5s))
            << "near, side " << side.x << " " << side.y;
        StandAt(feet + side * 1.9f);
        EXPECT_TRUE(RunUntil([&] { return !player.Finds("TalkButton"); }, 5s))
            << "away, side " << side.x << " " << side.y;
    }
}

}  // namespace
}  // namespace cinder
