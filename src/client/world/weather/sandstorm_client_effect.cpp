/*
 * Covers the view with a sandstorm hung from the main camera, either an instantiated template or
 * haze, clouds, grains and vignette built in code. SetActive states what is wanted and starts or
 * stops emission; OnLateFrame moves the fade, recovers from a lost or changed camera and hides the
 * root when the fade ends. _isPrefab separates the two kinds: a template keeps its own look, while
 * the built storm gets its colours, tints, sizes and rates anew each frame, largely from one
 * density value.
 */
#include "client/world/weather/sandstorm_client_effect.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/noise.h"
#include "client/world/weather/weather_overlay.h"
#include "engine/assets/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/shader.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"

namespace cinder {
namespace {

// Stacked directly above the haze at 32000, with the vignette on top so that it darkens clouds and
// grains too.
constexpr int kCloudsOrder = 32001;
constexpr int kGrainsOrder = 32002;
constexpr int kVignetteOrder = 32003;
// Both ceilings leave ample room: 3 clouds a second living up to 4.8 s make about 15 at once, and
// 280 grains a second living up to 1.42 s make about 400.
constexpr int kMostClouds = 80;
constexpr int kMostGrains = 2500;
constexpr int kVignetteSize = 128;
constexpr int kSoftDotSize = 64;

/// A square texture whose white pixels take the alpha of `shape(u, v)`, u and v running from -1 to 1.
template <class Shape>
Asset<Texture> RoundTexture(std::string name, int size, Shape shape) {
    return Texture::Paint(std::move(name), size, size,
                          [&](int x, int y) {
                              // The added half samples pixel centres: at size 64 the values run
                              // from -0.984 to 0.984, evenly about the middle.
                              const float u = (y + 0.5f) / size * 2 - 1;
                              const float v = (x + 0.5f) / size * 2 - 1;
                              return Color32{255, 255, 255, static_cast<uint8_t>(Clamp01(shape(u, v)) * 255)};
                          },
                          {.filter = TextureFilter::Bilinear});
}

Asset<Sprite> PaintVignetteSprite() {
    auto texture = RoundTexture("SandstormVignette", kVignetteSize, [](float u, float v) {
        // Clear up to a radius of 0.42 and full from 1.2 on, with a smooth step between. The
        // middle of an edge, at radius 1, gives t = 0.74 and an alpha of 0.84; the corners, at
        // 1.41, are full.
        const float t = Clamp01((std::sqrt(u * u + v * v) / 1.2f - 0.35f) / 0.65f);
        return 3 * t * t - 2 * t * t * t;
    });
    // As many pixels per unit as the texture is wide makes the sprite one unit across, so
    // FitToCamera can use view sizes directly as its scale.
    return Sprite::Create(texture, {.pivot = Vec2(0.5f), .pixelsPerUnit = kVignetteSize});
}

Asset<Texture> PaintSoftDotTexture() {
    return RoundTexture("SandstormSoftDot", kSoftDotSize, [](float u, float v) {
        const float d = u * u + v * v;
        // The factor (1 - d) brings the alpha to zero at the circle's rim; the exponential alone
        // would still be 0.03 there and leave a visible edge.
        return d >= 1 ? 0.0f : (1 - d) * std::exp(-3.5f * d);
    });
}

/// The storm's own pictures, made once and shared by the storms under every camera.
struct SandstormPictures {
    Asset<Sprite> vignette = PaintVignetteSprite();
    Asset<Texture> softDot = PaintSoftDotTexture();
};

Asset<Sprite> GetVignetteSprite() {
    return Service<SandstormPictures>().vignette;
}

Asset<Texture> GetSoftDotTexture() {
    return Service<SandstormPictures>().softDot;
}

SpriteRenderer& AddSprite(Object& root, std::string name, Asset<Sprite> sprite, int order) {
    auto& renderer = Object::Create(std::move(name), &root).Add<SpriteRenderer>(std::move(sprite));
    renderer.SetSortingLayer(SandstormClientEffect::kSortingLayer);
    renderer.SetSortingOrder(order);
    return renderer;
}

void ForEachSystem(Object* root, auto action) {
    if (!root) return;
    for (ParticleSystem* system : root->FindAllInChildren<ParticleSystem>(Include::Inactive)) action(*system);
}

}  // namespace

// The two noises are read along separate rows, so swell and gust vary independently. Cubing keeps
// middling gusts small and lets strong ones stand out: with both at 0.5 the sum is 0.7 + 0.15 +
// 0.075 = 0.925. It never falls below 0.7 for noise that is not negative, and strong gusts are cut
// off at 1.
float SandstormClientEffect::DensityAt(double unscaledTime) {
    const auto t = static_cast<float>(unscaledTime);
    const float swell = PerlinNoise(0.35f * t, 0.5f);
    const float gust = PerlinNoise(0.9f * t, 7.3f);
    return Clamp01(0.7f + 0.3f * swell + 0.6f * gust * gust * gust);
}

void SandstormClientEffect::SetActive(bool active) {
    _active = active;
    if (!active) return StopEmitting();
    EnsureBuilt();
    PlayParticles();
}

void SandstormClientEffect::PlayParticles() {
    ForEachSystem(_root.Get(), [](ParticleSystem& system) {
        if (!system.IsEmitting()) system.Play();
    });
}

void SandstormClientEffect::StopEmitting() {
    ForEachSystem(_root.Get(), [](ParticleSystem& system) { system.Stop(); });
}

// Reuses the storm while it hangs from the current main camera, and otherwise builds a new one.
// Without a camera nothing is built, and OnLateFrame tries again while the storm is active.
void SandstormClientEffect::EnsureBuilt() {
    Camera* camera = Camera::Main();
    if (!camera) return;
    if (_root && _cam.Get() == camera) {
        if (!_root->IsActiveSelf()) _root->SetActive(true);
        return;
    }
    if (_root) _root->Destroy();
    _cam = *camera;
    if (const auto prefab = Resources::Probe<Template>(kPrefabPath)) {
        // The template path leaves the haze, vignette and particle fields unset, so this flag must
        // keep OnLateFrame away from FitToCamera, which dereferences them.
        _isPrefab = true;
        _root = prefab->Instantiate(&camera->Owner());
        _root->SetLocalPosition(Vec3(0, 0, 1));
        return;
    }
    _isPrefab = false;
    Build(*camera);
}

void SandstormClientEffect::Build(Camera& camera) {
    Object& root = Object::Create("ПесчанаяБуря", &camera.Owner());
    root.SetLocalPosition(Vec3(0, 0, 1));
    // Must be set before BuildClouds and BuildGrains, because NewParticleSystem attaches to _root.
    _root = root;

    _haze = AddSprite(root, "Дымка", WeatherOverlay::WhiteSquare(), kSortingOrder);

    BuildClouds();
    BuildGrains();

    _vignette = AddSprite(root, "Виньетка", GetVignetteSprite(), kVignetteOrder);
    // Starts transparent so that nothing flashes up before OnLateFrame applies the fade.
    // FitToCamera comes last because it needs all four parts.
    _haze->SetColor(HazeColor.WithAlpha(0));
    _vignette->SetColor(VignetteColor.WithAlpha(0));
    FitToCamera(1);
}

void SandstormClientEffect::BuildClouds() {
    ParticleSystem& clouds = NewParticleSystem("ПылевыеОблака", kCloudsOrder);
    clouds.settings.maxParticles = kMostClouds;
    clouds.settings.color = {CloudColorA.WithAlpha(CloudAlpha), CloudColorB.WithAlpha(CloudAlpha * 0.8f)};
    clouds.settings.rotation = {0, 2 * kPi};
    clouds.settings.spin = {-0.4f, 0.4f};
    clouds.settings.colorOverLife = Gradient::FadeInOut(0.2f, 0.75f);
    clouds.settings.sizeOverLife = {0.8f, 1.3f};
    // Kept across rebuilds for a new camera, and created again only while it is null.
    if (!_cloudMat) _cloudMat = Material::Create("SandstormClouds", kUnlitShader);
    if (_cloudMat) {
        _cloudMat->SetMainTexture(GetSoftDotTexture());
        clouds.SetMaterial(_cloudMat);
    }
    _clouds = clouds;
}

void SandstormClientEffect::BuildGrains() {
    ParticleSystem& grains = NewParticleSystem("Песчинки", kGrainsOrder);
    grains.settings.maxParticles = kMostGrains;
    grains.settings.color = {GrainColorA, GrainColorB};
    grains.settings.noiseStrength = 1.5f;
    grains.settings.noiseFrequency = 0.5f;
    grains.settings.noiseScrollSpeed = 1;
    grains.settings.colorOverLife = Gradient::FadeInOut(0.1f, 0.85f);
    grains.settings.stretched = true;
    grains.settings.lengthScale = 1.5f;
    grains.settings.velocityScale = 0.03f;
    if (!_grainMat) _grainMat = Material::Create("SandstormGrains", kUnlitShader);
    if (_grainMat) grains.SetMaterial(_grainMat);
    _grains = grains;
}

ParticleSystem& SandstormClientEffect::NewParticleSystem(std::string name, int order) {
    ParticleSystem& system = WeatherOverlay::NewParticles(std::move(name), *_root, kSortingLayer, order);
    system.settings.scalesWithHierarchy = true;
    return system;
}

void SandstormClientEffect::FitToCamera(float density) {
    const float height = WeatherOverlay::ViewHeight(*_cam);
    const float width = height * _cam->Aspect();
    const float wind = WindScreensPerSec * width;
    _haze->Owner().SetLocalScale(Vec3(1.2f * width, 1.2f * height, 1));
    _vignette->Owner().SetLocalScale(Vec3(1.02f * width, 1.02f * height, 1));

    ParticleSettings& grains = _grains->settings;
    _grains->Owner().SetLocalPosition(Vec3(-0.6f * width, 0, 0));
    grains.boxSize = Vec2(0.5f, 1.3f * height);
    grains.size = {0.003f * height, 0.009f * height};
    grains.lifetime = {1.25f * width / (1.3f * wind), 1.25f * width / (0.8f * wind)};
    grains.velocityX = {0.8f * wind, 1.3f * wind};
    grains.velocityY = {-0.15f * height, 0.05f * height};
    grains.rate = GrainsPerScreenPerSec * density;

    ParticleSettings& clouds = _clouds->settings;
    // Clouds drift at 0.45 of the wind and live 3.2 to 4.8 s. They are up to 0.9 heights large, so
    // they start 0.4 widths outside the left edge; at 16:9 half a large cloud is 0.25 widths, and
    // it does not pop into view.
    const float cloudWind = 0.45f * wind;
    _clouds->Owner().SetLocalPosition(Vec3(-0.9f * width, 0, 0));
    clouds.boxSize = Vec2(0.5f, 1.2f * height);
    clouds.size = {0.45f * height, 0.9f * height};
    clouds.lifetime = {1.9f * width / (1.2f * cloudWind), 1.9f * width / (0.8f * cloudWind)};
    clouds.velocityX = {0.8f * cloudWind, 1.2f * cloudWind};
    clouds.velocityY = {-0.05f * height, 0.05f * height};
    clouds.rate = CloudsPerScreenPerSec * density;
}

void SandstormClientEffect::OnLateFrame() {
    if (!_active && !_root) return;
    if (_active && (!_root || !_cam || _cam.Get() != Camera::Main())) {
        EnsureBuilt();
        PlayParticles();
    }
    if (!_root || !_cam) return;

    _alpha = MoveTowards(_alpha, _active ? 1.0f : 0.0f, Time::UnscaledDelta() / FadeSeconds);
    if (!_isPrefab) {
        const double now = Time::UnscaledNow();
        // The same swell as in DensityAt, so that the clouds' tint rises and falls in step with
        // the density; change both together.
        const float swell = PerlinNoise(0.35f * static_cast<float>(now), 0.5f);
        const float density = DensityAt(now);
        _haze->SetColor(HazeColor.WithAlpha(density * HazeAlpha * _alpha));
        _vignette->SetColor(VignetteColor.WithAlpha(VignetteAlpha * _alpha));
        // Tinting the material also fades particles already in the air, which the start colours
        // set at build time cannot do.
        if (_cloudMat) _cloudMat->SetTint(Color(1, 1, 1, _alpha * (0.8f + 0.3f * Clamp01(swell))));
        if (_grainMat) _grainMat->SetTint(Color(1, 1, 1, GrainAlpha * _alpha));
        FitToCamera(density);
    }
    if (!_active && _alpha <= 0.001f) {
        // Clouds can live 4.8 s but the fade takes 1.5 s, so without clearing, old ones could
        // reappear when the root is next shown.
        ForEachSystem(_root.Get(), [](ParticleSystem& system) { system.Clear(); });
        _root->SetActive(false);
    } else if (!_root->IsActiveSelf()) {
        _root->SetActive(true);
    }
}

void SandstormClientEffect::OnDestroy() {
    if (_root) _root->Destroy();
}

}  // namespace cinder
