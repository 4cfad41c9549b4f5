#include "engine/audio/sound_settings.h"

namespace cinder {
namespace {

/// The listener hears as if from this far above the ground, so a sound that passes close by does not jump sides.
constexpr float kListenerHeight = 6;

}  // namespace

float SoundSettings::GainAt(Vec2 offset) const {
    if (spatialBlend <= 0) return Clamp01(volume);
    const float nearest = std::max(minDistance, 0.001f);
    const float farthest = std::max(maxDistance, nearest + 0.001f);
    const float distance = Clamp(Length(offset), nearest, farthest);
    const float fade = rolloff == Rolloff::Linear ? InverseLerp(farthest, nearest, distance) : nearest / distance;
    return Clamp01(volume) * Lerp(1, fade, spatialBlend);
}

float SoundSettings::PanAt(Vec2 offset) const {
    return spatialBlend <= 0 ? 0 : Clamp01(spatialBlend) * offset.x / Length(Vec3(offset, kListenerHeight));
}

float SoundSettings::Speed() const {
    return Clamp(pitch, 0.01f, 4);
}

}  // namespace cinder
