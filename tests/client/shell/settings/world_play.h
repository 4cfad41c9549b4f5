#pragma once

#include "client/player/player_client_registry.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The whole road from the start menu into the world, as a returning player.
class WorldPlay : public Play {
protected:
    void LogIn() { ASSERT_TRUE(EnterTheWorld()); }
};

}  // namespace cinder
