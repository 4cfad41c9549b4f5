/*
 * Draws a patch of coloured grid cells around a followed object and answers whether a cell may be
 * built on. Show sets the target and makes the cells, and each frame then either recolours them
 * or, once the target has entered another cell, makes them anew. The highlighted cells are kept
 * apart from the sprites, so a preview survives a rebuild and may reach beyond the patch. Colours
 * and answers draw on the same sources: dungeon gates, the walk grid, the home territory and
 * placed builds.
 */
#include "client/building/overlay/grid_overlay_sprites.h"

#include <cstdlib>

#include "base/log.h"
#include "client/building/grid/grid_client.h"
#include "client/building/mode/grid_ui.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/world_layers.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/templates/template.h"

namespace cinder {

void GridOverlaySprites::Describe(TypeBuilder<GridOverlaySprites>& type) {
    type.Field("cellPrefab", &GridOverlaySprites::cellPrefab);
    type.Field("radius", &GridOverlaySprites::radius);
    type.Field("useCircle", &GridOverlaySprites::useCircle);
    type.Field("z", &GridOverlaySprites::z);
    type.Field("freeColor", &GridOverlaySprites::freeColor);
    type.Field("useNavMeshCheck", &GridOverlaySprites::useNavMeshCheck);
    type.Field("previewColor", &GridOverlaySprites::previewColor);
    type.Field("previewInvalidColor", &GridOverlaySprites::previewInvalidColor);
}

void GridOverlaySprites::OnCreate() {
    // The first overlay stays the shared one, and a later one destroys its own object.
    if (Instance && Instance.Get() != this) {
        Owner().Destroy();
        return;
    }
    Instance = *this;
}

void GridOverlaySprites::OnDestroy() {
    // The cells may hang under the scene host's root and not under this object, so they would not
    // go with it.
    ClearAll();
    ReleaseInstance(Instance, *this);
}

void GridOverlaySprites::Show(Object& target) {
    if (!cellPrefab) {
        Log::Warning("[GridOverlaySprites] cellPrefab is NULL");
        return;
    }
    followTarget = target;
    shown = true;
    Owner().SetActive(true);
    // Rebuild lays the cells out around lastCenter, so it has to be set first.
    if (const GridClient* grid = GridClient::Instance.Get()) lastCenter = grid->WorldToGrid(target.Position2D());
    Rebuild();
}

// Removes the cells but keeps the highlighted set, which is painted again at the next Show.
void GridOverlaySprites::Hide() {
    shown = false;
    followTarget = {};
    ClearAll();
}

void GridOverlaySprites::BindSceneHost(Object* host) {
    if (!host) return;
    Object* root = host->Find(CellsRootName);
    if (!root) {
        root = &Object::Create(std::string(CellsRootName), host);
        root->SetLocalPosition({0, 0, 0});
    }
    // Binding the same root again changes nothing. A new root makes a visible overlay build its
    // cells again, so that they move under it.
    if (_cellsRoot.Get() == root) return;
    _cellsRoot = *root;
    if (shown) Rebuild();
}

void GridOverlaySprites::Rebuild() {
    ClearAll();
    const GridClient* grid = GridClient::Instance.Get();
    if (!grid || !cellPrefab) return;
    Object* parent = _cellsRoot ? _cellsRoot.Get() : &Owner();
    // Both ends are included: a radius of 6 gives 13 by 13, or 169 cells, and the diamond shape
    // leaves 85 of them.
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            if (useCircle && std::abs(dx) + std::abs(dy) > radius) continue;
            const GridCell cell = lastCenter + GridCell(dx, dy);
            const Vec2 centre = grid->GridToWorld(cell);
            // The cell's sprite is drawn as the grid's diamond already, so it needs no turn to lie down.
            Object& made = cellPrefab->Instantiate(Vec3(centre, z), {}, parent);
            SpriteRenderer* renderer = made.Get<SpriteRenderer>();
            // Read from the first cell before ApplyColor runs, since that call may lift the cell
            // to the houses' layer and the template's own sorting would be lost.
            if (renderer && !_groundSorting)
                _groundSorting.emplace(renderer->SortingLayerId(), renderer->SortingOrder());
            _spawned.insert_or_assign(cell, renderer ? Ref<SpriteRenderer>(*renderer) : Ref<SpriteRenderer>());
            ApplyColor(cell, renderer, highlighted.contains(cell));
        }
    }
}

void GridOverlaySprites::ClearAll() {
    for (const auto& [cell, renderer] : _spawned) {
        if (renderer) renderer->Owner().Destroy();
    }
    _spawned.clear();
}

void GridOverlaySprites::UpdateColorsOnly() {
    for (const auto& [cell, renderer] : _spawned) ApplyColor(cell, renderer.Get(), highlighted.contains(cell));
}

void GridOverlaySprites::SetPreviewCells(std::span<const GridCell> cells, bool isValid) {
    // Set before any cell is painted, because ApplyColor reads it to choose the preview's colour.
    previewValid = isValid;
    // The old cells get back their plain colour and ground sorting first. Cells that are in both
    // sets are then painted again below.
    for (const GridCell& cell : highlighted) {
        if (const auto found = _spawned.find(cell); found != _spawned.end())
            ApplyColor(cell, found->second.Get(), false);
    }
    highlighted.clear();
    for (const GridCell& cell : cells) {
        highlighted.insert(cell);
        if (const auto found = _spawned.find(cell); found != _spawned.end())
            ApplyColor(cell, found->second.Get(), true);
    }
}

void GridOverlaySprites::SetIgnoreOccupiedCells(bool ignore) {
    ignoreOccupiedCells = ignore;
    UpdateColorsOnly();
}

void GridOverlaySprites::OnFrame() {
    if (!shown || !followTarget) return;
    const GridClient* grid = GridClient::Instance.Get();
    if (!grid) return;
    const GridCell centre = grid->WorldToGrid(followTarget->Position2D());
    if (centre == lastCenter) {
        // Placed builds and the preview change under a player who stands still.
        UpdateColorsOnly();
        return;
    }
    lastCenter = centre;
    Rebuild();
}

bool GridOverlaySprites::IsCellOnNavMesh(GridCell cell) const {
    if (!useNavMeshCheck) return true;
    const GridClient* grid = GridClient::Instance.Get();
    if (!grid) return true;
    ClientGridData::EnsureLoadedActiveScene();
    return ClientGridData::IsPlaceableWorld(grid->GridToWorld(cell));
}

bool GridOverlaySprites::IsCellPlaceableIgnoringOccupancy(GridCell cell) const {
    // Only cells of the present patch pass, so with the overlay hidden the answer is no for every
    // cell.
    return HasCell(cell) && !ClientGridData::IsDungeonGateClosed(cell) && IsCellOnNavMesh(cell) &&
           GridUi::IsCellInsideHomeTerritoryIfHome(cell);
}

bool GridOverlaySprites::IsCellAllowed(GridCell cell) const {
    if (!IsCellPlaceableIgnoringOccupancy(cell)) return false;
    const GridClient* grid = GridClient::Instance.Get();
    return ignoreOccupiedCells || !grid || !grid->IsCellOccupied(cell);
}

const SpriteRenderer* GridOverlaySprites::CellSprite(GridCell cell) const {
    const auto found = _spawned.find(cell);
    return found == _spawned.end() ? nullptr : found->second.Get();
}

std::optional<Color> GridOverlaySprites::ColorOf(GridCell cell) const {
    const auto found = _spawned.find(cell);
    if (found == _spawned.end() || !found->second) return std::nullopt;
    return found->second->GetColor();
}

// The first rule that fits decides: a closed dungeon gate is red even under a valid preview, then
// comes the preview, then the mode that ignores placed builds, and last the checks of ground,
// territory and occupancy. A cell that fails those keeps the red it starts with.
void GridOverlaySprites::ApplyColor(GridCell cell, SpriteRenderer* renderer, bool isPreview) const {
    if (!renderer) return;
    const GridClient* grid = GridClient::Instance.Get();
    Color color = previewInvalidColor;
    if (ClientGridData::IsDungeonGateClosed(cell)) {
        color = previewInvalidColor;
    } else if (isPreview) {
        color = ignoreOccupiedCells || previewValid ? previewColor : previewInvalidColor;
    } else if (ignoreOccupiedCells) {
        color = freeColor;
    } else if (IsCellOnNavMesh(cell) && GridUi::IsCellInsideHomeTerritoryIfHome(cell)) {
        color = grid && grid->IsCellOccupied(cell) ? previewInvalidColor : freeColor;
    }
    renderer->SetColor(color);
    if (isPreview) {
        renderer->SetSorting(WorldSorting::kHouses, kPreviewCellOrder);
    } else if (_groundSorting) {
        renderer->SetSortingLayerId(_groundSorting->first);
        renderer->SetSortingOrder(_groundSorting->second);
    }
}

}  // namespace cinder
