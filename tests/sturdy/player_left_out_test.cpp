// A server sends a full snapshot of the players without any list, and the client forgets them all, its own player too.
// The server's next order into a location brings him back at once, which is how the hostile server of the fuzzing
// puts him back after each of its messages.

#include <optional>

#include "client/net/tcp_game_client.h"
#include "client/outlets/loading_screen_outlet.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/all.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 3;

bool InTheCamp() {
    return HasLocalPlayer() && Scenes::Active().BuildIndex() == kCamp && !Service<LoadingScreenOutlet>().IsShown() &&
           !TcpGameClient::Instatnce->IsSceneTransitionInProgress();
}

TEST_F(Play, APlayerLeftOutOfTheSnapshotComesBackWithTheNextOrderIntoALocation) {
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(RunUntil(InTheCamp, 30s));

    standin::Peer& client = server.Client();
    client.Send(PlayerFullSnapshotMsg{.items = std::nullopt, .serverTime = server.Now().count()});
    ASSERT_TRUE(RunUntil([] { return !HasLocalPlayer(); }, 5s));

    server.MoveTo(client, kCamp);
    EXPECT_TRUE(RunUntil(InTheCamp, 5s));
}

}  // namespace
}  // namespace cinder
