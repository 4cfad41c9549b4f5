#pragma once

#include "shared/records/mission.h"

namespace cinder {

/// Points a mission's guidance at the first of these that it has: a row in the table of targets, a camp or seasonal
/// definition, or a usual hunting ground of the creature to kill. With none of them it keeps the target it came with.
void ApplyNavigationDefaults(Mission& mission);

}  // namespace cinder
