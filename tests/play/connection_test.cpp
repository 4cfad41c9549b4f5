#include <algorithm>
#include <cmath>
#include <limits>

#include "client/net/tcp_game_client.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/player/player_state.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

TEST_F(Play, ClientRootConnectsWithTheDeploymentsSettings) {
    RunFrames(2);
    Instantiate(TcpGameClient::kRootTemplate);
    const Ref<Object> second = Instantiate(TcpGameClient::kRootTemplate);
    TcpGameClient& client = *TcpGameClient::Instatnce;

    client.Connect(client.networkAddress, client.port, 3s);
    ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
    client.SendPing();
    RunFrames();

    EXPECT_GE(client.LastPingRttMs(), 0);
    EXPECT_FALSE(client.AllItems().empty());
    EXPECT_FALSE(second);
}

// Departs from taking every number as the server sent it: a position that is not a number would blank the world and
// hide his figure. That record is dropped, as one out of range is, and the log says so once for each kind of message.
TEST_F(Play, APositionThatIsNotANumberLeavesThePlayerWhereHeStands) {
    ASSERT_TRUE(EnterTheWorld());
    RunFor(1s);
    const Vec2 before = Here();
    const int32_t id = TcpGameClient::Instatnce->CurrentConnectionId();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    log.TakeWarnings();
    for (int time = 0; time < 3; ++time) {
        server.Client().Send(PlayerDeltaMsg{
            .items = std::vector<PlayerStateNet>{{.connectionId = id, .x = nan, .y = nan, .speed = nan, .alive = true}},
            .serverTime = server.Now().count()});
        RunFrames(5);
    }
    EXPECT_TRUE(std::isfinite(Here().x) && std::isfinite(Here().y));
    EXPECT_LT(Length(Here() - before), 0.5f);
    EXPECT_TRUE(HasLocalPlayer());
    const auto warnings = log.TakeWarnings();
    EXPECT_EQ(std::ranges::count_if(warnings,
                                    [](const std::string& line) {
                                        return line.find("PlayerDelta carried a number that is not finite") !=
                                               std::string::npos;
                                    }),
              1);
}

}  // namespace
}  // namespace cinder
