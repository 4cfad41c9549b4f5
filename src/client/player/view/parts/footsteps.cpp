/*
 * Plays step sounds while the player walks, from a countdown that `Step` lowers by each frame's
 * time. When it runs out, a random clip sounds at a random pitch and `Cadence` sets the countdown
 * anew. Standing still resets it, so the first step of a walk sounds at once.
 */
#include "client/player/view/parts/footsteps.h"

#include <algorithm>

#include "base/log.h"
#include "base/random.h"
#include "client/shell/audio/volumes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

// Floor for pitch and cadence, both of which `Cadence` divides by: with minimums of zero in the
// template and a speed of zero, the wait would otherwise not be finite.
constexpr float kSlowest = 0.01f;

Random& Dice() {
    static Random random;
    return random;
}

}  // namespace

void Footsteps::EnsureSource(Object& owner) {
    if (footstepSource) return;
    auto* source = owner.Get<AudioSource>();
    if (!source) source = &owner.Add<AudioSource>();
    source->playOnEnable = false;
    source->loop = false;
    source->spatialBlend = 0;
    footstepSource = source;
}

float Footsteps::PitchFor(float animatorSpeed, float random) const {
    return std::max(kSlowest, std::max(minFootstepPitchScale, animatorSpeed) * random);
}

// The shorter of clip and rhythm wins. With an interval of 1 at speed 1 the rhythm gives 1 s; a
// 0.4 s clip at pitch 0.5 lasts 0.8 s, so the next step comes after 0.8 s.
float Footsteps::Cadence(float clipSeconds, float animatorSpeed, float pitch) const {
    const float cadence = std::max(kSlowest, std::max(minFootstepCadenceScale, animatorSpeed));
    const float byRhythm = footstepInterval / cadence;
    return clipSeconds > 0 ? std::min(clipSeconds / pitch, byRhythm) : byRhythm;
}

void Footsteps::Reset() {
    _footstepTimer = 0;
    _footstepWasMoving = false;
}

void Footsteps::Step(Object& owner, bool walking, float animatorSpeed, float frameSeconds) {
    if (footstepRunClips.empty()) {
        Log::Warning("[Footstep] No clips on {}. Add clips to Footstep Run Clips in PlayerView.", owner.Name());
        return;
    }
    if (!walking) return Reset();
    EnsureSource(owner);
    if (!_footstepWasMoving) {
        _footstepTimer = 0;
        _footstepWasMoving = true;
    }
    _footstepTimer -= frameSeconds;
    if (_footstepTimer > 0) return;
    const auto& clip = Dice().Pick(footstepRunClips);
    const float pitch = PitchFor(animatorSpeed, Dice().Range(footstepPitchMin, footstepPitchMax));
    if (clip && footstepSource) {
        footstepSource->pitch = pitch;
        footstepSource->PlayOneShot(clip, footstepVolume * SfxVolume::SavedVolume());
    }
    // A null clip plays nothing but still waits out the rhythm, as its length counts as 0.
    _footstepTimer = Cadence(clip ? clip->Length() : 0, animatorSpeed, pitch);
}

}  // namespace cinder
