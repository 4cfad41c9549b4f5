/*
 * Answers level and key questions from two sources: the constant rows here come first, and
 * HighLevelLocations is asked for whatever they lack. The entry rule stands apart from both, as
 * the caller passes in the required level.
 */
#include "shared/catalogs/locations/location_level_table.h"

#include <algorithm>

#include "shared/catalogs/locations/high_level_locations.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder::LocationLevelTable {
namespace {

constexpr int32_t kLevelsEarly = 5;

struct Entry {
    int32_t SceneId;
    std::string_view Key;
    int32_t Level;
};

// Scene ids do not follow the levels: "Online 0.5" is scene 7 with level 5, while scene 4 has
// level 10.
constexpr Entry kEntries[] = {
    {3, "Online", 1},     {7, "Online 0.5", 5}, {4, "Online 1", 10},   {5, "Online 2", 15},
    {6, "Online 3", 20},  {8, "Online 4", 25},  {20, "Online 6", 30},  {21, "Online 7", 35},
    {24, "Online 8", 40}, {25, "Online 9", 45}, {27, "Online 10", 50}, {28, "Online 11", 55},
};

}  // namespace

int32_t LevelForKey(std::string_view locationKey) {
    const auto* entry = FindRecordLoosely(kEntries, &Entry::Key, locationKey);
    return entry ? entry->Level : HighLevelLocations::LevelFor(locationKey);
}

int32_t LevelForScene(int32_t sceneId) {
    if (const auto* entry = FindRecord(kEntries, &Entry::SceneId, sceneId)) return entry->Level;
    const auto* location = HighLevelLocations::TryGet(sceneId);
    return location ? location->Level : 0;
}

// The view points into static storage on both paths, so it outlives the call.
std::string_view KeyForScene(int32_t sceneId) {
    if (const auto* entry = FindRecord(kEntries, &Entry::SceneId, sceneId)) return entry->Key;
    const auto* location = HighLevelLocations::TryGet(sceneId);
    return location && !location->IsCamp() ? std::string_view(location->Key) : std::string_view();
}

// Raising `required` to 5 before subtracting keeps the result from going negative: 20 gives 15,
// while 1 gives 0.
int32_t MinPlayerLevelFor(int32_t required) {
    return std::max(required, kLevelsEarly) - kLevelsEarly;
}

// `required < 2` lets everyone into the first location and into places of level 0, such as camps.
// Otherwise a location of level 20 takes players from level 15, except that admins and moves
// within one scene pass at any level.
bool CanEnter(int32_t playerLevel, bool isAdmin, int32_t fromScene, int32_t toScene, int32_t required) {
    return required < 2 || fromScene == toScene || isAdmin || playerLevel >= MinPlayerLevelFor(required);
}

}  // namespace cinder::LocationLevelTable
