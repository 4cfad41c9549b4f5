#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "client/combat/npcs/sampled_motion.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Animator;
class Canvas;
class Image;
class Label;
class LineRenderer;
class NpcView;
class Template;
struct CompanionState;

/// One companion as the server reports it: its position played back like a creature's, its facing, animation,
/// nameplate and health bar in the colour of its owner's ties, floating numbers, and, for the local player's own, a
/// line to the nearest creature it fights.
class CompanionView final : public Component {
public:
    static void Describe(TypeBuilder<CompanionView>& type);

    /// The animator's bool parameters, by which the engine knows them.
    static constexpr std::string_view hashCalm = "Calm", hashAttak = "Attak", hashRun = "isRunning",
                                      hashSearch = "Search";

    int32_t Id() const { return _id; }
    int32_t OwnerConnId() const { return _ownerConnId; }
    bool IsAlive() const { return _aliveState; }
    const Object* Visual() const { return image_nps.Get(); }

    /// Readies a new view for a companion.
    void Init(int32_t id);
    /// The same as `Init`, keeping the id.
    void ResetViewState();
    void ApplyFromServer(Vec2 serverPos, double serverTime);
    void ApplyVisual(const CompanionState& state);
    void UpdateHealthBarColor();
    void SpawnFloatText(std::string_view text, Color32 color);

    /// The target line, once made; it is made by the first frame of the local player's own companion.
    const LineRenderer* TargetLine() const { return targetLine.Get(); }

    /// Where a creature is aimed at: the middle of its first collider, or its position.
    static Vec2 GetNpcCenter(NpcView* npc);

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void ApplyFlipByMovement();
    void UpdateTargetLine();
    void EnsureTargetLine();
    Vec2 GetSelfCenter() const;
    NpcView* FindNearestEnemy(Vec2 from) const;
    bool IsMine() const;

    int32_t _id = 0;
    int32_t _ownerConnId = 0;

    // Authored on the templates.
    Ref<Canvas> worldCanvas;
    Ref<Label> nameText;
    Ref<Label> levelText;
    Ref<Label> hpText;
    Ref<Image> hpBar;
    Ref<Object> image_nps;
    Ref<Animator> animator;
    Asset<Template> damageTextPrefab;
    float floatTextLifeTime = 1.5f;
    Vec2 floatTextOffset{0, 1.5f};

    Ref<LineRenderer> targetLine;
    float targetLineRange = 3.5f;
    float targetReacquireInterval = 0.1f;
    float attackLineHoldTime = 2.5f;
    bool _attackActive = false;
    bool _engagedActive = false;
    bool _aliveState = false;
    double _lastAttackAt = -999;
    Ref<NpcView> _lineTarget;
    float _targetAcquireTimer = 0;

    bool interpolationEnabled = true;
    SampledMotion motion;
    int32_t lastHp = -1;
};

}  // namespace cinder
