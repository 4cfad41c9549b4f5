#include "engine/input/input.h"

#include "client/shell/hud/menu_game_online.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::FloatNear;

class Walking : public Players {
protected:
    void Press(std::initializer_list<KeyCode> keys, bool down = true) {
        for (const KeyCode key : keys) Input::Post(input_event::Key{.key = key, .down = down});
        // The frame that handles the keys sends; the stand-in has it at the start of the next.
        RunFrames(2);
    }
    std::vector<Vec2> Sent() const {
        std::vector<Vec2> directions;
        for (const PlayerInputMsg& input : server.Received<PlayerInputMsg>()) directions.push_back(input.moveDir);
        return directions;
    }
};

MATCHER_P2(Direction, x, y, "") {
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

TEST_F(Walking, KeysSendAStartOnceAndAStopInTheFrameOfRelease) {
    Object::CreatePersistent("HUD").Add<MenuGameOnline>();
    EnterWorld();
    server.ForgetReceived();

    Press({KeyCode::W, KeyCode::D});
    RunFrames(20);
    EXPECT_THAT(Sent(), ElementsAre(Direction(0.7071f, 0.7071f)));
    const Vec2 before = server.Client().character->position;
    EXPECT_GT(before.x, 0) << "the stand-in walks the character";

    Press({KeyCode::W, KeyCode::D}, false);
    EXPECT_THAT(Sent(), ElementsAre(Direction(0.7071f, 0.7071f), Direction(0, 0)));
    RunFrames(20);
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(Walking, NothingMovesWithoutTheHud) {
    EnterWorld();
    server.ForgetReceived();
    Press({KeyCode::A});
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Walking, ALostConnectionSendsNothingAndBreaksNothing) {
    Object::CreatePersistent("HUD").Add<MenuGameOnline>();
    EnterWorld();
    server.MainServer().Stop();
    RunFrames(10);
    server.ForgetReceived();
    Press({KeyCode::S});
    RunFrames(10);
    EXPECT_TRUE(Sent().empty());
}

TEST(DeadZone, ZeroesSmallInputsAndShortensLongOnes) {
    PlayerInputClient input;
    struct Case {
        Vec2 raw, expected;
    };
    for (const auto& [raw, expected] : std::vector<Case>{{{0.1f, 0.1f}, {0, 0}},
                                                         {{0.15f, 0}, {0.15f, 0}},
                                                         {{1, 1}, {0.7071f, 0.7071f}},
                                                         {{0.5f, 0.5f}, {0.5f, 0.5f}}}) {
        const Vec2 result = input.ApplyDeadZoneAndNormalize(raw.x, raw.y);
        EXPECT_THAT(result.x, FloatNear(expected.x, 1e-3f)) << raw.x << "," << raw.y;
        EXPECT_THAT(result.y, FloatNear(expected.y, 1e-3f));
    }
}

}  // namespace
}  // namespace cinder
