#pragma once

#include <cstdint>

#include "base/math.h"

namespace cinder::standin {

/// How near a player stands to what he mends with a repair kit: his client looks within 1.5 units, and his position
/// comes a little late.
inline constexpr float kRepairReach = 2.5f;

/// A repair kit's mend, the same for every build that it may mend: a worn build that still stands within reach of the
/// player is made whole. The health that it gained; 0 when nothing was mended, and the kit is then kept.
inline int32_t MendBeside(Vec2 player, Vec2 build, int32_t& health, int32_t maxHealth) {
    if (health <= 0 || health >= maxHealth || Distance(build, player) > kRepairReach) return 0;
    const int32_t gained = maxHealth - health;
    health = maxHealth;
    return gained;
}

}  // namespace cinder::standin
