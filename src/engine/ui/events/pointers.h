#pragma once

#include <functional>

#include "engine/ui/events/pointer_event.h"

namespace cinder {

/// Something under a pointer, with the camera through which it is seen.
struct PointerHit {
    Ref<Object> object;
    Ref<Camera> camera;
    bool isInterface = false;  ///< An interface element, not something in the world.
};

/// Questions about the mouse and the fingers as the interface sees them.
namespace Pointers {

/// Whether an interface element that catches pointers is under this one. For the mouse's id, a finger that stands in
/// for it counts too.
bool IsOverInterface(int pointerId = kMousePointer);

/// The frontmost interface element that catches pointers at a point of the screen.
Object* ElementAt(Vec2 position);

/// What a press of the mouse at a point of the screen would go to: the interface element or the world object that
/// takes it, or null. Two presses count as a double click when they go to one of these, however far apart they are.
Object* PressTargetAt(Vec2 position);

/// Lets pointer events reach things in the world. The source is asked wherever no interface element is in the way.
void SetWorldHitSource(std::function<PointerHit(Vec2 position)> source);

}  // namespace Pointers

/// The selected object, which gets the keystrokes. A press elsewhere clears it.
namespace Selection {

/// Null when there is none, or it is inactive.
Object* Current();
/// Also true for one that has become inactive.
bool Is(const Object& object);
/// Whether a selected object took this frame's keystrokes, though it may have let go of the selection since, as a
/// field does on Enter.
bool TookKeystrokes();
/// Leaves this frame's keystrokes to what acts on keys by itself, as a field does with an Enter that it has no use for.
void PassKeystrokes();
void Set(Object* object);
inline void Clear() {
    Set(nullptr);
}

}  // namespace Selection
}  // namespace cinder
