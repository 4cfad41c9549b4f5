// Where creatures live: each hunting location keeps a small herd from its spawn table in packs, in clearings out from
// its entry and away from every place where players arrive (the player walks out to meet them, a pack at a time), and
// its boss on the other side. Where players happen to stand plays no part: a location's herd is the same whenever it is
// made, in a stand-in that has just started or in one that has run for days.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/creatures/npc_level_scaling.h"
#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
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
/// How much open ground a home has all round it, as much as the map has room for: a pack that keeps in a clearing
/// stands under no crown, so that a player sees it from afar, and he fights it where nothing stands between them.
constexpr float kClearings[] = {4, 3, 2, 0};
/// How far the members of a pack of several keep from its middle; a lone creature keeps to it.
constexpr float kPackSpread = 0.8f;
/// Where the boss keeps, on the other side and beyond the packs, so that a newcomer who walks out meets wolves first:
/// a bite of the boss takes a third of his health.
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
    return LocationLevelTable::KeyForScene(scene);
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
/// clearing as there is: far enough from there that the pack notices nobody within the ground of arrival, and so far
/// from the other packs that none of them notices a player whom it notices. Where the map has no room so far from all,
/// it keeps only off the ground of arrival; where it has none for that either, the nearest place that players walk to.
Vec2 HomeNear(StandIn& server, int32_t scene, Vec2 wanted, bool boss, std::span<const PackHome> packs) {
    const float quiet = AwarenessOf(boss) + kArrivalGround + kPackSpread;
    const auto& arrivals = ArrivalsOf(server, scene);
    const auto offArrivals = [&](Vec2 at) {
        return std::ranges::none_of(arrivals, [&](Vec2 arrival) { return Distance(at, arrival) <= quiet; });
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
    const Vec2 entry = EntryOf(server, scene);
    Random& spread = herds.ChancesIn(scene);
    size_t born = 0;
    std::vector<PackHome> packs;
    for (const HerdPack& pack : kHerdPacks) {
        const float angle = pack.degrees * kDegreesToRadians;
        const Vec2 middle =
            HomeNear(server, scene, entry + Vec2(std::cos(angle), std::sin(angle)) * pack.distance, false, packs);
        packs.push_back({middle});
        for (int i = 0; i < pack.size; ++i, ++born) {
            Vec2 home = pack.size > 1 ? middle + spread.InsideUnitCircle() * kPackSpread : middle;
            if (!IsStandable(server, scene, home) || !IsReachable(server, scene, home)) home = middle;
            herd.push_back(Born(herds, mobs[born % mobs.size()].kind, home, 1));
        }
    }
    if (const auto bosses = LocationMobs::BossesFor(location); !bosses.empty()) {
        herd.push_back(Born(herds, bosses.front(), HomeNear(server, scene, entry + kBossOffset, true, packs), 5));
    }
    Mourn(server, scene, herd);
    return herd;
}

}  // namespace cinder::standin::creatures
