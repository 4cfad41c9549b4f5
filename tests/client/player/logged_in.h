#pragma once

#include "client/net/tcp_game_client.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The whole client, come in by the road: the local player stands in the first camp.
class LoggedIn : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(RunUntil([] { return PlayerInputClient::Instance() != nullptr; }, 30s));
        input = PlayerInputClient::Instance();
        RunFor(1s);
    }

    Vec2 Here() const { return input->Owner().Position2D(); }

    Ref<PlayerInputClient> input;
};

}  // namespace cinder
