// The connection is cut at moments around the entering of the camp. While the server is away the reconnect panel
// stays up, and once it is back the player stands in the camp again.

#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/player/player_client_registry.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 3;

bool InTheCamp() {
    return HasLocalPlayer() && Scenes::Active().BuildIndex() == kCamp && !Service<LoadingScreenOutlet>().IsShown() &&
           TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0;
}

/// Frames after his character appears in the camp (when the location's loading ends), negative for frames after Play
/// was pressed.
class CampCut : public Play, public testing::WithParamInterface<int> {};

TEST_P(CampCut, KeepsTheReconnectPanelUpUntilHeStandsInTheCampAgain) {
    ASSERT_TRUE(PlayAs());
    const int moment = GetParam();
    if (moment < 0) {
        RunFrames(-moment);
    } else {
        ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
        RunFrames(moment);
    }

    server.MainServer().Stop();
    const auto reconnecting = [&] { return player.Sees("Восстанавливаем соединение…"); };
    EXPECT_TRUE(RunUntil(reconnecting, 2s));
    EXPECT_FALSE(RunUntil([&] { return !reconnecting(); }, 1s)) << "the panel went while the server was away";
    server.MainServer().Resume();
    EXPECT_TRUE(RunUntil(InTheCamp, 60s)) << "scene " << Scenes::Active().Name();
}

INSTANTIATE_TEST_SUITE_P(AroundEntering, CampCut, testing::Values(-10, -30, 0, 1, 2, 3, 10));

// A change of scene, such as a respawn in the camp, watches its loading panel for a while; once the panel has gone, a
// reconnect panel that comes later is not its business and stays up as long as the server is away. Nor is it the
// business of the defense's and PvP's pending loading, which the loss cancels: departing from their rule of hiding the
// panel on every cancel, they take down only the panel that their own request put up.
TEST_F(Play, TheReconnectPanelStaysUpWellAfterARespawnInTheSameScene) {
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(RunUntil(InTheCamp, 60s));
    ASSERT_TRUE(RunUntil([] { return !PlayerClientRegistry::IsPersistentLoadPendingForScene(kCamp); }, 10s));
    server.MoveTo(server.Client(), kCamp, server.Client().character->position);
    ASSERT_TRUE(RunUntil(InTheCamp, 10s));
    RunFor(20s);

    server.MainServer().Stop();
    const auto reconnecting = [&] { return player.Sees("Восстанавливаем соединение…"); };
    ASSERT_TRUE(RunUntil(reconnecting, 2s));
    EXPECT_FALSE(RunUntil([&] { return !reconnecting(); }, 25s)) << "the panel went while the server was away";
    server.MainServer().Resume();
    EXPECT_TRUE(RunUntil(InTheCamp, 60s));
}

TEST_F(Play, AMinuteWithoutTheServerEndsInTheStartMenuWithNothingOfTheCampOverIt) {
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(RunUntil(InTheCamp, 60s));
    ASSERT_TRUE(player.Finds("CardName"));

    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([&] { return player.Sees("Не удалось восстановить соединение"); }, 120s));
    EXPECT_FALSE(player.Finds("CardName")) << "his card over the start menu";
    EXPECT_FALSE(player.Finds("ReloadButton")) << "the reload over the start menu";
}

}  // namespace
}  // namespace cinder
