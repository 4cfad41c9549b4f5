/*
 * Closes the gap that opens at a knee when thigh and shin are animated apart. Configure stores the
 * animator and the joints; OnLateFrame then shifts the shins in world space without turning them,
 * and rests while the animator is gone or disabled.
 */
#include "client/combat/peaceful/seasonal_human_leg_alignment.h"

#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void SeasonalHumanLegAlignment::Describe(TypeBuilder<SeasonalHumanLegAlignment>& type) {
    // After the animators have posed the legs.
    type.Order(100);
    type.Field("sourceAnimator", &SeasonalHumanLegAlignment::sourceAnimator);
    type.Field("joints", &SeasonalHumanLegAlignment::joints);
}

void SeasonalHumanLegAlignment::Configure(Ref<Animator> animator, std::vector<Joint> connections) {
    sourceAnimator = std::move(animator);
    joints = std::move(connections);
}

void SeasonalHumanLegAlignment::OnLateFrame() {
    const Animator* animator = sourceAnimator.Get();
    if (!animator || !animator->IsEnabled()) return;
    for (const Joint& joint : joints) {
        Object* thigh = joint.thigh.Get();
        Object* shin = joint.shin.Get();
        if (!thigh || !shin) continue;
        // A thigh knee at (1, 2) and a shin knee at (1, 1.5) give a gap of (0, 0.5).
        const Vec3 gap = thigh->LocalToWorld(joint.thighKnee) - shin->LocalToWorld(joint.shinKnee);
        shin->SetPosition(shin->Position() + gap);
    }
}

}  // namespace cinder
