#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/assets/asset.h"

namespace cinder {

class AudioClip;
class AudioSource;
class Object;

/// The local player's footsteps, in time with the walk.
class Footsteps {
public:
    // The template may carry other values.
    std::vector<Asset<AudioClip>> footstepRunClips;
    float footstepInterval = 1;
    float footstepVolume = 0.22f;
    float footstepPitchMin = 0.48f;
    float footstepPitchMax = 0.52f;
    float minFootstepCadenceScale = 0.9f;
    float minFootstepPitchScale = 0.95f;

    /// The object's own source, or a new one that plays flat, not positioned.
    void EnsureSource(Object& owner);
    /// `walking` is true while the legs walk on foot; `animatorSpeed` the playback speed.
    void Step(Object& owner, bool walking, float animatorSpeed, float frameSeconds);
    void Reset();

    /// Seconds until the next step, for a clip of that length at that playback speed.
    float Cadence(float clipSeconds, float animatorSpeed, float pitch) const;
    float PitchFor(float animatorSpeed, float random) const;

    Ref<AudioSource> footstepSource;

private:
    float _footstepTimer = 0;
    bool _footstepWasMoving = false;
};

}  // namespace cinder
