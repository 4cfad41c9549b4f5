/*
 * Builds two particle layers the first time a camera is prepared, then steers them from the late
 * frame: the owner moves onto the camera, the emitters are resized when the view changes, and the
 * wind is renewed at most ten times a second. `safeZone` picks the particle budget once, at the
 * build, and the wind strength at each weather update, so it has to be set before the first late
 * frame. Without a usable camera, or when disabled, the layers are stopped and emptied, and the
 * next `Prepare` starts them again.
 */
#include "client/world/seasonal/new_year_blizzard.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/math.h"
#include "client/world/world_layers.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/texture.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr double kCameraCheckSeconds = 0.5;
constexpr double kWindPeriod = 0.1;
constexpr float kDepth = -6;
constexpr Color32 kFlake{236, 246, 255, 255};

}  // namespace

void NewYearBlizzard::Describe(TypeBuilder<NewYearBlizzard>& type) {
    type.Field("safeZone", &NewYearBlizzard::safeZone);
}

bool NewYearBlizzard::IsWinterActive() {
    return IsWinterScene(Scenes::Active().Name());
}

int NewYearBlizzard::ParticleBudget() const {
    const int budget = safeZone ? HubParticleLimit : WildParticleLimit;
    return Screen::QualityLevel() == 0 ? budget >> 1 : budget;
}

void NewYearBlizzard::Build() {
    // A plus sign of three by three pixels.
    std::vector<Color32> pixels(9);
    for (const int index : {1, 3, 4, 5, 7}) pixels[static_cast<size_t>(index)] = kFlake;
    _texture = Texture::Create("WinterSnowflake", 3, 3);
    _texture->SetPixels(pixels);
    _material = Material::Create("WinterSnow", kUnlitShader);
    if (_material) _material->SetMainTexture(_texture);
    // Split in whole numbers: 480 gives 360 and 120, while 110 gives 82 and 27. The quality level
    // is read at the build, so a later change does not reach layers that exist.
    const int budget = ParticleBudget();
    _fine = Layer("Fine_Snow", budget * 3 / 4, false);
    _near = Layer("Windblown_Flakes", budget / 4, true);
}

ParticleSystem& NewYearBlizzard::Layer(std::string_view name, int particles, bool foreground) {
    auto& layer = Object::Create(std::string(name), &Owner()).Add<ParticleSystem>();
    ParticleSettings& settings = layer.settings;
    settings.loop = true;
    settings.prewarm = true;
    settings.duration = 4;
    settings.lifetime = 2;
    settings.speed = 0;
    settings.size = foreground ? Between<float>(0.08f, 0.14f) : Between<float>(0.04f, 0.08f);
    settings.color = foreground ? Color(0.88f, 0.94f, 1.0f, 0.8f) : Color(0.64f, 0.77f, 0.86f, 0.65f);
    // Flakes live in the owner's space, so they are carried along as it follows the camera.
    settings.space = ParticleSpace::Local;
    settings.shape = EmitterShape::Box;
    settings.maxParticles = particles;
    settings.velocityX = {5, 8};
    settings.velocityY = {-4, -2};
    settings.colorOverLife = Gradient::FadeInOut(0.12f, 0.75f);
    if (foreground) {
        settings.stretched = true;
        settings.velocityScale = 0.012f;
        settings.lengthScale = 1.1f;
    }
    if (_material) layer.SetMaterial(_material);
    layer.SetSortingLayer(WorldSorting::kPlayer);
    layer.SetSortingOrder(foreground ? 31001 : 31000);
    return layer;
}

void NewYearBlizzard::ApplyWind(ParticleSystem& layer, float density, bool foreground) const {
    const float baseSpeed = safeZone ? 2.0f : 7.0f;
    const float gain = safeZone ? 5.0f : 11.0f;
    // In the forest a density of 0.48 gives 7 + 11 * 0.48 = 12.28 units a second, and 15.35 in the
    // foreground.
    const float speed = (foreground ? 1.25f : 1.0f) * (baseSpeed + gain * Clamp01(density));
    // A flake lives 2 seconds, so this rate keeps about cap * density of them in the air: a cap of
    // 360 at density 0.5 emits 90 a second and holds 180.
    layer.settings.rate = static_cast<float>(layer.settings.maxParticles) * 0.5f * density;
    layer.settings.velocityX = {0.8f * speed, speed};
    layer.settings.velocityY = {-0.38f * speed, -0.22f * speed};
}

void NewYearBlizzard::Prepare(Camera& camera, double seconds) {
    _view = camera;
    if (!_fine) Build();
    Owner().SetPosition(Vec3(Vec2(camera.Owner().Position()), kDepth));

    const float height = 2 * camera.Size();
    const float aspect = camera.Aspect();
    // The remembered values start at 0, so the first call lays the boxes out. A view 16 by 10 gets
    // a box 20 by 12 centred on (-1.92, 0.8), which reaches 3.92 past the left edge and 0.08 past
    // the right.
    if (std::abs(height - _lastHeight) > 0.02f || std::abs(aspect - _lastAspect) > 0.001f) {
        _lastHeight = height;
        _lastAspect = aspect;
        // Wider than the view and shifted up-wind, so that flakes blown right and down still cover it.
        for (ParticleSystem* layer : {_fine.Get(), _near.Get()}) {
            layer->settings.boxSize = Vec2(height * aspect * 1.25f, height * 1.2f);
            layer->settings.shapeCenter = Vec2(height * aspect * -0.12f, height * 0.08f);
        }
    }
    if (seconds >= _nextWeatherUpdate) {
        _nextWeatherUpdate = seconds + kWindPeriod;
        // One swell takes about 27 seconds, and the density moves between `base` and 1 with it.
        const float s = Clamp01(0.5f + 0.5f * static_cast<float>(std::sin(0.23 * seconds)));
        const float base = safeZone ? 0.32f : 0.48f;
        const float density = base + (1 - base) * SmoothStep(0, 1, s);
        ApplyWind(*_fine, density, false);
        ApplyWind(*_near, density, true);
    }
    for (ParticleSystem* layer : {_fine.Get(), _near.Get()})
        if (!layer->IsEmitting()) layer->Play();
    _suspended = false;
}

void NewYearBlizzard::SimulatePreview(Camera& camera, double seconds) {
    // Twice a flake's lifetime, so the layers have reached their steady fill when they are paused.
    constexpr float kPreviewSeconds = 4;
    constexpr float kStep = 1.0f / 50;
    Prepare(camera, seconds);
    for (ParticleSystem* layer : {_fine.Get(), _near.Get()}) {
        layer->Clear();
        for (float time = 0; time < kPreviewSeconds; time += kStep) layer->Simulate(kStep);
        layer->SetPaused(true);
    }
}

void NewYearBlizzard::Suspend() {
    if (_suspended) return;
    // Holds until the next `Prepare`, so that a late frame without a camera does not stop and
    // clear the layers again each time.
    _suspended = true;
    for (const Ref<ParticleSystem>& layer : {_fine, _near}) {
        if (!layer) continue;
        layer->Stop();
        layer->Clear();
    }
}

void NewYearBlizzard::OnLateFrame() {
    const double now = Time::UnscaledNow();
    // Unscaled time keeps the lookup going while game time stands still. With no camera held it
    // runs on every frame instead of twice a second.
    if (!_view || now >= _nextCameraCheck) {
        _nextCameraCheck = now + kCameraCheckSeconds;
        Camera* main = Camera::Main();
        _view = main ? Ref<Camera>(*main) : Ref<Camera>();
    }
    if (!_view || !_view->IsActiveAndEnabled()) return Suspend();
    Prepare(*_view, Time::Now());
}

}  // namespace cinder
