#pragma once

#include <string_view>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Camera;
class Material;
class ParticleSystem;
class Texture;

/// Wind-driven snow in front of the two New Year locations: two layers of flakes built here, kept on the main
/// camera and sized to its view, swelling and ebbing slowly. The winter dressing adds it.
class NewYearBlizzard final : public Component {
public:
    static constexpr std::string_view kSafeZone = "NewYear SafeZone";
    static constexpr std::string_view kWilds = "NewYear Wilds";
    static constexpr int WildParticleLimit = 480;
    static constexpr int HubParticleLimit = 220;

    static void Describe(TypeBuilder<NewYearBlizzard>& type);

    static bool IsWinterScene(std::string_view name) { return name == kSafeZone || name == kWilds; }
    /// Whether the active scene is one of them.
    static bool IsWinterActive();

    /// One update against a camera at a game time.
    void Prepare(Camera& camera, double seconds);
    /// `Prepare`, then four seconds of snow at once, held still: for pictures.
    void SimulatePreview(Camera& camera, double seconds);
    void Suspend();

    /// True in the village, false in the forest.
    bool safeZone = false;

    int ParticleBudget() const;
    const ParticleSystem* Fine() const { return _fine.Get(); }
    const ParticleSystem* Near() const { return _near.Get(); }

private:
    void OnDisable() override { Suspend(); }
    void OnLateFrame() override;

    void Build();
    ParticleSystem& Layer(std::string_view name, int particles, bool foreground);
    void ApplyWind(ParticleSystem& layer, float density, bool foreground) const;

    Ref<ParticleSystem> _fine;
    Ref<ParticleSystem> _near;
    Asset<Material> _material;
    Asset<Texture> _texture;
    Ref<Camera> _view;
    double _nextCameraCheck = 0;
    double _nextWeatherUpdate = 0;
    float _lastHeight = 0;
    float _lastAspect = 0;
    bool _suspended = false;
};

}  // namespace cinder
