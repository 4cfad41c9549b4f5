#pragma once

#include <optional>

#include "base/math.h"

namespace cinder {

/// The four corners of a square home territory on the build grid: the middles of the cells half its side away from the
/// centre's cell on both axes. B is the lowest on the screen, T the highest, R and L the right and left ones.
struct TerritoryCorners {
    Vec2 bottom;
    Vec2 right;
    Vec2 top;
    Vec2 left;
    /// The middle of the territory.
    Vec2 centre;
    /// The distance between the middles of two neighbouring cells along the grid's x axis.
    float cellStep = 1;

    /// Half the side in cells, rounded to the even neighbour and at least 1: sides 1, 2 and 3 give 1, 1 and 2.
    static int HalfOf(float side);
    /// None while the location has no build grid.
    static std::optional<TerritoryCorners> Of(float side, Vec2 centre);
};

/// Whether two sides are the same within a millionth of the larger.
bool SameSide(float a, float b);

}  // namespace cinder
