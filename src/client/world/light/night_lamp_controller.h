#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Light;
class Material;
class Scene;
class Sprite;
class SpriteRenderer;

/// Lights the street lamps of a location at dusk: a glow on every bulb in view, and a small pool of warm point lights
/// handed ten times a second to the lamps nearest the view. Made for each scene that has lamps, when it loads.
class NightLampController final : public Component {
public:
    static constexpr int StandardLightBudget = 16;
    static constexpr int LowLightBudget = 8;
    static constexpr float kIntensity = 0.78f;

    /// One lamp: a street lamp, or a winter trail lantern.
    struct Fixture {
        Ref<SpriteRenderer> source;
        Vec2 bulb;
        Vec2 ground;  ///< Where its light stands.
        bool winter = false;
        Ref<SpriteRenderer> halo;

        Color LightColor() const { return winter ? Color(1, 0.69f, 0.36f, 1) : Color(1, 0.8f, 0.52f, 1); }
        float Radius() const { return winter ? 3.5f : 7.0f; }
    };

    /// Makes the scene-loaded hook, and lights the scenes that are loaded.
    static void Boot();
    /// The scene's controller, made if the scene is supported and has lamps; else null.
    static NightLampController* Install(Scene& scene);
    static bool SupportsScene(std::string_view name);
    static bool IsFixture(const SpriteRenderer& renderer);
    /// Ground drawn without lights, which would stay dark under the lamps.
    static bool IsLegacyGround(const SpriteRenderer& renderer);

    const std::vector<Fixture>& Fixtures() const { return _fixtures; }
    /// Pool lights lit in the last update.
    int ActiveLights() const { return _activeLights; }
    int PoolSize() const { return static_cast<int>(_pool.size()); }

    void Configure(const std::vector<SpriteRenderer*>& renderers);
    /// Gives old ground a lit material, so that the lamps light it; the old one comes back with this controller's end.
    void PrepareGround(const std::vector<SpriteRenderer*>& renderers);
    void UpdateLighting(const Camera* camera, float ambient);
    void DisableLights();

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    void EnsurePool();
    SpriteRenderer& CreateHalo(Fixture& fixture);
    /// Shows the halo round a fixture's bulb while it glows in view, at the night's strength.
    void ShowHalo(Fixture& fixture, bool glow, float night);
    /// Takes a fixture among the `budget` nearest chosen so far, at its place by `score`, the least first.
    void Rank(int fixture, float score, int budget);
    /// Moves the pooled lights onto the chosen fixtures, a light keeping its fixture while it stays chosen, and
    /// switches off the rest.
    void LightSelected(float night);

    struct ConvertedGround {
        Ref<SpriteRenderer> renderer;
        Asset<Material> old;
        Asset<Material> lit;
    };

    std::vector<Fixture> _fixtures;
    std::vector<ConvertedGround> _groundMaterials;
    std::vector<Ref<Light>> _pool;
    std::vector<int> _selected;
    std::vector<int> _owners;
    std::vector<float> _scores;
    Asset<Sprite> _glowSprite;
    Asset<Material> _glowMaterial;
    Ref<Light> _daylight;
    Ref<Camera> _view;
    double _nextTick = 0;
    double _nextAmbientLookup = 0;
    double _nextCameraLookup = 0;
    bool _initialized = false;
    bool _visualsActive = false;
    int _activeLights = 0;
};

}  // namespace cinder
