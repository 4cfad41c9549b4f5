#pragma once

#include <cstdint>

#include "base/ref.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioSource;
class Camera;
class Canvas;
class Label;
class Light;
class Object;
struct BonfireState;
template <class T>
class TypeBuilder;

/// A bonfire in the world, lit or dark as the server says. While it burns its light flickers, its fire crackles at the
/// player's effect volume and a label counts its burning time down between the server's updates.
class BonfireView final : public Component, public IWorldInteractable {
public:
    static void Describe(TypeBuilder<BonfireView>& type);

    /// The least burning time asked for when the player lights one.
    static constexpr float kMinBurnOnLight = 300;

    int32_t Id = 0;
    int32_t GroupId = 0;
    int32_t OwnerConnId = 0;

    // Authored on the template.
    /// Takes the bools "Faire" (burning) and "Faire_ex" (dark).
    Ref<Animator> anim;
    /// Active only while it burns; its point light, or one of its children's, flickers.
    Ref<Object> lightObj;
    Ref<AudioSource> fireAudio;
    /// The art, mirrored by its local scale.
    Ref<Object> image_nps;
    /// Made from "BonfireWorldTimer" when not authored.
    Ref<Label> burnTimerText;
    Ref<Canvas> worldCanvas;
    /// A bonfire of a scene that burns by itself, without the server.
    bool _localIgnite = false;

    void Init(int32_t id) { Id = id; }
    void Apply(const BonfireState& state);
    /// Asks the server to light it or put it out.
    void InteractToggle(bool turnOn) const;
    /// Shows it burning or dark without the server.
    void ApplyLocalIgnite(bool on);
    float BurnLeft() const { return _burnLeft; }

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::Bonfire; }
    int32_t InteractableId() const override { return Id; }
    int32_t OwnerConnectionId() const override { return OwnerConnId; }
    /// Burning.
    bool IsActive() const override { return _isActive; }
    /// The server keeps it out of use; the timer is hidden.
    bool ServerLocked() const override { return _serverLocked; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnFrame() override;

    void ShowBurning(bool wasBurning);
    void UpdateTimerLabel();
    void FlickerStep();
    void ApplyFireVolume();

    bool _isActive = false;
    bool _serverLocked = false;
    int32_t _shownSeconds = -1;
    double _nextFlicker = 0;
    double _nextVolumeCheck = 0;
    float _lastSfxVolume = -1;
    Ref<Camera> _viewCamera;
    float _burnLeft = 0;
    float _flickerSpeed = 2.8f;
    float _flickerAmplitude = 0.18f;
    Ref<Light> _light2D;
    float _baseLightIntensity = 0;
    float _baseOuterRadius = 0;
    float _noiseOffset = 0;
    float _fireBaseVolume = -1;
    bool _lastLocalIgnite = false;
};

}  // namespace cinder
