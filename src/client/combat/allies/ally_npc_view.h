#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/combat/allies/turret_radius_union.h"
#include "client/items/containers/placed_object_view.h"
#include "client/world/interaction/world_interactable.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioClip;
class AudioSource;
class Canvas;
class Image;
class Label;
class RadiusCircleScaler;
class Sprite;
class SpriteRenderer;
class Template;
class Transform;
struct AllyNpcState;

/// One allied fighter or turret as the server reports it: its position played back from time-stamped samples, its
/// facing, animation, shot sound, health bar in the colour of its owner's relationship, nameplate, floating texts and,
/// for a turret, the circle of its reach.
class AllyNpcView final : public Component, public IWorldInteractable, public IRadiusUnionCircle {
public:
    static constexpr float ServerAiTick = 0.1f;
    static constexpr int LegsIdle = 0, LegsWalk = 1, BodyRangedHold = 3, BodyRangedShoot = 4;
    /// The animator's parameters.
    static constexpr std::string_view hashCalm = "Calm", hashAttack = "Attak", hashRun = "isRunning", hashLegs = "Ноги",
                                      hashBody = "Тело";

    static void Describe(TypeBuilder<AllyNpcView>& type);

    int32_t Id = 0;
    int32_t OwnerConnId = 0;
    int32_t GroupId = 0;
    const std::string& OwnerClanName() const { return _ownerClanName; }
    bool IsAlive() const { return _isAlive; }
    bool IsDead() const { return !_isAlive; }
    bool IsTurret() const { return _isTurret; }
    float AttackRange() const { return _attackRange; }
    /// The fill of the health bar, or none without one.
    std::optional<float> HealthFill() const;
    const Object* Visual() const { return image_nps.Get(); }

    /// Local real time since start-up.
    static double ClientNow();
    static Vec3 WithDepth(Vec2 p) { return PlacedObjectView::StationAt(p); }

    void Init(int32_t id);
    void ResetInterpolationState();
    void ApplyFromServer(Vec2 serverPos, double serverTime);
    void ApplyVisual(const AllyNpcState& state);
    void UpdateHealthBarColor();
    bool IsFriendlyToLocalPlayer() const;
    void SpawnFloatText(std::string_view text, Color32 color);
    std::string ResolveNameplateText(const std::string& serverDisplayName) const;

    /// What the union of turret ranges draws of this view; false when it draws nothing.
    bool TryGetRadiusCircle(Vec2& center, float& radius, Color& color, int32_t& sortingLayerId,
                            int& sortingOrder) override;

    /// A circle one world unit across, scaled to the radius, under the parent and sorted just below its first sprite.
    static SpriteRenderer& SpawnRadiusCircle(Object& parent, float radius, Color color);
    static const Asset<Sprite>& GetCircleSprite();

    WorldObjectKind InteractableKind() const override { return WorldObjectKind::AllyNpc; }
    int32_t InteractableId() const override { return Id; }
    int32_t OwnerConnectionId() const override { return OwnerConnId; }

private:
    /// The name of the last state, in the player's language.
    void ShowName();
    friend class AllyNpcClientRegistry;

    struct Sample {
        double t = 0;
        Vec2 p;
    };

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void UpdateInterpolationStats(Vec2 serverPos, double serverTime);
    float ClampedDelay(double delay) const;
    void EnsureAnimParams();
    void SetAnimBool(std::string_view name, bool value);
    void SetAnimInt(std::string_view name, int value);
    void PlayShootSound();
    void ApplyFacing();
    void UpdateRadiusIndicator();
    void EnsureRadiusIndicator();
    void ApplyRadiusColor();
    Asset<Template> ResolveDamageTextPrefab() const;
    Canvas* ResolveDamageTextCanvas();

    bool _isAlive = false;
    bool _isTurret = false;
    float _attackRange = 0;
    std::string _ownerClanName;
    /// What the nameplate was resolved from; no language at first.
    std::string _shownDisplayName;
    bool _nameShown = false;

    // Authored on the templates.
    Ref<Canvas> worldCanvas;
    Ref<Label> nameText;
    Ref<Label> levelText;
    Ref<Label> hpText;
    Ref<Image> hpBar;
    Ref<Object> image_nps;
    Ref<Animator> animator;
    std::string displayNameOverride;
    std::string displayNameOverrideTranslations;
    bool facesLeftByDefault = false;

    bool showAttackRadius = true;
    Color attackRadiusColor{1, 0.35f, 0.28f, 0.35f};
    Color friendlyRadiusColor{0.3f, 1, 0.35f, 0.35f};
    Ref<Object> _radiusGo;
    Ref<SpriteRenderer> _radiusRenderer;
    Ref<RadiusCircleScaler> _radiusScaler;
    float _radiusAppliedRange = -1;
    int _radiusFriendlyState = -1;
    bool _radiusSortCached = false;
    int32_t _radiusSortLayerId = 0;
    int _radiusSortOrder = 0;

    Ref<AudioSource> shootAudioSource;
    Asset<AudioClip> shootClip;
    float shootVolume = 1;
    bool _wasAttacking = false;
    float _shotSoundPeriod = ServerAiTick;
    double _nextShotSoundAt = 0;

    Asset<Template> damageTextPrefab;
    float floatTextLifeTime = 1.5f;
    Vec2 floatTextOffset{0, 1.5f};

    std::optional<std::set<std::string, std::less<>>> _animParamHashes;

    std::vector<Sample> buf;
    bool autoTuneInterpolation = true;
    int32_t autoTunePackets = 10;
    float delayMultiplier = 2;
    float minInterpolationDelay = 0.06f;
    float maxInterpolationDelay = 0.25f;
    double interpBacktime = 0.15;
    float snapDistance = 2.5f;
    float maxExtrapolate = 0.2f;
    float offsetLerp = 0.1f;
    double _serverTimeOffset = 0;
    bool _hasOffset = false;
    bool _hasLastServerSample = false;
    double _lastServerSampleTime = 0;
    Vec2 _lastServerSamplePos;
    double _avgServerDt = 0;
    int32_t _serverDtCount = 0;
    float _estimatedServerSpeed = 0;
    Vec2 lastPositionClient;
    bool _netFlipX = false;
};

}  // namespace cinder
