#pragma once

#include <string_view>

/// The resolution at which the world is drawn, and the detail that effects afford (`Screen::QualityLevel`), by the
/// graphics quality from 0 to 2.
namespace cinder::MobileRenderScale {

inline constexpr std::string_view kQualityKey = "settings_graphicsQuality";

int SavedQuality();
void ApplySaved();
void Apply(int quality);
/// Stores it too.
void SetQuality(int quality);

}  // namespace cinder::MobileRenderScale
