#pragma once

#include <string_view>

/// The weather a location can have. Keys ignore case, but only IsCampKey overlooks surrounding spaces.
namespace cinder::WeatherLocations {

bool IsRainAllowed(std::string_view locationKey);
bool IsLightningAllowed(std::string_view locationKey);
bool IsSandstorm(std::string_view locationKey);
bool IsAcidRain(std::string_view locationKey);

bool IsHomeKey(std::string_view locationKey);
/// Camp scenes end in "S" after a space or a digit: "Online 12 S", "Online 4S".
bool IsCampKey(std::string_view locationKey);

}  // namespace cinder::WeatherLocations
