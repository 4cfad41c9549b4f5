/*
 * Turns a territory's side and centre into world positions by stepping over build grid cells, and
 * compares sides with a tolerance. The border and the fence both build from these corners, which
 * keeps them on the same outline.
 */
#include "client/building/home/territory_corners.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/outlets/building_outlet.h"
#include "engine/scene/service.h"

namespace cinder {

int TerritoryCorners::HalfOf(float side) {
    return std::max(1, RoundToInt(side * 0.5f));
}

std::optional<TerritoryCorners> TerritoryCorners::Of(float side, Vec2 centre) {
    const BuildingOutlet& building = Service<BuildingOutlet>();
    const std::optional<Vec2i> middle = building.BuildGridCellOf(centre);
    if (!middle) return std::nullopt;
    const int half = HalfOf(side);
    // Offsets are added in 64 bits, so a huge half cannot overflow. With the middle cell at (10,
    // 10) and half 10, bottom is cell (0, 0) and top is (20, 20).
    const auto at = [&](int64_t dx, int64_t dy) {
        // Far cells stay within the grid's integers.
        const auto clamp = [](int64_t value) {
            return static_cast<int>(
                std::clamp<int64_t>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
        };
        // A cell without a centre falls back to the territory's own centre.
        return building.BuildGridCellCentre({clamp(middle->x + dx), clamp(middle->y + dy)}).value_or(centre);
    };
    TerritoryCorners corners{
        .bottom = at(-half, -half), .right = at(half, -half), .top = at(half, half), .left = at(-half, half)};
    corners.centre = (corners.bottom + corners.top) * 0.5f;
    const std::optional<Vec2> origin = building.BuildGridCellCentre({0, 0});
    const std::optional<Vec2> next = building.BuildGridCellCentre({1, 0});
    corners.cellStep = origin && next ? Length(*next - *origin) : 1.0f;
    return corners;
}

bool SameSide(float a, float b) {
    // The tiny second term keeps the tolerance above zero, so two zero sides compare as the same
    // under the strict test below.
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

}  // namespace cinder
