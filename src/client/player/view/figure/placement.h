#pragma once

#include "base/math.h"

namespace cinder {

class Object;

/// An object's place in its parent, kept in order to put it back.
struct Placement {
    static Placement Of(const Object& object);
    void ApplyTo(Object& object) const;

    Vec3 position{0};
    Quat rotation;
    Vec3 scale{1};
};

/// How far `rotation` turns about z, in degrees from 0 to 360.
inline float TurnOf(const Quat& rotation) {
    return ToEuler(rotation).z;
}

}  // namespace cinder
