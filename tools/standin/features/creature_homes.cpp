// Where creatures live: each hunting location keeps a small herd from its spawn table in packs, in clearings out from
// its entry and away from every place where players arrive (the player walks out to meet them, a pack at a time), and
// its boss on the other side. Where players happen to stand plays no part: a location's herd is the same whenever it is
// made, in a stand-in that has just started or in one that has run for days.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/creature.h"
#include "tools/standin/features/location_ground.h"

namespace cinder::standin::creatures {
namespace {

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
/// How much open ground a home has all round it, as much as the map has room for: where no trunk or wall stands, so
/// that a player fights a pack there with nothing between them.
constexpr float kClearings[] = {4, 3, 2, 0};
/// How far the members of a pack of several keep from its middle; a lone creature keeps to it.
constexpr float kPackSpread = 0.8f;
/// How much ground round the boss's home no crown or roof covers, so that a player who comes near sees him there:
/// whatever hides him hides him only from one who stands behind it himself.
constexpr float kInSight = 2;
/// How far from where he is wanted the boss keeps in sight before he looks farther afield; the lone creature keeps in
/// sight no farther off.
constexpr float kNearWanted = 12;
/// How near to the way out on the right the lone creature keeps: wherever it wanders about its home, it notices a
/// player who walks that way, with some ground to spare.
constexpr float kBesideTheWay = kNoticeRange - kHomeRadius / 2 - 2;
/// The open ground that the lone creature has all round its home: it keeps as near to where it is wanted on the way as
/// there is room, rather than in a wider clearing farther along it.
constexpr float kBesideTheWayClearings[] = {2, 0};
/// How far in from the edges of its map a home is wanted, so that the whole of its ground lies on the map.
constexpr float kOffTheEdge = kHomeRadius;
/// Where the boss keeps, on the other side and beyond the packs, so that a newcomer who walks out meets wolves first:
/// a bite of the boss takes about a quarter of his health.
constexpr Vec2 kBossOffset{-48, 24};

/// A kind's health, armour, the damage of one attack and the experience that a kill brings at a level: the catalog's,
/// scaled as the kind scales. Bosses that fight the same at every level still bring more experience at a higher one.
NpcLevelScaling::Stats StatsOf(const NpcCatalogEntry* entry, int32_t level) {
    if (!entry) return {.hpMax = kUnknownKindHealth, .damage = kUnknownKindDamage};
    NpcLevelScaling::Stats stats = NpcLevelScaling::Compute(*entry, level);
    if (!NpcLevelScaling::ScalesWithLevel(entry)) {
        stats.hpMax = entry->hpMax;
        stats.armor = entry->armor;
        stats.damage = entry->damage;
    }
    return stats;
}

}  // namespace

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
            .armour = stats.armor,
            .experience = stats.experience,
            .home = home,
            .goal = home,
            .boss = entry && entry->isBoss};
}

namespace {

/// The location whose spawn table stocks a scene: its own, or the wilds of the seasonal event that owns it.
std::string_view SpawnTableOf(int32_t scene) {
    if (const auto* event = SeasonalEventCatalog::ForScene(scene); event && event->WildSceneId == scene) {
        return event->WildLocationKey;
    }
    return LocationLevelTable::KeyForScene(SceneSeen(scene));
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

/// Whether no crown or roof covers the ground within `kInSight` of `home`.
bool IsInSight(StandIn& server, int32_t scene, Vec2 home) {
    constexpr float kStep = 0.5f;
    for (float y = -kInSight; y <= kInSight; y += kStep) {
        for (float x = -kInSight; x <= kInSight; x += kStep) {
            const Vec2 at = home + Vec2(x, y);
            if (Distance(at, home) <= kInSight && IsUnderCover(server, scene, at)) return false;
        }
    }
    return true;
}

/// Where a home wanted `offset` from where players arrive at `from` lies on the map, off its edges: there, or as far
/// out, turned as little as the map needs towards either side, so that it keeps its distance out and as nearly as may
/// be its side. Where the map has no room so far out, on the way back from there that reaches the map first.
Vec2 OnTheMap(StandIn& server, int32_t scene, Vec2 from, Vec2 offset) {
    constexpr float kTurn = 5 * kDegreesToRadians;
    const float angle = std::atan2(offset.y, offset.x);
    const float distance = Length(offset);
    for (float turned = 0; turned <= kPi; turned += kTurn) {
        for (const float side : {1.0f, -1.0f}) {
            const float towards = angle + side * turned;
            const Vec2 at = from + Vec2(std::cos(towards), std::sin(towards)) * distance;
            if (IsWithinMap(server, scene, at, kOffTheEdge)) return at;
        }
    }
    constexpr float kStep = 0.5f;
    for (float back = kStep; back < distance; back += kStep) {
        const Vec2 at = from + offset * (1 - back / distance);
        if (IsWithinMap(server, scene, at, kOffTheEdge)) return at;
    }
    return from;
}

/// Whether a pack that keeps at `home` notices nobody within the ground where players arrive in a scene.
bool IsOffArrivals(StandIn& server, int32_t scene, Vec2 home, bool boss) {
    const float quiet = AwarenessOf(boss) + kArrivalGround + kPackSpread;
    return std::ranges::none_of(ArrivalsOf(server, scene),
                                [&](Vec2 arrival) { return Distance(home, arrival) <= quiet; });
}

/// A home as near to where it is wanted, `offset` from the entry and on the map, as there is room on ground that
/// players walk to from where they arrive, in as wide a clearing as there is: far enough from there that the pack
/// notices nobody within the ground of arrival, and so far from the other packs that none of them notices a player
/// whom it notices. The boss keeps in sight as well, where the map has room for that. Where the map has no room so far
/// from all, a home keeps only off the ground of arrival; where it has none for that either, the nearest place that
/// players walk to.
Vec2 HomeNear(StandIn& server, int32_t scene, Vec2 offset, bool boss, std::span<const PackHome> packs) {
    const Vec2 wanted = OnTheMap(server, scene, EntryOf(server, scene), offset);
    const auto offArrivals = [&](Vec2 at) { return IsOffArrivals(server, scene, at, boss); };
    const auto apart = [&](Vec2 at) {
        return offArrivals(at) && std::ranges::none_of(packs, [&](const PackHome& pack) {
                   return Distance(at, pack.middle) <= AwarenessOf(boss) + AwarenessOf(pack.boss) + 2 * kPackSpread;
               });
    };
    // The boss keeps in sight, near where he is wanted or else wherever the map has room for him there.
    const auto seen = [&](Vec2 at) { return apart(at) && IsInSight(server, scene, at); };
    const auto near = [&](Vec2 at) { return Distance(at, wanted) <= kNearWanted && seen(at); };
    if (boss) {
        if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, near)) return *home;
        if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, seen)) return *home;
    }
    if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, apart)) return *home;
    if (auto home = ReachableRoomNear(server, scene, wanted, kClearings, offArrivals)) return *home;
    return ReachableRoomNear(server, scene, wanted, kClearings, [](Vec2) { return true; })
        .value_or(EntryOf(server, scene));
}

/// The way that a newcomer walks from the entry to the way out on the right, to where the players from the next
/// location arrive: the entry, and the corners of the way. Only the entry where nobody arrives to the right of it, or
/// no way leads there.
std::vector<Vec2> WayOutOnTheRight(StandIn& server, int32_t scene) {
    const Vec2 entry = EntryOf(server, scene);
    std::vector<Vec2> way{entry};
    const auto& arrivals = ArrivalsOf(server, scene);
    const auto right = std::ranges::max_element(arrivals, {}, [](Vec2 arrival) { return arrival.x; });
    if (right == arrivals.end() || right->x <= entry.x) return way;
    std::ranges::copy(WayOnGround(server, scene, entry, *right), std::back_inserter(way));
    if (way.size() == 1 && IsWayOpen(server, scene, entry, *right)) way.push_back(*right);
    return way;
}

/// Where a way first comes `distance` from where it begins; where it ends when it never comes so far.
Vec2 WhereTheWayReaches(std::span<const Vec2> way, float distance) {
    constexpr float kStep = 0.25f;
    for (size_t corner = 1; corner < way.size(); ++corner) {
        const Vec2 from = way[corner - 1], to = way[corner];
        for (float along = 0; along < Distance(from, to); along += kStep) {
            const Vec2 at = from + Normalized(to - from) * along;
            if (Distance(at, way.front()) >= distance) return at;
        }
    }
    return way.back();
}

/// How far `at` lies from the nearest stretch of a way.
float DistanceToWay(std::span<const Vec2> way, Vec2 at) {
    float nearest = kInfinity;
    for (size_t corner = 1; corner < way.size(); ++corner) {
        nearest = std::min(nearest, DistanceToSegment(at, way[corner - 1], way[corner]));
    }
    return nearest;
}

/// The lone creature's home: beside the way out on the right, in sight, as near to where that way comes the pack's
/// distance out as there is room, so that a newcomer who walks out that way sees it and is noticed by it, however it
/// has wandered about its home. Where the way has no such room, a home as the other packs have.
Vec2 LoneHome(StandIn& server, int32_t scene, const HerdPack& pack, Vec2 offset) {
    const std::vector<Vec2> way = WayOutOnTheRight(server, scene);
    if (way.size() > 1) {
        const Vec2 wanted = WhereTheWayReaches(way, pack.distance);
        const auto beside = [&](Vec2 at) {
            return Distance(at, wanted) <= kNearWanted && DistanceToWay(way, at) <= kBesideTheWay &&
                   IsOffArrivals(server, scene, at, false) && IsInSight(server, scene, at);
        };
        if (auto home = ReachableRoomNear(server, scene, wanted, kBesideTheWayClearings, beside)) return *home;
    }
    return HomeNear(server, scene, offset, false, {});
}

/// Those of a herd just made that had died before a restart lie dead, or are gone, as long as they would have without
/// it, and come back when they would have.
void Mourn(StandIn& server, int32_t scene, std::vector<Creature>& herd) {
    auto& deaths = server.State<HerdDeaths>().byScene;
    const auto found = deaths.find(scene);
    if (found == deaths.end()) return;
    std::erase_if(found->second, [&](const HerdDeath& death) { return death.member >= herd.size(); });
    const int64_t now = server.UnixMilliseconds();
    for (const HerdDeath& death : found->second) {
        Creature& creature = herd[death.member];
        creature.state.alive = creature.state.calm = false;
        creature.state.hp = 0;
        creature.diedAt = server.Now() - std::chrono::milliseconds(std::max<int64_t>(now - death.diedAt, 0));
        creature.despawned = server.Now() - creature.diedAt >= kLyingDead;
    }
}

/// A creature's place in its scene's herd.
size_t MemberOf(StandIn& server, int32_t scene, const Creature& creature) {
    return static_cast<size_t>(&creature - server.State<Herds>().byScene[scene].data());
}

}  // namespace

void NoteDeath(StandIn& server, int32_t scene, const Creature& creature) {
    if (!creature.comesBack) return;  // Not made again on a restart, so nothing to keep.
    const size_t member = MemberOf(server, scene, creature);
    std::vector<HerdDeath>& deaths = server.State<HerdDeaths>().byScene[scene];
    std::erase_if(deaths, [&](const HerdDeath& death) { return death.member == member; });
    deaths.push_back({.member = member, .diedAt = server.UnixMilliseconds()});
    server.SaveSoon();
}

void NoteComingBack(StandIn& server, int32_t scene, const Creature& creature) {
    auto& deaths = server.State<HerdDeaths>().byScene;
    const auto found = deaths.find(scene);
    if (found == deaths.end()) return;
    const size_t member = MemberOf(server, scene, creature);
    std::erase_if(found->second, [&](const HerdDeath& death) { return death.member == member; });
    if (found->second.empty()) deaths.erase(found);
}

std::vector<Creature>& HerdOf(StandIn& server, Herds& herds, int32_t scene) {
    auto& herd = herds.byScene[scene];
    const std::string_view location = SpawnTableOf(scene);
    const auto mobs = LocationMobs::For(location);
    if (!herd.empty() || mobs.empty()) return herd;
    // The homes first, the boss's before the farthest pack's: a location has few clearings in sight that far out, and
    // the boss is whom the player walks out for.
    std::vector<PackHome> homes;
    const auto choose = [&](Vec2 offset, bool boss) {
        homes.push_back({HomeNear(server, scene, offset, boss, homes), boss});
    };
    const auto offsetOf = [](const HerdPack& pack) {
        const float angle = pack.degrees * kDegreesToRadians;
        return Vec2(std::cos(angle), std::sin(angle)) * pack.distance;
    };
    const auto bosses = LocationMobs::BossesFor(location);
    homes.push_back({LoneHome(server, scene, kHerdPacks[0], offsetOf(kHerdPacks[0]))});
    for (size_t pack = 1; pack < std::size(kHerdPacks); ++pack) {
        if (pack + 1 == std::size(kHerdPacks) && !bosses.empty()) choose(kBossOffset, true);
        choose(offsetOf(kHerdPacks[pack]), false);
    }
    Random& spread = herds.ChancesIn(scene);
    size_t born = 0;
    std::vector<PackHome> packs;
    std::ranges::copy_if(homes, std::back_inserter(packs), [](const PackHome& home) { return !home.boss; });
    for (size_t pack = 0; pack < std::size(kHerdPacks); ++pack) {
        const Vec2 middle = packs[pack].middle;
        const int size = kHerdPacks[pack].size;
        for (int i = 0; i < size; ++i, ++born) {
            Vec2 home = size > 1 ? middle + spread.InsideUnitCircle() * kPackSpread : middle;
            if (!IsStandable(server, scene, home) || !IsReachable(server, scene, home)) home = middle;
            herd.push_back(Born(herds, mobs[born % mobs.size()].kind, home, 1));
        }
    }
    // The boss fights at the level of the location that he keeps, where a location's boss has just his catalog's
    // strength: the strongest of the herd, whose bite takes a good part of a newcomer's health, not all of it.
    if (const auto boss = std::ranges::find(homes, true, &PackHome::boss); boss != homes.end()) {
        herd.push_back(
            Born(herds, bosses.front(), boss->middle, std::max(LocationLevelTable::LevelForKey(location), 1)));
    }
    Mourn(server, scene, herd);
    return herd;
}

}  // namespace cinder::standin::creatures
