#pragma once

#include <optional>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AudioClip;
class Sprite;
class SpriteRenderer;

/// A puddle on the floor, turned at random: it fades in, breathes a little, fades out before its end and goes.
class PoisonPuddleView final : public Component {
public:
    static void Describe(TypeBuilder<PoisonPuddleView>& type);

    void Init(float radius, float lifetime, std::optional<Color> tint);
    void ApplyAlpha(float k);
    /// A white blot one unit across, soft at its rim; shared.
    static Asset<Sprite> GetFallbackSprite();

    // Authored on the template.
    Ref<SpriteRenderer> spriteRenderer;
    float visualScale = 1;
    float floorTiltX = 60;
    float fadeInSeconds = 0.25f;
    float fadeOutSeconds = 1.2f;
    float pulseAmount = 0.04f;
    float pulseSpeed = 2.5f;
    Asset<AudioClip> spawnSound;
    float spawnVolume = 0.4f;

private:
    void OnFrame() override;

    float _lifetime = 0.1f;
    float _age = 0;
    Vec3 _baseScale{1};
    Color _baseColor = colors::kWhite;
};

}  // namespace cinder
