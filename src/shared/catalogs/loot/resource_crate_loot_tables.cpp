/*
 * Reads crate drop tables from an embedded catalog, keeps them grouped by location and turns them
 * into preview lines. The grouping is built once, on first use, and the look-ups trim the key and
 * ignore its case. `Get` falls back to a default table, while `Describe` checks `HasLocation`
 * first and so lists nothing for such a location.
 */
#include "shared/catalogs/loot/resource_crate_loot_tables.h"

#include <algorithm>
#include <cmath>

#include "base/ordered_map.h"
#include "base/text.h"
#include "embedded/crate_loot.table.h"
#include "shared/catalogs/tables/catalog_row.h"

namespace cinder::ResourceCrateLootTables {
namespace {

/// A crate draws from its table once, twice or three times.
constexpr size_t kMostPicks = 3;

const auto& ByLocation() {
    static const auto byLocation = [] {
        OrderedMap<std::string, std::vector<Entry>, IgnoreCaseLess> tables;
        for (const auto& row : CatalogRow::ReadAll(embedded::crate_loot_table)) {
            tables[row.Text("location")].push_back(
                {row.Text("item"), row.Int("min"), row.Int("max"), row.Float("weight")});
        }
        return tables;
    }();
    return byLocation;
}

std::span<const Entry> DefaultTable() {
    static const Entry entries[] = {
        {"Древесина", 1, 10, 1}, {"Камни", 1, 10, 1}, {"Металлолом", 1, 10, 1}, {"Книга", 1, 10, 0.7f}};
    return entries;
}

}  // namespace

std::vector<std::string> CrateLocations() {
    std::vector<std::string> keys;
    for (const auto& [key, entries] : ByLocation()) keys.push_back(key);
    return keys;
}

bool HasLocation(std::string_view locationKey) {
    return ByLocation().contains(TrimView(locationKey));
}

std::span<const Entry> Get(std::string_view locationKey) {
    // The span points into static storage, so it stays valid after the call.
    const auto* entries = ByLocation().Find(TrimView(locationKey));
    return entries ? *entries : DefaultTable();
}

std::vector<LootPreviewEntry> Describe(std::string_view locationKey) {
    if (!HasLocation(locationKey)) return {};
    const auto entries = Get(locationKey);
    float totalWeight = 0;
    // A negative weight counts as zero, which keeps each share between 0 and 1; the check below
    // then avoids a division by zero.
    for (const auto& entry : entries) totalWeight += std::max(0.0f, entry.Weight);
    if (totalWeight <= 0) return {};

    // The mean of 1 to n draws is (n + 1) / 2. Four items of weight 1 give n = 3, so 2 draws, a
    // share of 0.25 each and a chance of 1 - 0.75² = 0.4375.
    const double averagePicks = static_cast<double>(std::min(kMostPicks, entries.size()) + 1) / 2;
    std::vector<LootPreviewEntry> lines;
    for (const auto& entry : entries) {
        const double share = std::max(0.0f, entry.Weight) / totalWeight;
        const auto chance = static_cast<float>(1 - std::pow(1 - share, averagePicks));
        lines.push_back({entry.Item, entry.MinAmount, entry.MaxAmount, chance, "Обломки"});
    }
    return lines;
}

}  // namespace cinder::ResourceCrateLootTables
