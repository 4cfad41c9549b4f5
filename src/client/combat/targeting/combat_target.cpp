/*
 * Turns a target into a world position by reading, at each call, the one view its kind selects, so
 * the answer follows a moving view and falls back to zero.
 */
#include "client/combat/targeting/combat_target.h"

#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/companions/companion_view.h"
#include "client/combat/npcs/npc_view.h"
#include "client/outlets/building_outlet.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

template <class View>
Vec2 PositionOf(const Ref<View>& view) {
    return view ? view->Owner().Position2D() : Vec2();
}

}  // namespace

Vec2 CombatTarget::Position() const {
    switch (Kind) {
        case CombatTargetKind::Npc: return PositionOf(NpcView);
        case CombatTargetKind::Player: return PositionOf(PlayerView);
        case CombatTargetKind::Barrel: return PositionOf(BarrelView);
        case CombatTargetKind::AllyTurret: return PositionOf(AllyNpcView);
        case CombatTargetKind::Fence:
            // A fence is located through the object the building outlet returns for its view, not
            // through the view's own owner; a null result ends at zero, just like a lost handle.
            if (FenceView) {
                if (const Object* fence = Service<BuildingOutlet>().FenceObject(*FenceView)) return fence->Position2D();
            }
            return {};
        case CombatTargetKind::Companion: return PositionOf(CompanionView);
        default: return {};
    }
}

}  // namespace cinder
