/*
 * Shows a bonfire's state through its animator, light, sound and timer label. Apply, for server
 * states, and ApplyLocalIgnite, for scene bonfires, both set _isActive and pass the earlier value
 * to ShowBurning, which switches all the parts together. Between states OnFrame counts the time
 * down, flickers the light and follows the volume setting. It never puts the fire out itself: a
 * countdown that reaches zero just hides the label until a new state comes.
 */
#include "client/building/stations/bonfire_view.h"

#include <cmath>
#include <exception>

#include "base/format.h"
#include "base/log.h"
#include "base/noise.h"
#include "base/random.h"
#include "client/building/stations/bonfire_client_registry.h"
#include "client/items/containers/placed_object_view.h"
#include "client/shell/audio/game_audio.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/world/interaction/world_interaction_anchor.h"
#include "client/world/world_layers.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/light.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"

namespace cinder {
namespace {

constexpr std::string_view kTimerKey = "BonfireWorldTimer";
// In seconds, about 0.067: at 60 frames a second the light changes on roughly every fourth frame.
constexpr double kFlickerStep = 1.0 / 15;
constexpr double kVolumeCheckEvery = 0.5;
constexpr float kVolumeTolerance = 0.000001f;

// The tolerance grows with the values but never drops below that for 1: volumes up to 1 may differ
// by 0.000001, values near 100 by 0.0001.
bool NearlyEqual(float a, float b) {
    return std::abs(a - b) <= kVolumeTolerance * std::max({1.0f, std::abs(a), std::abs(b)});
}

}  // namespace

void BonfireView::Describe(TypeBuilder<BonfireView>& type) {
    type.Field("anim", &BonfireView::anim);
    type.Field("lightObj", &BonfireView::lightObj);
    type.Field("fireAudio", &BonfireView::fireAudio);
    type.Field("image_nps", &BonfireView::image_nps);
    type.Field("burnTimerText", &BonfireView::burnTimerText);
    type.Field("worldCanvas", &BonfireView::worldCanvas);
    type.Field("_localIgnite", &BonfireView::_localIgnite);
}

void BonfireView::OnCreate() {
    // Read before ApplyFireVolume first writes to the source; later the value would already be
    // scaled by the player's setting.
    if (fireAudio) _fireBaseVolume = fireAudio->volume;
    if (!burnTimerText) {
        // A label that cannot be made costs only the timer; the bonfire goes on working without
        // it.
        try {
            Object& made = UiPrefabLibrary::Create(kTimerKey, &Owner());
            if (Label* text = made.FindInChildren<Label>(Include::Inactive)) {
                burnTimerText = *text;
                text->Owner().SetActive(false);
            }
            // The element brings its own canvas, which then sorts as the authored one would.
            if (!worldCanvas) {
                if (Canvas* canvas = made.Get<Canvas>()) worldCanvas = *canvas;
            }
            // The root stays active for good and only the label is switched, which is all
            // UpdateTimerLabel touches.
            made.SetActive(true);
        } catch (const std::exception& error) {
            Log::Warning("[BonfireView] {}", error.what());
        }
    }
    UpdateTimerLabel();
}

void BonfireView::OnEnable() {
    WorldInteractionAnchor::Bind(*this);
    Listen(SfxVolume::VolumeChanged(), [this](float) {
        // A dark bonfire can ignore the change, since ShowBurning applies the volume again when it
        // is lit.
        if (_isActive) ApplyFireVolume();
    });
}

void BonfireView::OnDisable() {
    WorldInteractionAnchor::Unbind(*this);
}

void BonfireView::OnStart() {
    // With the flag off nothing is applied, so a server state that came before the start is not
    // overwritten.
    if (_localIgnite != _lastLocalIgnite) ApplyLocalIgnite(_localIgnite);
    if (Canvas* canvas = worldCanvas.Get()) {
        canvas->SetMode(CanvasMode::World);
        WorldSorting::ShowOverPlayers(*canvas);
    }
    if (lightObj) {
        // Inactive children are searched too, because the light object may be hidden while the
        // fire is dark. The first point light wins, and its authored values become the base for
        // the flicker.
        for (Light* light : lightObj->FindAllInChildren<Light>(Include::Inactive)) {
            if (light->kind != LightKind::Point) continue;
            _light2D = *light;
            _baseLightIntensity = light->intensity;
            _baseOuterRadius = light->outerRadius;
            break;
        }
    }
    // Moves each bonfire to its own stretch of the noise, so neighbours do not flicker in step.
    _noiseOffset = Random().Range(0.0f, 100.0f);
}

void BonfireView::Apply(const BonfireState& state) {
    Owner().SetPosition(PlacedObjectView::StationAt(state.pos));
    // Must be read before _isActive is replaced below, or ShowBurning could not tell that the fire
    // has just gone out.
    const bool wasBurning = _isActive;
    _serverLocked = state.serverLocked;
    GroupId = state.groupId;
    OwnerConnId = state.ownerConnId;
    _isActive = state.active;
    _burnLeft = state.burnLeft;
    PlacedObjectView::Face(image_nps.Get(), state.flipX);
    ShowBurning(wasBurning);
}

// Leaves _burnLeft alone, so a bonfire lit this way with no time set burns without a timer.
void BonfireView::ApplyLocalIgnite(bool on) {
    _lastLocalIgnite = on;
    const bool wasBurning = _isActive;
    _isActive = on;
    ShowBurning(wasBurning);
}

void BonfireView::ShowBurning(bool wasBurning) {
    if (Animator* animator = anim.Get()) {
        animator->SetBool("Faire", _isActive);
        animator->SetBool("Faire_ex", !_isActive);
    }
    SetShown(lightObj, _isActive);
    // The flicker leaves the light at some chance strength; resetting it lets the next lighting
    // start from the authored one.
    if (wasBurning && !_isActive) {
        if (Light* light = _light2D.Get()) {
            light->intensity = _baseLightIntensity;
            light->outerRadius = _baseOuterRadius;
        }
    }
    // Set before Play, so the loop does not start at an outdated volume.
    ApplyFireVolume();
    if (AudioSource* audio = fireAudio.Get()) {
        // States may repeat while the fire burns; the check keeps the loop from starting over each
        // time.
        if (_isActive && !audio->IsPlaying()) {
            audio->Play();
        } else if (!_isActive && audio->IsPlaying()) {
            audio->Stop();
        }
    }
    UpdateTimerLabel();
}

void BonfireView::UpdateTimerLabel() {
    Label* text = burnTimerText.Get();
    if (!text) return;
    const bool shown = !_serverLocked && _isActive && _burnLeft > 0;
    if (!shown) {
        // Forgets the last text, so the label is written afresh when it returns, even for the same
        // second.
        _shownSeconds = -1;
        SetShown(&text->Owner(), false);
        return;
    }
    SetShown(&text->Owner(), true);
    // Rounded up, so the last fraction of a second still reads 00:01 and 125.3 seconds read 02:06.
    // The text is rebuilt only when the whole second changes.
    const auto seconds = static_cast<int32_t>(std::ceil(_burnLeft));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    text->SetText(fmt::format("{:02}:{:02}", seconds / 60, seconds % 60));
}

void BonfireView::OnFrame() {
    if (!_isActive) return;
    if (_burnLeft > 0) {
        _burnLeft = std::max(0.0f, _burnLeft - Time::Delta());
        UpdateTimerLabel();
    }
    if (lightObj && lightObj->IsActive()) FlickerStep();
    // Uses unscaled time, so a new volume is picked up even while game time stands still.
    if (fireAudio && Time::UnscaledNow() >= _nextVolumeCheck) {
        _nextVolumeCheck = Time::UnscaledNow() + kVolumeCheckEvery;
        if (!NearlyEqual(SfxVolume::SavedVolume(), _lastSfxVolume)) ApplyFireVolume();
    }
}

void BonfireView::FlickerStep() {
    Light* light = _light2D.Get();
    if (!light || Time::Now() < _nextFlicker) return;
    // Set before the screen test, so that test is also held to the flicker's rate.
    _nextFlicker = Time::Now() + kFlickerStep;
    Camera* camera = _viewCamera.Get();
    if (!camera || !camera->IsActiveAndEnabled()) camera = Camera::Main();
    if (camera) {
        // Off screen nobody sees it flicker.
        const Vec2 offset = light->Owner().Position2D() - camera->Owner().Position2D();
        // The view's half extents are widened by the light's radius, so a fire just past the edge
        // still flickers while its glow reaches in. With size 5, aspect 2 and radius 3 the limits
        // are 13 across and 8 up or down.
        if (std::abs(offset.x) > camera->Size() * camera->Aspect() + _baseOuterRadius ||
            std::abs(offset.y) > camera->Size() + _baseOuterRadius) {
            return;
        }
    }
    const float t = static_cast<float>(Time::Now()) * _flickerSpeed + _noiseOffset;
    const float a = PerlinNoise(t, 0.3f);
    const float b = PerlinNoise(0.7f, t * 0.6f);
    // Each noise value is moved from 0..1 to -1..1, then the two are averaged, which keeps the
    // swing within the amplitude of 0.18. With a = 0.75 and b = 0.5 the factor is 1 + 0.18 * 0.25
    // = 1.045.
    light->intensity = _baseLightIntensity * (1 + _flickerAmplitude * ((a - 0.5f) * 2 + (b - 0.5f) * 2) * 0.5f);
}

void BonfireView::ApplyFireVolume() {
    AudioSource* audio = fireAudio.Get();
    if (!audio) return;
    // Noted before the early return below; otherwise OnFrame would see a difference at every check
    // and apply the volume again.
    _lastSfxVolume = SfxVolume::SavedVolume();
    if (const GameAudio* sounds = GameAudio::Instance.Get();
        sounds && sounds->ApplyToSource(audio, GameSoundId::BonfireLoop)) {
        return;
    }
    // Still negative when the audio source was missing at creation. It has to be taken before the
    // next line writes the volume: a saved 0.5 and a base of 0.8 give 0.4.
    if (_fireBaseVolume < 0) _fireBaseVolume = audio->volume;
    audio->volume = _lastSfxVolume * _fireBaseVolume;
}

void BonfireView::InteractToggle(bool turnOn) const {
    if (BonfireClientRegistry* registry = BonfireClientRegistry::Instance.Get()) {
        // The minimum burning time is sent when putting out as well as when lighting.
        registry->ToggleBonfireClient(Id, turnOn, kMinBurnOnLight);
    }
}

}  // namespace cinder
