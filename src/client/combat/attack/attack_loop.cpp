// The attack loop: its passes with a gun, a blade and bare hands, the cooldown, and the damage requests.

#include <algorithm>

#include "base/log.h"
#include "base/math.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/combat/attack/attack_ui.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/local_input_lock.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/joystick.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/effects/player_swim_visual.h"
#include "client/player/view/player_view.h"
#include "client/shell/theme/journal_palette.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {
namespace {

// Seconds before the next pass when one cannot attack or has just dealt with a single target; the
// cooldown is checked separately.
constexpr double kRetry = 0.1;
// Shots per minute for a weapon whose own rate is 0.01 or less: 60 / 180 gives a third of a second
// between shots at a multiplier of 1.
constexpr float kDefaultRateOfFire = 180;
// Movement speed while the loop runs; `StopAttackLoop` puts the server's speed back.
constexpr float kAttackingSpeed = 3;
// Compared with the weapon's `name`, so an item renamed away from this text gets the slow swing.
constexpr std::string_view kFastMeleeWeapon = "Кастет";
/// What the player who aims himself is told when his shot does not go off, at most this often.
constexpr std::string_view kShotOutOfReach = "attack.out_of_reach";
constexpr std::string_view kShotBlocked = "attack.shot_blocked";
constexpr double kWhyNoShotSeconds = 2;

// These two kinds are struck one at a time through the range and sight gate, while other melee
// hits go through the sweep. Null gives false.
bool IsPlayerOrCompanion(const CombatTarget* target) {
    return target && (target->Kind == CombatTargetKind::Player || target->Kind == CombatTargetKind::Companion);
}

void RequestReload() {
    if (AttackUI* hud = AttackUI::Instance()) hud->PerezaridkaInternal({});
}

// Without a HUD no reload counts as running, so the loop does not wait for one.
bool IsReloadVisualRunning() {
    const AttackUI* hud = AttackUI::Instance();
    return hud && hud->isReloading_1;
}

void UpdateReloadText() {
    if (AttackUI* hud = AttackUI::Instance()) hud->UpdateReloadText();
}

}  // namespace

// The returned reference is to the member buffer, so the next call overwrites it. Null entries and
// other kinds are skipped: NPC 7, barrel 3, NPC 9 gives 7, 9.
const std::vector<int32_t>& MeleeNpcIdBuffer::Collect(const std::vector<std::shared_ptr<CombatTarget>>& targets) {
    _ids.clear();
    for (const auto& target : targets) {
        if (target && target->Kind == CombatTargetKind::Npc) _ids.push_back(target->Id);
    }
    return _ids;
}

void AttackButtonHandler::Describe(TypeBuilder<AttackButtonHandler>& type) {
    type.Field("attackUiRoot", &AttackButtonHandler::attackUiRoot);
    type.Field("button_dist_bl", &AttackButtonHandler::button_dist_bl);
    type.Field("joystickAttack", &AttackButtonHandler::joystickAttack);
    type.Field("stickJostick", &AttackButtonHandler::stickJostick);
    type.Field("lineLength", &AttackButtonHandler::lineLength);
}

void AttackButtonHandler::OnCreate() {
    if (!ClaimInstance(Instance, *this)) return;
    _aimHits.reserve(32);
}

void AttackButtonHandler::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void AttackButtonHandler::StartInisialization() {
    registry = NpcClientRegistry::Instance;
}

bool AttackButtonHandler::IsAttackLoopRunning() const {
    return _attackLoop.IsRunning();
}

void AttackButtonHandler::ApplyButtonColour(bool attacking) {
    Button* button = button_dist_bl.Get();
    Graphic* image = button ? button->TargetGraphic() : nullptr;
    if (image) image->SetColor(attacking ? JournalPalette::DangerText() : JournalPalette::Line());
}

// `lastAttackTime` is left alone, so letting go and pressing again does not shorten the wait. The
// cooldown is worked out here as well as in each pass, so that the progress display fits the
// weapon in hand from the start.
void AttackButtonHandler::StartAttackLoop() {
    if (IsAttackLoopRunning() || LocalInputLock::Active()) return;
    attackCooldown = ComputeAttackCooldown();
    if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->SetSpeed(kAttackingSpeed);
    ApplyButtonColour(true);
    _attackLoop = StartRoutine(AttackLoop());
}

// Also works when no loop is running, in which case it only resets speed, colour, aim flag and
// facing. With `clearManualAim` false, `PricelNpc`, the registry's `blTarget` and the aim line all
// survive the stop.
void AttackButtonHandler::StopAttackLoop(bool clearManualAim) {
    if (clearManualAim) {
        PricelNpc = nullptr;
        PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
        if (players) players->blTarget = nullptr;
        // The aim ends with the hold that made it: its line no longer hangs where the player last aimed.
        ClearAimLine(players ? players->LocalInput() : nullptr);
    }
    // The owner walks again at the speed that the server gave him, whatever his boots add to it.
    if (PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get()) players->SetSpeed(players->ServerSpeed());
    ApplyButtonColour(false);
    _attackLoop.Stop();
    _attackLoop = {};
    // Manual aim ends with every stop, whichever input caused it, so the next hold starts out
    // automatic unless the stick raises the flag again.
    if (AttackJoystick* stick = AttackJoystick::Instance.Get()) stick->isPointerInsideJoystick = false;
    ClearHeldAttackFacing();
}

// The loop
// -------------------------------------------------------------------------------------------------------------

Routine AttackButtonHandler::AttackLoop() {
    // Has no exit of its own; it ends when `StopAttackLoop` stops the routine.
    while (true) {
        if (const std::optional<double> wait = AttackPass()) {
            co_await Delay(*wait);
        } else {
            co_await NextFrame();
        }
    }
}

// The gates come first and return without touching `lastAttackTime`, so time spent fallen,
// swimming or reloading uses up no attack. Only then is the cooldown checked and claimed, and the
// pass goes on to fists, blade or gun depending on the held item.
std::optional<double> AttackButtonHandler::AttackPass() {
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    PlayerInputClient* player = players ? players->LocalInput() : nullptr;
    if (!player || players->IsLocalPlayerFallen()) return kRetry;
    if (Service<VehicleOutlet>().IsLocalPlayerMounted() && !InventoryUI::IsEquippedWeaponUsableOnTransport()) {
        return kRetry;
    }
    if (WeaponInHand::IsLocalSwimming()) {
        PlayerSwimVisual::Notify(PlayerSwimVisual::NoAttackText);
        return kRetry;
    }
    // A ranged weapon with rounds left may fire through a reload; `InterruptReloadForShot` cancels
    // the reload only once the shot has gone out.
    if (IsReloadVisualRunning() && !CanShootDuringReload()) return kRetry;
    if (player->isTimerRunning) return kRetry;

    // Worked out again on each pass because the weapon can change while the attack is held.
    attackCooldown = ComputeAttackCooldown();
    const double now = Time::Now();
    // No value means the next frame, so the attack goes off on the first frame after the cooldown
    // instead of up to a tenth of a second late.
    if (attackCooldown > now - lastAttackTime) return std::nullopt;
    // Stepping by the cooldown instead of jumping to `now` keeps the average rate despite uneven
    // frames. With a cooldown of 0.5, a last attack at 10.0 and a pass at 10.1 past the half
    // second, that is 10.6, the stamp becomes 10.5 and the next attack is due at 11.0.
    lastAttackTime += attackCooldown;
    // After a longer pause the stamp would lag and let several attacks out in a burst. With the
    // same 0.5 and 10.0, a pass at 12.0 first gets 10.5, which is 1.5 behind, so the stamp is set
    // to 12.0.
    if (now - lastAttackTime > attackCooldown) lastAttackTime = now;

    SlotCanvas* slot = WeaponInHand::Slot();
    const ItemScriptblObjectsOnline* weapon = slot ? slot->item().get() : nullptr;
    if (!weapon) return BareHandsPass(*player);

    const ItemDef& def = weapon->itemInfo;
    // A weapon without `dist_damage` is treated as melee throughout the loop. Its swing is shown
    // before the ammunition check, so it does not depend on what the slot holds.
    if (!def.dist_damage) StartLocalMeleeVisual();
    if (slot->slotFmmunitionSafety <= 0 && !WeaponInHand::InfiniteAmmo()) {
        RequestReload();
        return kRetry;
    }
    if (!def.dist_damage) return MeleePass(*player, *slot, def);

    const bool manual = IsAimingManually();
    // Aiming by hand uses the target under the aim line, otherwise the one chosen automatically.
    // The shared pointer is copied, so the target outlives a change of either field during the
    // pass.
    std::shared_ptr<CombatTarget> target = manual ? PricelNpc : players->blTarget;
    Vec2 from, to;
    if (!target || !TryGetManualTargetAttackPoints(player, target.get(), from, to)) {
        // Only a player who aims himself is told why; automatic fire without a target stays quiet.
        if (manual) SayWhyNoShot(*player, target.get());
        return kRetry;
    }
    // The hand-picked target becomes the common one, so passes that read `blTarget` go on with it.
    if (manual) players->blTarget = target;
    if (!TryAttackCombatTarget(player, target.get())) return kRetry;
    InterruptReloadForShot();
    return AfterShot(*slot);
}

std::optional<double> AttackButtonHandler::MeleePass(PlayerInputClient& player, SlotCanvas& weaponSlot,
                                                     const ItemDef& weapon) {
    // Not checked for null, since `AttackPass` gets here only with a registry.
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    std::shared_ptr<CombatTarget> target = IsAimingManually() ? PricelNpc : players->blTarget;
    // A player or companion takes the whole blow and no sweep is made. A round is used only if the
    // request went out.
    if (IsPlayerOrCompanion(target.get())) {
        Vec2 from, to;
        if (TryGetManualTargetAttackPoints(&player, target.get(), from, to)) {
            players->blTarget = target;
            if (TryAttackCombatTarget(&player, target.get())) {
                if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->ConsumeLocalRound(&weaponSlot);
                UpdateReloadText();
            }
        }
        // Returned after a hit as well as a miss; `AttackPass` has already moved the stamp, so the
        // shorter wait does not bring the next blow forward.
        return kRetry;
    }
    player.PoiskMultipleTargets(weapon.maxTargets, meleeTargets);
    // The sweep may hold other kinds too, but the multi-target request carries NPC ids only.
    const std::vector<int32_t>& ids = meleeIds.Collect(meleeTargets);
    if (!ids.empty()) {
        player.ApplyMultiDamage(ids);
    } else {
        // A swing that catches no NPC still makes its request, with 0 in place of an id, and still
        // goes through `AfterShot`.
        player.ApplyDamageToTarget(0);
    }
    return AfterShot(weaponSlot);
}

// Without a target the reason comes from the flags the aiming left, a blocked aim taking
// precedence over one beyond reach. With a target the distance decides: at a reach of 5, a target
// 6 away is out of reach and one 4 away counts as blocked.
void AttackButtonHandler::SayWhyNoShot(PlayerInputClient& player, const CombatTarget* target) {
    std::string_view why;
    if (!target) {
        if (!_aimBlocked && !_aimBeyondReach) return;
        why = _aimBlocked ? kShotBlocked : kShotOutOfReach;
    } else if (!IsCombatTargetStillValid(&player, target)) {
        // A target that died or may no longer be hit gets no message, as neither text would fit.
        return;
    } else {
        const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
        const float reach = players ? players->DistAtak() : 0;
        // Must measure from the same point as `TryGetManualTargetAttackPoints`, or the message
        // would contradict the gate that refused the shot.
        why = Length(player.Owner().Position2D() - GetCombatTargetCenter(target)) > reach ? kShotOutOfReach
                                                                                          : kShotBlocked;
    }
    // Unscaled time keeps the pause between messages the same when game time is slowed or stopped.
    // The stamp moves only when something is said.
    const double now = Time::UnscaledNow();
    if (now - _whyNoShotSaidAt < kWhyNoShotSeconds) return;
    _whyNoShotSaidAt = now;
    Service<NotificationOutlet>().Say(why);
}

// The order matters: the round is taken first, so that the text and the empty check see what the
// shot left. After the last round the reload is thus requested at once, not on the next pass.
std::optional<double> AttackButtonHandler::AfterShot(SlotCanvas& weaponSlot) {
    if (InventoryUI* inventory = InventoryUI::Instance.Get()) inventory->ConsumeLocalRound(&weaponSlot);
    UpdateReloadText();
    if (weaponSlot.slotFmmunitionSafety < 1 && !WeaponInHand::InfiniteAmmo()) RequestReload();
    return std::nullopt;
}

// By hand, only a player or companion in `PricelNpc` is struck directly; in other cases the blow
// goes to `blTarget`. Fists use no ammunition, so `AfterShot` is not called.
std::optional<double> AttackButtonHandler::BareHandsPass(PlayerInputClient& player) {
    StartLocalMeleeVisual();
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    Vec2 from, to;
    if (IsAimingManually() && IsPlayerOrCompanion(PricelNpc.get())) {
        if (TryGetManualTargetAttackPoints(&player, PricelNpc.get(), from, to)) {
            players->blTarget = PricelNpc;
            TryAttackCombatTarget(&player, PricelNpc.get());
        }
        return kRetry;
    }
    // Held by value so that the target stays alive even if `blTarget` is replaced during the calls
    // below.
    const std::shared_ptr<CombatTarget> target = players->blTarget;
    if (!target) {
        player.ApplyDamageToTarget(0);
        return kRetry;
    }
    // The gate has to run first, because the request itself checks neither range nor line of
    // sight.
    if (TryGetManualTargetAttackPoints(&player, target.get(), from, to) &&
        TryAttackCombatTarget(&player, target.get())) {
        return std::nullopt;
    }
    return kRetry;
}

// Cooldown and reloads
// -------------------------------------------------------------------------------------------------

bool AttackButtonHandler::IsAttackReady() const {
    return attackCooldown <= Time::Now() - lastAttackTime;
}

// Runs from 0 to 1, so 0.15 seconds into a cooldown of 0.6 gives 0.25. A cooldown near zero counts
// as finished, which avoids the division, and the clamp holds the value at 1 during idle time.
float AttackButtonHandler::AttackCooldownProgress() const {
    if (attackCooldown <= 0.0001f) return 1;
    return Clamp01(static_cast<float>((Time::Now() - lastAttackTime) / attackCooldown));
}

// Converts shots per minute into seconds per shot: a rate of 600 with a multiplier of 1.25 makes
// 750, or 0.08 seconds. The multiplier has to be above zero. Fists take a fixed time that no
// multiplier changes.
float AttackButtonHandler::ComputeAttackCooldown() {
    const ItemScriptblObjectsOnline* weapon = WeaponInHand::Item();
    if (!weapon) return FistCooldown;
    const ItemDef& def = weapon->itemInfo;
    const float rate = def.rateOfFire > 0.01f ? def.rateOfFire : kDefaultRateOfFire;
    const float multiplier = Service<ProgressionOutlet>().FireRateMultiplier(def.id, def.weaponClass);
    return 60 / (rate * multiplier);
}

// Melee weapons and bare hands give false and wait for the reload to end.
bool AttackButtonHandler::CanShootDuringReload() {
    const SlotCanvas* slot = WeaponInHand::Slot();
    const ItemScriptblObjectsOnline* weapon = slot ? slot->item().get() : nullptr;
    if (!weapon || !weapon->itemInfo.dist_damage) return false;
    return slot->slotFmmunitionSafety > 0 || WeaponInHand::InfiniteAmmo();
}

void AttackButtonHandler::InterruptReloadForShot() {
    if (AttackUI* hud = AttackUI::Instance(); hud && hud->isReloading_1) hud->CancelReloadVisual();
}

void AttackButtonHandler::StartLocalMeleeVisual() {
    // The earlier swing's timer has to go first, or it would switch the visual off in the middle
    // of this swing.
    _meleeVisual.Stop();
    const ItemScriptblObjectsOnline* weapon = WeaponInHand::Item();
    // Bare hands and the one fast weapon show the short swing of 0.22 seconds, other melee weapons
    // the 0.75 one.
    const bool slowSwing = weapon && !weapon->itemInfo.dist_damage && weapon->name != kFastMeleeWeapon;
    const float duration = slowSwing ? LocalMeleeWeaponVisualDuration : LocalMeleeVisualDuration;
    Ref<PlayerView> view = PlayerClientRegistry::LocalPlayerView();
    if (!view) return;
    view->SetMeleeVisualActive(true);
    _meleeVisual = StartRoutine([this, view, duration]() -> Routine {
        co_await Delay(duration);
        // Tested again because the view can vanish during the delay.
        if (view) view->SetMeleeVisualActive(false);
        _meleeVisual = {};
    });
}

// The gate and the requests -------------------------------------------------------------------------------------------

bool AttackButtonHandler::TryGetManualTargetAttackPoints(PlayerInputClient* player, const CombatTarget* target,
                                                         Vec2& from, Vec2& to) {
    // Cleared up front so that an early refusal leaves no stale points. Callers may use them only
    // when the result is true, as later refusals leave them filled in.
    from = to = {0, 0};
    if (!target || !player || !IsCombatTargetStillValid(player, target)) return false;
    from = CombatGeometry::Center(player);
    to = GetCombatTargetCenter(target);
    // A centre at the origin is taken to mean that the target has no position.
    if (IsNearlyZero(to)) return false;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    // Without a registry the reach is 0, which refuses practically every target.
    const float reach = players ? players->DistAtak() : 0;
    if (Length(player->Owner().Position2D() - to) > reach) return false;
    // Comes before the sight test so that the active scene's grid is loaded by then.
    ClientGridData::EnsureLoadedActiveScene();
    return player->HasShotLineOfSight(from, to, PlayerInputClient::GetCombatTargetGridPos(target));
}

// Each kind is judged by its own view, which must still exist. Targets are kept between passes, so
// one that was fine when picked may have died or vanished since; `None` is never valid.
bool AttackButtonHandler::IsCombatTargetStillValid(PlayerInputClient* player, const CombatTarget* target) {
    if (!player || !target) return false;
    switch (target->Kind) {
        case CombatTargetKind::Npc:
            return target->NpcView && PlayerInputClient::IsValidNpcTarget(target->NpcView.Get());
        case CombatTargetKind::Player: return target->PlayerView && IsValidPvpPlayerTarget(target->PlayerView.Get());
        case CombatTargetKind::Barrel: return target->BarrelView && !target->BarrelView->IsExploded();
        case CombatTargetKind::AllyTurret:
            return target->AllyNpcView && PlayerInputClient::IsValidAllyTurretTarget(target->AllyNpcView.Get());
        case CombatTargetKind::Fence:
            return target->FenceView && PlayerInputClient::IsValidFenceTarget(target->FenceView.Get());
        case CombatTargetKind::Companion:
            return target->CompanionView && PlayerInputClient::IsValidCompanionTarget(target->CompanionView.Get());
        default: return false;
    }
}

// True tells the caller to go on and spend the round. NPCs and players are sent without a further
// check, so callers must pass the target through `TryGetManualTargetAttackPoints` first.
bool AttackButtonHandler::TryAttackCombatTarget(PlayerInputClient* player, const CombatTarget* target) {
    if (!player || !target) return false;
    switch (target->Kind) {
        case CombatTargetKind::Npc: player->ApplyDamageToTarget(target->Id); return true;
        case CombatTargetKind::Player: player->ApplyDamageToPlayer(target->Id); return true;
        case CombatTargetKind::Fence:
            // Only a view that is present can refuse here; if it is gone, the request goes out by
            // id. Turrets and companions below follow the same rule.
            if (const FenceView* fence = target->FenceView.Get();
                fence && !PlayerInputClient::IsValidFenceTarget(fence)) {
                Log::Info("[Attack] Попытка атаковать свой забор");
                return false;
            }
            player->ApplyDamageToFence(target->Id);
            return true;
        case CombatTargetKind::AllyTurret:
            if (const AllyNpcView* ally = target->AllyNpcView.Get();
                ally && !PlayerInputClient::IsValidAllyTurretTarget(ally)) {
                Log::Info("[Attack] Попытка атаковать свою турель");
                return false;
            }
            player->ApplyDamageToAllyTurret(target->Id);
            return true;
        case CombatTargetKind::Companion:
            if (const CompanionView* companion = target->CompanionView.Get();
                companion && !PlayerInputClient::IsValidCompanionTarget(companion)) {
                Log::Info("[Attack] Попытка атаковать невраждебного компаньона");
                return false;
            }
            player->ApplyDamageToCompanion(target->Id);
            return true;
        case CombatTargetKind::Barrel:
            // A barrel that vanished since the gate counts as done.
            if (const BarrelView* barrel = target->BarrelView.Get(); barrel && !barrel->IsExploded()) {
                player->ApplyDamageToBarrel(barrel->Id);
            }
            return true;
        case CombatTargetKind::None: return false;
    }
    // Reached only by a `Kind` outside the listed values, which counts as no attack.
    return false;
}

}  // namespace cinder
