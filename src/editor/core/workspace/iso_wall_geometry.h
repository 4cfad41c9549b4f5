#pragma once

#include <array>
#include <set>
#include <utility>

#include "base/color.h"
#include "base/math.h"

namespace cinder {

class Mesh;

/// Turns the wall cells of one screen row into a mesh: each wall is a block with a plinth, tiled courses, a stripe, a
/// cornice and a flat cap, its side faces drawn only where no wall stands beside it.
namespace IsoWallGeometry {

using CellSet = std::set<std::pair<int, int>>;

/// Cells along a strip.
inline constexpr int StripLength = 16;
/// Band boundaries above the ground, in world units; the last is the wall's height and its cap's.
inline constexpr std::array<float, 10> Levels{0, 0.42f, 0.8f, 1.2f, 1.45f, 1.62f, 2.0f, 2.4f, 2.71f, 2.8f};
inline constexpr float Height = Levels.back();
inline constexpr Color32 Plinth{37, 54, 54, 255};
inline constexpr Color32 Tile{78, 88, 81, 255};
inline constexpr Color32 Stripe{52, 79, 77, 255};
inline constexpr Color32 Cornice{108, 111, 94, 255};
inline constexpr Color32 Cap{94, 105, 94, 255};

/// The strip that shows a cell: (floor(x / 16), x + y). A strip is 16 cells of one anti-diagonal, which the grid
/// shows as one screen row, so walls sort against objects row by row.
Vec2i Strip(Vec2i cell);
/// The cell at `index` (0 to 15) of a strip.
Vec2i CellOf(Vec2i strip, int index);
/// The colour of band `band` (0 to 8), chosen by its middle.
Color32 BandColor(int band);
/// Rewrites the mesh of one strip; grid point (a, b) lies at origin + u·a + v·b.
void Fill(Mesh& mesh, Vec2i strip, const CellSet& walls, Vec2 origin, Vec2 u, Vec2 v);

}  // namespace IsoWallGeometry

}  // namespace cinder
