#pragma once

#include <cstdint>

namespace cinder::standin {

class Peer;

/// Tells the player the new value of the counter of his kills of that kind, when an achievement counts them, as the
/// server does after each kill.
void SendAchievementProgress(Peer& player, int32_t kind);

}  // namespace cinder::standin
