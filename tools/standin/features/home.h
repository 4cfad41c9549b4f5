#pragma once

#include <cstdint>

namespace cinder::standin {

class Peer;

/// How many builds the player's shelter takes at the capacity he bought.
int32_t ShelterSlotsLimit(const Peer& player);

}  // namespace cinder::standin
