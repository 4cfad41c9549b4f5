#pragma once

#include <cstdint>

#include "shared/records/mission.h"

/// The order in which the story is told. Null comes before every mission.
namespace cinder::MissionOrder {

/// The mission's own `order` or, without one, its id × 100; 0 for null.
int32_t Of(const Mission* mission);
/// Negative when `a` comes first. Missions of the same order go by id.
int Compare(const Mission* a, const Mission* b);
bool IsAfter(const Mission* a, const Mission* b);

}  // namespace cinder::MissionOrder
