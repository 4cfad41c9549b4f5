#pragma once

#include "client/net/tcp_game_client.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {

/// A player who has come in by the road and stands in the first location, connected to its server.
class InLocation : public Play {
protected:
    void SetUp() override {
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil(
            [&] { return TcpGameClient::Instatnce && TcpGameClient::Instatnce->CurrentConnectionId() > 0; }, 30s));
    }
};

}  // namespace cinder
