// The comparison drawn on the map: outlines, lines and crosses and the changed cells in one mesh over everything, and
// faded pictures of the removed objects just beneath it. Any edit takes it off.

#include <algorithm>
#include <vector>

#include "editor/core/kit/kit_texts.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/maps/compare/map_editor_comparison.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"

namespace cinder {
namespace {

constexpr std::string_view kOverlayName = "Сверка";
constexpr std::string_view kGhostsName = "Сверка: убранные";
constexpr std::string_view kGhostPrefix = "Убран: ";
constexpr float kOverlayZ = -158;
constexpr float kGhostZ = -157;
// The mesh sorts above the ghosts, 31500 against 31400, so that a removed object's cross stays
// visible over its own faded picture.
constexpr int kOverlayOrder = 31500;
constexpr int kGhostOrder = 31400;
// These are half widths for AddDiffCross, which halves them again for the height: 0.6 gives a
// cross 1.2 wide and 0.6 tall.
constexpr float kLostPlaceCross = 0.5f;
constexpr float kOldPlaceCross = 0.35f;
constexpr float kRemovedCross = 0.6f;
constexpr float kOldSpawnCross = 0.8f;
constexpr float kLegendSeconds = 7;

Vec2 At(const MapEditorMap::Obj& record) {
    return {record.x, record.y};
}

}  // namespace

// Creates the mesh object and the ghosts' parent together, on the first overlay, and keeps them
// for later ones; the mesh reference alone tells whether they exist. The mesh object starts
// inactive and is switched on by ShowDiffOverlay once it has been filled.
void MapEditorComparison::EnsureDiffWorld() {
    if (_diffMesh) return;
    Object& overlay = Object::Create(std::string(kOverlayName), &_editor.Owner());
    overlay.SetPosition(Vec3(0, 0, kOverlayZ));
    auto& renderer = overlay.Add<MeshRenderer>();
    renderer.CreateMesh(std::string(kOverlayName));
    MapEditorController::SetTopSorting(renderer, kOverlayOrder);
    overlay.SetActive(false);
    _diffMesh = renderer;
    _diffGhosts = Object::Create(std::string(kGhostsName), &_editor.Owner());
}

// Adds the two diagonals to the shared quads. For p = (2, 3) and r = 0.6 they run from (1.4, 2.7)
// to (2.6, 3.3) and from (1.4, 3.3) to (2.6, 2.7).
void MapEditorComparison::AddDiffCross(Vec2 p, float r, Color color) {
    // Twice as wide as tall, like a cell of the grid.
    _diffQuads.AddSegment({p.x - r, p.y - r / 2}, {p.x + r, p.y + r / 2}, DiffLineWidth, color);
    _diffQuads.AddSegment({p.x - r, p.y + r / 2}, {p.x + r, p.y - r / 2}, DiffLineWidth, color);
}

void MapEditorComparison::AddDiffCell(Vec2i cell, Color color) {
    const MapEditorCatalog& cat = _editor.Catalog();
    const auto x = static_cast<float>(cell.x);
    const auto y = static_cast<float>(cell.y);
    // The corners go round the cell's edge in order, for cell (3, 5) as (3, 5), (4, 5), (4, 6),
    // (3, 6). Swapping two of them would make the quad cross itself.
    _diffQuads.AddQuad(cat.CornerToWorld(x, y), cat.CornerToWorld(x + 1, y), cat.CornerToWorld(x + 1, y + 1),
                       cat.CornerToWorld(x, y + 1), color);
}

// Finds the placed object by the address of its record, not by its values, so the diff must hold
// the editor's own records; a copy with equal fields is not found. A record without a placed
// object gets a cross at its stored position instead of an outline.
void MapEditorComparison::OutlinePlaced(const MapEditorMap::Obj& record, Color color) {
    const auto& placed = _editor.PlacedObjects();
    const auto found = std::ranges::find_if(placed, [&](const auto& each) { return each->data.get() == &record; });
    if (found == placed.end()) return AddDiffCross(At(record), kLostPlaceCross, color);
    const Rect area = (*found)->WorldRect();
    const Vec2 bottomLeft(area.x, area.y);
    const Vec2 bottomRight(area.Right(), area.y);
    const Vec2 topRight(area.Right(), area.Top());
    const Vec2 topLeft(area.x, area.Top());
    _diffQuads.AddSegment(bottomLeft, bottomRight, DiffLineWidth, color);
    _diffQuads.AddSegment(bottomRight, topRight, DiffLineWidth, color);
    _diffQuads.AddSegment(topRight, topLeft, DiffLineWidth, color);
    _diffQuads.AddSegment(topLeft, bottomLeft, DiffLineWidth, color);
}

// Needs EnsureDiffWorld to have run, since the picture is created under _diffGhosts, where
// ClearDiffOverlay later collects it.
void MapEditorComparison::AddRemovedGhost(const MapEditorMap::Obj& record) {
    // NPCs, creatures, spawners and drawn items are no catalog entries: they get their cross alone.
    const MapEditorCatalog::Item* item = _editor.Catalog().Find(record.k);
    if (!item || item->icon.empty()) return;
    Asset<Sprite> icon = Resources::Probe<Sprite>(item->icon);
    if (!icon) return;
    // The picture's offset depends on the flip, so the same flag goes to PicOffset and to
    // SetFlipX; otherwise a flipped object's ghost could stand beside its old place.
    const Vec2 offset = item->PicOffset(record.f);
    Object& ghost = Object::Create(std::string(kGhostPrefix) + item->name, _diffGhosts.Get());
    ghost.SetPosition(Vec3(record.x + offset.x, record.y + offset.y, kGhostZ));
    auto& sprite = ghost.Add<SpriteRenderer>();
    sprite.SetSprite(std::move(icon));
    sprite.SetFlipX(record.f);
    sprite.SetColor(RemovedTint);
    MapEditorController::SetTopSorting(sprite, kGhostOrder);
}

// Collects all marks in _diffQuads and only then loads them into the mesh. The old overlay is
// cleared first, because the quads pile up and a refresh would draw the earlier marks again.
// Records are dereferenced unchecked, which rests on GroupByKey leaving null ones out. The source
// may be null; then the old spawn point is not marked.
void MapEditorComparison::ShowDiffOverlay(const MapEditorDiff& diff, const MapEditorMap* source) {
    ClearDiffOverlay();
    EnsureDiffWorld();
    // Later marks lie over earlier ones: cells lowest, the old spawn point on top.
    for (const auto& cells : {&diff.paintAdded, &diff.paintReplaced}) {
        for (const auto& [x, y] : *cells) AddDiffCell({x, y}, DiffPaint);
    }
    for (const auto& [x, y] : diff.paintRemoved) AddDiffCell({x, y}, DiffPaintRemoved);
    for (const MapEditorDiff::Record& record : diff.added) OutlinePlaced(*record, DiffAdded);
    for (const MapEditorDiff::Record& record : diff.flipped) OutlinePlaced(*record, DiffFlipped);
    for (const MapEditorDiff::Move& move : diff.moved) {
        // A move gets three marks: an outline at the new place, a line from the old place to the
        // new one, and a smaller cross at the old place.
        OutlinePlaced(*move.to, DiffMoved);
        _diffQuads.AddSegment(At(*move.from), At(*move.to), DiffLineWidth, DiffMoved);
        AddDiffCross(At(*move.from), kOldPlaceCross, DiffMoved);
    }
    for (const MapEditorDiff::Record& record : diff.removed) {
        AddRemovedGhost(*record);
        AddDiffCross(At(*record), kRemovedCross, DiffRemoved);
    }
    // The mark stands where the source had its spawn point, so a spawn point that only the current
    // map has gets none.
    if (source && diff.spawnChanged && source->hasSpawn)
        AddDiffCross({source->spawnX, source->spawnY}, kOldSpawnCross, DiffRemoved);
    Mesh& mesh = *_diffMesh->GetMesh();
    // The mesh is emptied before the new vertices go in, so that old triangles never refer to
    // vertices of the new set.
    mesh.Clear();
    mesh.SetVertices(_diffQuads.Vertices());
    mesh.SetTriangles(_diffQuads.Triangles());
    _diffMesh->Owner().SetActive(true);
    _diffShown = true;
    if (_editor.Ui()) {
        _editor.Toast([] { return L::T("mapdiff.legend"); }, kLegendSeconds);
    }
}

// Does nothing when no overlay is shown, so it can be called at any time. The mesh object and the
// ghosts' parent are kept for the next overlay; only the quads, the mesh's contents and the ghosts
// themselves go.
void MapEditorComparison::ClearDiffOverlay() {
    if (!_diffShown) return;
    _diffShown = false;
    _diffQuads.Clear();
    if (_diffMesh) {
        _diffMesh->GetMesh()->Clear();
        _diffMesh->Owner().SetActive(false);
    }
    if (!_diffGhosts) return;
    // The ghosts are gathered in a list first, because detaching one changes the children that the
    // loop would be walking through.
    std::vector<Object*> ghosts;
    for (Object& ghost : _diffGhosts->Children()) ghosts.push_back(&ghost);
    // Each ghost is detached before it is destroyed, so _diffGhosts is empty when the next overlay
    // adds its own.
    for (auto it = ghosts.rbegin(); it != ghosts.rend(); ++it) {
        (*it)->SetParent(nullptr);
        (*it)->Destroy();
    }
}

}  // namespace cinder
