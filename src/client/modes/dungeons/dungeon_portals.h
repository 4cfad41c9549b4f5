#pragma once

#include <string_view>

namespace cinder {

class Scene;

/// The dungeons' portals in the open world, each at a cell of its location's walk grid.
namespace DungeonPortals {

inline constexpr std::string_view kTemplate = "Dungeons/Портал";

/// Puts the portals of that location into it; nothing for a location without one.
void PlaceIn(Scene& scene);

}  // namespace DungeonPortals
}  // namespace cinder
