/*
 * Reads the high-level locations from an embedded table once and finds them by scene id or by key.
 * Camps and hunting locations share the one list and differ by level alone, which IsCamp and
 * LevelFor build on.
 */
#include "shared/catalogs/locations/high_level_locations.h"

#include "embedded/high_level_locations.table.h"
#include "shared/catalogs/tables/catalog_row.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::HighLevelLocations {

std::span<const Location> All() {
    static const auto locations = ReadCatalog(embedded::high_level_locations_table, [](const CatalogRow& row) {
        return Location{
            .SceneId = row.Int("scene"),
            .Key = row.Text("key"),
            .Level = row.Int("level"),
            .CampSceneId = row.Int("camp"),
            .Entry = {row.Float("entryX"), row.Float("entryY")},
        };
    });
    return locations;
}

// The pointer leads into the static list behind All, so it stays valid after the call.
const Location* TryGet(int32_t sceneId) {
    return FindRecord(All(), &Location::SceneId, sceneId);
}

const Location* ByKey(std::string_view locationKey) {
    return FindRecordLoosely(All(), &Location::Key, locationKey);
}

bool IsCamp(int32_t sceneId) {
    const auto* location = TryGet(sceneId);
    return location && location->IsCamp();
}

// A camp's own level is 0, so 0 does not tell a camp from an unknown key; ByKey does.
int32_t LevelFor(std::string_view locationKey) {
    const auto* location = ByKey(locationKey);
    return location ? location->Level : 0;
}

}  // namespace cinder::HighLevelLocations
