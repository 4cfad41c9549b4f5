#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cinder {

enum class StatCounterGroup : int32_t;
struct PlayerStatistics;
struct StatCounterValue;

/// One row of the profile's statistics: a figure, or a section's header without a key.
struct StatEntry {
    std::optional<std::string> key;
    std::string title;
    int64_t value = 0;
};

/// The statistics of a profile: the server's older columns and its named counters, as rows with their labels.
namespace ProfileStats {

/// An older column of the statistics and the text key of its label.
struct LegacyStat {
    std::string_view key;
    std::string_view label;
};

/// The creature kind of mob turrets.
inline constexpr int32_t MobTurretKind = 23;

std::span<const LegacyStat> LegacyCombatKills();
std::span<const LegacyStat> LegacyCombatOther();
std::span<const LegacyStat> LegacyActivity();

using Counters = std::map<std::string, int64_t, std::less<>>;

/// By exact key; a later entry replaces an earlier one, and one without a key is skipped.
Counters BuildCounterMap(const std::vector<StatCounterValue>& values);
int64_t CounterValue(const Counters& counters, std::string_view key);
/// The older columns by their keys.
Counters LegacyValues(const PlayerStatistics& stats);

/// Bosses, enemies, turrets, fights with players and other combat, each under its header.
std::vector<StatEntry> BuildCombatSections(const Counters& legacy, const Counters& counters);
/// The older activity columns, then the activity counters.
std::vector<StatEntry> BuildActivity(const Counters& legacy, const Counters& counters);
/// One row for each of the older columns of a table, in its order.
void AppendLegacy(std::vector<StatEntry>& rows, std::span<const LegacyStat> table, const Counters& legacy);
/// One row for each counter of the group, in the catalog's order, but the player turrets destroyed.
void AppendCounters(std::vector<StatEntry>& rows, const Counters& counters, StatCounterGroup group);

/// The label of a statistic with its value filled in; none for a key that nothing names.
std::optional<std::string> FormatStat(std::string_view key, std::string_view value);
/// A label without the colons and spaces at its end, where its value stood.
std::optional<std::string> StatTitle(std::optional<std::string> label);
/// Digits in groups of three, joined by no-break spaces.
std::string Number(int64_t value);

}  // namespace ProfileStats
}  // namespace cinder
