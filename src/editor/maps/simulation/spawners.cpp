// Where creatures keep coming from in local play: the map's spawners, and for a copy of a game location without
// creatures of its own the location's creatures and bosses, spread over the map away from the hero.

#include <algorithm>
#include <cmath>

#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "engine/scene/object.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/location_mobs.h"

namespace cinder {
namespace {

// The limits on tries make a search end on a map that has no free place.
constexpr int kNativeTries = 80;
constexpr int kWaterTries = 60;
constexpr int kWaterNearTries = 30;
constexpr float kNativeInterval = 6;
constexpr float kNativeRadius = 6;
constexpr float kBossRadius = 4;
constexpr float kSpawnerFirstDelay = 1;
constexpr float kBossRetry = 5;
// Walkable may answer with another point than the one asked for. A creature may appear this far
// outside the spawner's radius, but no farther.
constexpr float kSpawnSlack = 2;
constexpr float kSpawnMinDistFromHero = 3;

}  // namespace

// Pairs each placed spawner with the map's record of the same id, the part of the key after the
// prefix. One without a record is skipped and stays visible.
void LocalPlaySimulation::StartSpawners() {
    _spawners.clear();
    const MapEditorMap& map = _editor.Map();
    for (const auto& placed : _editor.PlacedObjects()) {
        if (_spawners.size() >= MostMapSpawners) break;
        const std::string_view key = placed->data->k;
        if (!MapEditorMap::IsSpawnerKey(key)) continue;
        const auto record = std::ranges::find(map.spawners, key.substr(MapEditorMap::kSpawnerPrefix.size()),
                                              &MapEditorMap::Spawner::id);
        if (record == map.spawners.end()) continue;
        auto spawner = std::make_shared<SpawnerRt>();
        // The map keeps its record as it is: play works on a repaired copy.
        spawner->cfg = *record;
        MapEditorMap::ClampSpawner(spawner->cfg);
        // Kept so that StopSpawners can show the editor's object again.
        spawner->placed = placed.get();
        spawner->pos = Vec2(placed->data->x, placed->data->y);
        spawner->nextAt = Now() + kSpawnerFirstDelay;
        if (placed->go) placed->go->SetActive(false);
        _spawners.push_back(std::move(spawner));
    }
    AddNativeSpawners();
}

// Fills a map based on a game location, and only if it has neither a working spawner nor a placed
// creature. A single one of either turns the native population off.
void LocalPlaySimulation::AddNativeSpawners() {
    const MapEditorMap& map = _editor.Map();
    if (map.baseLocation.empty() || !_spawners.empty()) return;
    if (std::ranges::any_of(_editor.PlacedObjects(),
                            [](const auto& placed) { return MapEditorController::IsMobKey(placed->data->k); }))
        return;

    std::vector<LocationMobs::Entry> entries;
    int sum = 0;
    for (const LocationMobs::Entry& entry : LocationMobs::For(map.baseLocation)) {
        const NpcCatalogEntry* creature = NpcCatalog::Get(entry.kind);
        if (!creature || !_editor.MobItem(entry.kind)) continue;
        // Without any water a swimmer would have no place to appear, and leaving it in the sum
        // would shrink the share of the others.
        if (creature->aquatic && _localWater.empty()) continue;
        entries.push_back(entry);
        sum += entry.maxAlive;
    }

    const std::span<const int32_t> bosses = LocationMobs::BossesFor(map.baseLocation);
    int bossKinds = 0;
    for (const int32_t boss : bosses) {
        if (!_editor.MobItem(boss)) continue;
        // Counted ahead of the placing loop, so the budget below keeps room for each usable boss,
        // even one that finds no spot.
        ++bossKinds;
    }
    for (const int32_t boss : bosses) {
        if (!_editor.MobItem(boss)) continue;
        Vec2 spot;
        if (!TryNativeSpot(spot)) break;
        auto spawner = std::make_shared<SpawnerRt>();
        spawner->cfg = {.kinds = {boss}, .interval = BossInterval, .maxAlive = 1, .radius = kBossRadius};
        spawner->pos = spot;
        spawner->boss = true;
        spawner->nextAt = Now() + BossFirstDelay;
        _spawners.push_back(std::move(spawner));
    }

    // Nothing but bosses is left to place, and sum is a divisor below.
    if (sum <= 0) return;
    const int budget = std::min(static_cast<int>(MostMobs) - bossKinds, sum);
    for (const LocationMobs::Entry& entry : entries) {
        const bool aquatic = NpcCatalog::IsAquatic(entry.kind);
        // Shares the budget in proportion to maxAlive, with at least one of each kind. With a
        // budget of 40 and a sum of 60, an entry of 15 gets 40 * 15 / 60 = 10.
        int n =
            std::max(1, static_cast<int>(std::nearbyint(static_cast<float>(budget) *
                                                        static_cast<float>(entry.maxAlive) / static_cast<float>(sum))));
        while (n > 0) {
            // Splits a kind over several spawners in different places: 10 creatures at 4 per
            // spawner become 4, 4 and 2. If no spot is found, the rest of the kind is dropped.
            const int chunk = std::min(n, NativeMobsPerSpawner);
            Vec2 spot;
            if (!(aquatic ? TryWaterSpot(spot) : TryNativeSpot(spot))) break;
            auto spawner = std::make_shared<SpawnerRt>();
            spawner->cfg = {
                .kinds = {entry.kind}, .interval = kNativeInterval, .maxAlive = chunk, .radius = kNativeRadius};
            spawner->pos = spot;
            spawner->water = aquatic;
            // Random first delays keep the creatures from all appearing in the same moment.
            spawner->nextAt = Now() + _random.Range(1.f, 4.f);
            _spawners.push_back(std::move(spawner));
            n -= chunk;
        }
    }
}

void LocalPlaySimulation::UpdateSpawners() {
    if (_spawners.empty()) return;
    const float now = Now();
    // The dead don't count here, though CreateMob's own limit does include them. The number is
    // kept up to date in the loop, so spawners acting in one step share the limit.
    size_t living = static_cast<size_t>(std::ranges::count_if(_mobs, [](const MobRef& m) { return !m->dead; }));
    for (const std::shared_ptr<SpawnerRt>& spawner : _spawners) {
        if (now < spawner->nextAt) continue;
        // Set before the checks, so a full spawner or a failed attempt also waits a whole
        // interval, at least one second.
        spawner->nextAt = now + std::max(1.f, spawner->cfg.interval);
        if (spawner->alive >= spawner->cfg.maxAlive || living >= MostMobs) continue;

        const int32_t kind = _random.Pick(spawner->cfg.kinds);
        const float radius = spawner->cfg.radius;
        Vec2 spot;
        const bool found = spawner->water ? FindWaterNear(spawner->pos, radius, spot)
                                          : Walkable(spawner->pos + _random.InsideUnitCircle() * radius, spot);
        bool made = false;
        if (found && Length(spot - spawner->pos) <= radius + kSpawnSlack &&
            LengthSquared(spot - HeroPos()) >= kSpawnMinDistFromHero * kSpawnMinDistFromHero) {
            if (const MobRef m = CreateMob(kind, spot, nullptr, false)) {
                // This link and the count belong together: KillMob lowers alive through from.
                m->from = spawner;
                spawner->alive += 1;
                living += 1;
                made = true;
                if (spawner->boss)
                    Toast([e = m->e] { return L::T("mapplay.boss_appeared", NpcNaming::GetDisplayName(e)); }, 5);
            }
        }
        // A boss that found no place tries again after 5 seconds instead of its long interval.
        if (!made && spawner->boss) spawner->nextAt = now + kBossRetry;
    }
}

void LocalPlaySimulation::StopSpawners() {
    for (const std::shared_ptr<SpawnerRt>& spawner : _spawners) {
        if (spawner->placed && spawner->placed->go) spawner->placed->go->SetActive(true);
    }
    _spawners.clear();
}

// Draws random grid points at least 2 cells inside the map's edge until one can be stood on and is
// far enough from the hero. A map 40 cells wide gives x from -18 to 18.
bool LocalPlaySimulation::TryNativeSpot(Vec2& at) {
    const MapEditorMap& map = _editor.Map();
    const float halfX = map.sizeX / 2 - 2;
    const float halfY = map.sizeY / 2 - 2;
    for (int i = 0; i < kNativeTries; ++i) {
        const float gx = _random.Range(-halfX, halfX);
        const float gy = _random.Range(-halfY, halfY);
        const Vec2 world = _editor.Catalog().CornerToWorld(gx, gy);
        if (Stand(world) && Length(world - HeroPos()) >= NativeMinDistFromHero) {
            at = world;
            return true;
        }
    }
    at = Vec2(0);
    return false;
}

bool LocalPlaySimulation::TryWaterSpot(Vec2& at) {
    if (!_waterCells.empty()) {
        for (int i = 0; i < kWaterTries; ++i) {
            const uint64_t cell = _random.Pick(_waterCells);
            // A cell packs x in the upper 32 bits and y in the lower. Going through uint32_t and
            // then int32_t brings the sign back: lower bits of all ones give y = -1.
            const auto x = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cell >> 32)));
            const auto y = static_cast<float>(static_cast<int32_t>(static_cast<uint32_t>(cell)));
            // The added half aims at the middle of the cell, not at its corner.
            const Vec2 world = _editor.Catalog().CornerToWorld(x + 0.5f, y + 0.5f);
            if (CanSwim(world) && Length(world - HeroPos()) >= NativeMinDistFromHero) {
                at = world;
                return true;
            }
        }
    }
    at = Vec2(0);
    return false;
}

bool LocalPlaySimulation::FindWaterNear(Vec2 near, float radius, Vec2& at) {
    for (int i = 0; i < kWaterNearTries; ++i) {
        const Vec2 p = near + _random.InsideUnitCircle() * radius;
        if (CanSwim(p)) {
            at = p;
            return true;
        }
    }
    // When no random point is in water, the spawner's own position is the last candidate, and the
    // result tells whether it will do.
    at = near;
    return CanSwim(near);
}

}  // namespace cinder
