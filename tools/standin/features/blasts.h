#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "shared/protocol/messages/world/fwd.h"

namespace cinder::standin {

class Peer;
class StandIn;

enum class BlastKind { Fire, Poison };

/// What a blast does around it: it takes `damage` off each creature within its radius, less what the creature's armour
/// wards off, as a blow does, and the player `by` whose blast it was gains the experience of each kill; a fire then
/// sets the creatures and players there alight for a while, poison leaves a puddle and poisons the players within it.
void Blast(StandIn& server, int32_t scene, Vec2 at, float radius, BlastKind kind, int32_t damage = 0,
           Peer* by = nullptr);
/// Puts an effect on a player's list and tells him; it runs out by itself. A duration of 0 lasts until taken away.
void GiveEffect(StandIn& server, Peer& player, const std::string& id, float seconds);
/// The effect that using an item gives, if it gives one: a lit torch or flare, a drink, a stimulant, a scroll, an
/// ointment or food.
void GiveEffectOfUse(StandIn& server, Peer& player, const std::string& item);
void TakeEffect(Peer& player, const std::string& id);
/// The creatures of a scene that a player who looks for them is shown, its herd made when it has none yet.
std::vector<NpcState> HerdIn(StandIn& server, int32_t scene);
/// The ids of the living creatures of a scene within a radius.
std::vector<int32_t> CreaturesNear(StandIn& server, int32_t scene, Vec2 at, float radius);
/// Where a living creature of a scene stands, if there is one of that id.
std::optional<Vec2> LivingCreatureAt(StandIn& server, int32_t scene, int32_t id);
/// How high above its feet the middle of a creature's hit circle stands, and of a player's: where his client measures
/// the reach of his blows from and to. A creature's circle stands on its feet, so its middle is as high as its radius.
float HitMiddleOf(int32_t kind);
inline constexpr float kPlayerHitMiddle = 0.15f;
inline constexpr float kPlayerHitRadius = 0.3f;
/// Takes health off a living creature, `damage` less what its armour wards off, by the rule of a bite; it dies at none
/// and leaves its corpse, and the player `by` whose blow it was, or whose companion's bite, gains the experience of the
/// kill. False when there is none such.
bool HurtCreature(StandIn& server, int32_t scene, int32_t id, int32_t damage, Peer* by = nullptr);

}  // namespace cinder::standin
