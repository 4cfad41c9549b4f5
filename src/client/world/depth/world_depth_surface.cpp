/*
 * Works out the z at which an actor sorts rightly among the buildings and decor around its feet.
 * Refresh files a surface in one shared table, under the cells from which an actor could overlap
 * it. Resolve reads the single cell under the feet and narrows a range of z surface by surface.
 * RevisionFor gives callers a number to keep beside a result, so that they know when to ask again.
 * The foot line and area are fixed at Refresh, while the z and visibility of the source are read
 * at each look.
 */
#include "client/world/depth/world_depth_surface.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "client/world/cell_table.h"
#include "client/world/depth/world_actor_depth.h"
#include "client/world/outline.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

constexpr float kCellSize = 32;
/// Feet so little above the foot line still stand in front.
constexpr float kFootTolerance = 0.02f;
/// The gap in z between an actor and the surface that it is moved past.
constexpr float kDepthGap = 0.01f;

struct Surfaces {
    CellTable<WorldDepthSurface> table{kCellSize};
    int revision = 0;
    /// The cells whose surfaces were looked at during `checkedFrame`. Actors stand in few at a time.
    std::vector<GridCell> checkedCells;
    int64_t checkedFrame = -1;

    bool IsFirstLookAt(GridCell cell) {
        // The exchange stores the present frame and compares the previous one, so the list empties
        // on the first look of a frame.
        if (std::exchange(checkedFrame, Time::FrameCount()) != Time::FrameCount()) checkedCells.clear();
        if (std::ranges::find(checkedCells, cell) != checkedCells.end()) return false;
        checkedCells.push_back(cell);
        return true;
    }
};

}  // namespace

void WorldDepthSurface::Describe(TypeBuilder<WorldDepthSurface>& type) {
    type.Field("source", &WorldDepthSurface::source);
    type.Field("localFoot", &WorldDepthSurface::localFoot);
}

float WorldDepthSurface::Resolve(Vec2 foot, float height, float depth, const Renderer* self) {
    const auto& table = Service<Surfaces>().table;
    float lower = -kInfinity;
    float upper = kInfinity;
    for (const auto& filed : table.At(table.CellOf(foot))) {
        const WorldDepthSurface& surface = *filed.item;
        const Rect& area = surface._area;
        if (foot.x < area.x || foot.x > area.Right() || foot.y > area.Top() || foot.y + height < area.y) continue;

        const SourceState state = surface.Observe();
        if (!state.isShown || state.renderer == self) continue;
        // The smaller z is in front. Feet below the line of a surface at z 0.50 may have at most
        // 0.49; feet above the line of one at 0.30 need at least 0.31. A depth of 0.60 then
        // becomes 0.49.
        if (foot.y < surface.GroundY(foot.x) + kFootTolerance) {
            upper = std::min(upper, state.z - kDepthGap);
        } else {
            lower = std::max(lower, state.z + kDepthGap);
        }
    }
    return lower < upper ? Clamp(depth, lower, upper) : depth;
}

int WorldDepthSurface::RevisionFor(Vec2 foot) {
    Surfaces& surfaces = Service<Surfaces>();
    const GridCell cell = surfaces.table.CellOf(foot);
    // Further actors in the same cell skip the comparison. The revision is shared by all cells, so
    // a change in one also outdates results kept for others.
    if (!surfaces.IsFirstLookAt(cell)) return surfaces.revision;

    for (const auto& filed : surfaces.table.At(cell)) {
        SourceState state = filed.item->Observe();
        if (state == filed.item->_lastSeen) continue;
        filed.item->_lastSeen = std::move(state);
        ++surfaces.revision;
    }
    return surfaces.revision;
}

float WorldDepthSurface::GroundY(float x) const {
    if (_edge.size() < 2) return _area.y;
    // The first and last points are left out of the search, so there is a point on both sides of
    // the result. With points at x 0, 4 and 10, an x of 12 still uses the segment from 4 to 10.
    const auto right =
        std::ranges::lower_bound(_edge.begin() + 1, _edge.end() - 1, x, {}, [](Vec2 point) { return point.x; });
    const Vec2 left = *std::prev(right);
    return Lerp(left.y, right->y, InverseLerp(left.x, right->x, x));
}

void WorldDepthSurface::Refresh() {
    // This must come before _cells is overwritten, because removal needs the cells the surface was
    // filed under.
    Unregister();
    if (!IsActiveAndEnabled() || !source || localFoot.size() < 2) return;

    _area = Flattened(source->WorldBounds());
    _edge.clear();
    for (const Vec2& point : localFoot) _edge.push_back(Placed(point, Owner().WorldMatrix()));
    std::ranges::sort(_edge, {}, [](Vec2 point) { return point.x; });

    // The tallest actor still overlaps the sprite from this far below it.
    const Rect reach = _area.Including({_area.x, _area.y - WorldActorDepth::kTallest});
    _cells = Service<Surfaces>().table.Add(*this, reach);
}

void WorldDepthSurface::Unregister() {
    Surfaces& surfaces = Service<Surfaces>();
    ++surfaces.revision;
    // Makes the next look clear the checked cells, even within the same frame.
    surfaces.checkedFrame = -1;
    surfaces.table.Remove(*this, _cells);
}

WorldDepthSurface::SourceState WorldDepthSurface::Observe() const {
    if (!source) return {};
    return {source, source->IsEnabled(), source->Owner().Position().z};
}

}  // namespace cinder
