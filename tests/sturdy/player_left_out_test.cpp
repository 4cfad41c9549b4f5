// A server sends a full snapshot of the players without any list, and the client forgets them all, its own player too.
// The server's next order into a location brings him back at once, which is how the hostile server of the fuzzing
// puts him back after each of its messages.

#include <optional>

#include "shared/protocol/messages/all.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

constexpr int32_t kCamp = 3;

TEST_F(Play, APlayerLeftOutOfTheSnapshotComesBackWithTheNextOrderIntoALocation) {
    ASSERT_TRUE(PlayAs());
    ASSERT_TRUE(SettleIn(kCamp));

    standin::Peer& client = server.Client();
    client.Send(PlayerFullSnapshotMsg{.items = std::nullopt, .serverTime = server.Now().count()});
    ASSERT_TRUE(RunUntil([] { return !HasLocalPlayer(); }, 5s));

    server.MoveTo(client, kCamp);
    EXPECT_TRUE(SettleIn(kCamp, 5s));
}

}  // namespace
}  // namespace cinder
