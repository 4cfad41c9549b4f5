#pragma once

#include <string_view>

#include "base/color.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Material;
class ParticleSystem;
class SpriteRenderer;
class Texture;

/// A sandstorm over the view: brownish haze, a dark vignette, slow dust clouds and fast grains blowing from left to
/// right, with a density that swells and fades by itself. The template "Prefabs/Объекты/Песчаная буря" replaces the
/// storm built here when it exists. Fades in and out over 1.5 s of real time.
class SandstormClientEffect final : public Component {
public:
    static constexpr std::string_view kPrefabPath = "Prefabs/Объекты/Песчаная буря";
    static constexpr std::string_view kSortingLayer = WorldSorting::kPlayer;
    static constexpr int kSortingOrder = 32000;
    static constexpr float FadeSeconds = 1.5f;
    static constexpr float HazeAlpha = 0.25f;
    static constexpr float VignetteAlpha = 0.45f;
    static constexpr float CloudAlpha = 0.22f;
    static constexpr float CloudsPerScreenPerSec = 3;
    static constexpr float GrainsPerScreenPerSec = 280;
    static constexpr float GrainAlpha = 0.55f;
    static constexpr float WindScreensPerSec = 1.1f;
    static constexpr Color HazeColor{0.8f, 0.58f, 0.3f, 1};
    static constexpr Color VignetteColor{0.42f, 0.27f, 0.12f, 1};
    static constexpr Color CloudColorA{0.88f, 0.68f, 0.4f, 1};
    static constexpr Color CloudColorB{0.7f, 0.5f, 0.26f, 1};
    static constexpr Color GrainColorA{0.98f, 0.86f, 0.6f, 1};
    static constexpr Color GrainColorB{0.78f, 0.56f, 0.3f, 0.8f};

    void SetActive(bool active);
    bool IsActive() const { return _active; }
    float Alpha() const { return _alpha; }
    /// How thick the storm built here is now, from 0 to 1.
    static float DensityAt(double unscaledTime);

private:
    void OnLateFrame() override;
    void OnDestroy() override;

    void EnsureBuilt();
    void Build(Camera& camera);
    /// The slow dust clouds and the fast grains, under the storm's root.
    void BuildClouds();
    void BuildGrains();
    ParticleSystem& NewParticleSystem(std::string name, int order);
    void FitToCamera(float density);
    void PlayParticles();
    void StopEmitting();

    Ref<Camera> _cam;
    Ref<Object> _root;
    Ref<SpriteRenderer> _haze;
    Ref<SpriteRenderer> _vignette;
    Ref<ParticleSystem> _clouds;
    Ref<ParticleSystem> _grains;
    Asset<Material> _cloudMat;
    Asset<Material> _grainMat;
    float _alpha = 0;
    bool _active = false;
    bool _isPrefab = false;
};

}  // namespace cinder
