#pragma once

#include <cstdint>
#include <set>

namespace cinder {

/// Every creature kind that lives in some scene, by its spawn table: the location's own, or its season's wilds', as a
/// game server stocks them.
std::set<int32_t> KindsThatCanBeSpawned();

}  // namespace cinder
