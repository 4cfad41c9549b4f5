#pragma once

#include <string_view>

/// The values of `Mission::missionCategory`, apart from those of the seasonal quests.
namespace cinder::MissionCategory {

inline constexpr std::string_view kStory = "Company";
inline constexpr std::string_view kSide = "Side";
inline constexpr std::string_view kDaily = "Daily";
inline constexpr std::string_view kWeekly = "Weekly";
inline constexpr std::string_view kClanWeekly = "ClanWeekly";

}  // namespace cinder::MissionCategory
