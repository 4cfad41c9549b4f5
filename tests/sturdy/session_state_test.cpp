#include "client/net/tcp_game_client.h"
#include "client/progression/reputation/reputation_client.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

// The warehouse shelves that reputation opens stay open while the connection is made anew, and close only when the
// character leaves the game.
TEST_F(Play, ReputationOutlivesACloseAndGoesWithTheCharacter) {
    ASSERT_TRUE(EnterTheWorld());
    const uint8_t birch = ReputationCatalog::Regions()[0].Id;
    ReputationClient::OnSnapshot({.regionIds = {birch}, .points = {2000}});

    TcpGameClient::Instatnce->DisconnectForReconnect();
    RunFrames();
    EXPECT_TRUE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(birch), 2000);

    TcpGameClient::Instatnce->Disconnect();
    ASSERT_TRUE(RunUntil([] { return !TcpGameClient::Instatnce; }));
    EXPECT_FALSE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(birch), 0);
}

}  // namespace
}  // namespace cinder
