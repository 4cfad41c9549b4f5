/*
 * Lays a tinted haze and falling drops over the view. SetActive records the wanted state and
 * builds what is lacking; from then on OnLateFrame rebuilds after a change of camera or source
 * rain, moves the fade, refits both parts to the view and hides them once the fade has ended. The
 * drops are a clone of the camera's rain or, without one, a particle system held in _fallbackPs,
 * and that field also decides how they are sized.
 */
#include "client/world/weather/acid_rain_client_effect.h"

#include <algorithm>

#include "base/math.h"
#include "base/noise.h"
#include "client/player/view/camera/main_camera.h"
#include "client/world/weather/weather_overlay.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr int kDropsOrder = 31901;
constexpr int kMostDrops = 2000;
// In view heights from the centre: half the view is 0.5, so drops start 0.15 of a height above its
// top edge.
constexpr float kAboveTheView = 0.65f;
/// The haze is a little larger than the view, and breathes between 0.75 and 1.15 of its strength.
constexpr float kHazeOversize = 1.2f;
constexpr float kBreathSpeed = 0.3f;

/// Keeps a gradient's fading but lets the start colour show.
void KeepOnlyTheFade(Gradient& gradient) {
    // Without keys there is no fading to keep, so the gradient stays empty.
    if (gradient.colorKeys.empty() && gradient.alphaKeys.empty()) return;
    gradient.colorKeys = {{.at = 0}, {.at = 1}};
    if (gradient.alphaKeys.empty()) gradient.alphaKeys = {{.at = 0, .value = 1}, {.at = 1, .value = 1}};
}

Object* CameraRain() {
    return MainCamera::Instatnce ? MainCamera::Instatnce->Rain.Get() : nullptr;
}

}  // namespace

void AcidRainClientEffect::SetActive(bool active) {
    _active = active;
    if (active) EnsureBuilt();
    SetDropsEmitting(active);
}

// Does nothing without a main camera; OnLateFrame tries again while the effect is active. The haze
// is rebuilt for a new camera and the drops for a new source rain. _cam must be set before
// BuildDrops, whose fallback hangs from it.
void AcidRainClientEffect::EnsureBuilt() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    if (camera != _cam.Get() || !_hazeRoot) {
        if (_hazeRoot) _hazeRoot->Destroy();
        _cam = *camera;
        Object& root = Object::Create("КислотныйДождь_Дымка", &camera->Owner());
        root.SetLocalPosition(Vec3(0, 0, 1));
        Object& haze = Object::Create("Дымка", &root);
        auto& renderer = haze.Add<SpriteRenderer>(WeatherOverlay::WhiteSquare());
        renderer.SetSortingLayer(kSortingLayer);
        renderer.SetSortingOrder(kSortingOrder);
        renderer.SetColor(HazeColor.WithAlpha(0));
        _hazeRoot = root;
        _haze = renderer;
    }
    // The end of a fade leaves both parts inactive, so the next acid rain has to show them again.
    if (!_hazeRoot->IsActiveSelf()) _hazeRoot->SetActive(true);
    if (!_drops || SourceRainChanged()) BuildDrops();
    if (!_drops->IsActiveSelf()) _drops->SetActive(true);
}

bool AcidRainClientEffect::SourceRainChanged() const {
    return CameraRain() != _sourceRain.Get();
}

// Remembers the source even when it is null, so that SourceRainChanged notices a camera rain that
// turns up later and a clone replaces the fallback.
void AcidRainClientEffect::BuildDrops() {
    if (_drops) _drops->Destroy();
    _drops = nullptr;
    _fallbackPs = nullptr;
    Object* source = CameraRain();
    _sourceRain = source ? Ref<Object>(*source) : Ref<Object>();
    if (!source) return BuildFallbackRain();

    Object& copy = source->Clone(source->Parent());
    copy.SetName("КислотныйДождь");
    copy.SetLocalPosition(source->LocalPosition());
    copy.SetLocalRotation(source->LocalRotation());
    copy.SetLocalScale(source->LocalScale());
    copy.SetActive(true);
    // Inactive systems are included because the source may be cloned while ordinary rain is
    // hidden.
    for (ParticleSystem* system : copy.FindAllInChildren<ParticleSystem>(Include::Inactive)) {
        system->settings.color = {DropColorA, DropColorB};
        KeepOnlyTheFade(system->settings.colorOverLife);
    }
    for (SpriteRenderer* sprite : copy.FindAllInChildren<SpriteRenderer>(Include::Inactive))
        sprite->SetColor(DropColorA.WithAlpha(sprite->GetColor().a));
    _drops = copy;
}

void AcidRainClientEffect::BuildFallbackRain() {
    ParticleSystem& system =
        WeatherOverlay::NewParticles("КислотныйДождь_Капли", _cam->Owner(), kSortingLayer, kDropsOrder);
    Object& drops = system.Owner();
    drops.SetLocalPosition(Vec3(0, 0, 1));
    ParticleSettings& settings = system.settings;
    settings.maxParticles = kMostDrops;
    settings.color = {DropColorA, DropColorB};
    settings.stretched = true;
    settings.lengthScale = 2;
    settings.velocityScale = 0.04f;
    _drops = drops;
    _fallbackPs = system;
    const float height = WeatherOverlay::ViewHeight(*_cam);
    FitFallback(height * _cam->Aspect(), height);
}

// Sizes follow the view, so OnLateFrame repeats this each frame. At a fall of 1.6 heights a
// second, drops live 0.81 to 0.94 s. The slowest with the shortest life covers 0.9 * 1.6 * 0.81 =
// 1.17 heights, from 0.65 above the centre to 0.52 below it, just past the bottom edge at 0.5.
void AcidRainClientEffect::FitFallback(float width, float height) {
    ParticleSettings& settings = _fallbackPs->settings;
    _fallbackPs->Owner().SetLocalPosition(Vec3(0, kAboveTheView * height, 1));
    settings.boxSize = Vec2(1.4f * width, 0.5f);
    settings.size = {0.003f * height, 0.006f * height};
    const float fall = 1.6f * height;
    settings.lifetime = {1.3f * height / fall, 1.5f * height / fall};
    // The drops slant to the left.
    settings.velocityX = {-0.25f * fall, -0.15f * fall};
    settings.velocityY = {-1.1f * fall, -0.9f * fall};
    settings.rate = DropsPerScreenPerSec;
}

void AcidRainClientEffect::SetDropsEmitting(bool emitting) {
    if (!_drops) return;
    for (ParticleSystem* system : _drops->FindAllInChildren<ParticleSystem>(Include::Inactive)) {
        if (emitting && !system->IsEmitting()) system->Play();
        if (!emitting && system->IsEmitting()) system->Stop();
    }
}

void AcidRainClientEffect::OnLateFrame() {
    // Keeps running after SetActive(false) until the parts are gone, because the fade out happens
    // here.
    if (!_active && !_hazeRoot && !_drops) return;
    if (_active && (!_cam || _cam.Get() != Camera::Main() || !_hazeRoot || !_drops || SourceRainChanged())) {
        EnsureBuilt();
        SetDropsEmitting(true);
    }
    _alpha = MoveTowards(_alpha, _active ? 1.0f : 0.0f, Time::UnscaledDelta() / FadeSeconds);

    if (_haze && _cam) {
        // Breath runs from 0 to 1, which gives a fully faded-in haze an alpha between 0.105 and
        // 0.161.
        const float breath = Clamp01(PerlinNoise(static_cast<float>(Time::UnscaledNow()) * kBreathSpeed, 3.1f));
        _haze->SetColor(HazeColor.WithAlpha((0.75f + 0.4f * breath) * HazeAlpha * _alpha));
        const float height = WeatherOverlay::ViewHeight(*_cam);
        _haze->Owner().SetLocalScale(Vec3(kHazeOversize * height * _cam->Aspect(), kHazeOversize * height, 1));
        if (_fallbackPs) FitFallback(height * _cam->Aspect(), height);
    }
    // A copy of the camera's rain grows and shrinks with the view, as the rain does.
    if (_drops && !_fallbackPs && MainCamera::Instatnce) _drops->SetLocalScale(MainCamera::Instatnce->RainScale());
    if (!_active && _alpha <= 0.001f) {
        SetShown(_hazeRoot, false);
        SetShown(_drops, false);
    }
}

// Both parts hang from the camera's side of the scene, not from this component's owner, so they
// have to be destroyed by hand.
void AcidRainClientEffect::OnDestroy() {
    if (_hazeRoot) _hazeRoot->Destroy();
    if (_drops) _drops->Destroy();
}

}  // namespace cinder
