#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"

namespace cinder::standin {

class StandIn;

/// A fishing pond: where its middle lies and how far its water reaches round it.
struct FishingPond {
    Vec2 middle{};
    float radius = 0;
};

/// The pond of a scene, where one sits in his boat through the waits of his catches; none in a scene without one.
std::optional<FishingPond> FishingPondIn(StandIn& server, int32_t scene);

}  // namespace cinder::standin
