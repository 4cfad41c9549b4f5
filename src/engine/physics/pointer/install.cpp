/*
 * Installs a picker that finds which object in the world lies under a screen point. For each
 * eligible camera it turns the point into a world point, queries the colliders there and keeps the
 * frontmost object that takes presses or clicks.
 */
#include "engine/physics/pointer/install.h"

#include <vector>

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/roster.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/pointers.h"

namespace cinder {
namespace {

bool TakesPresses(Object& object) {
    return ReceiverOf<PressHandler>(&object) || ReceiverOf<ClickHandler>(&object);
}

/// The smaller z is in front; at equal z, what stands lower on the screen.
bool IsInFront(const Object& one, const Object& other) {
    return std::pair(one.Position().z, one.Position().y) < std::pair(other.Position().z, other.Position().y);
}

class ColliderPicker {
public:
    PointerHit operator()(Vec2 screenPoint) {
        PointerHit hit;
        for (Camera* camera : Roster<Camera>::All()) {
            // A camera below the current hit's depth cannot replace it, while one at equal depth
            // can: after a hit at depth 1, depth 0 is skipped and a later 1 still counts.
            if (camera->Target() || (hit.camera && camera->Depth() < hit.camera->Depth())) continue;
            if (Object* object = FrontmostAt(screenPoint, *camera)) hit = {object, camera};
        }
        return hit;
    }

private:
    Object* FrontmostAt(Vec2 screenPoint, const Camera& camera) {
        // Clears bit 2 of the camera's mask, so 0b111 becomes 0b011.
        const LayerMask layers = camera.CullingMask() & ~(LayerMask(1) << Physics::kIgnoreRaycastLayer);
        Physics::OverlapPoint(camera.ScreenToWorld(screenPoint), _found, {.layers = layers});
        Object* front = nullptr;
        for (const Collider* collider : _found) {
            Object& object = collider->Owner();
            // Objects without a handler are passed over before depth is compared, so they never
            // block one behind them.
            if (TakesPresses(object) && (!front || IsInFront(object, *front))) front = &object;
        }
        return front;
    }

    std::vector<Collider*> _found;
};

}  // namespace

void InstallWorldPointer(Application&) {
    Pointers::SetWorldHitSource(ColliderPicker());
}

}  // namespace cinder
