#pragma once

#include <string_view>

namespace cinder::WinterScenes {

inline constexpr std::string_view kSafeZone = "NewYear SafeZone";
inline constexpr std::string_view kWilds = "NewYear Wilds";

/// Whether the active scene is one of the two New Year locations, where snow falls in place of rain.
bool IsWinterActive();

}  // namespace cinder::WinterScenes
