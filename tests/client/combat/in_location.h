#pragma once

#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/spawn_protection.h"

namespace cinder {

/// A player who has come in by the road and stands in the first location, connected to its server.
class InLocation : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(RunUntil(
            [&] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 30s));
    }

    static bool HasControls() { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalInput(); }
    /// Waits until his figure takes his keys.
    void WaitForControls() { ASSERT_TRUE(RunUntil(HasControls)); }

    /// Waits until creatures may harm him: the protection of his last arrival, which his HUD counts down once his
    /// location has loaded, is over.
    void WaitOutSpawnProtection() {
        ASSERT_TRUE(RunUntil([&] { return !standin::IsSpawnProtected(server, server.Client()); }, 20s));
    }
};

}  // namespace cinder
