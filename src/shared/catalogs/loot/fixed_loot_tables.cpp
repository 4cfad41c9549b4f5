/*
 * Looks up loot lists by location key or by creature kind. Nothing here is random: Roll returns a
 * copy of the whole fixed list, which the caller may change freely. Both tables are built on first
 * use and kept, and the one by kind also takes in the loot of seasonal quests.
 */
#include "shared/catalogs/loot/fixed_loot_tables.h"

#include <map>
#include <string>

#include "embedded/location_loot.table.h"
#include "embedded/npc_loot.table.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/seasonal_quests.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder {
namespace {

using Loot = std::vector<CorpseLootSlot>;

struct LocationLoot {
    std::string locationKey;
    Loot loot;
};

Loot ReadLoot(const CatalogRow& row) {
    Loot loot;
    for (const auto& [item, amount] : row.Amounts("loot")) loot.push_back({item, amount});
    return loot;
}

// The pointer leads into a static list, so it stays valid; it is null when no row has the key.
const LocationLoot* FindLocation(std::string_view locationKey) {
    static const auto locations = ReadCatalog(embedded::location_loot_table, [](const CatalogRow& row) {
        return LocationLoot{row.Text("location"), ReadLoot(row)};
    });
    return FindRecordLoosely(locations, &LocationLoot::locationKey, locationKey);
}

// Order matters: the quest loot is written after the table rows and replaces whatever they gave
// the same kind. Among the rows, too, a later one replaces an earlier one of its kind.
std::map<int32_t, Loot> BuildLootByKind() {
    std::map<int32_t, Loot> byKind;
    for (const auto& row : CatalogRow::ReadAll(embedded::npc_loot_table)) byKind[row.Int("kind")] = ReadLoot(row);

    // An event's creatures drop what its quests ask for.
    for (const auto& story : SeasonalQuests::Stories()) {
        const auto& event = story.Event();
        byKind[event.CommonKind()] = {{story.Item, 1}};
        byKind[event.ThirdKind()] = {{story.ReturnItem, 2}};
        // The boss drops both quest items, 3 of one and 4 of the other, where each lesser creature
        // drops just one of the two.
        byKind[event.BossKind()] = {{story.Item, 3}, {story.ReturnItem, 4}};
    }
    return byKind;
}

}  // namespace

// A location whose row lists no loot counts as absent, so true means that Roll returns at least
// one slot.
bool LocationLootTables::HasLocation(std::string_view locationKey) {
    const auto* location = FindLocation(locationKey);
    return location && !location->loot.empty();
}

Loot LocationLootTables::Roll(std::string_view locationKey) {
    const auto* location = FindLocation(locationKey);
    return location ? location->loot : Loot();
}

// An unknown kind gives an empty list, so callers need no check beforehand.
Loot NpcLootTables::Roll(int32_t kind) {
    static const auto byKind = BuildLootByKind();
    const auto found = byKind.find(kind);
    return found == byKind.end() ? Loot() : found->second;
}

}  // namespace cinder
