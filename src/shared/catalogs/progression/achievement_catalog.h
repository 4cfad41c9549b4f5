#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "shared/catalogs/translations.h"

namespace cinder {

enum class AchievementCategory : int32_t { Kill, Boss, Collection, Combat, Survival, Economy, Activity };
enum class AchievementCounterSource : int32_t { NpcKill, PlayerStat, Custom, Collection };

/// One tier of an achievement: a value of a counter that the server keeps, and the reward for reaching it.
struct AchievementDef {
    int32_t id = 0;         ///< counterId × 100 + tier.
    int32_t counterId = 0;  ///< For kills of one kind, that kind.
    int32_t npcKind = 0;    ///< 0 unless the counter is the kills of one kind.
    std::string groupName;
    Translations groupNameTranslations;
    int32_t tier = 0;  ///< From 1.
    int32_t threshold = 0;
    std::string description;
    Translations descriptionTranslations;
    int32_t gold = 0;
    int32_t experience = 0;
    bool isBoss = false;
    bool requiresDamageShare = false;
    AchievementCategory category = AchievementCategory::Kill;
    AchievementCounterSource source = AchievementCounterSource::NpcKill;
};

namespace AchievementCatalog {

std::span<const AchievementDef> All();
/// The tiers of one counter, lowest first.
std::span<const AchievementDef> ForCounter(int32_t counterId);
bool HasCounter(int32_t counterId);

// How many kinds each collection asks for. Seasonal creatures are not counted.
int32_t CommonKindsTotal();
int32_t BossKindsTotal();
int32_t WorldBossKindsTotal();

}  // namespace AchievementCatalog
}  // namespace cinder
