/*
 * Measures how far the owning creature or companion moved since the last frame, smooths that into
 * a speed, and feeds the animator a gait blend and a stride rate. OnEnable finds the owner up the
 * hierarchy and takes its position as the starting point; without an owner or an active animator
 * OnFrame does nothing.
 */
#include "client/combat/seasonal/wolf_locomotion.h"

#include <algorithm>
#include <cmath>

#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_view.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kSmoothing = 12;  ///< How fast the measured speed is followed, a second.
constexpr float kTrotShare = 1.65f;
constexpr float kGallopShare = 0.85f;
constexpr float kSlowestReference = 0.1f;

}  // namespace

void WolfLocomotion::Describe(TypeBuilder<WolfLocomotion>& type) {
    type.Order(100);
    type.Field("trotSpeed", &WolfLocomotion::trotSpeed);
    type.Field("gallopSpeed", &WolfLocomotion::gallopSpeed);
}

void WolfLocomotion::OnEnable() {
    animator = Owner().Get<Animator>();
    owner = nullptr;
    if (NpcView* view = Owner().FindInParents<NpcView>(Include::Inactive)) {
        owner = &view->Owner();
    } else if (CompanionView* companion = Owner().FindInParents<CompanionView>(Include::Inactive)) {
        owner = &companion->Owner();
    }
    previous = owner ? owner->Position2D() : Vec2(0);
    speed = 0;
    if (animator && animator->Controller()) {
        animator->SetFloat(Gait, 1);
        animator->SetFloat(Rate, 1);
    }
}

void WolfLocomotion::OnFrame() {
    const float dt = Time::Delta();
    if (!owner || !animator || !animator->IsActiveAndEnabled() || dt <= 0.0001f) return;

    const Vec2 position = owner->Position2D();
    const float moved = glm::distance(previous, position);
    previous = position;
    // The previous position is already updated, so the next frame measures from the place after
    // the snap.
    if (moved > kSnapDistance) {
        speed = 0;
        return;
    }
    const float measured = std::min(moved / dt, kTopSpeed);
    // The exponential makes the smoothing independent of the frame rate: at 60 frames a second a
    // frame closes 1 - exp(-0.2), about 18% of the gap.
    speed += (measured - speed) * Clamp(1 - std::exp(-kSmoothing * dt), 0.0f, 1.0f);

    const float trotRef = trotSpeed * kTrotShare;
    const float gallopRef = gallopSpeed * kGallopShare;
    // With the default speeds the references are 1.98 and 4.59, so speed 3 gives a gait of 0.39, a
    // reference of 2.84 and a rate of 1.06. Equal references would divide by zero, hence the
    // separate case.
    const float gait = trotRef == gallopRef ? 0 : Clamp((speed - trotRef) / (gallopRef - trotRef), 0.0f, 1.0f);
    const float reference = trotSpeed + (gallopSpeed - trotSpeed) * gait;
    const float rate = Clamp(speed / std::max(reference, kSlowestReference), kMinRate, kMaxRate);
    animator->SetFloat(Gait, gait);
    animator->SetFloat(Rate, rate);
}

}  // namespace cinder
