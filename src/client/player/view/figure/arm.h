#pragma once

#include "base/math.h"
#include "client/player/view/figure/placement.h"

namespace cinder {

class Object;

// An arm is three siblings in the rig, placed each on its own: an upper arm and a forearm, each held by its middle, and
// a hand. These put them where they belong and back where the animator had them.

/// A point of `object`'s own space in the space of its parent.
Vec2 InParent(const Object& object, Vec2 point);
/// Takes a bone only `weight` of the way from `clip`, where the animator left it, to where it stands now.
void BlendFromClip(Object& bone, const Placement& clip, float weight);

}  // namespace cinder
