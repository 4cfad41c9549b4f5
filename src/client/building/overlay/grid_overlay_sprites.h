#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "shared/grid/grid_frame.h"

namespace cinder {

class Object;
class SpriteRenderer;
class Template;
template <class T>
class TypeBuilder;

/// The square of grid cells around the player while they build, one coloured diamond each: green where a build may
/// stand now, orange for the cells of a valid preview, red for an invalid preview and wherever nothing may stand.
/// It also answers build mode's questions about single cells.
class GridOverlaySprites final : public Component {
public:
    static void Describe(TypeBuilder<GridOverlaySprites>& type);
    static inline Ref<GridOverlaySprites> Instance;
    /// The child of the scene host under which the cells live.
    static constexpr std::string_view CellsRootName = "GridOverlaySprites_Cells";

    Asset<Template> cellPrefab;
    int32_t radius = 6;
    /// Only the cells within `radius` steps along the axes: a diamond in place of the square.
    bool useCircle = false;
    float z = -0.1f;
    Color freeColor{0.2f, 1, 0.2f, 1};
    /// Whether the walk grid's building bits count.
    bool useNavMeshCheck = true;
    Color previewColor{1, 0.55f, 0.1f, 1};
    Color previewInvalidColor{1, 0.2f, 0.2f, 1};
    GridCellSet highlighted;
    bool previewValid = true;
    /// Placed builds do not count: build mode sets it while a template draft is edited.
    bool ignoreOccupiedCells = false;
    Ref<Object> followTarget;
    bool shown = false;
    /// The cell under the target when the cells were last made.
    GridCell lastCenter{0, 0};

    void Show(Object& target);
    void Hide();
    void BindSceneHost(Object* host);
    void Rebuild();
    void ClearAll();
    void UpdateColorsOnly();
    void SetPreviewCells(std::span<const GridCell> cells, bool isValid);
    void SetIgnoreOccupiedCells(bool ignore);

    bool HasCell(GridCell cell) const { return _spawned.contains(cell); }
    bool IsCellOnNavMesh(GridCell cell) const;
    /// Whether a build may stand on the cell if it were empty.
    bool IsCellPlaceableIgnoringOccupancy(GridCell cell) const;
    /// Whether a build may stand on the cell now.
    bool IsCellAllowed(GridCell cell) const;
    size_t CellCount() const { return _spawned.size(); }
    /// The colour that a cell shows now; none without its object.
    std::optional<Color> ColorOf(GridCell cell) const;
    /// A cell's sprite; null without its object.
    const SpriteRenderer* CellSprite(GridCell cell) const;
    /// The order on the houses' layer of a cell of the preview's footprint: over the half-transparent picture of the
    /// preview, which stands at order 0 there, so that the cells' colour shows through it and an invalid spot reads red
    /// before the build is confirmed. The other cells lie on the ground's layer, as their template puts them.
    static constexpr int kPreviewCellOrder = 1;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void ApplyColor(GridCell cell, SpriteRenderer* renderer, bool isPreview) const;

    Ref<Object> _cellsRoot;
    GridCellMap<Ref<SpriteRenderer>> _spawned;
    /// Where the cell template draws a cell, as the first cell made shows it.
    std::optional<std::pair<int32_t, int>> _groundSorting;
};

}  // namespace cinder
