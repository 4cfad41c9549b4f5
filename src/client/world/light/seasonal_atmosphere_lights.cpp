/*
 * Shares a fixed pool of point lights among a scene's prop fixtures, and runs single flickering
 * fire lights, both scaled by how dark the ambient level is. The frame hooks limit their own rate,
 * refresh a cached camera and daylight, and hand these with the time to Evaluate or
 * UpdateLighting, which make the lighting decisions. Those two make their lights on demand, so
 * they can also be called directly. A null camera or a bright ambient level leaves every light
 * off.
 */
#include "client/world/light/seasonal_atmosphere_lights.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "base/noise.h"
#include "client/startup/loading/scene_loader.h"
#include "client/world/light/night_light_level.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr double kTickSeconds = 0.1;
constexpr double kLookupSeconds = 1;
constexpr double kWarmTickSeconds = 1.0 / 15;
constexpr float kPoolInnerRadius = 0.18f;
constexpr float kLightDepth = -1;
constexpr Color kFlameColor(1, 0.55f, 0.22f, 1);
constexpr float kFlameIntensity = 1.05f;

/// The camera that lights follow: the one they had while it is still in use, else the main camera.
void FollowView(Ref<Camera>& view) {
    // A camera that was switched off is replaced here. With no main camera either, the view
    // becomes null, which the callers treat as nothing to light.
    if (view && view->IsActiveAndEnabled()) return;
    Camera* main = Camera::Main();
    view = main ? Ref<Camera>(*main) : Ref<Camera>();
}

// Looks only at the loading screen's light and does not search the scene as FindDaylight does.
// While this is null the ambient level counts as full day, so the pool stays dark.
Light* LoadingScreenLight() {
    if (!SceneLoader::Instatnce || !SceneLoader::Instatnce->lightObj) return nullptr;
    return SceneLoader::Instatnce->lightObj->Get<Light>();
}

/// Half the width and height of what the camera sees, and its centre.
struct ViewArea {
    // Size is half the view's height: a size of 5 at an aspect of 1.6 gives half extents of 8 by
    // 5.
    Vec2 centre;
    float halfWidth;
    float halfHeight;

    explicit ViewArea(const Camera& camera)
        : centre(camera.Owner().Position()), halfWidth(camera.Size() * camera.Aspect()), halfHeight(camera.Size()) {}
};

}  // namespace

void HalloweenAtmosphere::Describe(TypeBuilder<HalloweenAtmosphere>& type) {
    type.Field("fixtures", &HalloweenAtmosphere::fixtures);
}

void ValentineAtmosphere::Describe(TypeBuilder<ValentineAtmosphere>& type) {
    type.Field("fixtures", &ValentineAtmosphere::fixtures);
}

void SeasonalPropLights::Describe(TypeBuilder<SeasonalPropLights>& type) {
    type.Field("fixtures", &SeasonalPropLights::fixtures);
}

void SeasonalAtmosphereLights::Initialize() {
    // The first slot stands for the whole pool, because all slots are filled in the same call.
    if (_pool[0]) return;
    for (int slot = 0; slot < Budget; ++slot) {
        Object& holder = Object::Create(std::string(_poolPrefix) + std::to_string(slot), &Owner());
        auto& light = holder.Add<Light>();
        light.kind = LightKind::Point;
        light.innerRadius = kPoolInnerRadius;
        light.SetEnabled(false);
        _pool[static_cast<size_t>(slot)] = light;
    }
}

void SeasonalAtmosphereLights::Disable() {
    for (const Ref<Light>& light : _pool)
        if (light) light->SetEnabled(false);
    _activeLights = 0;
}

void SeasonalAtmosphereLights::OnLateFrame() {
    const double now = Time::Now();
    if (now < _nextTick) return;
    // Counted from the current time, so a long frame is followed by one update and not by a burst
    // of missed ones.
    _nextTick = now + kTickSeconds;
    if (now >= _nextLookup) {
        _nextLookup = now + kLookupSeconds;
        FollowView(_view);
        if (!_daylight)
            if (Light* light = LoadingScreenLight()) _daylight = *light;
    }
    // The pool goes dark while another scene is the active one. Disable leaves the last choices in
    // _chosen as they were.
    if (&Scenes::Active() != Owner().GetScene()) return Disable();
    Evaluate(_view.Get(), NightLightLevel::Ambient(_daylight.Get()), now);
}

void SeasonalAtmosphereLights::Evaluate(const Camera* camera, float ambient, double seconds) {
    Initialize();
    const float night = NightLightLevel::NightFactor(ambient);
    _activeLights = 0;
    const bool dark = camera && night > NightLightLevel::kDarkEnough;
    for (int slot = 0; slot < Budget; ++slot) {
        int& chosen = _chosen[static_cast<size_t>(slot)];
        // Slots are filled in order, each with the nearest fixture in view that no earlier slot
        // took; -1 marks a slot with none.
        chosen = -1;
        if (dark) {
            const ViewArea view(*camera);
            float nearest = std::numeric_limits<float>::infinity();
            for (int index = 0; index < static_cast<int>(fixtures.size()); ++index) {
                const Fixture& fixture = fixtures[static_cast<size_t>(index)];
                const Vec2 offset = fixture.position - view.centre;
                // The fixture's radius widens the view, so a light whose centre is off screen
                // still counts while its edge may reach in: radius 3 and half width 8 keep it up
                // to 11 units to the side.
                if (std::abs(offset.x) > fixture.radius + view.halfWidth ||
                    std::abs(offset.y) > fixture.radius + view.halfHeight)
                    continue;
                // The search stops before this slot, since later slots still hold the choices of
                // the previous update.
                if (std::find(_chosen.begin(), _chosen.begin() + slot, index) != _chosen.begin() + slot) continue;
                const float distance = Dot(offset, offset);
                // Squared distance is enough for comparing, and on a tie the fixture earlier in
                // the list wins.
                if (distance < nearest) {
                    nearest = distance;
                    chosen = index;
                }
            }
        }
        Light& light = *_pool[static_cast<size_t>(slot)];
        light.SetEnabled(chosen >= 0);
        if (chosen < 0) continue;
        const Fixture& fixture = fixtures[static_cast<size_t>(chosen)];
        light.Owner().SetPosition(Vec3(fixture.position, kLightDepth));
        light.outerRadius = fixture.radius;
        light.color = fixture.color;
        // The sine moves the factor between 0.74 and 0.86, so a night of 0.5 gives 0.37 to 0.43.
        // The fixture's index shifts the phase, so neighbours don't pulse together and a fixture
        // keeps its rhythm when it changes slots.
        light.intensity = night * (0.8f + 0.06f * static_cast<float>(std::sin(2.3 * seconds + chosen)));
        ++_activeLights;
    }
}

void NewYearWarmLight::Initialize() {
    // A light already on the object is reused, and its settings are overwritten.
    if (_flame) return;
    Light& light = Owner().GetOrAdd<Light>();
    light.kind = LightKind::Point;
    light.color = kFlameColor;
    light.intensity = kFlameIntensity;
    light.innerRadius = 0.4f;
    light.outerRadius = Radius;
    light.SetEnabled(false);
    _flame = light;
}

void NewYearWarmLight::OnFrame() {
    const double now = Time::Now();
    if (now < _nextTick) return;
    _nextTick = now + kWarmTickSeconds;
    FollowView(_view);
    // FindDaylight may walk the scene's objects, so it runs only while no daylight is held, and at
    // most once a second.
    if (!_daylight && now >= _nextAmbientCheck) {
        _nextAmbientCheck = now + kLookupSeconds;
        if (Light* light = NightLightLevel::FindDaylight()) _daylight = *light;
    }
    UpdateLighting(_view.Get(), NightLightLevel::Ambient(_daylight.Get()), now);
}

void NewYearWarmLight::UpdateLighting(const Camera* camera, float ambient, double seconds) {
    Initialize();
    const float night = NightLightLevel::NightFactor(ambient);
    const Vec2 at(Owner().Position());
    bool lit = false;
    if (camera && night > NightLightLevel::kDarkEnough) {
        const ViewArea view(*camera);
        lit = std::abs(at.x - view.centre.x) < view.halfWidth + Radius &&
              std::abs(at.y - view.centre.y) < view.halfHeight + Radius;
    }
    _flame->SetEnabled(lit);
    if (!lit) return;
    // Time moves along one axis of the noise and the fire's x picks the other, so fires at
    // different x flicker differently.
    const float noise = PerlinNoise(static_cast<float>(3 * seconds), 0.13f * at.x);
    // Noise of 0.5 gives 1.05 times the night factor; noise of 0.75 gives 1.11 times it.
    _flame->intensity = night * (kFlameIntensity + 0.24f * (noise - 0.5f));
}

}  // namespace cinder
