/*
 * Reads the seasonal events from an embedded table once and finds them by key, scene or month. The
 * returned pointers lead into that static list and stay valid.
 */
#include "shared/catalogs/locations/seasonal_event_catalog.h"

#include <algorithm>

#include "embedded/seasonal_events.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::SeasonalEventCatalog {

std::span<const SeasonalEventDefinition> All() {
    static const auto events = ReadCatalog(embedded::seasonal_events_table, [](const CatalogRow& row) {
        return SeasonalEventDefinition{
            .Key = row.Text("key"),
            .Month = row.Int("month"),
            .DisplayName = row.Text("name"),
            .DisplayNameTranslations = {{"en", row.Text("en")}},
            .SafeLocationKey = row.Text("safeKey"),
            .WildLocationKey = row.Text("wildKey"),
            .SafeSceneId = row.Int("safeScene"),
            .WildSceneId = row.Int("wildScene"),
            .MissionIdStart = row.Int("missions"),
            .PeacefulNpcIdStart = row.Int("peacefulNpcs"),
            .HostileNpcKindStart = row.Int("hostileKinds"),
        };
    });
    return events;
}

const SeasonalEventDefinition* TryGet(std::string_view key) {
    return FindRecordLoosely(All(), &SeasonalEventDefinition::Key, key);
}

// An event is found by its safe scene as well as by its wild one.
const SeasonalEventDefinition* ForScene(int32_t sceneId) {
    return FindRecordIf(All(), [&](const auto& event) { return event.OwnsScene(sceneId); });
}

// A month outside 1 to 12 matches no event and gives null.
const SeasonalEventDefinition* ForMonth(int32_t month) {
    return FindRecord(All(), &SeasonalEventDefinition::Month, month);
}

// An event's kinds are three in a row with the boss in the middle, so a range from the common to
// the third kind covers all three: a block starting at 70 holds 70, 71 and 72. The snowman needs
// its own test because no block contains it.
bool IsSeasonalNpcKind(int32_t npcKind) {
    const auto ownsKind = [&](const auto& event) {
        return npcKind >= event.CommonKind() && npcKind <= event.ThirdKind();
    };
    return npcKind == kSnowmanKind || std::ranges::any_of(All(), ownsKind);
}

}  // namespace cinder::SeasonalEventCatalog
