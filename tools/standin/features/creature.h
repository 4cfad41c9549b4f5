#pragma once

// The creatures of the hunting locations, as the parts of the stand-in that place them, move them and strike and bite
// with them share them: each scene's herd, its creatures' state, and the measures that more than one part goes by.

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/random.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin::creatures {

/// A creature wanders within half of this of its home.
inline constexpr float kHomeRadius = 8;
/// A creature notices a player this near, by sight or by ear, with or without a wall between them; a boss farther.
inline constexpr float kNoticeRange = 8;
inline constexpr float kBossNoticeRange = 12;
/// The ground round each place where players arrive, on the way from a camp, is theirs: no creature lives so near it
/// that it notices a player there, nor chases one who gets back there.
inline constexpr float kArrivalGround = 8;
/// A creature that dies lies dead so long before it is gone.
inline constexpr Seconds kLyingDead = 5s;
inline constexpr Seconds kStep = 0.1s;
/// The health and bite of a kind that the catalog does not have.
inline constexpr int32_t kUnknownKindHealth = 100;
inline constexpr int32_t kUnknownKindDamage = 3;

/// How far a kind of creature notices a player from.
constexpr float NoticeRangeOf(bool boss) {
    return boss ? kBossNoticeRange : kNoticeRange;
}

struct Creature {
    NpcState state;
    int32_t damage = kUnknownKindDamage;
    int32_t armour = 0;      ///< Wards off part of each blow that it takes.
    int32_t experience = 0;  ///< What its killer gains.
    int32_t killedBy = 0;    ///< The connection of the player whose blow killed it last; 0 for nobody's.
    Vec2 home;
    Vec2 goal;
    std::vector<Vec2> way;      ///< The corners still ahead on its way round what stands between it and its goal.
    std::optional<Vec2> wayTo;  ///< The goal for which that way was found; none while it goes there straight.
    bool wayFound = false;      ///< Whether anything led there.
    bool heldBack = false;      ///< It made no headway at its last step.
    int32_t chasing = 0;        ///< The player that it chases, by his connection.
    std::optional<Vec2> place;  ///< The place beside him that it makes for to bite him, its own.
    /// The player that it could not reach, and where he stood: it lets him be until he moves on.
    std::optional<std::pair<int32_t, Vec2>> outOfReach;
    Seconds diedAt{};
    Seconds bitAt{};
    Seconds showsBiteTill{};
    Peer* prey = nullptr;
    bool despawned = false;
    bool boss = false;
    /// Whether it comes back at home after it died; one set down for a while, such as a defense wave's, does not, and
    /// is gone from its herd once it has lain dead.
    bool comesBack = true;
    /// Whether it comes at players wherever they stand, the ground where they arrive among it: one set down to take a
    /// defended point, such as a defense wave's, goes for its defenders there.
    bool besieges = false;
};

/// A creature of a herd that died and has not come back yet: its place in its scene's herd, and when it died, in
/// milliseconds of Unix time.
struct HerdDeath {
    size_t member = 0;
    int64_t diedAt = 0;

    static void Fields(auto& field, auto& self) {
        field("member", self.member);
        field("diedAt", self.diedAt);
    }
};

/// What a restart would lose of the herds, which are made the same each time: the deaths that they have not got over,
/// by scene.
struct HerdDeaths {
    static constexpr std::string_view kSavedAs = "herdDeaths";
    std::map<int32_t, std::vector<HerdDeath>> byScene;

    static void Fields(auto& field, auto& self) { field("byScene", self.byScene); }
};

/// The herds of every scene that someone has entered.
struct Herds {
    static constexpr int64_t kChancesSeed = 7;

    std::map<int32_t, std::vector<Creature>> byScene;
    int32_t nextId = 1000;
    /// Each scene's own chances, for where the members of its packs keep and where they wander, so that what goes on in
    /// one scene has no say in another: a scene's herd is the same whenever it is made.
    std::map<int32_t, Random> chances;
    Random& ChancesIn(int32_t scene) { return chances.try_emplace(scene, kChancesSeed).first->second; }
    // What a step sends, kept for the next.
    NpcDeltaMsg moved;
    NpcSpawnMsg respawned;
    NpcDespawnMsg gone;
    /// The players of the scene that a step goes through.
    std::vector<Peer*> players;
};

// Where they live (creature_homes.cpp).

/// A creature of a kind at its level, alive at its home.
Creature Born(Herds& herds, int32_t kind, Vec2 home, int32_t level);
/// A scene's herd, and its boss on the other side, made out from its entry when the scene has none yet. Those of it
/// that had died before a restart lie dead, or are gone, as long as they would have without it.
std::vector<Creature>& HerdOf(StandIn& server, Herds& herds, int32_t scene);
/// Keeps a creature's death over a restart, and forgets it once the creature has come back.
void NoteDeath(StandIn& server, int32_t scene, const Creature& creature);
void NoteComingBack(StandIn& server, int32_t scene, const Creature& creature);

// How they notice, chase and come up to bite (creature_chase.cpp).

/// Moves a creature one step, by the rule that players walk by, and says whether anything about it changed. One that
/// stands where it bites its prey has him as its `prey` after the step.
bool Step(StandIn& server, int32_t scene, Creature& creature, std::span<Peer* const> players, Random& random);

// Their bites and the blows that they take (creature_blows.cpp).

/// How near a creature comes to bite a character: within a bite, and within the reach of what he holds, so that
/// nothing bites him that he cannot strike back.
float BiteReach(StandIn& server, Character& character);
/// How far a creature stands from a character, between the middles of their hit circles.
float StrikeDistance(const NpcState& creature, const Character& character);
/// Shows a creature biting for a moment after each bite rather than all the while it stands by its prey, and says
/// whether that changed.
bool ShowBite(StandIn& server, Creature& creature);
/// A shot, or a blow of bare hands, that names its creature strikes it.
void StrikeAt(StandIn& server, Herds& herds, Peer& player, int32_t id);
/// A swing that names no creature strikes the nearest living one within reach.
void SwingAtTheNearest(StandIn& server, Herds& herds, Peer& player);
/// A sweep strikes each creature that it names once, when it stands within reach.
void Sweep(StandIn& server, Herds& herds, Peer& player, std::vector<int32_t> ids);

}  // namespace cinder::standin::creatures
