#pragma once

#include <cstdint>

#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

template <class T>
class TypeBuilder;

/// The isometric build grid that every location lies on, and the client's record of the cells that placed objects
/// cover. That record only drives previews and colours: the server decides what may be built.
class GridClient final : public Component {
public:
    static void Describe(TypeBuilder<GridClient>& type);
    /// The live grid; a second one destroys its own object.
    static inline Ref<GridClient> Instance;

    /// Steps along the grid's axes before they are turned and squashed.
    float cellSizeX = 1;
    float cellSizeY = 1;
    /// Where the grid's origin corner lies in the world.
    Vec2 gridOffset{0};
    float rotateZDegrees = 45;
    /// The cosine of the view's 60 degree tilt.
    float isoYScale = 0.5f;
    /// The id of the object on each occupied cell. Ids of all kinds of object share it; the one written last wins.
    GridCellMap<int32_t> clientOccupiedCells;

    /// Rounds toward negative infinity; a point too far out or no number gives a cell at the limit, so that adding
    /// one to a cell never overflows.
    GridCell WorldToGrid(Vec2 world) const;
    /// The centre of the cell.
    Vec2 GridToWorld(GridCell cell) const;
    /// Counter-clockwise.
    static Vec2 Rotate(Vec2 vector, float degrees);
    bool IsCellOccupied(GridCell cell) const { return clientOccupiedCells.contains(cell); }

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace cinder
