#pragma once

#include <cstdint>

namespace cinder::standin {

class StandIn;
struct Character;

/// Adds season experience of the battle pass beyond what the character earns by playing, as a purchase brings it,
/// and tells him the pass's experience and level when he is on line.
void GrantSeasonXp(StandIn& server, Character& character, int32_t xp);
/// The character's season experience.
int32_t SeasonXp(StandIn& server, Character& character);

}  // namespace cinder::standin
