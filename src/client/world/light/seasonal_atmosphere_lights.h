#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Light;

/// The small lights of a seasonal scene's props: a list of fixtures authored with the scene, and a pool of eight point
/// lights handed ten times a second to the fixtures nearest the view, flickering gently at night.
class SeasonalAtmosphereLights : public Component {
public:
    static constexpr int Budget = 8;

    /// Where a light stands, its colour and its outer radius in world units.
    struct Fixture {
        static void Fields(auto& field, auto& self) {
            field("position", self.position);
            field("color", self.color);
            field("radius", self.radius);
        }

        Vec2 position{0};
        Color color = colors::kWhite;
        float radius = 0;
    };

    /// Makes the pool, once.
    void Initialize();
    void Evaluate(const Camera* camera, float ambient, double seconds);
    /// Switches every pool light off.
    void Disable();

    /// Pool lights lit in the last update.
    int ActiveLights() const { return _activeLights; }
    const std::array<int, Budget>& Chosen() const { return _chosen; }
    const Light* PoolLight(int slot) const { return _pool[static_cast<size_t>(slot)].Get(); }

    std::vector<Fixture> fixtures;

protected:
    /// Each pooled light object is named so, followed by its slot.
    explicit SeasonalAtmosphereLights(std::string_view poolPrefix) : _poolPrefix(poolPrefix) {}

private:
    void OnCreate() override { Initialize(); }
    void OnDisable() override { Disable(); }
    void OnLateFrame() override;

    std::string_view _poolPrefix;
    std::array<Ref<Light>, Budget> _pool;
    Ref<Camera> _view;
    Ref<Light> _daylight;
    double _nextTick = 0;
    double _nextLookup = 0;
    std::array<int, Budget> _chosen{-1, -1, -1, -1, -1, -1, -1, -1};
    int _activeLights = 0;
};

class HalloweenAtmosphere final : public SeasonalAtmosphereLights {
public:
    static void Describe(TypeBuilder<HalloweenAtmosphere>& type);
    HalloweenAtmosphere() : SeasonalAtmosphereLights("Halloween_Pooled_Light_") {}
};

class ValentineAtmosphere final : public SeasonalAtmosphereLights {
public:
    static void Describe(TypeBuilder<ValentineAtmosphere>& type);
    ValentineAtmosphere() : SeasonalAtmosphereLights("Valentine_Pooled_Light_") {}
};

class SeasonalPropLights final : public SeasonalAtmosphereLights {
public:
    static void Describe(TypeBuilder<SeasonalPropLights>& type);
    SeasonalPropLights() : SeasonalAtmosphereLights("Seasonal_Pooled_Light_") {}
};

/// One warm, flickering point light on its own object: a warming fire of the winter village or forest.
class NewYearWarmLight final : public Component {
public:
    static constexpr float Radius = 4.5f;

    /// Makes the flame's light, once.
    void Initialize();
    void UpdateLighting(const Camera* camera, float ambient, double seconds);

    const Light* Flame() const { return _flame.Get(); }

private:
    void OnCreate() override { Initialize(); }
    void OnFrame() override;

    Ref<Light> _flame;
    Ref<Camera> _view;
    Ref<Light> _daylight;
    double _nextTick = 0;
    double _nextAmbientCheck = 0;
};

}  // namespace cinder
