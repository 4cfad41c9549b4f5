#pragma once

#include <string_view>

namespace cinder {

class Canvas;

/// The sorting layers of a location, back to front, after the default one that holds the ground.
namespace WorldSorting {

inline constexpr std::string_view kRoads = "Дороги";
inline constexpr std::string_view kPark = "Парк";
/// Buildings, decor and everything that walks among them. At order 0 they are sorted by z, the smaller in front.
inline constexpr std::string_view kHouses = "Дома";
/// What hangs over the players: names, weather.
inline constexpr std::string_view kPlayer = "Игрок";
/// The order on `kPlayer` of what is shown over a head: names, bars, markers.
inline constexpr int kOverheadOrder = 999;

/// Draws a canvas of names and bars in the world, over the players, and keeps its texts clear of the others'.
void ShowOverPlayers(Canvas& canvas);

}  // namespace WorldSorting

/// The game's object layers, by which physics queries and cameras choose.
namespace WorldLayers {

/// "Препядствие": colliders that paths lead round.
inline constexpr int kObstacle = 6;
/// "Не_прозрачный": decor that never turns see-through.
inline constexpr int kOpaque = 7;
/// "Дома".
inline constexpr int kHouses = 8;
/// "MiniMap": seen by the map's camera alone.
inline constexpr int kMiniMap = 9;

/// Gives the layers their names, for templates.
void Define();

}  // namespace WorldLayers

}  // namespace cinder
