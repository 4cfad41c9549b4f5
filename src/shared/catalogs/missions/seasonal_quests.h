#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/catalogs/missions/camp_side_missions.h"
#include "shared/records/mission.h"

/// The quests of the seasonal events: a six-step story each, except Christmas with its own chain of ten, and one more
/// New Year errand.
namespace cinder::SeasonalQuests {

enum class Role : int32_t { Gatekeeper, Chief, Trader, Conductor, Returner };

/// The birch forest camp, where every event's gatekeeper waits.
inline constexpr int32_t kGatekeeperScene = 10;
inline constexpr size_t kRoleCount = 5;
inline constexpr size_t kStepCount = 6;

struct Story {
    std::string Key;         ///< The event's.
    std::string Prefix;      ///< Followed by a role's name, it is that NPC's key: "NewYearChief".
    std::string Item;        ///< What the trader collects.
    std::string ReturnItem;  ///< What the keeper of the way back collects.
    std::string ItemEn;      ///< The items' English names, as the item catalog gives them.
    std::string ReturnItemEn;
    int32_t ItemCount = 0;
    int32_t ReturnCount = 0;
    std::array<std::string, kRoleCount> Greetings;
    std::array<std::string, kRoleCount> Lore;
    std::array<std::string, kStepCount> Names;
    std::array<std::string, kStepCount> NamesEn;
    std::array<std::string, kStepCount> Descriptions;
    std::array<std::string, kStepCount> DescriptionsEn;

    const SeasonalEventDefinition& Event() const;
};

std::span<const Story> Stories();
std::span<const CampSideMissions::Def> All();
/// Null, here and below, when the id is not that of a seasonal quest.
const CampSideMissions::Def* TryGet(int32_t missionId);
const SeasonalEventDefinition* EventFor(int32_t missionId);

bool IsChristmasStoryMission(int32_t missionId);
bool IsSeasonalCategory(std::string_view category);

/// `All` as missions, for MissionCatalog.
std::vector<Mission> Build();

}  // namespace cinder::SeasonalQuests
