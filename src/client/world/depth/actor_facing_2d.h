#pragma once

namespace cinder {

class Object;

/// Turns an actor's visual left or right by mirroring it. `localForward` is the side that its art faces: 1 or -1.
namespace ActorFacing2D {

/// -1 for left and 1 for right; 0 without a visual, or for one that is seen edge on.
int WorldDirection(const Object* visual, int localForward = 1);
/// A direction of 0 changes nothing.
void SetWorldDirection(Object* visual, int direction, int localForward = 1);

}  // namespace ActorFacing2D

}  // namespace cinder
