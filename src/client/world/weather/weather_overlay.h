#pragma once

#include "engine/assets/asset.h"

namespace cinder {

class Camera;
class Sprite;

/// What the full-screen weather overlays share.
namespace WeatherOverlay {

/// One world unit of white, centred, to be scaled and tinted.
Asset<Sprite> WhiteSquare();
/// The height of the camera's view in world units.
float ViewHeight(const Camera& camera);

/// Moves `level` towards `target` by a step, landing on it when closer than that.
float Approach(float level, float target, float step);

}  // namespace WeatherOverlay
}  // namespace cinder
