/*
 * Gathers creature kinds by walking all location scenes and merging the mobs and bosses of each
 * one's spawn table into a set, so a kind found in several places counts once.
 */
#include "tests/support/locations/spawned_kinds.h"

#include <string_view>

#include "shared/catalogs/locations/location_level_table.h"
#include "shared/catalogs/locations/location_mobs.h"
#include "shared/catalogs/locations/location_scenes.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"

namespace cinder {

std::set<int32_t> KindsThatCanBeSpawned() {
    std::set<int32_t> kinds;
    for (const LocationScenes::Scene& scene : LocationScenes::All()) {
        // An event may be found for a scene that is not its wilds: if its WildSceneId is 7, scene
        // 8 still uses its own key.
        const auto* event = SeasonalEventCatalog::ForScene(scene.index);
        const std::string_view location = event && event->WildSceneId == scene.index
                                              ? std::string_view(event->WildLocationKey)
                                              : LocationLevelTable::KeyForScene(scene.index);
        for (const LocationMobs::Entry& mob : LocationMobs::For(location)) kinds.insert(mob.kind);
        for (const int32_t boss : LocationMobs::BossesFor(location)) kinds.insert(boss);
    }
    return kinds;
}

}  // namespace cinder
