#include <filesystem>

#include <gmock/gmock.h>

#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "engine/input/input.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/ui/core/ui_rect.h"
#include "tests/support/play/play.h"
#include "tools/drive/session.h"

namespace cinder {
namespace {

using testing::ElementsAre;

// Compares each axis within a thousandth, so 0.7071 matches the diagonal's 1/√2, about 0.70711.
MATCHER_P2(Direction, x, y, "") {
    return std::abs(arg.x - x) < 1e-3f && std::abs(arg.y - y) < 1e-3f;
}

/// The whole client, from the start menu into the location, where the character walks.
class World : public Play {
protected:
    void EnterWorld() {
        ASSERT_TRUE(PlayAs());
        // The registry is tested first because it can still be null while the location loads.
        ASSERT_TRUE(
            RunUntil([&] { return Registry() && Registry()->LocalView() && !player.Sees("LoadingPanel"); }, 60s));
        RunFor(1s);
    }
    static PlayerClientRegistry* Registry() { return PlayerClientRegistry::Instance.Get(); }
    /// Beside the window gallery's pictures.
    static std::filesystem::path Pictures() { return drive::Session::BuildFolder() / "gallery/world"; }
    // The server's own figure, not the place where the client draws the character.
    Vec2 Position() const { return server.Client().character->position; }
    std::vector<Vec2> Sent() const {
        std::vector<Vec2> directions;
        for (const PlayerInputMsg& input : server.Received<PlayerInputMsg>()) directions.push_back(input.moveDir);
        return directions;
    }
};

TEST_F(World, TheCharacterAppearsAndWalksByKeys) {
    EnterWorld();
    player.Shot(Pictures() / "arrived.png");
    const Vec2 start = Position();
    server.ForgetReceived();

    // Both keys in one frame, as a person who presses them together.
    const auto both = [](bool down) {
        // Both events are posted before the next frame runs, so the client sends one diagonal
        // direction and not W alone first.
        for (const KeyCode key : {KeyCode::W, KeyCode::D}) Input::Post(input_event::Key{.key = key, .down = down});
    };
    both(true);
    RunFor(1s);
    EXPECT_THAT(Sent(), ElementsAre(Direction(0.7071f, 0.7071f))) << "nothing more while the keys are held";
    both(false);
    RunFrames(2);
    // Letting go sends one zero direction, which is what stops the character.
    EXPECT_THAT(Sent(), ElementsAre(Direction(0.7071f, 0.7071f), Direction(0, 0)));

    EXPECT_GT(Position().x, start.x + 2);
    EXPECT_GT(Position().y, start.y + 2);
    const Vec2 seen = Registry()->LocalView()->GetWorldPosition();
    EXPECT_NEAR(seen.x, Position().x, 0.5f) << "the view follows the server";
    player.Shot(Pictures() / "walked.png");
}

TEST_F(World, ALostConnectionSendsNothingAndBreaksNothing) {
    EnterWorld();
    server.MainServer().Stop();
    RunFor(0.5s);
    // Cleared only after the connection has had half a second to drop, so that earlier input is
    // not counted.
    server.ForgetReceived();
    player.Hold(KeyCode::S, 1s);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(World, TheStickWalksTheCharacter) {
    // Written before the world is entered, so that it already holds when the stick is looked up.
    Service<Preferences>().SetInt("settings_hideJoysticksOnPc", 0);
    EnterWorld();
    const Vec2 start = Position();
    UiRect& stick = Registry()->LocalInput()->joystick->Owner().Require<UiRect>();
    const Vec2 centre = stick.ScreenArea().Center();
    // The same finger goes down at the centre and then moves 80 up, which pushes the stick
    // upwards.
    player.Touch(0, centre).Touch(0, centre + Vec2(0, 80));
    RunFor(1s);
    player.Shot(Pictures() / "stick.png");
    player.Lift(0);
    RunFor(0.5s);
    EXPECT_GT(Position().y, start.y + 2);
}

TEST_F(World, ALongJumpAsksForTheNearbyObjectsAgainAtMostOnceASecond) {
    EnterWorld();
    server.ForgetReceived();
    StandAt({30, 0}, 0.3s);
    StandAt({60, 0}, 0.3s);
    // The second jump comes within a second of the first request, so its own is held back; it is
    // not lost, as the count of 2 a second later shows.
    EXPECT_EQ(server.Received(MessageId::BushSnapshotRequest).size(), 1u);
    RunFor(1s);
    EXPECT_EQ(server.Received(MessageId::BushSnapshotRequest).size(), 2u);
    EXPECT_EQ(server.Received(MessageId::MedicalCenterSnapshotRequest).size(), 2u);
}

}  // namespace
}  // namespace cinder
