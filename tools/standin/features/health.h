#pragma once

#include <cstdint>
#include <string_view>

namespace cinder {
struct ItemDef;
}

namespace cinder::standin {

class Peer;
class StandIn;

/// What a blow of `damage` takes from a player who wears `armour`, or a creature that has it: damage × 100 / (armour +
/// 100), to the nearest whole point, the armour counting for nothing below 0.
int32_t DamageThroughArmour(int32_t damage, int32_t armour);
/// A creature's bite, less what the player's armour wards off. A player who has no health left dies, and respawns in
/// the camp when he asks to.
void Bite(StandIn& server, Peer& player, std::string_view biter, int32_t damage);
/// A blow of another player's in a fight that the server referees (a duel, an arena match): taken through armour as a
/// bite is, but it never downs him, as the fight decides what a fall means. Returns the health left.
int32_t HurtInFight(StandIn& server, Peer& player, std::string_view by, int32_t damage);
/// He has all his health again.
void MakeWhole(StandIn& server, Peer& player);
/// A downed player whom nobody helped up dies of the creature's bite.
void Kill(StandIn& server, Peer& player, std::string_view biter);
/// Whether the player has died and not yet respawned.
bool IsDead(Peer& player);
/// Whether the player lies downed or dead, and so neither reloads nor fights.
bool IsFallen(Peer& player);
/// A dead player who asks for it stands in the camp again, whole.
void Respawn(StandIn& server, Peer& player);
/// The camp where one who died in `scene` respawns: the one that serves that location, or the birch forest's where
/// none does.
int32_t RespawnCampFor(int32_t scene);
/// A player's health now and at most, and his regeneration, armour and speed, with what he wears.
struct PlayerVitals {
    int32_t hp = 0;
    int32_t maxHp = 0;
    float regen = 0;
    int32_t armour = 0;
    float speedBonus = 0;  ///< Units a second above the walk of the bare-footed.
};
PlayerVitals VitalsOf(StandIn& server, Peer& player);
/// The player's own health, regeneration and armour, and the health bar that the others see over him.
void SendHealth(StandIn& server, Peer& player);
/// How long eaten food heals its satiety, as the item card says: a minute.
inline constexpr float kDigestionSeconds = 60;
/// Food and medicine heal at once by their health, and food over a minute by its satiety.
void Heal(StandIn& server, Peer& player, const ItemDef& item);
/// One who goes down has no health left, and his bar, his own and over his head, shows it.
void LieDown(StandIn& server, Peer& player);
/// A downed player gets up with half his health.
void GetUp(StandIn& server, Peer& player);

}  // namespace cinder::standin
