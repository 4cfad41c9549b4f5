#pragma once

#include <cstdint>
#include <optional>

#include "base/math.h"
#include "base/ref.h"

namespace cinder {

class AllyNpcView;
class BarrelView;
class CompanionView;
class FenceView;
class NpcView;
class PlayerView;

enum class CombatTargetKind : int32_t {
    None = 0,
    Npc = 1,
    Player = 2,
    Fence = 3,
    AllyTurret = 4,
    Companion = 5,
    Barrel = 6
};

/// What an attack is aimed at. Made for each decision and shared by whoever holds it, so it outlives its view: the
/// views are weak handles.
struct CombatTarget {
    CombatTargetKind Kind = CombatTargetKind::None;
    /// The server's id of the target; 0 for barrels, which are addressed by their view's id.
    int32_t Id = 0;
    Ref<cinder::NpcView> NpcView;
    Ref<cinder::PlayerView> PlayerView;
    Ref<cinder::FenceView> FenceView;
    Ref<cinder::AllyNpcView> AllyNpcView;
    Ref<cinder::CompanionView> CompanionView;
    Ref<cinder::BarrelView> BarrelView;
    /// Where an aim ray struck a fence or a barrel.
    std::optional<Vec2> HitPoint;

    /// Of the view that matches `Kind`; zero when it is gone.
    Vec2 Position() const;
};

}  // namespace cinder
