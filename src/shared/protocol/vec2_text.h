#pragma once

#include <string>

#include "base/format.h"
#include "base/math.h"

namespace cinder {

/// A position as logs show it: "(1.5,-2)", with the device's decimal separator.
inline std::string Vec2Text(Vec2 value) {
    return Format("({0:0.###},{1:0.###})", value.x, value.y);
}

}  // namespace cinder
