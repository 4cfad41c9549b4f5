#pragma once

#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The whole client, come in by the road: the local player stands in the first camp.
class LoggedIn : public Play {
protected:
    void SetUp() override {
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
        player.Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil([] { return PlayerInputClient::Instance() != nullptr; }, 30s));
        input = PlayerInputClient::Instance();
        RunFor(1s);
    }

    Vec2 Here() const { return input->Owner().Position2D(); }

    Ref<PlayerInputClient> input;
};

}  // namespace cinder
