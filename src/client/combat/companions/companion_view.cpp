/*
 * Shows one companion as the server last described it. Positions arrive through `ApplyFromServer`
 * and go into `motion`, which `OnFrame` plays back before it turns the picture and redraws the
 * target line. Everything else arrives through `ApplyVisual`, which updates the nameplate, health
 * bar and animator at once and leaves the owner, alive, attack and engaged flags for the line to
 * read on later frames. Until the first `ApplyVisual` the owner is 0, so the companion counts as
 * nobody's and its line stays hidden.
 */
#include "client/combat/companions/companion_view.h"

#include <algorithm>

#include "base/text.h"
#include "client/combat/feedback/damage_floating_text.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/item_lookup.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/naming.h"
#include "client/world/depth/actor_facing_2d.h"
#include "client/world/world_layers.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_field.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/world/companion.h"

namespace cinder {
namespace {

constexpr Color kLineColor{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kNoRegistryColor = kLineColor;
constexpr Color kEnemyColor{1, 0, 0, 1};
constexpr Color32 kLoss{255, 0, 0, 255};
constexpr Color32 kGain{0, 255, 0, 255};
constexpr float kDefaultLineWidth = 0.06f;

}  // namespace

void CompanionView::Describe(TypeBuilder<CompanionView>& type) {
    type.Field("worldCanvas", &CompanionView::worldCanvas);
    type.Field("nameText", &CompanionView::nameText);
    type.Field("levelText", &CompanionView::levelText);
    type.Field("hpText", &CompanionView::hpText);
    type.Field("hpBar", &CompanionView::hpBar);
    type.Field("image_nps", &CompanionView::image_nps);
    type.Field("animator", &CompanionView::animator);
    type.Field("damageTextPrefab", &CompanionView::damageTextPrefab);
    type.Field("floatTextLifeTime", &CompanionView::floatTextLifeTime);
    type.Field("floatTextOffset", &CompanionView::floatTextOffset);
    type.Field("targetLine", &CompanionView::targetLine);
    type.Field("targetLineRange", &CompanionView::targetLineRange);
    type.Field("targetReacquireInterval", &CompanionView::targetReacquireInterval);
    type.Field("attackLineHoldTime", &CompanionView::attackLineHoldTime);
    type.Field("interpolationEnabled", &CompanionView::interpolationEnabled);
    // The value lives inside `motion`, not in the view, so it needs a getter and a setter where
    // the other fields pass a member pointer.
    type.Field(
        "maxExtrapolationTime", [](const CompanionView& view) { return view.motion.maxExtrapolationTime; },
        [](CompanionView& view, float seconds) { view.motion.maxExtrapolationTime = seconds; });
}

void CompanionView::OnStart() {
    // The companion moves as a whole: a move reaches its parts when they are read, without walking them.
    Owner().SetMovesAsWhole(true);
    if (worldCanvas) WorldSorting::ShowOverPlayers(*worldCanvas);
    motion.PlacedAt(Owner().Position2D());
    motion.ResetDelay();
}

void CompanionView::OnEnable() {
    CombatGeometry::Bind(*this);
}

void CompanionView::OnDisable() {
    CombatGeometry::Unbind(*this);
}

// The position moves first because both the facing and the line's start are taken from where the
// companion stands in this frame. With interpolation off, only `ApplyFromServer` moves it.
void CompanionView::OnFrame() {
    if (interpolationEnabled) {
        if (const auto next = motion.TickInterpolation(Owner().Position2D(), Time::UnscaledNow(), Time::Delta())) {
            Owner().SetPosition(Vec3(*next, 0));
        }
    }
    ApplyFlipByMovement();
    UpdateTargetLine();
}

void CompanionView::Init(int32_t id) {
    _id = id;
    ResetViewState();
}

// A `lastHp` of -1 means no health has been seen yet, so the next `ApplyVisual` shows no floating
// number for it. The motion restarts from the object's current position, so place the object
// before calling this.
void CompanionView::ResetViewState() {
    lastHp = -1;
    motion.Reset(Owner().Position2D());
}

// Smoothing.

void CompanionView::ApplyFromServer(Vec2 serverPos, double serverTime) {
    // Without interpolation the report is the position, and `motion` gets no sample.
    if (!interpolationEnabled) return Owner().SetPosition(Vec3(serverPos, 0));
    // When `Add` hands back a position the companion goes there at once; otherwise the sample
    // shows only through `TickInterpolation` in later frames.
    if (const auto first = motion.Add(serverPos, serverTime, Time::UnscaledNow())) Owner().SetPosition(Vec3(*first, 0));
}

void CompanionView::ApplyFlipByMovement() {
    if (!image_nps) return;
    // A facing of 0 means no direction to show, and the picture keeps the side it had.
    if (const int facing = motion.Facing(Owner().Position2D(), Time::Delta())) {
        ActorFacing2D::SetWorldDirection(image_nps.Get(), facing, 1);
    }
}

// The rest of the state.

void CompanionView::ApplyVisual(const CompanionState& state) {
    // The number is the change since the previous state: from 80 to 65 gives a red "-15", then
    // from 65 to 70 a green "+5". Equal health gives none, and neither does the first state after
    // a reset.
    if (lastHp >= 0) {
        if (state.hp < lastHp) SpawnFloatText(fmt::format("-{}", lastHp - state.hp), kLoss);
        if (state.hp > lastHp) SpawnFloatText(fmt::format("+{}", state.hp - lastHp), kGain);
    }
    lastHp = state.hp;

    // Set before the health bar is coloured below, since `UpdateHealthBarColor` works from this
    // owner.
    _ownerConnId = state.ownerConnId;
    Owner().SetLocalRotation(glm::angleAxis(state.rot * kDegreesToRadians, Vec3(0, 0, 1)));
    SetShown(image_nps, state.alive);

    if (hpBar) {
        // A maximum below 1 empties the bar instead of dividing by zero. The cast keeps the
        // fraction: 30 of 120 fills 0.25, where whole numbers would give 0.
        hpBar->SetFillAmount(state.hpMax < 1 ? 0 : static_cast<float>(state.hp) / state.hpMax);
        UpdateHealthBarColor();
    }
    if (hpText) hpText->SetText(std::to_string(state.hp));
    if (nameText) {
        std::string name = "Companion";
        // The sent name is first tried as an item's id, which gives a name in the player's
        // language. Text that matches no item is shown as it came, and an empty one leaves
        // "Companion".
        if (!state.displayName.empty()) {
            const auto item = FindItem(state.displayName);
            name = item ? ItemNaming::GetDisplayName(item->itemInfo) : state.displayName;
        }
        nameText->SetText(name);
    }
    if (levelText) levelText->SetText(std::to_string(state.level));

    if (animator) {
        animator->SetBool(hashCalm, state.calm);
        animator->SetBool(hashAttak, state.attack);
        animator->SetBool(hashRun, state.run);
        animator->SetBool(hashSearch, state.search);
    }
    _aliveState = state.alive;
    // A dead companion counts as neither attacking nor engaged, whatever the other flags of the
    // state say.
    _attackActive = state.attack && state.alive;
    _engagedActive = state.alive && !state.calm;
}

// Decides in order: the default colour without a player registry, red for a match enemy or duel
// opponent, and otherwise the colour that `PlayerView` gives for the owner's clan, group and PvP
// setting. The local player's own companion skips the red test.
void CompanionView::UpdateHealthBarColor() {
    if (!hpBar) return;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return hpBar->SetColor(kNoRegistryColor);
    const int32_t owner = _ownerConnId;
    const bool local = owner != 0 && owner == registry->LocalConnectionId;
    const ModesOutlet& modes = Service<ModesOutlet>();
    const bool enemy = owner != 0 && modes.IsInPvpMatch() && modes.IsMatchEnemy(owner);
    if (!local && (enemy || modes.IsDuelOpponent(owner))) return hpBar->SetColor(kEnemyColor);

    std::string clan;
    bool pvp = false;
    int32_t group = 0;
    // An owner without public info goes on with no clan, no group and PvP off.
    if (const auto found = registry->PublicInfo().find(owner); found != registry->PublicInfo().end()) {
        clan = found->second.clan_name.value_or("");
        pvp = found->second.pvpEnabled;
        group = found->second.groupId;
    }
    hpBar->SetColor(PlayerView::ResolveRelationshipHealthColor(registry, pvp, group, clan, local));
}

void CompanionView::SpawnFloatText(std::string_view text, Color32 color) {
    if (!damageTextPrefab || !worldCanvas) return;
    DamageFloatingText::Spawn(damageTextPrefab, worldCanvas.Get(), Owner().Position() + Vec3(floatTextOffset, 0), text,
                              Color::FromBytes(color), floatTextLifeTime, 1.0f);
}

// The line to what it fights.

bool CompanionView::IsMine() const {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // An owner of 0 means none, and is ruled out first so that it can't match a local connection
    // id that is 0 too.
    return registry && _ownerConnId != 0 && _ownerConnId == registry->LocalConnectionId;
}

// The line object is made before ownership is tested, so other players' companions get one as
// well, but only the local player's own has it switched on.
void CompanionView::UpdateTargetLine() {
    EnsureTargetLine();
    LineRenderer* line = targetLine.Get();
    if (!line) return;
    const double now = Time::Now();
    if (_attackActive) _lastAttackAt = now;
    // Keeps the line up between blows: with a hold time of 2.5, an attack last seen at 10.0 keeps
    // the companion engaged until 12.5, even if it is calm by then.
    const bool engaged = _engagedActive || now - _lastAttackAt <= attackLineHoldTime;

    if (IsMine() && _aliveState && engaged) {
        const Vec2 from = GetSelfCenter();
        _targetAcquireTimer -= Time::Delta();
        const NpcView* current = _lineTarget.Get();
        // Besides a target that is gone or dead, one beyond the range is lost too. Both sides of
        // the comparison are squared, which spares a square root.
        const bool lost = !current || !current->IsAlive() ||
                          LengthSquared(current->Owner().Position2D() - from) > targetLineRange * targetLineRange;
        // A target that still holds is reconsidered only when the timer runs out, while a lost one
        // is replaced in the same frame. With nothing in range there is no target to keep, so the
        // search repeats each frame.
        if (_targetAcquireTimer <= 0 || lost) {
            _lineTarget = FindNearestEnemy(from);
            _targetAcquireTimer = std::max(0.02f, targetReacquireInterval);
        }
        NpcView* target = _lineTarget.Get();
        if (!target) return line->SetEnabled(false);
        line->SetEnabled(true);
        line->SetPoint(0, Vec3(from, 0));
        line->SetPoint(1, Vec3(GetNpcCenter(target), 0));
        return;
    }
    // Dropping the target makes the next fight begin with a fresh search, whatever is left on the
    // timer.
    if (line->IsEnabled()) line->SetEnabled(false);
    _lineTarget = nullptr;
}

// A line that is already set, authored or made earlier, is kept as it is.
void CompanionView::EnsureTargetLine() {
    if (targetLine) return;
    Object& holder = Object::Create("CompanionTargetLine", &Owner());
    holder.SetLocalPosition(Vec3(0));
    LineRenderer& line = holder.Add<LineRenderer>();
    // The points are given in world coordinates, while the holder is a child that moves and turns
    // with the companion.
    line.SetUsesWorldSpace(true);
    line.SetPointCount(2);
    line.SetSortingLayer(WorldSorting::kPlayer);
    line.SetSortingOrder(998);
    LineStyle& style = line.EditStyle();
    style.capVertices = 2;
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const PlayerInputClient* input = registry ? registry->LocalInput() : nullptr;
    // Borrows the material and widths of the local player's aiming line, if there is one yet. This
    // happens once, so later changes to that line don't carry over.
    if (const LineRenderer* aim = input ? input->lineRenderer.Get() : nullptr) {
        if (aim->HasMaterial()) line.SetMaterial(aim->GetMaterial());
        const LineStyle& source = aim->Style();
        style.widthMultiplier = source.widthMultiplier;
        style.startWidth = source.startWidth;
        style.endWidth = source.endWidth;
        style.textureMode = source.textureMode;
        style.capVertices = source.capVertices;
    } else {
        style.startWidth = style.endWidth = kDefaultLineWidth;
    }
    // Set after the copying, as the colour is the line's own in either case.
    style.startColor = style.endColor = kLineColor;
    line.SetEnabled(false);
    targetLine = line;
}

// The first collider that is active and enabled gives the centre; with none, the object's position
// serves.
Vec2 CompanionView::GetSelfCenter() const {
    for (const Collider* collider : Owner().FindAllInChildren<Collider>()) {
        if (collider->IsActiveAndEnabled()) return collider->Bounds().Center();
    }
    return Owner().Position2D();
}

Vec2 CompanionView::GetNpcCenter(NpcView* npc) {
    if (!npc) return {0, 0};
    if (const Collider* aim = npc->AimCollider()) return aim->Bounds().Center();
    return npc->Owner().Position2D();
}

NpcView* CompanionView::FindNearestEnemy(Vec2 from) const {
    const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get();
    if (!npcs) return nullptr;
    NpcView* best = nullptr;
    // Starting from the squared range also limits the search: with 3.5 the bound is 12.25, so a
    // creature whose centre is 3 across and 1 up (10) qualifies, and one 3 across and 2 up (13)
    // does not, even if the registry returned it.
    float bestDistance = targetLineRange * targetLineRange;
    for (NpcView* candidate : npcs->GetNearbyNpcViews(from.x, from.y, targetLineRange)) {
        if (!candidate || !candidate->IsAlive()) continue;
        const float distance = LengthSquared(GetNpcCenter(candidate) - from);
        // On equal distances the later one wins.
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace cinder
