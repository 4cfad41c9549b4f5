// How creatures notice, chase and come up to bite: they wander about their homes, chase a player who comes near, round
// walls and through doors but never off their own ground, and come to a stand beside him, where he could strike back
// with what he holds.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "tools/standin/features/blasts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/defense.h"
#include "tools/standin/features/fishing.h"
#include "tools/standin/features/location_ground.h"

namespace cinder::standin::creatures {
namespace {

/// A creature's ground: it chases nobody further than this from its home, nor by a way longer than this, and goes back
/// home when it gives up.
constexpr float kGround = 20;
/// How far past its ground's edge a creature may be pushed as it slides along a wall before it counts as having
/// strayed.
constexpr float kGroundEdge = 1;
/// A corner of a way is passed once a creature comes this near it.
constexpr float kCornerReached = 0.15f;
/// A way is found anew once its goal has moved so far from where it was: the prey has gone on.
constexpr float kWayStale = 1;
constexpr float kBiteSlack = 0.01f;
/// How far from the place beside its prey a creature may stand and still bite: it follows him a step behind.
constexpr float kBesideSlack = 0.3f;
/// How near a creature comes to a prey that it has within a bite but not in sight, with a tree or a wall between them:
/// it comes on round until the player could shoot it, and bites only then.
constexpr float kCloseIn = 0.4f;
/// How near his own the place where another creature bites someone else may lie and still meet a place beside him: a
/// bite's reach beside each of them, and the width of two of the broadest bodies.
constexpr float kPlacesMeet = 4;
constexpr float kWalkSpeed = 1.2f;
/// A wanderer has come to its goal this near it: its steps stop there, and it may choose its next one there, so that
/// one that stopped right at this reach does not stand between the two for good.
constexpr float kAtGoal = 0.2f;
/// A creature that chases runs at 2.4 units a second, a good deal slower than a player walks, so that one who turns
/// to flee gets away even where trees and stones make him go round them while it runs straight.
constexpr float kChaseSpeed = 2 * kWalkSpeed;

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
/// is on its ground, he is off the ground where players arrive (unless it besieges that ground and he is a player
/// there), out of the fishing pond, where he sits in his boat through the waits of his catches, and in the fight, and
/// it finds a way to him there that is no longer than its ground is wide. One that gives up goes back home, and lets
/// him be until he moves.
Peer* Prey(StandIn& server, int32_t scene, Creature& creature, std::span<Peer* const> players) {
    const NpcState& s = creature.state;
    const int32_t chased = std::exchange(creature.chasing, 0);
    if (Distance(s.pos, creature.home) > kGround + kGroundEdge) {
        if (chased) creature.goal = creature.home;
        return nullptr;
    }
    Peer* prey = nullptr;
    float nearest = NoticeRangeOf(creature.boss);
    const auto& arrivals = ArrivalsOf(server, scene);
    const std::optional<FishingPond> pond = FishingPondIn(server, scene);
    for (Peer* player : players) {
        // One out of the fight in his group's defense watches it and is not in it.
        if (IsOutOfTheFight(*player)) continue;
        const Vec2 at = player->character->position;
        // The stand-in's own people there, such as the wounded stranger, are no defenders.
        const bool defends = creature.besieges && player->Hears();
        if (!defends &&
            std::ranges::any_of(arrivals, [&](Vec2 arrival) { return Distance(at, arrival) <= kArrivalGround; })) {
            continue;
        }
        if (pond && Distance(at, pond->middle) <= pond->radius) continue;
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

/// A place where another creature already makes for to bite, and how wide its hit circle is.
struct Taken {
    Vec2 place;
    float radius;
};

/// Where a creature stands to bite a character: beside him, on the side it came from, its body's width off (the radii
/// of its hit circle and his) and no further than its bite, so that he strikes it back from where he stands. Its hit
/// circle stands higher than his; it stands as much nearer the front as the bite needs, and where even level with him
/// its body is wider than the bite, it comes as near as the bite. Every biter has a place of its own, its hit circle
/// clear of the others': where the other side is taken too, it stands a body's height nearer the front on either side,
/// when the bite reaches so far. None where no side has room; `crowded` tells that there was room, but all of it
/// taken.
std::optional<Vec2> PlaceBeside(StandIn& server, int32_t scene, const NpcState& creature, const Character& character,
                                float bite, std::span<const Taken> taken, bool& crowded) {
    crowded = false;
    const Vec2 at = character.position;
    const float radius = HitMiddleOf(creature.kind);
    const float across = std::min(radius + kPlayerHitRadius, bite);
    const float higher = radius - kPlayerHitMiddle;
    const float rise = std::min(higher, std::sqrt(std::max(bite * bite - across * across, 0.0f)));
    const float side = creature.pos.x < at.x ? -1.0f : 1.0f;
    for (const float lower : {0.0f, 2 * radius}) {
        for (const float towards : {side, -side}) {
            const Vec2 place = at + Vec2(towards * across, rise - higher - lower);
            if (lower > 0 && Distance(place + Vec2(0, radius), at + Vec2(0, kPlayerHitMiddle)) > bite) continue;
            if (!IsStandable(server, scene, place) || !IsShotOpen(server, scene, at, place)) continue;
            if (std::ranges::any_of(
                    taken, [&](const Taken& other) { return Distance(other.place, place) < other.radius + radius; })) {
                crowded = true;
                continue;
            }
            crowded = false;
            return place;
        }
    }
    return std::nullopt;
}

/// The places that the other living creatures of the scene make for beside the prey, or beside anyone who stands near
/// him.
std::vector<Taken> PlacesTakenNear(StandIn& server, int32_t scene, const Creature& creature, const Peer& prey) {
    std::vector<Taken> taken;
    for (const Creature& other : server.State<Herds>().byScene[scene]) {
        if (&other != &creature && other.state.alive && other.place &&
            Distance(*other.place, prey.character->position) <= kPlacesMeet) {
            taken.push_back({*other.place, HitMiddleOf(other.state.kind)});
        }
    }
    return taken;
}

/// A step along the creature's way to `aim`, stopping `reach` short of it: a chaser's way was found as it chose its
/// prey, a wanderer's is found here.
void WalkTowards(StandIn& server, int32_t scene, Creature& creature, bool chasing, Vec2 aim, float reach) {
    NpcState& s = creature.state;
    const Vec2 wasAt = s.pos;
    const bool found = chasing || FindWay(server, scene, creature, RoamOf(creature));
    const std::optional<Vec2> next = found ? NextPoint(creature) : std::nullopt;
    // The last stretch stops at the reach of the goal; a corner on the way is walked up to.
    const bool last = next == creature.goal;
    const Vec2 target = last ? aim : next.value_or(s.pos);
    const float left = next ? Distance(s.pos, target) - (last ? reach : 0) : 0;
    if (left > 0) {
        const float speed = chasing ? kChaseSpeed : kWalkSpeed;
        const Vec2 step =
            (target - s.pos) / Distance(s.pos, target) * std::min(speed * static_cast<float>(kStep.count()), left);
        s.pos = StepOnGround(server, scene, s.pos, step);
    }
    creature.heldBack = next && left > 0 && s.pos == wasAt;
    // A wanderer that has no way to its goal, or that its way leads nowhere, gives it up.
    if (!chasing && (!next || creature.heldBack)) creature.goal = s.pos;
}

/// A wanderer that has come to its goal now and then chooses another about its home, where it can stand.
void ChooseWanderGoal(StandIn& server, int32_t scene, Creature& creature, Random& random) {
    if (Distance(creature.state.pos, creature.goal) <= kAtGoal && random.Chance(0.05)) {
        const Vec2 wander = creature.home + random.InsideUnitCircle() * kHomeRadius / 2.0f;
        if (IsStandable(server, scene, wander)) creature.goal = wander;
    }
}

/// Where a creature makes for this step, and how near it comes there.
struct Approach {
    Vec2 aim;
    float reach = 0;
    /// How far its prey's weapon strikes; none without prey.
    float bite = 0;
    std::optional<Vec2> beside;
    /// Every place beside the prey is taken by others.
    bool crowded = false;
    /// Nothing that stops a shot stands between it and its prey.
    bool inSight = false;
};

/// Its way leads to where its prey stands; the last stretch makes for its place beside him. Where he has no room beside
/// him it makes for where the middle of its hit circle meets his, and bites from as near to that as his weapon needs.
/// The places that the others make for are theirs, beside him or beside anyone who stands near him; where every one is
/// taken, it waits a body's width off the nearest, and bites nobody until one comes free.
Approach ApproachOf(StandIn& server, int32_t scene, Creature& creature, const Peer* prey) {
    const NpcState& s = creature.state;
    if (!prey) {
        creature.place.reset();
        return {.aim = creature.goal, .reach = kAtGoal};
    }
    Approach approach{.bite = BiteReach(server, *prey->character)};
    const std::vector<Taken> taken = PlacesTakenNear(server, scene, creature, *prey);
    approach.beside = PlaceBeside(server, scene, s, *prey->character, approach.bite, taken, approach.crowded);
    creature.place = approach.beside;
    approach.inSight = IsShotOpen(server, scene, prey->character->position, s.pos);
    if (approach.crowded) {
        const Taken nearest =
            std::ranges::min(taken, {}, [&](const Taken& other) { return Distance(s.pos, other.place); });
        approach.aim = nearest.place;
        approach.reach = nearest.radius + HitMiddleOf(s.kind);
        return approach;
    }
    approach.aim = approach.beside ? *approach.beside : creature.goal + Vec2(0, kPlayerHitMiddle - HitMiddleOf(s.kind));
    approach.reach = !approach.inSight ? kCloseIn : approach.beside ? 0.0f : approach.bite;
    return approach;
}

}  // namespace

bool Step(StandIn& server, int32_t scene, Creature& creature, std::span<Peer* const> players, Random& random) {
    NpcState& s = creature.state;
    if (!s.alive) {
        creature.place.reset();
        return false;
    }
    const Vec2 wasAt = s.pos;
    const bool wasRunning = s.run, wasCalm = s.calm;

    Peer* prey = Prey(server, scene, creature, players);
    if (!prey) ChooseWanderGoal(server, scene, creature, random);
    const Approach approach = ApproachOf(server, scene, creature, prey);
    const float length = Distance(s.pos, approach.aim);
    if (length > approach.reach) WalkTowards(server, scene, creature, prey != nullptr, approach.aim, approach.reach);
    // One that stopped at its reach last step stands there, give or take the rounding, and bites: across open ground,
    // never through what stops a shot. One that has come as near as its ground lets it stands and watches its prey.
    const float bite = approach.bite;
    const bool biting =
        approach.inSight && !approach.crowded &&
        (approach.beside ? length <= kBesideSlack && StrikeDistance(s, *prey->character) <= bite + kBiteSlack
                         : length <= bite + kBiteSlack);
    s.run = prey && !biting && s.pos != wasAt;
    s.calm = !prey && length <= approach.reach;
    s.search = false;
    creature.prey = biting ? prey : nullptr;
    return s.pos != wasAt || s.run != wasRunning || s.calm != wasCalm;
}

}  // namespace cinder::standin::creatures
