#pragma once

#include "base/math.h"
#include "base/ref.h"

namespace cinder {

class Object;

/// Scales a window evenly to fit an area. Cheap enough for every frame: it only compares while nothing changes.
class WindowFitCache {
public:
    struct Inputs {
        Vec2 available;
        Vec2 authored;  ///< The window's size.
        float inset = 0;
        float minimum = 0;  ///< Of the scale.
        float maximum = 1;
        Vec2 portion{1};  ///< How much of `available` the window may take.

        bool operator==(const Inputs&) const = default;
    };

    /// False when there was nothing to do.
    bool Apply(Object& window, const Inputs& inputs);
    /// `Apply` with the size of `area`'s rectangle available and the size that `window`'s rectangle asks for authored;
    /// nothing while either has no rectangle or the window asks for no size.
    bool FitInto(const Object& area, Object& window, Inputs inputs);

private:
    Ref<Object> _target;
    Inputs _inputs;
    Vec3 _scale;
};

}  // namespace cinder
