#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

/// One block of a location's ground: the grounds painted over its cells, drawn as patches with ragged edges on the
/// grid that lies at this object's position. Needs a `MeshRenderer` on its object, which draws the base; each ground
/// over it gets a child object whose renderer sorts one order above the ground before it.
class LocationGround final : public Component {
public:
    /// The side of a block, in cells.
    static constexpr int kBlockSide = 16;
    /// A ground picture repeats after this many cells.
    static constexpr float kCellsPerRepeat = 16;
    /// The lip of a patch is this much darker.
    static constexpr float kLipShade = 0.72f;

    static void Describe(TypeBuilder<LocationGround>& type);

    /// Ground sprites by index, the base first.
    std::vector<std::string> grounds;
    /// One digit for each cell of the block and its border of one cell, row by row.
    std::string cells;
    int side = kBlockSide;
    /// The grid cell of the block's first cell.
    Vec2i first{0};
    /// Where the grid's first corner lies in the world. Blocks that carry it place their corners from it, so that the
    /// corners neighbouring blocks share meet on exactly the same point whatever their positions were rounded to.
    std::optional<Vec2> corner;

private:
    void OnCreate() override;
};

}  // namespace cinder
