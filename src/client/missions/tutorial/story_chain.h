#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "shared/records/mission.h"

/// The story missions that the new-player tutorial follows, in the order the story tells them.
namespace cinder::StoryChain {

/// The missions from `first` to `last` of the "Company" category in story order, and the first story mission after
/// `last` (0 when there is none). An empty chain becomes 1 to 6.
struct Chain {
    std::vector<int32_t> ids;
    int32_t afterChainId = 0;
};
Chain Build(std::span<const Mission> defs, int32_t first, int32_t last);

/// Whether mission `a` comes after `b` in the story; by id where either has no definition.
bool IsAfter(int32_t a, int32_t b);
bool IsAtOrAfter(int32_t a, int32_t b);

/// Whether a listed mission has ended; none for a mission that is not listed.
using EndedLookup = std::function<std::optional<bool>(int32_t missionId)>;

/// The chain's current mission: the first one listed and open. None (0) when the next mission is not listed yet; the
/// story is passed when the mission after the chain is listed (0) or every chain mission has ended (`last`).
struct Position {
    int32_t missionId = 0;
    bool passed = false;
};
Position Find(const Chain& chain, int32_t last, const EndedLookup& ended);

}  // namespace cinder::StoryChain
