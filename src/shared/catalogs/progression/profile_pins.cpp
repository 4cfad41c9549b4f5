/*
 * Builds and reads the text form of pins, a prefix followed by a statistic key or a counter id. A
 * pin is valid only if what follows its prefix is known to the column list, the counter table or
 * the achievement catalog. List parsing runs each entry through those checks and then applies the
 * repeat and per-kind limits.
 */
#include "shared/catalogs/progression/profile_pins.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/parse.h"
#include "base/text.h"
#include "shared/catalogs/progression/achievement_catalog.h"
#include "shared/catalogs/progression/stat_counters.h"

namespace cinder::ProfilePins {
namespace {

constexpr std::string_view kStatPrefix = "stat:";
constexpr std::string_view kAchievementPrefix = "ach:";
constexpr int kLongestPin = 64;
// Bounds the kill keys accepted without a table row, since any number could otherwise be written
// after the prefix.
constexpr int32_t kLastCountedKind = 99;

// The server's column names, with their spellings.
constexpr std::string_view kLegacyStatColumns[] = {
    "wolf",
    "bear",
    "topot",
    "ychoni",
    "sirena",
    "infected_wolf",
    "infected_bear",
    "zombie",
    "tureater",
    "hand_crank",
    "heavy_raft",
    "infectedSoldier",
    "patient",
    "rotcolossus",
    "necrossenta",
    "theRipper",
    "players_killed",
    "damage_received",
    "damage_done_player",
    "damage_done_nps",
    "Deatch",
    "maxDamagOborona",
    "medications_used",
    "food_used",
    "used_consumables",
    "fires_used",
    "earned_from_sales",
    "currency_spent",
    "tasks_completed",
};

/// Only the one way of writing a number counts, so that two different pins never mean the same.
std::optional<int32_t> NumberAfter(std::string_view prefix, std::string_view text) {
    if (!text.starts_with(prefix)) return std::nullopt;
    return ParseInt(text.substr(prefix.size()), IntegerSyntax::Canonical);
}

}  // namespace

std::span<const std::string_view> LegacyStatColumns() {
    return kLegacyStatColumns;
}

bool IsLegacyStatColumn(std::string_view key) {
    return std::ranges::count(kLegacyStatColumns, key) > 0;
}

// A key counts if the table lists it or if it is a kill key for a kind from 17 to 99. So
// "kill_kind_17" passes without a row, while "kill_kind_16" needs one, as that kind has a column.
bool IsCounterStatKey(std::string_view key) {
    if (StatCounters::Get(key)) return true;
    const auto kind = NumberAfter(StatCounters::kKillKindPrefix, key);
    return kind && StatCounters::UsesCounterForKill(*kind) && *kind <= kLastCountedKind;
}

// Doesn't check the key; `TryParseStat` does that when the pin is read back.
std::string Stat(std::string_view key) {
    return fmt::format("{}{}", kStatPrefix, key);
}

std::string Achievement(int32_t counterId) {
    return fmt::format("{}{}", kAchievementPrefix, counterId);
}

std::optional<std::string> TryParseStat(std::string_view pin) {
    if (!pin.starts_with(kStatPrefix)) return std::nullopt;
    const auto key = pin.substr(kStatPrefix.size());
    if (!IsLegacyStatColumn(key) && !IsCounterStatKey(key)) return std::nullopt;
    return std::string(key);
}

std::optional<int32_t> TryParseAchievement(std::string_view pin) {
    const auto counterId = NumberAfter(kAchievementPrefix, pin);
    return counterId && AchievementCatalog::HasCounter(*counterId) ? counterId : std::nullopt;
}

bool IsValid(std::string_view pin) {
    // The length is in UTF-16 units, not bytes, and is tested before any look-up.
    return Utf16Length(pin) <= kLongestPin && (TryParseStat(pin) || TryParseAchievement(pin));
}

bool IsAchievementPin(std::string_view pin) {
    return pin.starts_with(kAchievementPrefix);
}

std::vector<std::string> ParseList(std::string_view text) {
    std::vector<std::string> pins;
    for (const auto& pin : Split(text, ',', {.trim = true})) {
        // Invalid pins and repeats are dropped before the limit is checked, so they don't use up a
        // place.
        if (!IsValid(pin) || std::ranges::count(pins, pin) > 0) continue;
        // Each kind has its own limit, and the earliest pins win: with four different valid
        // "stat:" pins and one "ach:" pin, the fourth "stat:" is left out and the "ach:" stays.
        if (std::ranges::count(pins, IsAchievementPin(pin), IsAchievementPin) < kMostPinsOfAKind) pins.push_back(pin);
    }
    return pins;
}

}  // namespace cinder::ProfilePins
