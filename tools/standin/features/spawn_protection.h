#pragma once

// A player who has just arrived in a location, or respawned, is safe from harm until he sees where he stands and the
// countdown that he was told of has run out. The HUD's greeting tells him; the creatures let him be.

#include "tools/standin/stand_in.h"

namespace cinder::standin {

/// How long a player is safe, as the notice that starts his countdown says, and how long after his location has
/// loaded he is told.
inline constexpr Seconds kSpawnProtection = 5s;
inline constexpr Seconds kSpawnProtectionAfter = 4s;

/// A connection's protection since its player last entered a scene: he is safe until his location has loaded and
/// every countdown that he was told of since has run out.
struct SpawnProtection {
    bool loaded = false;
    bool announced = false;
    Seconds until{};
};

/// Whether nothing may harm the player yet. The stand-in's own people, who load nothing, are never protected.
inline bool IsSpawnProtected(StandIn& server, Peer& player) {
    if (player.IsBot()) return false;
    const SpawnProtection& protection = player.State<SpawnProtection>();
    return !protection.loaded || server.Now() < protection.until;
}

}  // namespace cinder::standin
