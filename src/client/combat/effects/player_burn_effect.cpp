/*
 * Plays a looping sprite animation and a flickering light while a player burns. SetBurning
 * switches both on or off, and OnFrame advances them in between. The light is shared with the
 * player's torch, so putting out the fire restores its authored intensity and turns it off only
 * when the torch isn't lit.
 */
#include "client/combat/effects/player_burn_effect.h"

#include <algorithm>

#include "base/noise.h"
#include "base/random.h"
#include "client/player/view/player_view.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/light.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

constexpr float kSeedRange = 100;

/// Each fire flickers in its own way.
struct FlickerSeeds {
    Random random;
};

}  // namespace

void PlayerBurnEffect::Describe(TypeBuilder<PlayerBurnEffect>& type) {
    type.Field("spriteRenderer", &PlayerBurnEffect::spriteRenderer);
    type.Field("image", &PlayerBurnEffect::image);
    type.Field("frames", &PlayerBurnEffect::frames);
    type.Field("fps", &PlayerBurnEffect::fps);
    type.Field("effectRoot", &PlayerBurnEffect::effectRoot);
    type.Field("burnLight", &PlayerBurnEffect::burnLight);
    type.Field("lightIntensity", &PlayerBurnEffect::lightIntensity);
    type.Field("flickerAmount", &PlayerBurnEffect::flickerAmount);
    type.Field("flickerSpeed", &PlayerBurnEffect::flickerSpeed);
}

void PlayerBurnEffect::OnCreate() {
    if (PlayerView* view = Owner().FindInParents<PlayerView>(Include::Inactive)) _ownerView = *view;
    if (!effectRoot) {
        if (spriteRenderer) {
            effectRoot = spriteRenderer->Owner();
        } else if (image) {
            effectRoot = image->Owner();
        }
    }
    SetShown(effectRoot, false);
    // The seed is one coordinate of the noise in OnFrame and time is the other, so fires with
    // different seeds flicker out of step.
    _flickerSeed = Service<FlickerSeeds>().random.Value() * kSeedRange;
    if (Light* light = burnLight.Get()) {
        // Read before any burning changes it; SetBurning puts this value back.
        _baseLightIntensity = light->intensity;
        if (!IsTorchLit()) light->Owner().SetActive(false);
    }
}

bool PlayerBurnEffect::IsTorchLit() const {
    return _ownerView && _ownerView->CurrentLightMode() == LightMode::Torch;
}

// Calling this with true again restarts the animation from its first frame.
void PlayerBurnEffect::SetBurning(bool burning) {
    _burning = burning;
    SetShown(effectRoot, burning);
    if (Light* light = burnLight.Get()) {
        if (!burning) {
            light->intensity = _baseLightIntensity;
            if (!IsTorchLit()) light->Owner().SetActive(false);
            return;
        }
        light->Owner().SetActive(true);
    } else if (!burning) {
        return;
    }
    _frameTimer = 0;
    _frameIndex = 0;
    ShowFrame();
}

void PlayerBurnEffect::OnFrame() {
    if (!_burning) return;
    if (Light* light = burnLight.Get()) {
        light->Owner().SetActive(true);
        const float noise = PerlinNoise(_flickerSeed, static_cast<float>(Time::Now()) * flickerSpeed);
        // Noise of 0.5 leaves lightIntensity as it is; 0.75 adds half of flickerAmount and 0.25
        // takes half away.
        light->intensity = lightIntensity + (noise - 0.5f) * 2 * flickerAmount;
    }
    if (frames.empty()) return;
    _frameTimer += static_cast<float>(Time::Delta());
    // An fps below 1 counts as 1. At 10 fps the step is 0.1 s: a delta of 0.25 s advances one
    // frame and leaves 0.15 s in the timer, so the next call advances again.
    const float step = 1 / std::max(fps, 1.0f);
    if (_frameTimer < step) return;
    // At most one frame a frame, however long it was.
    _frameTimer -= step;
    _frameIndex = (_frameIndex + 1) % static_cast<int>(frames.size());
    ShowFrame();
}

void PlayerBurnEffect::ShowFrame() {
    if (frames.empty()) return;
    const Asset<Sprite>& frame = frames[std::clamp(_frameIndex, 0, static_cast<int>(frames.size()) - 1)];
    if (spriteRenderer) spriteRenderer->SetSprite(frame);
    if (image) image->SetSprite(frame);
}

}  // namespace cinder
