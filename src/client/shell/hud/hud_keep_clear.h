#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// A part of the HUD that no layout moves, as the frame of the quick slots or the sticks of a phone. The layout
/// editor keeps every element off it, but for the elements that lie within it.
class HudKeepClear final : public Component {};

}  // namespace cinder
