/*
 * Decides a location's weather from its key alone, by fixed lists and by the way keys begin or
 * end. Lightning builds on the rain rule and narrows it further.
 */
#include "shared/catalogs/locations/weather_locations.h"

#include <algorithm>
#include <span>

#include "base/text.h"

namespace cinder::WeatherLocations {
namespace {

// Keys are compared whole, hence both spellings "Online 4S" and "Online 4 S". The sandstorm and
// acid rain locations are repeated here because IsRainAllowed does not look at their lists.
constexpr std::string_view RainDisabled[] = {"Online 4",   "Online 4S", "Online 4 S", "Online 6",
                                             "Online 6 S", "Online 7",  "Online 13",  "Online 14"};
constexpr std::string_view Sandstorm[] = {"Online 6"};
constexpr std::string_view AcidRain[] = {"Online 14"};

bool Contains(std::span<const std::string_view> keys, std::string_view locationKey) {
    return std::ranges::any_of(keys, [&](std::string_view key) { return EqualsIgnoreCase(key, locationKey); });
}

}  // namespace

bool IsRainAllowed(std::string_view locationKey) {
    return !StartsWithIgnoreCase(locationKey, "Dungeon_") && !IsHomeKey(locationKey) &&
           !Contains(RainDisabled, locationKey);
}

// A blank key passes the rain rule, so it is turned away here. Camps such as "Online 1 S" may have
// rain but no lightning.
bool IsLightningAllowed(std::string_view locationKey) {
    return !IsBlank(locationKey) && IsRainAllowed(locationKey) && !IsCampKey(locationKey);
}

bool IsSandstorm(std::string_view locationKey) {
    return Contains(Sandstorm, locationKey);
}

bool IsAcidRain(std::string_view locationKey) {
    return Contains(AcidRain, locationKey);
}

bool IsHomeKey(std::string_view locationKey) {
    return EqualsIgnoreCase(locationKey, "Home") || StartsWithIgnoreCase(locationKey, "Home_");
}

// The character before the "S" decides, so "Moonlit Alleys" is no camp. The size check keeps the
// read of the second last character in range.
bool IsCampKey(std::string_view locationKey) {
    const auto key = ToUtf32(TrimView(locationKey));
    if (key.size() < 2 || ToUpper(key.back()) != U'S') return false;
    const char32_t before = key[key.size() - 2];
    return before == U' ' || IsDigit(before);
}

}  // namespace cinder::WeatherLocations
