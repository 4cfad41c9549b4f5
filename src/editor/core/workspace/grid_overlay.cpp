/*
 * Draws the editor's grid lines and its centre markings as one mesh above the map. Shapes are
 * given in grid coordinates, turned into world positions through the catalog, and gathered in
 * `_overlay`. RebuildOverlay starts both the buffer and the mesh from empty each time, then copies
 * the gathered vertices and triangles over.
 */
#include "editor/core/workspace/grid_overlay.h"

#include <cmath>
#include <utility>

#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/object.h"

namespace cinder {
namespace {

using namespace MapEditorTables;

constexpr int kOverlayOrder = 29000;

}  // namespace

GridOverlay::GridOverlay(Object& parent, const MapEditorCatalog& catalog) : _cat(catalog) {
    Object& holder = Object::Create("Линии и разметка", &parent);
    holder.SetPosition(Vec3(0, 0, -155));
    auto& renderer = holder.Add<MeshRenderer>();
    renderer.CreateMesh("Линии");
    MapEditorController::SetTopSorting(renderer, kOverlayOrder);
    // Hidden until RebuildOverlay is asked for lines or marks.
    renderer.SetEnabled(false);
    _overlayRenderer = renderer;
}

void GridOverlay::AddLine(float gx0, float gy0, float gx1, float gy1, float width, Color color) {
    _overlay.AddSegment(_cat.CornerToWorld(gx0, gy0), _cat.CornerToWorld(gx1, gy1), width, color);
}

void GridOverlay::AddMark(float gx, float gy, float r) {
    // Four points at distance `r` along the grid axes make a diamond in grid coordinates.
    _overlay.AddQuad(_cat.CornerToWorld(gx, gy - r), _cat.CornerToWorld(gx + r, gy), _cat.CornerToWorld(gx, gy + r),
                     _cat.CornerToWorld(gx - r, gy), MarkColor);
}

void GridOverlay::RebuildOverlay(float sizeX, float sizeY, bool lines, bool marks) {
    if (!_overlayRenderer) return;
    Mesh& mesh = *_overlayRenderer->GetMesh();
    mesh.Clear();
    _overlay.Clear();
    _overlayRenderer->SetEnabled(lines || marks);
    if (!lines && !marks) return;
    // Halves go to the even neighbour.
    const int hx = static_cast<int>(std::nearbyint(sizeX / 2));
    // A height of 5 gives 2.5 and so 2; a height of 7 gives 3.5 and so 4.
    const int hy = static_cast<int>(std::nearbyint(sizeY / 2));
    const auto fx = static_cast<float>(hx);
    const auto fy = static_cast<float>(hy);
    if (lines) {
        const auto style = [](int g) {
            // Each tenth line from the centre is a major one, on the negative side too: -20 % 10
            // is 0, while -7 % 10 is -7.
            return g % 10 == 0 ? std::pair{GridMajorWidth, GridMajorColor} : std::pair{GridLineWidth, GridMinorColor};
        };
        for (int g = -hx; g <= hx; ++g) {
            const auto [width, color] = style(g);
            AddLine(static_cast<float>(g), -fy, static_cast<float>(g), fy, width, color);
        }
        for (int g = -hy; g <= hy; ++g) {
            const auto [width, color] = style(g);
            AddLine(-fx, static_cast<float>(g), fx, static_cast<float>(g), width, color);
        }
    }
    if (marks) {
        AddLine(0, -fy, 0, fy, AxisWidth, AxisColor);
        AddLine(-fx, 0, fx, 0, AxisWidth, AxisColor);
        AddMark(0, 0, 1.2f);
        // Smaller marks at the four ends of the axes.
        for (const Vec2& side : {Vec2(fx, 0), Vec2(-fx, 0), Vec2(0, fy), Vec2(0, -fy)}) AddMark(side.x, side.y, 0.8f);
    }
    mesh.SetVertices(_overlay.Vertices());
    mesh.SetTriangles(_overlay.Triangles());
}

}  // namespace cinder
