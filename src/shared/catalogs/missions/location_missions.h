#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shared/records/mission.h"

/// The daily and weekly hunts of the camp mission board, generated for each hunting location.
/// An id is 100000 + tier index × 100 + n, with n from 0 for the daily missions and from 50 for the weekly ones.
namespace cinder::LocationMissions {

/// One hunting location.
struct Tier {
    int32_t SceneId = 0;
    std::string Key;
    int32_t Level = 0;
    std::string Name;
    std::vector<std::string> Mobs;  ///< Creature names.
};

/// By rising level.
std::span<const Tier> Tiers();
/// The missions as generated. Those in MissionCatalog also have their order and their "Модоген".
std::span<const Mission> Build();

/// The highest tier that a player has reached.
int32_t TierIndexForLevel(int32_t playerLevel);
/// The player's own tier and those within `range` levels of the player, lowest first.
std::vector<int32_t> TierIndicesNearLevel(int32_t playerLevel, int32_t range);
std::vector<int32_t> MissionIdsForTier(int32_t tierIndex, bool weekly);

int32_t TierOf(int32_t missionId);
bool IsWeeklyId(int32_t missionId);

}  // namespace cinder::LocationMissions
