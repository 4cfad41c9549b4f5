#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class AcidRainClientEffect;
class AudioClip;
class AudioSource;
class SandstormClientEffect;
class TcpGameClient;
class Template;
struct AcidRainToggleMsg;
struct LightningSpawnMsg;
struct SandstormToggleMsg;
struct TimeOfDaySnapshotMsg;

/// Shows the weather that the server decides: the camera's rain and its sound, lightning, and the acid rain and
/// sandstorm overlays with their notices. Lives on the client root, and judges rain anew in every scene.
class WeatherClientController final : public Component {
public:
    static constexpr std::string_view LightningPrefabPath = "Prefabs/Объекты/Молния";
    static constexpr std::string_view RainClipResourcePath = "Звук/Дождь";
    static constexpr std::string_view LightningClipResourcePath = "Звук/Удар молнии";
    /// Where ordinary rain is never shown or heard.
    static constexpr std::array RainExcludedScenes{8, 14, 19, 20, 21, 23, 31};

    static void Describe(TypeBuilder<WeatherClientController>& type);

    /// Dungeons, the excluded scenes and the winter scenes have no ordinary rain.
    static bool IsRainSuppressed();

    Asset<Template> lightningPrefab;
    float lightningLifetime = 0.3f;  ///< Seconds.
    float lightningRotationZ = -60;  ///< Degrees.
    Ref<AudioSource> rainAudioSource;
    Asset<AudioClip> rainLoopClip;
    float rainVolume = 0.3f;
    Ref<AudioSource> lightningAudioSource;
    Asset<AudioClip> lightningStrikeClip;
    float lightningVolume = 0.4f;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void TrySubscribe();
    void Unsubscribe();
    void EnsureWeatherAudioSources();
    bool IsRainAudible() const;
    void UpdateRainAudio();
    void StopRainAudio();
    bool CameraRainWanted() const;
    void SetCameraRain() const;
    void ApplyRainFlag(bool raining);

    void OnTimeOfDaySnapshot(const TimeOfDaySnapshotMsg& snapshot);
    void OnAcidRainToggle(const AcidRainToggleMsg& toggle);
    void OnSandstormToggle(const SandstormToggleMsg& toggle);
    void OnLightningSpawn(const LightningSpawnMsg& strike);
    /// The template of a bolt: the one given, else the one of the pack, looked up once.
    const Asset<Template>& GetLightningPrefab();
    void SpawnFallbackLightning(Vec2 at) const;

    bool _isRaining = false;
    Ref<SandstormClientEffect> _sandstorm;
    bool _sandstormActive = false;
    Ref<AcidRainClientEffect> _acidRain;
    bool _acidRainActive = false;
    Ref<TcpGameClient> _client;
    std::vector<Subscription> _subscriptions;
    bool _weatherAudioReady = false;
    bool _lightningPrefabLooked = false;
    bool _cameraRainAfterSnapshot = false;
};

}  // namespace cinder
