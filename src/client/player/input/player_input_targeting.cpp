// The local player's targets: what may be hit within the attack distance, the lines to it, and the damage requests.

#include <algorithm>
#include <limits>

#include "base/text.h"
#include "client/combat/allies/ally_npc_client_registry.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/attack/attack_joystick.h"
#include "client/combat/attack/weapon_in_hand.h"
#include "client/combat/companions/companion_client_registry.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/combat/targeting/combat_target.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/items/inventory/slots/slot_canvas.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/world/grids/client_grid_data.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/building/fortification.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

// IsValidNpcTarget compares an object's tag with this exact text, so a creature tagged otherwise
// gets no line and is skipped by both Poisk searches.
constexpr std::string_view kEnemyTag = "Enemy";

// Without a client instance the request is dropped silently: nothing is queued or retried, and the
// caller is not told.
template <class Record>
void SendRequest(const Record& record) {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->Send(record);
}

// The result is at least 1, so the nearest target can get a line even with empty hands or a weapon
// whose maxTargets is 0 or negative. A value of 3 is returned as 3.
int32_t WeaponMaxTargets() {
    const ItemScriptblObjectsOnline* weapon = WeaponInHand::Item();
    return weapon ? std::max(1, weapon->itemInfo.maxTargets) : 1;
}

// Each kind of target that the lines may point at is offered with where its middle is and where it stands.

template <class Offer>
void OfferNpcs(Vec2 position, float reach, const Offer& offer) {
    // The registry narrows the search around the player's standing position; the exact test, from
    // centre to centre, is left to the offer callback. The callback is what decides, so a view
    // passed on here may still be refused.
    const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get();
    if (!npcs) return;
    for (NpcView* view : npcs->GetNearbyNpcViews(position.x, position.y, reach)) {
        if (!view || !view->IsAlive() || !PlayerInputClient::IsValidNpcTarget(view)) continue;
        offer({.Kind = CombatTargetKind::Npc, .Id = view->Id(), .NpcView = view}, CombatGeometry::Center(view),
              view->Owner().Position2D());
    }
}

// No distance is tested here: every valid opponent in PlayerView::ById is handed over, and the
// callback drops those out of reach or behind a wall.
template <class Offer>
void OfferPlayers(const Offer& offer) {
    for (const auto& [id, ref] : PlayerView::ById()) {
        PlayerView* view = ref.Get();
        if (!view || !AttackButtonHandler::IsValidPvpPlayerTarget(view)) continue;
        offer({.Kind = CombatTargetKind::Player, .Id = view->ConnId(), .PlayerView = view},
              CombatGeometry::Center(view), view->Owner().Position2D());
    }
}

template <class Offer>
void OfferCompanions(const Offer& offer) {
    const CompanionClientRegistry* companions = CompanionClientRegistry::Instance.Get();
    if (!companions) return;
    for (const auto& [id, ref] : companions->Views()) {
        CompanionView* view = ref.Get();
        // The view may be null here, as IsValidCompanionTarget rejects null before the lines below
        // dereference it.
        if (!PlayerInputClient::IsValidCompanionTarget(view)) continue;
        offer({.Kind = CombatTargetKind::Companion, .Id = view->Id(), .CompanionView = view},
              CombatGeometry::Center(view), view->Owner().Position2D());
    }
}

template <class Offer>
void OfferAllyTurrets(Vec2 origin, const Offer& offer) {
    const AllyNpcClientRegistry* allies = AllyNpcClientRegistry::Instance.Get();
    if (!allies) return;
    for (const auto& [id, ref] : allies->Views()) {
        AllyNpcView* view = ref.Get();
        if (!PlayerInputClient::IsValidAllyTurretTarget(view)) continue;
        // A turret is shot only from within its own range.
        const float range = view->IsTurret() ? view->AttackRange() : 0;
        // This limit comes on top of the player's own reach. With a turret range of 6, a turret 7
        // away is skipped because 49 > 36, even if the player reaches 10. A range of 0, which
        // non-turrets also get, means no such limit.
        if (range > 0 && LengthSquared(CombatGeometry::Center(view) - origin) > range * range) continue;
        offer({.Kind = CombatTargetKind::AllyTurret, .Id = view->Id, .AllyNpcView = view}, CombatGeometry::Center(view),
              view->Owner().Position2D());
    }
}

}  // namespace

bool PlayerInputClient::IsValidNpcTarget(const NpcView* npc) {
    return npc && npc->IsAlive() && npc->Owner().IsActive() && npc->Owner().Tag() == kEnemyTag;
}

bool PlayerInputClient::IsValidFenceTarget(const FenceView* fence) {
    return fence && Service<BuildingOutlet>().IsValidFenceTarget(*fence);
}

// The checks run from strongest to weakest. The player's own ally is never a target, a duel
// opponent's always is, and within a match IsMatchEnemy alone decides. Clan and group are
// consulted only after those, so moving them up would shield a duel opponent from the same clan.
bool PlayerInputClient::IsValidAllyTurretTarget(const AllyNpcView* ally) {
    if (!ally || !ally->Owner().IsActive() || !ally->IsAlive()) return false;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return false;
    const int32_t owner = ally->OwnerConnId;
    const int32_t local = players->LocalConnectionId;
    if (owner != 0) {
        if (owner == local) return false;
        const ModesOutlet& modes = Service<ModesOutlet>();
        if (modes.IsDuelOpponent(owner)) return true;
        if (modes.IsInPvpMatch()) return modes.IsMatchEnemy(owner);
    }
    const std::string localClan(Trim(players->clan_name));
    const std::string allyClan(Trim(ally->OwnerClanName()));
    // Both names must be non-empty, otherwise two owners without a clan would count as clanmates.
    // Trimming and ignoring case make " Wolves" and "wolves" the same clan.
    if (!localClan.empty() && !allyClan.empty() && EqualsIgnoreCase(localClan, allyClan)) return false;
    const auto own = players->PublicInfo().find(local);
    // Group 0 is left out of the comparison, so two sides that both have 0 are not treated as one
    // group.
    if (own != players->PublicInfo().end() && own->second.groupId != 0 && own->second.groupId == ally->GroupId) {
        return false;
    }
    // An owner equal to the local player has already returned above when non-zero, so this matters
    // for owner 0: such an ally is a target unless the local connection id is 0 too.
    return owner != local;
}

// A duel opponent's companion is valid before PvP flags are looked at. For other owners public
// info must exist and have pvpEnabled set, even inside a match; there IsMatchEnemy then gives the
// answer, while outside one group and clan ties rule the target out.
bool PlayerInputClient::IsValidCompanionTarget(const CompanionView* companion) {
    if (!companion || !companion->Owner().IsActive() || !companion->IsAlive()) return false;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players) return false;
    // A companion is fought as its owner would be.
    const int32_t owner = companion->OwnerConnId();
    // An ownerless companion, with an id of 0 or below, is never a target, unlike an ally turret
    // with owner 0.
    if (owner <= 0 || owner == players->LocalConnectionId) return false;
    const ModesOutlet& modes = Service<ModesOutlet>();
    if (modes.IsDuelOpponent(owner)) return true;
    const auto info = players->PublicInfo().find(owner);
    if (info == players->PublicInfo().end() || !info->second.pvpEnabled) return false;
    if (modes.IsInPvpMatch()) return modes.IsMatchEnemy(owner);
    return !AttackButtonHandler::IsFriendlyPvpAlly(players, info->second) &&
           !AttackButtonHandler::IsCaptureModeClanAlly(players, info->second);
}

// The wall test starts at the player's standing position and ends at targetPos. The first two
// arguments do not affect the result, which is why callers can pass {} for the second.
bool PlayerInputClient::HasShotLineOfSight(Vec2 /*from*/, Vec2 /*to*/, Vec2 targetPos) const {
    return !ClientGridData::IsShotBlockedByWall(Owner().Position2D(), targetPos);
}

// A null target gives (0, 0), which can't be told apart from a real target standing there, so
// callers that care must check for null first.
Vec2 PlayerInputClient::GetCombatTargetGridPos(const CombatTarget* target) {
    return target ? target->Position() : Vec2(0, 0);
}

// Zero is returned for a null target, for a barrel and for a target whose root object can't be
// found. The root is looked up on each call, so a line follows a moving target.
Vec3 PlayerInputClient::GetCombatTargetDrawPosition(const CombatTarget* target) {
    if (!target || target->Kind == CombatTargetKind::Barrel) return Vec3(0);
    const Object* root = AttackButtonHandler::GetCombatTargetRoot(target);
    return root ? root->Position() : Vec3(0);
}

// This reads the weapon held in item_wepon and falls back to dist_standart_atak without one. The
// searches and lines in this file use DistAtak from the player registry instead.
float PlayerInputClient::AimReach() const {
    const ItemScriptblObjectsOnline* weapon = item_wepon.get();
    return weapon ? static_cast<float>(weapon->itemInfo.radius_damag) : dist_standart_atak;
}

// Only the renderers are switched off; _validAutoTargets and the shared blTarget keep their
// contents.
void PlayerInputClient::DisableAllLines() {
    for (const Ref<LineRenderer>& line : lineRenderers) {
        if (LineRenderer* renderer = line.Get()) renderer->SetEnabled(false);
    }
}

// The distance must come in squared, as it is compared with reach * reach. At reach 5, a value of
// 24 shows the line and 25 hides it. Without a player registry the reach is 0, so no line is
// shown.
void PlayerInputClient::UpdateLineRendererAll(LineRenderer* line, Vec3 targetPosition, float distanceSqr) {
    if (!line) return;
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const float reach = players ? players->DistAtak() : 0;
    const bool show = distanceSqr < reach * reach;
    line->SetEnabled(show);
    if (!show) return;
    line->SetPointCount(2);
    line->SetPoint(0, Owner().Position());
    line->SetPoint(1, targetPosition);
}

// This drives the separate lineRenderer rather than the lineRenderers list, with the end point
// placed at z 0.
void PlayerInputClient::UpdateLineRendererOne(Vec2 point, float distanceSqr) {
    UpdateLineRendererAll(lineRenderer.Get(), Vec3(point, 0), distanceSqr);
}

// Runs for the local player's input only, and only once its view and the online menu exist. It
// gathers targets, sorts them by distance, gives line i to target i, and shares the nearest
// through blTarget.
void PlayerInputClient::UpdateTargetLines() {
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players || players->LocalInput() != this || !players->LocalView() || !MenuGameOnline::Instance) return;
    // While the player aims by hand no new targets are gathered. The list of the last automatic
    // pass stays as it was, and lines can only go out.
    if (AttackJoystick::IsAimingManually()) {
        HideLinesOfFallenTargets();
        return;
    }
    if (WeaponInHand::CannotAttackHere()) {
        DisableAllLines();
        return;
    }
    const float reach = players->DistAtak();
    CollectAutoTargets(reach);
    if (_validAutoTargets.empty()) {
        players->blTarget = nullptr;
        players->distance_bl = 0;
        DisableAllLines();
        return;
    }
    // Squared distances sort in the same order as real ones, so no square root is needed. The
    // sorted order also ties line i to entry i, which HideLinesOfFallenTargets relies on later.
    std::ranges::sort(_validAutoTargets, {}, &std::pair<CombatTarget, float>::second);
    const size_t shown = static_cast<size_t>(WeaponMaxTargets());
    for (size_t i = 0; i < lineRenderers.size(); ++i) {
        LineRenderer* line = lineRenderers[i].Get();
        if (i < shown && i < _validAutoTargets.size()) {
            const auto& [target, d2] = _validAutoTargets[i];
            UpdateLineRendererAll(line, GetCombatTargetDrawPosition(&target), d2);
        } else if (line) {
            line->SetEnabled(false);
        }
    }
    // The nearest is shared with whoever attacks it; the rest are only drawn.
    players->blTarget = std::make_shared<CombatTarget>(_validAutoTargets.front().first);
}

// Rebuilds _validAutoTargets from creatures, players, companions, fences and ally turrets. Entries
// come out grouped by kind with squared distances, so the caller must sort before treating the
// first as nearest.
void PlayerInputClient::CollectAutoTargets(float reach) {
    const Vec2 origin = CombatGeometry::Center(this);
    const Vec2 position = Owner().Position2D();
    const float r2 = reach * reach;
    // Grid data has to be loaded before the first offer, because each wall test reads it through
    // ClientGridData.
    ClientGridData::EnsureLoadedActiveScene();
    _validAutoTargets.clear();
    _validAutoTargets.reserve(32);
    // Within reach of the centre, with a clear shot at where the target stands.
    const auto offer = [&](const CombatTarget& target, Vec2 center, Vec2 standing) {
        const float d2 = LengthSquared(center - origin);
        // Distance is tested first, so the wall test is run only for targets in reach. With reach
        // 4, a centre offset by (3, 2) gives 13 <= 16 and goes on to the wall test.
        if (d2 <= r2 && HasShotLineOfSight(origin, {}, standing)) _validAutoTargets.emplace_back(target, d2);
    };

    OfferNpcs(position, reach, offer);
    OfferPlayers(offer);
    OfferCompanions(offer);
    // A fence is measured to its centre and tested for walls at its position, while its nearest
    // point travels along as HitPoint.
    for (const FenceTarget& fence : Service<BuildingOutlet>().AttackableFences(origin)) {
        offer(
            {.Kind = CombatTargetKind::Fence, .Id = fence.id, .FenceView = fence.view, .HitPoint = fence.nearestPoint},
            fence.center, fence.position);
    }
    OfferAllyTurrets(origin, offer);
}

// Pairs line i with entry i of the last sorted pass, so the list must not be reordered or refilled
// without redrawing the lines. It never switches a line on.
void PlayerInputClient::HideLinesOfFallenTargets() {
    for (size_t i = 0; i < lineRenderers.size() && i < _validAutoTargets.size(); ++i) {
        LineRenderer* line = lineRenderers[i].Get();
        const CombatTarget& target = _validAutoTargets[i].first;
        // A creature's view that was recycled for another since stands for that one.
        const bool same = target.Kind != CombatTargetKind::Npc || (target.NpcView && target.NpcView->Id() == target.Id);
        if (line && line->IsEnabled() && !(same && AttackButtonHandler::IsCombatTargetStillValid(this, &target))) {
            line->SetEnabled(false);
        }
    }
}

// Set origin before sorting with this, and pass no null pointers, as both sides are dereferenced.
// Equal distances compare false both ways, as a sort requires.
bool PlayerInputClient::MeleeDistanceComparer::operator()(const std::shared_ptr<CombatTarget>& a,
                                                          const std::shared_ptr<CombatTarget>& b) const {
    return LengthSquared(a->Position() - origin) < LengthSquared(b->Position() - origin);
}

// The pointer leads to the registry's own map, not a copy, and is null when there is no registry.
const std::map<int32_t, Ref<NpcView>>* PlayerInputClient::GetViewsDictionary() {
    const NpcClientRegistry* npcs = NpcClientRegistry::Instance.Get();
    return npcs ? &npcs->Views() : nullptr;
}

// Finds the nearest creature in reach with a clear shot and publishes it through blTarget and
// distance_bl. Both are reset first, so a search that finds nothing leaves no stale target behind.
// The distance stored is the real one, not squared.
std::shared_ptr<CombatTarget> PlayerInputClient::Poisk() {
    PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (players) {
        players->blTarget = nullptr;
        players->distance_bl = 0;
    }
    const auto* views = GetViewsDictionary();
    if (!views) return nullptr;
    ClientGridData::EnsureLoadedActiveScene();
    const Vec2 origin = CombatGeometry::Center(this);
    const float r = players ? players->DistAtak() : 0;
    std::shared_ptr<CombatTarget> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [id, ref] : *views) {
        NpcView* view = ref.Get();
        if (!view || !view->IsAlive() || !IsValidNpcTarget(view)) continue;
        // Of two at the same distance the first keeps it.
        const float d = Length(CombatGeometry::Center(view) - origin);
        // A creature behind a wall does not update bestDistance, so it can't hide a farther one.
        // With one at 2 behind a wall and one at 3 in the open, the one at 3 is chosen.
        if (d > r || d >= bestDistance || !HasShotLineOfSight(origin, {}, view->Owner().Position2D())) continue;
        best = std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Npc, .Id = view->Id(), .NpcView = view});
        bestDistance = d;
    }
    if (best && players) {
        players->blTarget = best;
        players->distance_bl = bestDistance;
    }
    return best;
}

// Returns the nearest opponent without touching blTarget. Players lacking public info or with PvP
// off are skipped, as are capture-mode clan allies and the local view itself. The result is null
// when nobody qualifies.
PlayerView* PlayerInputClient::FindNearestPvpPlayer() {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!players || !players->LocalView()) return nullptr;
    const Vec2 origin = CombatGeometry::Center(this);
    const float r = players->DistAtak();
    PlayerView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [id, ref] : PlayerView::ById()) {
        PlayerView* view = ref.Get();
        if (!view || view == players->LocalView() || !view->Owner().IsActive()) continue;
        const auto info = players->PublicInfo().find(id);
        if (info == players->PublicInfo().end() || !info->second.pvpEnabled) continue;
        if (AttackButtonHandler::IsCaptureModeClanAlly(players, info->second)) continue;
        const float d = Length(CombatGeometry::Center(view) - origin);
        if (d > r || d >= bestDistance || !HasShotLineOfSight(origin, {}, view->Owner().Position2D())) continue;
        best = view;
        bestDistance = d;
    }
    return best;
}

// Fills result with up to maxTargets creatures, nearest first. The old contents are cleared before
// any early return, so the caller never sees leftovers. The shared blTarget is not changed.
void PlayerInputClient::PoiskMultipleTargets(int32_t maxTargets, std::vector<std::shared_ptr<CombatTarget>>& result) {
    result.clear();
    const auto* views = GetViewsDictionary();
    if (maxTargets < 1 || !views) return;
    ClientGridData::EnsureLoadedActiveScene();
    const Vec2 origin = CombatGeometry::Center(this);
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    const float r = players ? players->DistAtak() : 0;
    for (const auto& [id, ref] : *views) {
        NpcView* view = ref.Get();
        if (!view || !view->IsAlive() || !IsValidNpcTarget(view)) continue;
        if (Length(CombatGeometry::Center(view) - origin) > r) continue;
        if (!HasShotLineOfSight(origin, {}, view->Owner().Position2D())) continue;
        result.push_back(std::make_shared<CombatTarget>(
            CombatTarget{.Kind = CombatTargetKind::Npc, .Id = view->Id(), .NpcView = view}));
    }
    // The origin must be set before the sort, which takes the comparer by value.
    meleeDistanceComparer.origin = origin;
    // A stable sort keeps creatures at equal distance in the order of the views map, by ascending
    // key, so the cut below picks the same ones each time.
    std::ranges::stable_sort(result, meleeDistanceComparer);
    // The cut comes after sorting so that the farthest are dropped: of 5 in reach with maxTargets
    // 3, the nearest 3 remain. The cast is sound because values below 1 have already returned.
    if (result.size() > static_cast<size_t>(maxTargets)) result.resize(static_cast<size_t>(maxTargets));
}

// Damage requests -----------------------------------------------------------------------------------------------------

void PlayerInputClient::ApplyDamageToTarget(int32_t targetNpcId) {
    // Missions hear of the hit before the request goes out and without waiting for a reply. An id
    // of 0 or below skips this step, but the request is still sent.
    if (targetNpcId > 0) Service<MissionsOutlet>().RegisterLocalNpcHit(targetNpcId);
    SendRequest(ApplyDamageToTargetRequestMsg{.targetNpcId = targetNpcId});
}

// An empty list sends nothing. The ids go out as given, without a check for positive values or a
// mission hit being registered here.
void PlayerInputClient::ApplyMultiDamage(const std::vector<int32_t>& targetNpcIds) {
    if (targetNpcIds.empty()) return;
    SendRequest(ApplyMultiDamageRequestMsg{.targetNpcIds = targetNpcIds});
}

// An id of 0 or below is dropped without a message, and the same holds for the requests for
// fences, turrets, companions and barrels below.
void PlayerInputClient::ApplyDamageToPlayer(int32_t targetClientId) {
    if (targetClientId > 0) SendRequest(ApplyDamageToPlayerRequestMsg{.targetClientId = targetClientId});
}

void PlayerInputClient::ApplyDamageToFence(int32_t fenceId) {
    if (fenceId > 0) SendRequest(ApplyDamageToFenceRequestMsg{.fenceId = fenceId});
}

void PlayerInputClient::ApplyDamageToAllyTurret(int32_t allyNpcId) {
    if (allyNpcId > 0) SendRequest(ApplyDamageToAllyTurretRequestMsg{.allyNpcId = allyNpcId});
}

void PlayerInputClient::ApplyDamageToCompanion(int32_t companionId) {
    if (companionId > 0) SendRequest(ApplyDamageToCompanionRequestMsg{.companionId = companionId});
}

void PlayerInputClient::ApplyDamageToBarrel(int32_t barrelId) {
    if (barrelId > 0) SendRequest(ApplyDamageToBarrelRequestMsg{.barrelId = barrelId});
}

}  // namespace cinder
