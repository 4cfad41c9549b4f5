// Who an attack may hit, and where a target of it stands.

#include <optional>
#include <string>

#include "base/text.h"
#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/attack/attack_button_handler.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_view.h"
#include "client/combat/targeting/combat_geometry.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

// Decides which players an attack may hit in player combat, and finds the scene object and
// position of a combat target. The player check runs from hard exclusions to a duel, then the PvP
// flag, then the sides of a match or, outside one, group and clan ties. The target functions
// choose by the target's kind and let a recorded hit point outrank the position of the object
// itself. They keep no state and read the player registry and the outlets anew on every call.
constexpr int kCaptureModeScene = 15;

// A missing name and an empty one both come out as an empty string, which the ally checks take as
// having no clan.
std::string TrimmedClan(const std::optional<std::string>& name) {
    return name ? std::string(Trim(*name)) : std::string();
}

}  // namespace

bool AttackButtonHandler::IsValidPvpPlayerTarget(const PlayerView* view) {
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    if (!view || !players) return false;
    // The local player is ruled out both by the registry's view and by the view's own flag;
    // connection ids start at 1 here.
    if (view == players->LocalView() || view->IsLocal() || view->ConnId() < 1) return false;
    if (!view->Owner().IsActive() || view->IsKnownDead()) return false;
    const ModesOutlet& modes = Service<ModesOutlet>();
    // This stands ahead of the PvP flag and the ally checks, so a duel opponent can be hit even
    // with PvP off or from the same clan.
    if (modes.IsDuelOpponent(view->ConnId())) return true;
    const auto info = players->PublicInfo().find(view->ConnId());
    if (info == players->PublicInfo().end() || !info->second.pvpEnabled) return false;
    // Inside a match its sides alone decide: a clan mate on the enemy side is a valid target.
    if (modes.IsInPvpMatch()) return modes.IsMatchEnemy(view->ConnId());
    return !IsFriendlyPvpAlly(players, info->second) && !IsCaptureModeClanAlly(players, info->second);
}

bool AttackButtonHandler::IsFriendlyPvpAlly(const PlayerClientRegistry* registry, const PlayerPublicInfoState& info) {
    if (!registry) return false;
    int32_t localGroup = registry->groupId;
    // Zero means no group, so the local player's public record is tried next. If that is zero too,
    // sameGroup stays false and two players without a group do not pass as allies.
    if (localGroup == 0) {
        const auto own = registry->PublicInfo().find(registry->LocalConnectionId);
        if (own != registry->PublicInfo().end()) localGroup = own->second.groupId;
    }
    const bool sameGroup = localGroup != 0 && localGroup == info.groupId;
    const std::string localClan(Trim(registry->clan_name));
    const std::string otherClan = TrimmedClan(info.clan_name);
    // Two empty names would compare as equal and make allies of all clanless players, so only the
    // group counts here.
    if (localClan.empty() || otherClan.empty()) return sameGroup;
    return sameGroup || EqualsIgnoreCase(localClan, otherClan);
}

bool AttackButtonHandler::IsCaptureModeClanAlly(const PlayerClientRegistry* registry,
                                                const PlayerPublicInfoState& info) {
    if (!registry || Scenes::Active().BuildIndex() != kCaptureModeScene) return false;
    const std::string localClan(Trim(registry->clan_name));
    const std::string otherClan = TrimmedClan(info.clan_name);
    return !localClan.empty() && !otherClan.empty() && EqualsIgnoreCase(localClan, otherClan);
}

// Target geometry -----------------------------------------------------------------------------------------------------

Object* AttackButtonHandler::GetCombatTargetRoot(const CombatTarget* target) {
    if (!target) return nullptr;
    // Each case tests its reference before use, so a target whose view is gone gives null, and
    // callers must expect that.
    switch (target->Kind) {
        case CombatTargetKind::Npc: return target->NpcView ? &target->NpcView->Owner() : nullptr;
        case CombatTargetKind::Player: return target->PlayerView ? &target->PlayerView->Owner() : nullptr;
        case CombatTargetKind::Barrel: return target->BarrelView ? &target->BarrelView->Owner() : nullptr;
        case CombatTargetKind::AllyTurret: return target->AllyNpcView ? &target->AllyNpcView->Owner() : nullptr;
        case CombatTargetKind::Fence:
            return target->FenceView ? Service<BuildingOutlet>().FenceObject(*target->FenceView) : nullptr;
        case CombatTargetKind::Companion: return target->CompanionView ? &target->CompanionView->Owner() : nullptr;
        default: return nullptr;
    }
}

Vec2 AttackButtonHandler::GetCombatTargetCenter(const CombatTarget* target) {
    // The origin stands for having no position and looks like a real point at {0, 0}, so check the
    // target before relying on the result.
    if (!target || target->Kind == CombatTargetKind::None) return {0, 0};
    if (target->HitPoint) return *target->HitPoint;
    if (target->Kind == CombatTargetKind::Barrel && target->BarrelView) {
        return target->BarrelView->Owner().Position2D();
    }
    switch (target->Kind) {
        case CombatTargetKind::Npc: return CombatGeometry::Center(target->NpcView.Get());
        case CombatTargetKind::Player: return CombatGeometry::Center(target->PlayerView.Get());
        case CombatTargetKind::AllyTurret: return CombatGeometry::Center(target->AllyNpcView.Get());
        case CombatTargetKind::Companion: return CombatGeometry::Center(target->CompanionView.Get());
        default: return {0, 0};
    }
}

Vec3 AttackButtonHandler::GetCombatTargetDrawPosition(const CombatTarget* target) {
    if (!target || target->Kind == CombatTargetKind::None) return Vec3(0);
    // The hit point is two-dimensional and gets depth 0, while the fallback keeps the depth of the
    // object.
    if (target->HitPoint) return Vec3(*target->HitPoint, 0);
    const Object* root = GetCombatTargetRoot(target);
    return root ? root->Position() : Vec3(0);
}

}  // namespace cinder
