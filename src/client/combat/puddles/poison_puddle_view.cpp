/*
 * Shows one puddle from its birth to its end. Init picks the renderer and sprite, then fixes the
 * base scale, base colour and lifetime; OnFrame derives the fade and the pulse from those bases
 * and the age, and destroys the owner when the time is up. Init must run first, since it replaces
 * the placeholder bases and starts the age at zero.
 */
#include "client/combat/puddles/poison_puddle_view.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/random.h"
#include "client/shell/audio/volumes.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset_field.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

// The floor for both the radius and the lifetime, so a zero or negative value still gives a tiny,
// brief puddle.
constexpr float kSmallest = 0.1f;
constexpr float kNarrowestSprite = 0.01f;
constexpr Color kFallbackColor{0.45f, 0.9f, 0.2f, 0.75f};
constexpr int kFallbackOrder = -1000;
constexpr int kFallbackSide = 64;

/// Built on first need and shared by every puddle; each lies turned its own way.
struct PuddleShared {
    Asset<Sprite> fallback;
    Random random;
};

}  // namespace

void PoisonPuddleView::Describe(TypeBuilder<PoisonPuddleView>& type) {
    type.Field("spriteRenderer", &PoisonPuddleView::spriteRenderer);
    type.Field("visualScale", &PoisonPuddleView::visualScale);
    type.Field("floorTiltX", &PoisonPuddleView::floorTiltX);
    type.Field("fadeInSeconds", &PoisonPuddleView::fadeInSeconds);
    type.Field("fadeOutSeconds", &PoisonPuddleView::fadeOutSeconds);
    type.Field("pulseAmount", &PoisonPuddleView::pulseAmount);
    type.Field("pulseSpeed", &PoisonPuddleView::pulseSpeed);
    type.Field("spawnSound", &PoisonPuddleView::spawnSound);
    type.Field("spawnVolume", &PoisonPuddleView::spawnVolume);
}

Asset<Sprite> PoisonPuddleView::GetFallbackSprite() {
    Asset<Sprite>& fallback = Service<PuddleShared>().fallback;
    if (fallback) return fallback;
    // Opaque out to three quarters of the radius, then fading to nothing at the rim.
    const auto texture = Texture::Paint("PoisonPuddle/Fallback", kFallbackSide, kFallbackSide,
                                        [](int x, int y) {
                                            constexpr float h = kFallbackSide / 2.0f;
                                            const float d = std::hypot(x + 0.5f - h, y + 0.5f - h);
                                            // With a half side of 32 pixels, a distance of 24
                                            // gives (1 - 0.75) * 4 = 1, a distance of 28 gives
                                            // 0.5, and from 32 outward the result is clamped to 0.
                                            const float a = Clamp01((1 - d / h) * 4);
                                            return Color32{255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
                                        },
                                        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp});
    fallback = Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = static_cast<float>(kFallbackSide)});
    return fallback;
}

void PoisonPuddleView::Init(float radius, float lifetime, std::optional<Color> tint) {
    if (!spriteRenderer) {
        SpriteRenderer* own = Owner().Get<SpriteRenderer>();
        spriteRenderer = own ? *own : Owner().Add<SpriteRenderer>();
    }
    SpriteRenderer& renderer = *spriteRenderer;
    // The fallback colour and sorting go with the fallback sprite; a renderer that has its own
    // sprite keeps what was authored.
    if (!renderer.GetSprite()) {
        renderer.SetSprite(GetFallbackSprite());
        renderer.SetColor(kFallbackColor);
        renderer.SetSorting(WorldSorting::kPark, kFallbackOrder);  // Under whoever steps in it.
    }
    const float width = renderer.GetSprite() ? renderer.GetSprite()->Size().x : 0;
    // The sprite's width is divided out, so the puddle is as wide as its radius asks whatever the
    // art's size: radius 1.5 with a sprite 2 units wide and a visual scale of 1 gives 3 / 2 = 1.5.
    const float s = std::max(radius, kSmallest) * 2 * visualScale / std::max(width, kNarrowestSprite);
    _baseScale = Vec3(s, s, 1);
    Owner().SetLocalScale(_baseScale);
    const float turn = Service<PuddleShared>().random.Range(0.0f, 360.0f);
    // The right-hand rotation acts first: the puddle turns about its own normal and is then
    // tilted, so the tilt is the same for every random turn.
    Owner().SetLocalRotation(glm::angleAxis(floorTiltX * kDegreesToRadians, Vec3(1, 0, 0)) *
                             glm::angleAxis(turn * kDegreesToRadians, Vec3(0, 0, 1)));
    if (tint) renderer.SetColor(*tint);
    // Read after the tint and before ApplyAlpha(0), which overwrites the renderer's colour; read
    // later, the base would have an alpha of 0 and the puddle would stay invisible.
    _baseColor = renderer.GetColor();
    _age = 0;
    _lifetime = std::max(lifetime, kSmallest);
    ApplyAlpha(0);
    if (spawnSound) {
        AudioSource::PlayAtPoint(spawnSound, Owner().Position2D(), spawnVolume * SfxVolume::SavedVolume());
    }
}

void PoisonPuddleView::OnFrame() {
    _age += static_cast<float>(Time::Delta());
    if (_age >= _lifetime) {
        Owner().Destroy();
        return;
    }
    const float in = fadeInSeconds > 0 ? std::min(_age / fadeInSeconds, 1.0f) : 1;
    // For a lifetime of 5 and a fade-out of 1.2, age 4.4 gives 0.6 / 1.2 = 0.5. In a short life
    // the two ramps overlap and the smaller one wins. With a fade-out of 0 the quotient is not
    // used.
    const float out = (_lifetime - _age) / fadeOutSeconds;
    ApplyAlpha(Clamp01(fadeOutSeconds > 0 ? std::min(in, out) : in));
    // Scaled from the base and not from the current scale, so the pulse does not pile up; an
    // amount of 0.04 swings between 96% and 104%.
    if (pulseAmount > 0) Owner().SetLocalScale(_baseScale * (1 + pulseAmount * std::sin(_age * pulseSpeed)));
}

// The factor is a share of the base alpha: a base of 0.75 and a factor of 0.5 give 0.375.
void PoisonPuddleView::ApplyAlpha(float k) {
    if (spriteRenderer) spriteRenderer->SetColor(_baseColor.WithAlpha(_baseColor.a * k));
}

}  // namespace cinder
