/*
 * Gives missions a total order by comparing tuples built from them. IsAfter and Compare both go
 * through SortKey, so they cannot disagree.
 */
#include "shared/catalogs/missions/mission_order.h"

#include <tuple>

#include "base/math.h"

namespace cinder::MissionOrder {
namespace {

/// Leaves room to place other missions between two with neighbouring ids.
constexpr int32_t kOrderPerId = 100;

// The leading flag puts null first, even before a mission whose order is negative.
auto SortKey(const Mission* mission) {
    return std::tuple(mission != nullptr, Of(mission), mission ? mission->missionId : 0);
}

}  // namespace

int32_t Of(const Mission* mission) {
    if (!mission) return 0;
    // An id of 7 without its own order gives 700. The multiplication wraps because signed overflow
    // would be undefined.
    return mission->order > 0 ? mission->order : WrappingMultiply(mission->missionId, kOrderPerId);
}

int Compare(const Mission* a, const Mission* b) {
    if (IsAfter(a, b)) return 1;
    return IsAfter(b, a) ? -1 : 0;
}

bool IsAfter(const Mission* a, const Mission* b) {
    return SortKey(a) > SortKey(b);
}

}  // namespace cinder::MissionOrder
