/*
 * Holds the table of keyed statistics, read once on first use, and forms the keys for kill counts
 * by creature kind.
 */
#include "shared/catalogs/progression/stat_counters.h"

#include <fmt/format.h>

#include "embedded/stat_counters.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::StatCounters {

std::span<const StatCounterDef> All() {
    static const auto counters = ReadCatalog(embedded::stat_counters_table, [](const CatalogRow& row) {
        // The label's text key is derived from the counter's key, so renaming a key also changes
        // which label is looked up.
        return StatCounterDef{
            .key = row.Text("key"),
            .locKey = "profile.sc_" + row.Text("key"),
            .group = row.Enum<StatCounterGroup>("group"),
            .aggregate = row.Enum<StatAggregate>("aggregate"),
        };
    });
    return counters;
}

const StatCounterDef* Get(std::string_view key) {
    return FindRecord(All(), &StatCounterDef::key, key);
}

// Kind 16 is the last with a column; 17 is the first counted under a key.
bool UsesCounterForKill(int32_t npcKind) {
    constexpr int32_t kLastKindWithColumn = 16;
    return npcKind > kLastKindWithColumn;
}

// Doesn't check the kind, so ask `UsesCounterForKill` first.
std::string KillKindKey(int32_t npcKind) {
    return fmt::format("{}{}", kKillKindPrefix, npcKind);
}

}  // namespace cinder::StatCounters
