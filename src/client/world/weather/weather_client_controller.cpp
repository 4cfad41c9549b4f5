/*
 * Turns the server's weather messages into what the player sees and hears. TrySubscribe ties the
 * handlers to the network client, and OnFrame repeats it until there is one. The rain, acid rain
 * and sandstorm handlers store a flag and bring picture and sound into line with it, while
 * lightning is shown strike by strike. IsRainAudible decides the sound and CameraRainWanted the
 * picture; they differ because acid rain sounds like rain but brings its own drops.
 */
#include "client/world/weather/weather_client_controller.h"

#include <algorithm>
#include <utility>

#include "base/format.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/view/camera/main_camera.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/localization/l.h"
#include "client/world/seasonal/new_year_blizzard.h"
#include "client/world/weather/acid_rain_client_effect.h"
#include "client/world/weather/sandstorm_client_effect.h"
#include "engine/assets/asset_field.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "shared/protocol/messages/world/radio_weather.h"

namespace cinder {
namespace {

constexpr float kFallbackBoltHeight = 8;
constexpr float kFallbackBoltSeconds = 0.25f;
constexpr int kFallbackBoltOrder = 500;
/// Below this, the server's multiplier counts as a halving.
constexpr float kSmallestMultiplier = 0.01f;

bool InDungeon() {
    return Service<ModesOutlet>().IsInDungeon();
}

}  // namespace

void WeatherClientController::Describe(TypeBuilder<WeatherClientController>& type) {
    type.Field("lightningPrefab", &WeatherClientController::lightningPrefab);
    type.Field("lightningLifetime", &WeatherClientController::lightningLifetime);
    type.Field("lightningRotationZ", &WeatherClientController::lightningRotationZ);
    type.Field("rainAudioSource", &WeatherClientController::rainAudioSource);
    type.Field("rainLoopClip", &WeatherClientController::rainLoopClip);
    type.Field("rainVolume", &WeatherClientController::rainVolume);
    type.Field("lightningAudioSource", &WeatherClientController::lightningAudioSource);
    type.Field("lightningStrikeClip", &WeatherClientController::lightningStrikeClip);
    type.Field("lightningVolume", &WeatherClientController::lightningVolume);
}

// Asked anew at each use and not stored, as the answer changes with the active scene and with
// entering or leaving a dungeon.
bool WeatherClientController::IsRainSuppressed() {
    return InDungeon() ||
           std::ranges::find(RainExcludedScenes, Scenes::Active().BuildIndex()) != RainExcludedScenes.end() ||
           NewYearBlizzard::IsWinterActive();
}

void WeatherClientController::OnEnable() {
    TrySubscribe();
    // The rain flag outlives a scene change but its suppression may not, so sound and picture are
    // judged again without waiting for a message.
    Listen(Scenes::OnActiveChanged(), [this] {
        UpdateRainAudio();
        SetCameraRain();
    });
}

void WeatherClientController::OnStart() {
    TrySubscribe();
    EnsureWeatherAudioSources();
}

void WeatherClientController::OnFrame() {
    if (!_client) TrySubscribe();
    EnsureWeatherAudioSources();
    // The settings' slider takes effect at once.
    if (IsRainAudible() && rainAudioSource) rainAudioSource->volume = rainVolume * SfxVolume::SavedVolume();
}

void WeatherClientController::OnDisable() {
    StopRainAudio();
    Unsubscribe();
}

// Repeats OnDisable's work, which is harmless: the stop checks for a playing source, and a second
// Unsubscribe finds an empty list.
void WeatherClientController::OnDestroy() {
    StopRainAudio();
    Unsubscribe();
}

void WeatherClientController::TrySubscribe() {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    // The second test lets OnEnable, OnStart and OnFrame all call this without subscribing the
    // handlers twice to one client.
    if (!client || client == _client.Get()) return;
    // Comes before the assignment because Unsubscribe also clears _client.
    Unsubscribe();
    _client = *client;
    _subscriptions = {
        client->OnTimeOfDaySnapshot.Subscribe(*this, &WeatherClientController::OnTimeOfDaySnapshot),
        client->OnRainToggle.Subscribe(*this, [this](const RainToggleMsg& toggle) { ApplyRainFlag(toggle.active); }),
        client->OnAcidRainToggle.Subscribe(*this, &WeatherClientController::OnAcidRainToggle),
        client->OnSandstormToggle.Subscribe(*this, &WeatherClientController::OnSandstormToggle),
        client->OnLightningSpawn.Subscribe(*this, &WeatherClientController::OnLightningSpawn),
    };
}

void WeatherClientController::Unsubscribe() {
    for (Subscription& subscription : _subscriptions) subscription.Cancel();
    _subscriptions.clear();
    _client = nullptr;
}

// Ready only when both sources and both clips are there; until then each call, including the one
// in every frame, looks again for what is missing. Sources and clips already given in the fields
// are kept.
void WeatherClientController::EnsureWeatherAudioSources() {
    if (_weatherAudioReady) return;
    if (!rainLoopClip) rainLoopClip = Resources::Probe<AudioClip>(RainClipResourcePath);
    if (!lightningStrikeClip) lightningStrikeClip = Resources::Probe<AudioClip>(LightningClipResourcePath);
    if (!rainAudioSource) rainAudioSource = Owner().GetOrAdd<AudioSource>();
    rainAudioSource->playOnEnable = false;
    rainAudioSource->loop = true;
    rainAudioSource->spatialBlend = 0;
    // Add rather than GetOrAdd, which could return the rain's own source; the two need different
    // loop settings.
    if (!lightningAudioSource) lightningAudioSource = Owner().Add<AudioSource>();
    lightningAudioSource->playOnEnable = false;
    lightningAudioSource->loop = false;
    lightningAudioSource->spatialBlend = 0;
    _weatherAudioReady = rainAudioSource && lightningAudioSource && rainLoopClip && lightningStrikeClip;
}

bool WeatherClientController::IsRainAudible() const {
    // Acid rain always sounds like rain.
    return (_isRaining && !IsRainSuppressed()) || _acidRainActive;
}

// May be called at any time and as often as needed: a loop that is already playing is not started
// again, so repeated snapshots do not make it jump back to the beginning.
void WeatherClientController::UpdateRainAudio() {
    EnsureWeatherAudioSources();
    if (!rainAudioSource) return;
    if (!IsRainAudible() || !rainLoopClip) {
        StopRainAudio();
        return;
    }
    if (rainAudioSource->Clip() != rainLoopClip) rainAudioSource->SetClip(rainLoopClip);
    rainAudioSource->volume = rainVolume * SfxVolume::SavedVolume();
    if (!rainAudioSource->IsPlaying()) rainAudioSource->Play();
}

void WeatherClientController::StopRainAudio() {
    if (rainAudioSource && rainAudioSource->IsPlaying()) rainAudioSource->Stop();
}

// Acid rain hides ordinary rain on the camera, because its overlay draws drops of its own.
bool WeatherClientController::CameraRainWanted() const {
    return _isRaining && !_acidRainActive && !IsRainSuppressed();
}

void WeatherClientController::SetCameraRain() const {
    if (MainCamera::Instatnce) MainCamera::Instatnce->RainController(CameraRainWanted());
}

void WeatherClientController::ApplyRainFlag(bool raining) {
    // Stored even where rain is suppressed, so that it can return later. With rain reported in
    // excluded scene 14, the camera stays dry; on a move to a scene without suppression, the
    // OnEnable listener turns it on from this flag.
    _isRaining = raining;
    if (IsRainSuppressed()) {
        // Stops the ordinary rain's sound, but not the acid rain's, which sounds wherever it falls.
        UpdateRainAudio();
        if (MainCamera::Instatnce) MainCamera::Instatnce->RainController(false);
        return;
    }
    UpdateRainAudio();
    SetCameraRain();
}

void WeatherClientController::OnTimeOfDaySnapshot(const TimeOfDaySnapshotMsg& snapshot) {
    ApplyRainFlag(snapshot.rain);
    // The HUD shows the snapshot's rain on the camera as it handles the same snapshot, after this handler, and knows
    // nothing of acid rain or of where ordinary rain never falls.
    _cameraRainAfterSnapshot = true;
}

void WeatherClientController::OnLateFrame() {
    // Taking the flag down here limits the correction to one per snapshot. The camera is touched
    // only if its state differs from the wanted one.
    if (!std::exchange(_cameraRainAfterSnapshot, false)) return;
    if (MainCamera::Instatnce && MainCamera::Instatnce->rainBool != CameraRainWanted()) SetCameraRain();
}

void WeatherClientController::OnAcidRainToggle(const AcidRainToggleMsg& toggle) {
    // A dungeon counts as no acid rain, whatever the message says.
    const bool on = toggle.active && !InDungeon();
    if (!_acidRain) _acidRain = Owner().GetOrAdd<AcidRainClientEffect>();
    // The new state must be in place before UpdateRainAudio, which reads it through IsRainAudible.
    // The old one is kept so that a repeated message gives no second notice.
    const bool was = std::exchange(_acidRainActive, on);
    _acidRain->SetActive(on);
    if (MainCamera::Instatnce && !IsRainSuppressed()) MainCamera::Instatnce->RainController(!on && _isRaining);
    UpdateRainAudio();
    if (on == was) return;
    if (on) {
        Service<NotificationOutlet>().Say("weather.acid_rain_start");
    } else if (!toggle.rainOngoing) {  // Otherwise it turns into ordinary rain without a word.
        Service<NotificationOutlet>().Say("weather.acid_rain_end");
    }
}

void WeatherClientController::OnSandstormToggle(const SandstormToggleMsg& toggle) {
    const bool on = toggle.active && !InDungeon();
    if (!_sandstorm) _sandstorm = Owner().GetOrAdd<SandstormClientEffect>();
    _sandstorm->SetActive(on);
    if (on != _sandstormActive) {
        if (on) {
            // The notice names how many times slower one gets: a multiplier of 0.4 gives 2.5, and
            // 0.3 gives 3.3 after rounding to one decimal. At 0.01 or less, zero included, 2 is
            // shown, which avoids a division by zero and absurd figures.
            const float factor = toggle.speedMultiplier > kSmallestMultiplier ? 1 / toggle.speedMultiplier : 2;
            Service<NotificationOutlet>().Say("weather.sandstorm_start", FormatInvariant("{0:0.#}", factor));
        } else if (!toggle.stormOngoing) {
            Service<NotificationOutlet>().Say("weather.sandstorm_end");
        }
    }
    // Updated last, because the comparison above needs the former state to tell a change from a
    // repeat.
    _sandstormActive = on;
}

void WeatherClientController::OnLightningSpawn(const LightningSpawnMsg& strike) {
    EnsureWeatherAudioSources();
    // The sound comes before the choice of bolt, so it is heard with the template and with the
    // fallback alike.
    if (lightningStrikeClip && lightningAudioSource)
        lightningAudioSource->PlayOneShot(lightningStrikeClip, lightningVolume * SfxVolume::SavedVolume());

    const Vec2 at{strike.x, strike.y};
    const Asset<Template>& prefab = GetLightningPrefab();
    if (!prefab) return SpawnFallbackLightning(at);
    Object& bolt = prefab->Instantiate(Vec3(at, 0), RotationZ(lightningRotationZ));
    bolt.Destroy(Seconds(lightningLifetime));
}

// The flag is set before the lookup, so a template that is not found is not searched for again at
// each strike; the result then stays null and the caller draws the fallback.
const Asset<Template>& WeatherClientController::GetLightningPrefab() {
    if (!lightningPrefab && !_lightningPrefabLooked) {
        _lightningPrefabLooked = true;
        lightningPrefab = Resources::Probe<Template>(LightningPrefabPath);
    }
    return lightningPrefab;
}

// Draws a tapering line from 8 units above the strike down to it: for a strike at (3, 2), the
// points are (3, 10) and (3, 2). The object removes itself after 0.25 s, so nobody has to keep
// track of it.
void WeatherClientController::SpawnFallbackLightning(Vec2 at) const {
    Object& bolt = Object::Create("МолнияRuntime");
    bolt.SetPosition(Vec3(at, 0));
    auto& line = bolt.Add<LineRenderer>();
    const std::array points{Vec3(at.x, at.y + kFallbackBoltHeight, 0), Vec3(at, 0)};
    line.SetPoints(points);
    LineStyle& style = line.EditStyle();
    style.startWidth = 0.35f;
    style.endWidth = 0.1f;
    style.startColor = Color(1, 1, 1, 1);
    style.endColor = Color(0.6f, 0.8f, 1, 0.2f);
    line.SetSortingOrder(kFallbackBoltOrder);
    bolt.Destroy(Seconds(kFallbackBoltSeconds));
}

}  // namespace cinder
