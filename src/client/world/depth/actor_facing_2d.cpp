/*
 * Reads which way a visual faces from the world x of its own x axis, so mirrored parents count,
 * and turns it by negating its local x scale.
 */
#include "client/world/depth/actor_facing_2d.h"

#include <cmath>

#include "engine/scene/object.h"

namespace cinder::ActorFacing2D {

int WorldDirection(const Object* visual, int localForward) {
    constexpr float kEdgeOn = 1e-4f;
    if (!visual) return 0;
    const float forward = visual->LocalToWorldVector({1, 0, 0}).x * static_cast<float>(localForward);
    if (std::abs(forward) < kEdgeOn) return 0;
    return forward < 0 ? -1 : 1;
}

void SetWorldDirection(Object* visual, int direction, int localForward) {
    const int current = WorldDirection(visual, localForward);
    // Flips only when the signs differ; a second call changes nothing.
    if (direction != 0 && current != 0 && (current < 0) != (direction < 0)) {
        visual->SetLocalScale(visual->LocalScale() * Vec3(-1, 1, 1));
    }
}

}  // namespace cinder::ActorFacing2D
