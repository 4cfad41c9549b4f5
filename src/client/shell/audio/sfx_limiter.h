#pragma once

#include "base/math.h"
#include "engine/audio/audio_clip.h"

/// Plays short sounds in the world from a fixed pool, so that a large fight neither clips nor drowns what matters.
namespace cinder::SfxLimiter {

// Priorities: a larger number matters less.
inline constexpr int kOwnShotPriority = 16;
inline constexpr int kPlayerShotPriority = 96;
inline constexpr int kAllyShotPriority = 192;

/// May drop the sound, or stop another for it. `volume` must include the effects volume already.
void Play(const Asset<AudioClip>& clip, Vec2 position, float volume, int priority);

}  // namespace cinder::SfxLimiter
