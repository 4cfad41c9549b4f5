// Creatures: each hunting location keeps a small herd from its spawn table in packs away from where the first player to
// look for it stood and from where players arrive (the player walks out to meet them, a pack at a time), and its boss
// on the other side. They wander, chase a player who comes near, round walls and through doors but never off their own
// ground, and bite him from beside him, where he could strike back with what he holds, lose the same health to every
// hit, die, lie a while and come back; the boss also announces strikes on the ground. A gun's shot names its target; a
// blade or a fist strikes what stands within its reach. Reaches are measured as the client measures them: between the
// middles of the two hit circles.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/random.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/player/combat.h"
#include "shared/protocol/messages/world/npc.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/blasts.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/progress.h"
#include "tools/standin/features/refill.h"
#include "tools/standin/features/remains.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

constexpr float kHomeRadius = 8;
/// A creature notices a player this near, by sight or by ear, with or without a wall between them; a boss farther.
constexpr float kNoticeRange = 8;
constexpr float kBossNoticeRange = 12;
/// A creature's ground: it chases nobody further than this from its home, nor by a way longer than this, and goes back
/// home when it gives up.
constexpr float kGround = 20;
/// How far past its ground's edge a creature may be pushed as it slides along a wall before it counts as having
/// strayed.
constexpr float kGroundEdge = 1;
/// The ground round each place where players arrive, on the way from a camp, is theirs: no creature lives so near it
/// that it notices a player there, nor chases one who gets back there.
constexpr float kArrivalGround = 8;
/// A herd keeps in packs of one or two, each off to another side and farther out than the one before, so that a player
/// who walks out meets two creatures at a time at most, never the whole herd. Packs lie farther apart than their
/// wanderings and sights reach together, so that only one pack at a time notices him. The nearest pack, on the right
/// where the road out of the camp leads a newcomer, is a lone creature: his first fight is one against one.
struct HerdPack {
    int size;
    float distance;
    float degrees;  ///< From the right of where the herd was made.
};
constexpr HerdPack kHerdPacks[] = {{1, 22, -5}, {2, 36, 40}, {2, 50, -40}};
/// How much open ground a home has all round it, as much as the map has room for: a pack that keeps in a clearing
/// stands under no crown, so that a player sees it from afar, and he fights it where nothing stands between them.
constexpr float kClearings[] = {4, 3, 2, 0};
/// How far the members of a pack of several keep from its middle; a lone creature keeps to it.
constexpr float kPackSpread = 0.8f;
/// Where the boss keeps, on the other side and beyond the packs, so that a newcomer who walks out meets wolves first:
/// a bite of the boss takes a third of his health.
constexpr Vec2 kBossOffset{-48, 24};
/// A corner of a way is passed once a creature comes this near it.
constexpr float kCornerReached = 0.15f;
/// A way is found anew once its goal has moved so far from where it was: the prey has gone on.
constexpr float kWayStale = 1;
/// The farthest that a creature bites from, between the middles of its hit circle and its prey's.
constexpr float kBiteRange = 1.2f;
constexpr float kBiteSlack = 0.01f;
/// A creature comes so much nearer than its prey's weapon reaches, so that his client, which sees him and it a moment
/// late, counts it within his reach all the while it bites.
constexpr float kStrikeBackSpare = 0.2f;
/// How far from the place beside its prey a creature may stand and still bite: it follows him a step behind.
constexpr float kBesideSlack = 0.3f;
/// How near a creature comes to a prey that it has within a bite but not in sight, with a tree or a wall between them:
/// it comes on round until the player could shoot it, and bites only then.
constexpr float kCloseIn = 0.4f;
constexpr float kWalkSpeed = 1.2f;
/// A creature that chases runs at 2.4 units a second, a good deal slower than a player walks, so that one who turns
/// to flee gets away even where trees and stones make him go round them while it runs straight.
constexpr float kChaseSpeed = 2 * kWalkSpeed;
constexpr int32_t kDamagePerHit = 30;
constexpr Seconds kStep = 0.1s;
constexpr Seconds kLyingDead = 5s;
constexpr Seconds kRespawn = 10s;
constexpr float kStrikeReach = 12;
constexpr float kStrikeRadius = 3;
constexpr float kStrikeDelay = 2;
constexpr Seconds kStrikeEvery = 6s;
/// Every creature attacks on its own cadence, however many others bite the same player.
constexpr Seconds kAttackInterval = 1200ms;
/// How long a creature shows each bite, about as long as its bite takes to play, so that the next one is seen and heard
/// afresh.
constexpr Seconds kBiteShown = 400ms;
/// The health and bite of a kind that the catalog does not have.
constexpr int32_t kUnknownKindHealth = 100;
constexpr int32_t kUnknownKindDamage = 3;
constexpr int32_t kWeaponSlot = 4;
/// How far bare hands reach: the attack distance that a player is given without a weapon.
constexpr float kBareHandsReach = 2;
/// Beyond a blade's own range: the player's position comes late.
constexpr float kMeleeSlack = 1;
/// How high the middle of a creature's hit circle stands above its feet, for the kinds that have a body of their own.
struct HitMiddle {
    int32_t kind;
    float height;
};
constexpr HitMiddle kHitMiddles[] = {
    {1, 0.55f}, {2, 0.75f}, {3, 0.55f},  {4, 0.75f},  {5, 0.6f},   {6, 0.8f},   {7, 0.6f},  {8, 0.6f},
    {9, 0.6f},  {10, 0.9f}, {11, 0.6f},  {12, 0.6f},  {13, 0.9f},  {14, 1.3f},  {15, 1.2f}, {16, 0.85f},
    {18, 0.9f}, {19, 0.9f}, {20, 0.95f}, {21, 0.95f}, {23, 0.45f}, {24, 0.7f},  {25, 0.8f}, {26, 0.7f},
    {27, 0.7f}, {28, 0.9f}, {29, 0.6f},  {30, 0.6f},  {31, 0.6f},  {32, 0.55f},
};
/// The others wear a season's rig over the body of the corpse eater, or of the Ripper for a boss.
constexpr float kBorrowedHitMiddle = 0.6f;
constexpr float kBorrowedBossHitMiddle = 0.85f;
/// A sweep names at most so many creatures; more is a client gone wrong.
constexpr size_t kMostStruckAtOnce = 8;

struct Creature {
    NpcState state;
    int32_t damage = kUnknownKindDamage;
    int32_t experience = 0;  ///< What its killer gains.
    Vec2 home;
    Vec2 goal;
    std::vector<Vec2> way;      ///< The corners still ahead on its way round what stands between it and its goal.
    std::optional<Vec2> wayTo;  ///< The goal for which that way was found; none while it goes there straight.
    bool wayFound = false;      ///< Whether anything led there.
    bool heldBack = false;      ///< It made no headway at its last step.
    int32_t chasing = 0;        ///< The player that it chases, by his connection.
    /// The player that it could not reach, and where he stood: it lets him be until he moves on.
    std::optional<std::pair<int32_t, Vec2>> outOfReach;
    Seconds diedAt{};
    Seconds bitAt{};
    Seconds showsBiteTill{};
    Peer* prey = nullptr;
    bool despawned = false;
    bool boss = false;
};

/// The herds of every scene that someone has entered.
struct Herds {
    std::map<int32_t, std::vector<Creature>> byScene;
    int32_t nextId = 1000;
    Random random{7};
    // What a step sends, kept for the next.
    NpcDeltaMsg moved;
    NpcSpawnMsg respawned;
    NpcDespawnMsg gone;
};

/// A kind's health, the damage of one attack and the experience that a kill brings at a level: the catalog's, scaled
/// as the kind scales. Bosses that fight the same at every level still bring more experience at a higher one.
NpcLevelScaling::Stats StatsOf(const NpcCatalogEntry* entry, int32_t level) {
    if (!entry) return {.hpMax = kUnknownKindHealth, .damage = kUnknownKindDamage};
    NpcLevelScaling::Stats stats = NpcLevelScaling::Compute(*entry, level);
    if (!NpcLevelScaling::ScalesWithLevel(entry)) {
        stats.hpMax = entry->hpMax;
        stats.damage = entry->damage;
    }
    return stats;
}

Creature Born(Herds& herds, int32_t kind, Vec2 home, int32_t level) {
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    const NpcLevelScaling::Stats stats = StatsOf(entry, level);
    const int32_t hp = stats.hpMax;
    return {.state = {.id = herds.nextId++,
                      .pos = home,
                      .kind = kind,
                      .displayName = std::string(NpcCatalog::NameFor(kind)),
                      .alive = true,
                      .hpMax = hp,
                      .hp = hp,
                      .calm = true,
                      .level = level},
            .damage = stats.damage,
            .experience = stats.experience,
            .home = home,
            .goal = home,
            .boss = entry && entry->isBoss};
}

/// The location whose spawn table stocks a scene: its own, or the wilds of the seasonal event that owns it.
std::string_view SpawnTableOf(int32_t scene) {
    if (const auto* event = SeasonalEventCatalog::ForScene(scene); event && event->WildSceneId == scene) {
        return event->WildLocationKey;
    }
    return LocationLevelTable::KeyForScene(scene);
}

/// How far a kind of creature notices a player from.
float NoticeRangeOf(bool boss) {
    return boss ? kBossNoticeRange : kNoticeRange;
}

/// How far from its home a creature that keeps there notices a player: its wandering and its notice.
float AwarenessOf(bool boss) {
    return kHomeRadius / 2 + NoticeRangeOf(boss);
}

/// Where a pack keeps, and whether it is the boss.
struct PackHome {
    Vec2 middle;
    bool boss = false;
};

/// A home as near `wanted` as there is room on ground that players walk to from where they arrive, in as wide a
/// clearing as there is: far enough from there and from `near`, where the first of them stood, that the pack notices
/// nobody within the ground of arrival, and so far from the other packs that none of them notices a player whom it
/// notices. Where the map has no room so far from all, it keeps only off the ground of arrival; where it has none for
/// that either, the nearest place that players walk to.
Vec2 HomeNear(StandIn& server, int32_t scene, Vec2 near, Vec2 wanted, bool boss, std::span<const PackHome> packs) {
    const float quiet = AwarenessOf(boss) + kArrivalGround + kPackSpread;
    const auto& arrivals = ArrivalsOf(server, scene);
    const auto offArrivals = [&](Vec2 at) {
        return Distance(at, near) > quiet &&
               std::ranges::none_of(arrivals, [&](Vec2 arrival) { return Distance(at, arrival) <= quiet; });
    };
    const auto apart = [&](Vec2 at) {
        return offArrivals(at) && std::ranges::none_of(packs, [&](const PackHome& pack) {
                   return Distance(at, pack.middle) <= AwarenessOf(boss) + AwarenessOf(pack.boss) + 2 * kPackSpread;
               });
    };
    if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, apart)) return *home;
    if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, offArrivals)) return *home;
    return ReachableRoomNear(server, scene, wanted, kClearings, [](Vec2) { return true; })
        .value_or(EntryOf(server, scene));
}

/// A scene's herd, and its boss on the other side, made around `near` when the scene has none yet.
std::vector<Creature>& HerdOf(StandIn& server, Herds& herds, int32_t scene, Vec2 near) {
    auto& herd = herds.byScene[scene];
    const std::string_view location = SpawnTableOf(scene);
    const auto mobs = LocationMobs::For(location);
    if (!herd.empty() || mobs.empty()) return herd;
    size_t born = 0;
    std::vector<PackHome> packs;
    for (const HerdPack& pack : kHerdPacks) {
        const float angle = pack.degrees * kDegreesToRadians;
        const Vec2 middle =
            HomeNear(server, scene, near, near + Vec2(std::cos(angle), std::sin(angle)) * pack.distance, false, packs);
        packs.push_back({middle});
        for (int i = 0; i < pack.size; ++i, ++born) {
            Vec2 home = pack.size > 1 ? middle + herds.random.InsideUnitCircle() * kPackSpread : middle;
            if (!IsStandable(server, scene, home) || !IsReachable(server, scene, home)) home = middle;
            herd.push_back(Born(herds, mobs[born % mobs.size()].kind, home, 1));
        }
    }
    if (const auto bosses = LocationMobs::BossesFor(location); !bosses.empty()) {
        herd.push_back(Born(herds, bosses.front(), HomeNear(server, scene, near, near + kBossOffset, true, packs), 5));
    }
    return herd;
}

std::vector<NpcState> StatesOf(const std::vector<Creature>& herd) {
    std::vector<NpcState> states;
    for (const Creature& creature : herd) {
        if (!creature.despawned) states.push_back(creature.state);
    }
    return states;
}

/// A creature's ground, for the ways of its chase.
Circle GroundOf(const Creature& creature) {
    return {creature.home, kGround};
}

/// Where the way of a creature that chases nobody keeps: about its home while it wanders there, so that it never goes
/// round a wall to a goal that is near its home but far by the way, and else on its ground on its way back.
Circle RoamOf(const Creature& creature) {
    const Circle about{creature.home, kHomeRadius / 2 + kGroundEdge};
    return Distance(creature.state.pos, creature.home) <= about.radius ? about : GroundOf(creature);
}

/// Finds a way to the creature's goal, keeping to `within` when given: straight where it goes there straight, else by
/// the corners round what stands between, found anew when the goal has moved on or the creature was held back. Says
/// whether one leads there, or as near as the ground lets it come.
bool FindWay(StandIn& server, int32_t scene, Creature& creature, std::optional<Circle> within = {}) {
    const Vec2 at = creature.state.pos;
    if (IsWayOpen(server, scene, at, creature.goal, within)) {
        creature.way.clear();
        creature.wayTo.reset();
        return creature.wayFound = true;
    }
    const auto passCorners = [&] {
        while (!creature.way.empty() && Distance(at, creature.way.front()) < kCornerReached) {
            creature.way.erase(creature.way.begin());
        }
    };
    passCorners();
    if (creature.heldBack || !creature.wayTo || Distance(*creature.wayTo, creature.goal) > kWayStale) {
        creature.way = WayOnGround(server, scene, at, creature.goal, within);
        creature.wayTo = creature.goal;
        creature.wayFound = !creature.way.empty();
        passCorners();
    }
    return creature.wayFound;
}

/// The length of what is left of the way that was found, to the goal itself.
float WayLeft(const Creature& creature) {
    float length = 0;
    Vec2 at = creature.state.pos;
    for (const Vec2& corner : creature.way) {
        length += Distance(at, corner);
        at = corner;
    }
    return length + Distance(at, creature.goal);
}

/// The next point that a creature makes for on the way that was found: the goal itself when it goes there straight,
/// else the next corner. None when nothing leads there, or the way has come as near as it goes: it stands where it is.
std::optional<Vec2> NextPoint(const Creature& creature) {
    if (!creature.wayTo) return creature.goal;
    if (creature.way.empty()) return std::nullopt;
    return creature.way.front();
}

/// The player whom a creature chases: the one it chased before, or else the nearest one that it notices, so long as it
/// is on its ground, he is off the ground where players arrive, and it finds a way to him there that is no longer than
/// its ground is wide. One that gives up goes back home, and lets him be until he moves.
Peer* Prey(StandIn& server, int32_t scene, Creature& creature, auto& players) {
    const NpcState& s = creature.state;
    const int32_t chased = std::exchange(creature.chasing, 0);
    if (Distance(s.pos, creature.home) > kGround + kGroundEdge) {
        if (chased) creature.goal = creature.home;
        return nullptr;
    }
    Peer* prey = nullptr;
    float nearest = NoticeRangeOf(creature.boss);
    const auto& arrivals = ArrivalsOf(server, scene);
    for (Peer* player : players) {
        const Vec2 at = player->character->position;
        if (std::ranges::any_of(arrivals, [&](Vec2 arrival) { return Distance(at, arrival) <= kArrivalGround; })) {
            continue;
        }
        if (player->Id() == chased) {
            prey = player;
            break;
        }
        const bool letBe = creature.outOfReach && creature.outOfReach->first == player->Id() &&
                           Distance(creature.outOfReach->second, at) <= kWayStale;
        const float distance = Distance(at, s.pos);
        if (!letBe && distance <= nearest) {
            nearest = distance;
            prey = player;
        }
    }
    if (!prey) {
        if (chased) creature.goal = creature.home;
        return nullptr;
    }
    const Vec2 at = prey->character->position;
    if (prey->Id() != chased) creature.heldBack = false;
    creature.goal = at;
    if (!FindWay(server, scene, creature, GroundOf(creature)) || WayLeft(creature) > kGround) {
        creature.outOfReach.emplace(prey->Id(), at);
        creature.goal = creature.home;
        creature.wayTo.reset();
        creature.way.clear();
        return nullptr;
    }
    creature.outOfReach.reset();
    creature.chasing = prey->Id();
    return prey;
}

/// The weapon in a character's hand; null for bare hands, and for an item that the game does not know, which his
/// client cannot hold either.
const ItemDef* HeldWeapon(StandIn& server, Character& character) {
    const std::string held = WornAt(character, kWeaponSlot);
    return held.empty() ? nullptr : ItemNamed(server, held);
}

/// How far a character strikes with what he holds: a weapon by its range, bare hands by theirs.
float StrikeReach(StandIn& server, Character& character) {
    const ItemDef* weapon = HeldWeapon(server, character);
    return weapon ? static_cast<float>(weapon->radius_damag) : kBareHandsReach;
}

/// How near a creature comes to bite a character: within a bite, and within the reach of what he holds, so that
/// nothing bites him that he cannot strike back.
float BiteReach(StandIn& server, Character& character) {
    return std::clamp(StrikeReach(server, character) - kStrikeBackSpare, 0.0f, kBiteRange);
}

/// How far the hand strikes: a blade or bare hands by their reach, and a little beyond; none for a gun.
std::optional<float> MeleeReach(StandIn& server, Character& character) {
    const ItemDef* weapon = HeldWeapon(server, character);
    if (weapon && weapon->dist_damage) return std::nullopt;
    return StrikeReach(server, character) + kMeleeSlack;
}

/// How far a creature stands from a character, between the middles of their hit circles.
float StrikeDistance(const NpcState& creature, const Character& character) {
    return Distance(creature.pos + Vec2(0, HitMiddleOf(creature.kind)), character.position + Vec2(0, kPlayerHitMiddle));
}

/// Where a creature stands to bite a character: beside him, on the side it came from, its body's width off (the radii
/// of its hit circle and his) and no further than its bite, so that he strikes it back from where he stands. Its hit
/// circle stands higher than his; it stands as much nearer the front as the bite needs, and where even level with him
/// its body is wider than the bite, it comes as near as the bite. None where neither side has room.
std::optional<Vec2> PlaceBeside(StandIn& server, int32_t scene, const NpcState& creature, const Character& character,
                                float bite) {
    const Vec2 at = character.position;
    const float radius = HitMiddleOf(creature.kind);
    const float across = std::min(radius + kPlayerHitRadius, bite);
    const float higher = radius - kPlayerHitMiddle;
    const float rise = std::min(higher, std::sqrt(std::max(bite * bite - across * across, 0.0f)));
    const float side = creature.pos.x < at.x ? -1.0f : 1.0f;
    for (const float towards : {side, -side}) {
        const Vec2 place = at + Vec2(towards * across, rise - higher);
        if (IsStandable(server, scene, place) && IsShotOpen(server, scene, at, place)) return place;
    }
    return std::nullopt;
}

/// Moves a creature one step, by the rule that players walk by, and says whether anything about it changed.
bool Step(StandIn& server, int32_t scene, Creature& creature, auto& players, Random& random) {
    NpcState& s = creature.state;
    if (!s.alive) return false;
    const Vec2 wasAt = s.pos;
    const bool wasRunning = s.run, wasCalm = s.calm;

    Peer* prey = Prey(server, scene, creature, players);
    const float seconds = static_cast<float>(kStep.count());
    if (!prey && Distance(s.pos, creature.goal) < 0.2f && random.Chance(0.05)) {
        const Vec2 wander = creature.home + random.InsideUnitCircle() * kHomeRadius / 2.0f;
        if (IsStandable(server, scene, wander)) creature.goal = wander;
    }
    // Its way leads to where its prey stands; the last stretch makes for its place beside him. Where he has no room
    // beside him it makes for where the middle of its hit circle meets his, and bites from as near to that as his
    // weapon needs.
    const float bite = prey ? BiteReach(server, *prey->character) : 0;
    const std::optional<Vec2> beside =
        prey ? PlaceBeside(server, scene, s, *prey->character, bite) : std::optional<Vec2>();
    const Vec2 aim = beside ? *beside
                     : prey ? creature.goal + Vec2(0, kPlayerHitMiddle - HitMiddleOf(s.kind))
                            : creature.goal;
    const float length = Distance(s.pos, aim);
    const bool inSight = prey && IsShotOpen(server, scene, prey->character->position, s.pos);
    const float reach = !prey ? 0.2f : !inSight ? kCloseIn : beside ? 0.0f : bite;
    const float speed = prey ? kChaseSpeed : kWalkSpeed;
    if (length > reach) {
        // The way to its prey was found as it chose him.
        const bool found = prey || FindWay(server, scene, creature, RoamOf(creature));
        const std::optional<Vec2> next = found ? NextPoint(creature) : std::nullopt;
        // The last stretch stops at the reach of the goal; a corner on the way is walked up to.
        const bool last = next == creature.goal;
        const Vec2 target = last ? aim : next.value_or(s.pos);
        const float left = next ? Distance(s.pos, target) - (last ? reach : 0) : 0;
        if (left > 0) {
            const Vec2 step = (target - s.pos) / Distance(s.pos, target) * std::min(speed * seconds, left);
            s.pos = StepOnGround(server, scene, s.pos, step);
        }
        creature.heldBack = next && left > 0 && s.pos == wasAt;
        // A wanderer that has no way to its goal, or that its way leads nowhere, gives it up.
        if (!prey && (!next || creature.heldBack)) creature.goal = s.pos;
    }
    // One that stopped at its reach last step stands there, give or take the rounding, and bites: across open ground,
    // never through what stops a shot. One that has come as near as its ground lets it stands and watches its prey.
    const bool biting =
        inSight && (beside ? length <= kBesideSlack && StrikeDistance(s, *prey->character) <= bite + kBiteSlack
                           : length <= bite + kBiteSlack);
    s.run = prey && !biting && s.pos != wasAt;
    s.calm = !prey && length <= reach;
    s.search = false;
    creature.prey = biting ? prey : nullptr;
    return s.pos != wasAt || s.run != wasRunning || s.calm != wasCalm;
}

/// Shows a creature biting for a moment after each bite rather than all the while it stands by its prey, and says
/// whether that changed.
bool ShowBite(StandIn& server, Creature& creature) {
    const bool biting = creature.prey && server.Now() < creature.showsBiteTill;
    if (creature.state.attack == biting) return false;
    creature.state.attack = biting;
    return true;
}

/// A swing that names no creature strikes the nearest living one within reach.
void SwingAtTheNearest(StandIn& server, Herds& herds, Peer& player) {
    Character& character = *player.character;
    const std::optional<float> reach = MeleeReach(server, character);
    if (!reach) return;
    const Creature* nearest = nullptr;
    float distance = *reach;
    for (const Creature& creature : HerdOf(server, herds, character.scene, character.position)) {
        const float away = StrikeDistance(creature.state, character);
        if (creature.state.alive && away <= distance) {
            nearest = &creature;
            distance = away;
        }
    }
    if (nearest) HurtCreature(server, character.scene, nearest->state.id, kDamagePerHit, &player);
}

/// A sweep strikes each creature that it names once, when it stands within reach.
void Sweep(StandIn& server, Herds& herds, Peer& player, std::vector<int32_t> ids) {
    Character& character = *player.character;
    const std::optional<float> reach = MeleeReach(server, character);
    if (!reach) return;
    std::ranges::sort(ids);
    ids.erase(std::ranges::unique(ids).begin(), ids.end());
    if (ids.size() > kMostStruckAtOnce) ids.resize(kMostStruckAtOnce);
    for (Creature& creature : HerdOf(server, herds, character.scene, character.position)) {
        if (creature.state.alive && std::ranges::binary_search(ids, creature.state.id) &&
            StrikeDistance(creature.state, character) <= *reach) {
            HurtCreature(server, character.scene, creature.state.id, kDamagePerHit, &player);
        }
    }
}

}  // namespace

float HitMiddleOf(int32_t kind) {
    const auto own = std::ranges::find(kHitMiddles, kind, &HitMiddle::kind);
    if (own != std::end(kHitMiddles)) return own->height;
    const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
    return entry && entry->isBoss ? kBorrowedBossHitMiddle : kBorrowedHitMiddle;
}

std::vector<NpcState> HerdIn(StandIn& server, int32_t scene, Vec2 near) {
    return StatesOf(HerdOf(server, server.State<Herds>(), scene, near));
}

std::vector<int32_t> CreaturesNear(StandIn& server, int32_t scene, Vec2 at, float radius) {
    std::vector<int32_t> near;
    for (const Creature& creature : server.State<Herds>().byScene[scene]) {
        if (creature.state.alive && Distance(creature.state.pos, at) <= radius) near.push_back(creature.state.id);
    }
    return near;
}

std::optional<Vec2> LivingCreatureAt(StandIn& server, int32_t scene, int32_t id) {
    for (const Creature& creature : server.State<Herds>().byScene[scene]) {
        if (creature.state.id == id && creature.state.alive) return creature.state.pos;
    }
    return std::nullopt;
}

bool HurtCreature(StandIn& server, int32_t scene, int32_t id, int32_t damage, Peer* by) {
    for (Creature& creature : server.State<Herds>().byScene[scene]) {
        NpcState& s = creature.state;
        if (s.id != id || !s.alive) continue;
        s.hp = std::max(s.hp - damage, 0);
        s.alive = s.hp > 0;
        s.attack = s.run = false;
        if (!s.alive) creature.diedAt = server.Now();
        server.Broadcast(scene, NpcDeltaMsg{.serverTime = server.Now().count(), .items = std::vector{s}});
        if (!s.alive) {
            LeaveCorpse(server, scene, s);
            if (by) GainExperience(server, *by, creature.experience);
        }
        return true;
    }
    return false;
}

void InstallCreatures(StandIn& server) {
    auto& herds = server.State<Herds>();

    server.On(MessageId::NpcSnapshotRequestMsg, [&](Peer& player) {
        const double now = server.Now().count();
        player.Send(NpcFullSnapshotMsg{.serverTime = now,
                                       .items = HerdIn(server, player.character->scene, player.character->position)});
    });

    // Whoever lies downed or dead wounds nothing.
    server.On<ApplyDamageToTargetRequestMsg>([&](Peer& player, const auto& request) {
        if (IsFallen(player)) return;
        if (request.targetNpcId == 0) return SwingAtTheNearest(server, herds, player);
        HerdOf(server, herds, player.character->scene, player.character->position);
        HurtCreature(server, player.character->scene, request.targetNpcId, kDamagePerHit, &player);
    });
    server.On<ApplyMultiDamageRequestMsg>([&](Peer& player, const auto& request) {
        if (IsFallen(player)) return;
        Sweep(server, herds, player, request.targetNpcIds.value_or(std::vector<int32_t>()));
    });

    // A boss announces a strike on the ground where a player near it stands.
    server.Every(kStrikeEvery, [&] {
        for (auto& [scene, herd] : herds.byScene) {
            for (const Creature& creature : herd) {
                if (!creature.boss || !creature.state.alive) continue;
                for (const Peer* player : server.PlayersIn(scene)) {
                    const Vec2 at = player->character->position;
                    if (Distance(at, creature.state.pos) > kStrikeReach) continue;
                    server.Broadcast(scene, BossStrikeWarningMsg{.id = creature.state.id,
                                                                 .x = at.x,
                                                                 .y = at.y,
                                                                 .radius = kStrikeRadius,
                                                                 .delay = kStrikeDelay});
                }
            }
        }
    });

    server.Every(kStep, [&] {
        const double now = server.Now().count();
        for (auto& [scene, herd] : herds.byScene) {
            auto players = server.PlayersIn(scene);
            if (players.empty()) continue;
            Refill moved(herds.moved.items), respawned(herds.respawned.items);
            Refill gone(herds.gone.ids);
            for (Creature& creature : herd) {
                NpcState& s = creature.state;
                creature.prey = nullptr;
                if (!s.alive && !creature.despawned && server.Now() - creature.diedAt >= kLyingDead) {
                    creature.despawned = true;
                    gone.Put(s.id);
                } else if (creature.despawned && server.Now() - creature.diedAt >= kRespawn) {
                    creature.despawned = false;
                    creature = Born(herds, s.kind, creature.home, s.level);
                    respawned.Put(creature.state);
                } else {
                    bool changed = Step(server, scene, creature, players, herds.random);
                    if (creature.prey && server.Now() - creature.bitAt >= kAttackInterval) {
                        creature.bitAt = server.Now();
                        creature.showsBiteTill = creature.bitAt + kBiteShown;
                        Bite(server, *creature.prey, s.displayName, creature.damage);
                    }
                    if (ShowBite(server, creature)) changed = true;
                    if (changed) moved.Put(s);
                }
            }
            herds.respawned.serverTime = herds.moved.serverTime = now;
            if (gone.End()) server.Broadcast(scene, herds.gone);
            if (respawned.End()) server.Broadcast(scene, herds.respawned);
            if (moved.End()) server.Broadcast(scene, herds.moved);
        }
    });
}

}  // namespace cinder::standin
