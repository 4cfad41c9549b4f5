#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The statistics ("stat:wolf") and achievements ("ach:101") that a player pins to the profile.
namespace cinder::ProfilePins {

inline constexpr int32_t kMostPinsOfAKind = 3;

/// The statistics that the server keeps in columns; the first sixteen are kills of the oldest creature kinds.
std::span<const std::string_view> LegacyStatColumns();
bool IsLegacyStatColumn(std::string_view key);
bool IsCounterStatKey(std::string_view key);

std::string Stat(std::string_view key);
std::string Achievement(int32_t counterId);

/// The key of a pin that names a known statistic.
std::optional<std::string> TryParseStat(std::string_view pin);
/// The counter id of a pin that names a known achievement.
std::optional<int32_t> TryParseAchievement(std::string_view pin);
bool IsValid(std::string_view pin);
/// Looks at the prefix only.
bool IsAchievementPin(std::string_view pin);

/// The valid pins of a comma-separated list, without repeats and without those beyond the limit of their kind.
std::vector<std::string> ParseList(std::string_view text);

}  // namespace cinder::ProfilePins
