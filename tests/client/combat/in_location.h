#pragma once

#include "client/net/tcp_game_client.h"
#include "tests/support/play/play.h"

namespace cinder {

/// A player who has come in by the road and stands in the first location, connected to its server.
class InLocation : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(RunUntil(
            [&] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 30s));
    }
};

}  // namespace cinder
