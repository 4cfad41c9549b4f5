#pragma once

#include <cstdint>

#include "base/math.h"

namespace cinder {

/// Hands the side a creature faced as it died to the corpse that the server puts in its place a moment later.
/// Entries are found by position and are forgotten after two seconds.
namespace NpcDeathFacingCache {

struct Entry {
    Vec2 pos;
    int32_t face = 0;  ///< Its sign is the side; never 0.
    float time = 0;    ///< Game time when registered.
};

/// A facing of 0 is not kept.
void Register(Vec2 pos, int32_t face);
/// The facing of the nearest entry within 2 units, which is then used up; 0 when there is none.
int32_t Consume(Vec2 pos);
/// Drops the entries older than two seconds.
void Prune();
/// Forgets everything, for a new game.
void Reset();

}  // namespace NpcDeathFacingCache

}  // namespace cinder
