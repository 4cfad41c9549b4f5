#pragma once

#include "base/color.h"
#include "client/world/world_layers.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class ParticleSystem;
class SpriteRenderer;

/// The faint, breathing green haze and green drops of an acid rain, carried by the main camera. The drops are a
/// recoloured copy of the camera's own rain when it has one. Fades in and out over 1.2 s of real time.
class AcidRainClientEffect final : public Component {
public:
    static constexpr std::string_view kSortingLayer = WorldSorting::kPlayer;
    static constexpr int kSortingOrder = 31900;
    static constexpr float FadeSeconds = 1.2f;
    static constexpr float HazeAlpha = 0.14f;
    static constexpr float DropsPerScreenPerSec = 220;
    static constexpr Color HazeColor{0.45f, 0.85f, 0.15f, 1};
    static constexpr Color DropColorA{0.6f, 1, 0.25f, 0.85f};
    static constexpr Color DropColorB{0.35f, 0.8f, 0.1f, 0.65f};

    void SetActive(bool active);
    bool IsActive() const { return _active; }
    /// How far the haze has faded in, from 0 to 1.
    float Alpha() const { return _alpha; }

private:
    void OnLateFrame() override;
    void OnDestroy() override;

    void EnsureBuilt();
    bool SourceRainChanged() const;
    void BuildDrops();
    void BuildFallbackRain();
    void FitFallback(float width, float height);
    void SetDropsEmitting(bool emitting);

    Ref<Camera> _cam;
    Ref<Object> _sourceRain;
    Ref<Object> _drops;
    Ref<Object> _hazeRoot;
    Ref<SpriteRenderer> _haze;
    Ref<ParticleSystem> _fallbackPs;
    bool _active = false;
    float _alpha = 0;
};

}  // namespace cinder
