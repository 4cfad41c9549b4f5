#pragma once

namespace cinder {

/// Smooth noise from 0 to 1, with features about one unit wide. It is the same on every device.
float PerlinNoise(float x, float y);

}  // namespace cinder
