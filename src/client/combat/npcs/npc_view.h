#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/combat/npcs/sampled_motion.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class AudioClip;
class AudioSource;
class BomberTelegraph;
class Canvas;
class Collider;
class Image;
class Label;
class PlayerBurnEffect;
class Template;
struct NpcState;

/// One hostile creature as the server reports it: its position played back smoothly from time-stamped samples, and
/// its nameplate, animation, facing, health texts, death effect and sounds.
class PomehaHeadGlow;
class NpcView final : public Component {
public:
    static void Describe(TypeBuilder<NpcView>& type);

    /// Readies a new or pooled view for a creature; a reused view acts as a new one.
    void Init(int32_t id);
    /// One position sample, in the server's seconds.
    void ApplyFromServer(float x, float y, double serverTime);
    /// The rest of a state, after its position.
    void ApplyVisual(const NpcState& s);
    void SpawnFloatText(std::string_view text, Color32 color);
    void StopBomberTelegraph();
    /// Makes the next state rewrite the whole nameplate.
    void ResetShownCache();

    /// The first active collider under the view, which aiming and companions use.
    const Collider* AimCollider();

    int32_t Id() const { return _id; }
    int32_t Kind() const { return _kind; }
    const std::string& PoolKey() const { return _poolKey; }
    void SetPoolKey(std::string key) { _poolKey = std::move(key); }
    bool IsAlive() const { return _isAlive; }
    /// Whether the server shows it attacking now.
    bool IsAttacking() const { return lastAttackState; }
    /// The name on its plate, as the server gives it; empty before its first state.
    std::string_view DisplayName() const { return _shownDisplayName ? std::string_view(*_shownDisplayName) : ""; }
    bool IsDead() const { return !_isAlive; }
    int32_t Health() const { return currentHp; }
    const Object* Visual() const { return image_nps.Get(); }
    Object* Visual() { return image_nps.Get(); }
    /// What it sounds like when it starts an attack.
    const Asset<AudioClip>& AttackClip() const { return attackClip; }
    /// The flames among its parts, if it has any.
    PlayerBurnEffect* BurnEffect();

    /// The boss's story, for the map.
    std::string description;

private:
    friend class NpcClientRegistry;

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void ApplyFlipByMovement();
    void RefreshCanvasVisibility();
    /// Rewrites only what changed of the health, name and level over the creature.
    void RefreshNameplate(const NpcState& s);
    /// A bomber shows the circle of its blast from the moment it starts its charge, and stops showing it once it
    /// stops.
    void TelegraphBomber(const NpcState& s);
    /// Floats what it lost or gained since the last state over it, unless a floating text rose over it a moment ago.
    void FloatHealthChange(const NpcState& s);
    void PlayExplosion();
    void PlayOnce(const Asset<AudioClip>& clip, float volume);
    AudioSource& EnsureSpecialAudioSource();
    Object& GetFloatingTextRoot();

    /// The animator's parameters.
    static constexpr std::string_view hashCalm = "Calm", hashAttak = "Attak", hashRun = "isRunning",
                                      hashSearch = "Search", hashCall = "Call";

    int32_t _id = 0;
    int32_t _kind = 0;
    std::string _poolKey;
    bool _isAlive = false;

    // Authored on the templates.
    Ref<Canvas> worldCanvas;
    Ref<PomehaHeadGlow> pomehaHeadGlow;
    Ref<Label> nameText;
    Ref<Label> levelText;
    Ref<Image> hpBar;
    Ref<Label> hpText;
    Ref<Object> image_nps;
    Ref<Animator> animator;
    Asset<Template> damageTextPrefab;
    float floatTextLifeTime = 1.5f;
    Vec2 floatTextOffset{0, 1.5f};
    Asset<AudioClip> attackClip;
    float attackAudioVolume = 1;
    Asset<AudioClip> necrossentaScreamClip;
    float necrossentaScreamVolume = 1;
    Asset<AudioClip> razdiratelHowlClip;
    float razdiratelHowlVolume = 1;
    Asset<Template> explosionPrefab;
    Asset<AudioClip> explosionSound;
    float explosionVolume = 0.5f;

    int32_t currentHp = 0;
    int32_t currentHpMax = 0;
    double forceCanvasVisibleUntil = 0;
    double suppressLocalHpFloatUntil = 0;
    bool lastSearchState = false;
    bool lastCallState = false;
    bool lastAttackState = false;
    bool wasAliveForFacing = false;
    bool necrossentaScreamPlayed = false;
    bool razdiratelHowlPlayed = false;
    Ref<AudioSource> runtimeSpecialAudioSource;

    bool interpolationEnabled = true;
    SampledMotion motion;

    static constexpr int32_t kNeverShown = std::numeric_limits<int32_t>::min();
    int32_t lastHp = -1;
    int32_t _shownHp = kNeverShown;
    int32_t _shownHpMax = kNeverShown;
    int32_t _shownKind = kNeverShown;
    int32_t _shownLevel = kNeverShown;
    std::optional<std::string> _shownDisplayName;
    int32_t _shownLangVersion = -1;
    Ref<Collider> _aimCollider;
    Ref<BomberTelegraph> bomberTelegraph;
    Ref<PlayerBurnEffect> _burnEffect;
    bool _burnEffectLooked = false;
};

}  // namespace cinder
