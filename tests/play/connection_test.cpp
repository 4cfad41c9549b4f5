#include "client/net/tcp_game_client.h"
#include "engine/templates/template.h"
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

}  // namespace
}  // namespace cinder
