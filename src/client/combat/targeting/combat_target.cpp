#include "client/combat/targeting/combat_target.h"

#include "client/combat/allies/ally_npc_view.h"
#include "client/combat/barrels/barrel_view.h"
#include "client/combat/npcs/npc_view.h"
#include "client/player/view/player_view.h"
#include "engine/scene/object.h"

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
        // TODO(FenceView, CompanionView): their positions, once the views exist.
        default: return {};
    }
}

}  // namespace cinder
