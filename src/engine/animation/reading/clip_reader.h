#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/reading/animation_element.h"

namespace cinder {

/// Reads an element that holds parts. `otherAttributes` are those that its own reader deals with.
Asset<AnimationClip> ReadClip(const AnimationElement& element, float pixelsPerUnit, const std::string& otherAttributes);

}  // namespace cinder
