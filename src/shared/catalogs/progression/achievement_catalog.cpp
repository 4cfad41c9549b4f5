/*
 * Reads the achievement tiers from an embedded table and serves them by counter. Tier numbers and
 * ids are not in the table but follow from the order of its rows, and the thresholds of the three
 * collection counters are counted from the NPC catalog. The list is built on the first call of All
 * and kept, so the spans stay valid.
 */
#include "shared/catalogs/progression/achievement_catalog.h"

#include <algorithm>
#include <vector>

#include "embedded/achievements.table.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/tables/catalog_row.h"

namespace cinder::AchievementCatalog {
namespace {

// Tier 2 of counter 301 has the id 30102. A counter with 100 tiers would run into the ids of the
// next one.
constexpr int32_t kIdsPerCounter = 100;
constexpr int32_t kCommonKindsCounter = 301;
constexpr int32_t kBossKindsCounter = 302;
constexpr int32_t kWorldBossKindsCounter = 303;

// Seasonal kinds are left out so that a collection can be completed at any time of the year.
int32_t CountYearRoundKinds(auto test) {
    return static_cast<int32_t>(std::ranges::count_if(NpcCatalog::All(), [&](const NpcCatalogEntry& npc) {
        return !SeasonalEventCatalog::IsSeasonalNpcKind(npc.kind) && test(npc);
    }));
}

// For the collection counters the table's own threshold is not read, so the goal follows the
// catalog when creatures are added. The totals must not call All, which is still being initialised
// at this point.
int32_t ReadThreshold(const CatalogRow& row) {
    switch (row.Int("counter")) {
        case kCommonKindsCounter: return CommonKindsTotal();
        case kBossKindsCounter: return BossKindsTotal();
        case kWorldBossKindsCounter: return WorldBossKindsTotal();
        default: return row.Int("threshold");
    }
}

std::vector<AchievementDef> ReadTiers() {
    std::vector<AchievementDef> tiers;
    for (const auto& row : CatalogRow::ReadAll(embedded::achievements_table)) {
        const int32_t counterId = row.Int("counter");
        // Continues the count while the counter stays the same and restarts at 1 when it changes.
        // Rows of one counter must therefore stand together, lowest tier first; a split group
        // would repeat its ids.
        const int32_t tier = !tiers.empty() && tiers.back().counterId == counterId ? tiers.back().tier + 1 : 1;
        const auto category = row.Enum<AchievementCategory>("category");
        const auto source = row.Enum<AchievementCounterSource>("source");
        tiers.push_back({
            .id = counterId * kIdsPerCounter + tier,
            .counterId = counterId,
            .npcKind = source == AchievementCounterSource::NpcKill ? counterId : 0,
            .groupName = row.Text("group"),
            .groupNameTranslations = {{"en", row.Text("group_en")}},
            .tier = tier,
            .threshold = ReadThreshold(row),
            .description = row.Text("description"),
            .descriptionTranslations = {{"en", row.Text("en")}},
            .gold = row.Int("gold"),
            .experience = row.Int("exp"),
            .isBoss = category == AchievementCategory::Boss,
            .requiresDamageShare = row.Flag("damageShare"),
            .category = category,
            .source = source,
        });
    }
    return tiers;
}

}  // namespace

std::span<const AchievementDef> All() {
    static const auto tiers = ReadTiers();
    return tiers;
}

// Takes one unbroken run of tiers, which is enough because a counter's rows are adjacent. For an
// unknown counter both ends are the end of the list, and the span is empty.
std::span<const AchievementDef> ForCounter(int32_t counterId) {
    const auto all = All();
    const auto belongs = [&](const AchievementDef& tier) { return tier.counterId == counterId; };
    const auto first = std::ranges::find_if(all, belongs);
    return {first, std::find_if_not(first, all.end(), belongs)};
}

bool HasCounter(int32_t counterId) {
    return !ForCounter(counterId).empty();
}

int32_t CommonKindsTotal() {
    // Looks at isBoss alone, so with the two totals below each year-round kind is counted in
    // exactly one of the three.
    return CountYearRoundKinds([](const auto& npc) { return !npc.isBoss; });
}

int32_t BossKindsTotal() {
    return CountYearRoundKinds([](const auto& npc) { return npc.isBoss && !npc.worldBoss; });
}

int32_t WorldBossKindsTotal() {
    return CountYearRoundKinds([](const auto& npc) { return npc.isBoss && npc.worldBoss; });
}

}  // namespace cinder::AchievementCatalog
