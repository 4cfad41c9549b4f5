#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace cinder {

enum class StatCounterGroup : int32_t { Combat, Activity };
enum class StatAggregate : int32_t { Sum, Max };

/// A statistic that the server counts under a key.
struct StatCounterDef {
    std::string key;
    std::string locKey;  ///< The text key of its label.
    StatCounterGroup group = StatCounterGroup::Combat;
    StatAggregate aggregate = StatAggregate::Sum;
};

namespace StatCounters {

inline constexpr std::string_view kKillKindPrefix = "kill_kind_";

std::span<const StatCounterDef> All();
/// Null for an unknown key.
const StatCounterDef* Get(std::string_view key);

/// Whether kills of this kind are counted under KillKindKey; the oldest kinds have columns of their own instead.
bool UsesCounterForKill(int32_t npcKind);
std::string KillKindKey(int32_t npcKind);

}  // namespace StatCounters
}  // namespace cinder
