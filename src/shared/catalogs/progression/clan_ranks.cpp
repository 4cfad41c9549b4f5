/*
 * Ranks compare as numbers: a code is first matched loosely to its listed spelling, and its place
 * in the list becomes the level that the permission checks use.
 */
#include "shared/catalogs/progression/clan_ranks.h"

#include <algorithm>
#include <functional>

#include "shared/catalogs/tables/lookup.h"

namespace cinder::ClanRanks {
namespace {

constexpr int32_t kLeaderLevel = 6;
constexpr int32_t kViceLeaderLevel = 5;
constexpr int32_t kRecruiterLevel = 3;

}  // namespace

std::optional<std::string_view> Normalize(std::string_view code) {
    const auto* listed = FindRecordLoosely(All, std::identity(), code);
    return listed ? std::optional(*listed) : std::nullopt;
}

int32_t Level(std::string_view code) {
    // Counts back from the end: "Leader" at index 0 gives 6, "Player" at index 5 gives 1.
    // Reordering `All` would shift the level constants' meaning.
    return static_cast<int32_t>(All.end() - std::ranges::find(All, Normalize(code).value_or(All.back())));
}

bool IsLeader(std::string_view code) {
    return Level(code) == kLeaderLevel;
}

bool CanInvite(std::string_view code) {
    return Level(code) >= kRecruiterLevel;
}

bool CanAssign(std::string_view actor, std::string_view target, std::string_view newRank) {
    // Nobody may change the leader's own rank, and an unknown new rank is refused here because
    // `Level` would take it for the lowest.
    if (!Normalize(newRank) || IsLeader(target)) return false;
    return IsLeader(actor) || (Level(actor) == kViceLeaderLevel && !IsLeader(newRank));
}

}  // namespace cinder::ClanRanks
