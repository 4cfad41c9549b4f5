#pragma once

#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The whole road from the start menu into the world, as a returning player.
class WorldPlay : public Play {
protected:
    void LogIn() {
        TokenStore::Save(server.TokenFor("Путник"));
        RunFrames(2);
        player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
        player.WaitFor("Путник", 30s).Click("Путник").Click("PlayButton");
        ASSERT_TRUE(RunUntil(
            [] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); }, 30s));
    }
};

}  // namespace cinder
