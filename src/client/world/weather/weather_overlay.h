#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"

namespace cinder {

class Camera;
class Object;
class ParticleSystem;
class Sprite;

/// What the full-screen weather overlays share.
namespace WeatherOverlay {

/// One world unit of white, centred, to be scaled and tinted: made once, and shared by every overlay.
Asset<Sprite> WhiteSquare();
/// The height of the camera's view in world units.
float ViewHeight(const Camera& camera);

/// A stopped and empty particle system on a new child of `parent`, drawn in `layer` at `order`: it loops and starts
/// warm, and emits from a box in its own space at no speed of its own. The caller gives it its particles.
ParticleSystem& NewParticles(std::string name, Object& parent, std::string_view layer, int order);

}  // namespace WeatherOverlay
}  // namespace cinder
