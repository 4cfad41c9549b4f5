#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace cinder {

/// For a location whose content is downloaded: mounts the pack that the build hosts for it, as the game does once it
/// has downloaded it, and defines the content's scene. Gives the name to load it by; nothing for other locations.
std::optional<std::string> MountSeasonalContent(int32_t sceneId);

}  // namespace cinder
