/*
 * Turns scene ids and scene names into the text keys of location names by searching constant
 * tables. KeyForSceneName first resolves a name to its id through LocationScenes and then follows
 * the same path as KeyForScene; mode scenes have a table of their own. Nothing here translates: an
 * empty view means there is no key.
 */
#include "client/maps/location_names.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "shared/catalogs/locations/location_scenes.h"

namespace cinder::LocationNames {
namespace {

struct Named {
    int32_t sceneId;
    std::string_view key;
};

// Ids need not be consecutive or have a key of their own: 15 and 20 share one, and 18 has none.
constexpr Named kNames[] = {
    {3, "location.birch_forest"},
    {4, "location.infected_forest"},
    {5, "location.city"},
    {6, "location.military_base"},
    {7, "location.oak_forest"},
    {8, "location.underground_lab"},
    {9, "location.defense_point"},
    {10, "location.camp_birch_forest"},
    {11, "location.camp_infected_forest"},
    {12, "location.camp_city"},
    {13, "location.camp_military_base"},
    {14, "location.camp_underground_lab"},
    {15, "location.desert"},
    {16, "location.camp_oak_forest"},
    {17, "location.moderator_base"},
    {19, "location.camp_desert"},
    {20, "location.desert"},
    {21, "location.bunker"},
    {23, "location.personal_shelter"},
    {24, "location.sea_port"},
    {25, "location.sea"},
    {26, "location.camp_dead_lands"},
    {27, "location.dead_lands"},
    {28, "location.airport"},
    {39, "location.clan_territory"},
};

constexpr Named kHighLevelNames[] = {
    {29, "location.camp_north_outpost"}, {30, "location.industrial_zone"},    {31, "location.flooded_metro"},
    {32, "location.chemical_plant"},     {33, "location.ruined_power_plant"}, {34, "location.camp_last_frontier"},
    {35, "location.rad_quarry"},         {36, "location.dead_metropolis"},    {37, "location.epicenter"},
    {38, "location.crater_zero"},
};

/// The scenes of the dungeons and of the modes, which no wire id names.
constexpr std::pair<std::string_view, std::string_view> kModeScenes[] = {
    {"DungeonRooms", "location.dungeon"},
    {"PvpArena", "pvp.arena_location"},
    {"CapturePoints", "capture.title"},
};

// Returns the first match, so an id should stand in a table once. The view points at a literal and
// stays valid.
template <size_t N>
std::string_view Find(const Named (&table)[N], int32_t sceneId) {
    const auto found = std::ranges::find(table, sceneId, &Named::sceneId);
    return found == std::end(table) ? std::string_view() : found->key;
}

}  // namespace

// The general table is asked first, the high-level one next: 30 is missing from the first and
// found in the second.
std::string_view KeyForScene(int32_t sceneId) {
    const std::string_view key = Find(kNames, sceneId);
    return key.empty() ? HighLevelNameKey(sceneId) : key;
}

std::string_view HighLevelNameKey(int32_t sceneId) {
    return Find(kHighLevelNames, sceneId);
}

std::string_view KeyForSceneName(std::string_view sceneName) {
    const auto scenes = LocationScenes::All();
    if (const auto scene = std::ranges::find(scenes, sceneName, &LocationScenes::Scene::name); scene != scenes.end()) {
        // A listed scene is settled here even when its id has no key; the mode scenes are not
        // tried after it.
        return KeyForScene(scene->index);
    }
    const auto mode = std::ranges::find(kModeScenes, sceneName, &std::pair<std::string_view, std::string_view>::first);
    return mode == std::end(kModeScenes) ? std::string_view() : mode->second;
}

}  // namespace cinder::LocationNames
