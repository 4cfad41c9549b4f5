#pragma once

#include <cstdint>

#include "shared/catalogs/creatures/npc_catalog.h"

/// A creature's statistics at a level. The precision and order of every operation are the server's.
namespace cinder::NpcLevelScaling {

struct Stats {
    int32_t hpMax = 0;
    int32_t armor = 0;
    int32_t damage = 0;
    float speed = 0;
    int32_t experience = 0;

    bool operator==(const Stats&) const = default;
};

float HpMultiplier(int32_t level);
float DamageMultiplier(int32_t level);
float ArmorMultiplier(int32_t level);
double ExperienceMultiplier(int32_t level);

/// The level at which a location's boss has its catalog values; 0 for every other kind.
int32_t LocationBossNativeLevel(int32_t kind);
int32_t ScaledExperience(int32_t kind, int32_t baseExp, int32_t level);

/// False for null, and for world and seasonal bosses, which fight the same at every level.
bool ScalesWithLevel(const NpcCatalogEntry* entry);
Stats Compute(const NpcCatalogEntry& entry, int32_t level);

}  // namespace cinder::NpcLevelScaling
