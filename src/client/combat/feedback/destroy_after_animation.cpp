/*
 * Schedules the effect's destruction when it starts, after the length of its animator's state 0,
 * or after the fallback time if there is no animator or controller.
 */
#include "client/combat/feedback/destroy_after_animation.h"

#include "engine/animation/animator.h"
#include "engine/scene/object.h"

namespace cinder {

void DestroyAfterAnimation::EnsureOn(Object& effect) {
    effect.GetOrAdd<DestroyAfterAnimation>();
}

void DestroyAfterAnimation::OnStart() {
    float seconds = FallbackSeconds;
    if (Animator* animator = Owner().Get<Animator>(); animator && animator->Controller()) {
        seconds = animator->StateLength(0);
    }
    Owner().Destroy(Seconds(seconds));
}

}  // namespace cinder
