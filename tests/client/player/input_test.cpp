#include "engine/input/input.h"

#include "shared/protocol/messages/player/player_state.h"
#include "tests/client/player/players_test.h"

namespace cinder {
namespace {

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

TEST_F(Walking, NothingMovesWithoutTheHud) {
    EnterWorld();
    // Drops whatever entering the world sent, so that Sent covers only the time after the key
    // press.
    server.ForgetReceived();
    Press({KeyCode::A});
    RunFrames(5);
    EXPECT_TRUE(Sent().empty());
}

TEST(DeadZone, ZeroesSmallInputsAndShortensLongOnes) {
    PlayerInputClient input;
    struct Case {
        Vec2 raw, expected;
    };
    // Length decides: (0.1, 0.1) is about 0.141 long and becomes zero, while 0.15 passes
    // unchanged. (1, 1) is 1.414 long and is cut to length 1, but (0.5, 0.5), at 0.707, is not
    // stretched to it.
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

namespace cinder {
namespace {

TEST_F(Players, TheEndOfTheTutorialIsReportedOnce) {
    EnterWorld();
    PlayerInputClient& input = *registry->LocalInput();
    input.EducationEnd();
    ASSERT_TRUE(RunUntil([&] { return input.Education1 == 1; }));
    EXPECT_EQ(registry->Education1, 1);
    const auto reports = server.web.Received("obtaining_information/EducationEnd.php");
    // Has to stop the test on a mismatch, as the first report is indexed below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["namePlayer"], kName);
    EXPECT_EQ(reports[0]["Education"], "1");
    EXPECT_FALSE(reports[0]["authToken"].empty());
}

}  // namespace
}  // namespace cinder

namespace cinder {
namespace {

TEST_F(Players, TheInputInstanceIsTheLocalPlayersEvenWhenAnotherArrivesLater) {
    EnterWorld();
    server.AddBot("Сосед", kScene, {2, 0});
    ASSERT_TRUE(RunUntil([&] { return registry->Views().size() == 2; }));
    EXPECT_EQ(PlayerInputClient::Instance(), registry->LocalInput());

    // The neighbour's view remains, yet the instance must become null rather than pass to him.
    registry->RemoveView(registry->LocalConnectionId);
    RunFrames();
    EXPECT_EQ(PlayerInputClient::Instance(), nullptr);
}

}  // namespace
}  // namespace cinder
