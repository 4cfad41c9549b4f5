/*
 * Finds a walkable route from the player to a target and draws it as dashes on the ground. TryShow
 * settles the cheap cases first (arrived, too far, no grid), moves a blocked start to an open cell
 * and hands over to UpdateRoute. That method decides whether to search into _path again, trims the
 * path into _render, and rebuilds the mesh when the line or the zoom changed. _render never
 * shrinks, so _renderCount says how many of its points are valid. Init has to run before TryShow,
 * as Create does, because the renderer and the mesh come from it.
 */
#include "client/missions/navigation/mission_path_line.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/player/view/camera/main_camera.h"
#include "client/world/grids/client_grid_data.h"
#include "client/world/world_layers.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/sorting/sorting_layers.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "shared/grid/walk_grid.h"

namespace cinder {
namespace {

constexpr float kOnScreenRecalcInterval = 0.15f;
// Squared, like the other Sqr limits: a target in view has to move more than 0.2 units to count as
// moved.
constexpr float kOnScreenMoveSqr = 0.04f;
/// Under this squared distance the player has not moved since the last trim.
constexpr float kStillSqr = 0.000001f;
constexpr float kCornerMinSqr = 0.01f;
// The cosine of about 98.6 degrees, so a right-angled corner (cosine 0) does not count as turning
// back.
constexpr float kCornerCosine = -0.15f;
/// The shortest segment or dash piece handled. The layout runs in double: in float this step stalls from 2048 on.
constexpr double kMinStep = 0.0001;

float PlanarSqr(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

Camera* WorldCamera() {
    if (MainCamera* main = MainCamera::Instatnce.Get()) {
        if (Camera* camera = main->mainCamera.Get()) return camera;
    }
    return Camera::Main();
}

// Without a camera the target counts as out of view, so UpdateRoute takes the slower interval and
// leaves the line's end alone.
bool IsOnScreen(Vec2 target) {
    const Camera* camera = WorldCamera();
    if (!camera) return false;
    const Vec2 viewport = camera->WorldToViewport(target);
    return viewport.x >= 0 && viewport.x <= 1 && viewport.y >= 0 && viewport.y <= 1;
}

}  // namespace

void MissionPathLine::Describe(TypeBuilder<MissionPathLine>& /*type*/) {}

MissionPathLine& MissionPathLine::Create() {
    Object& object = Object::Create("MissionPathLine");
    MissionPathLine& line = object.Add<MissionPathLine>();
    line.Init();
    return line;
}

void MissionPathLine::Init() {
    // Room for 128 dashes of four vertices and six indices each: 128 * 4 = 512, 128 * 6 = 768. A
    // longer line makes the vectors grow.
    _vertices.reserve(512);
    _triangles.reserve(768);
    _path.reserve(96);
    MeshRenderer& renderer = Owner().Add<MeshRenderer>();
    _mesh = &renderer.CreateMesh("Mission ground dashes");
    // Over the houses, the trees and the figures, which are all sorted on the houses' layer, and under the names over
    // their heads: the way shows through a forest's crowns and past a roof, wherever it runs.
    renderer.SetSortingLayerId(SortingLayers::IdOf(WorldSorting::kPlayer));
    renderer.SetSortingOrder(SortingOrder);
    const Asset<Material>& base = Material::Lit() ? Material::Lit() : Material::Unlit();
    // The name and tint go on a copy, so that other users of the shared material keep theirs.
    _material = base->Copy();
    _material->SetName("MissionPathLine");
    _material->SetTint(LineColor);
    renderer.SetMaterial(_material);
    renderer.SetEnabled(false);
    _renderer = renderer;
}

void MissionPathLine::OnDestroy() {
    _mesh = nullptr;
    _material = nullptr;
}

bool MissionPathLine::IsShown() const {
    const MeshRenderer* renderer = _renderer.Get();
    return renderer && renderer->IsEnabled();
}

void MissionPathLine::Hide() {
    if (MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
}

std::vector<Vec3> MissionPathLine::DrawnLine() const {
    return {_render.begin(), _render.begin() + _renderCount};
}

bool MissionPathLine::TryShow(Vec3 fromWorld, Vec3 targetWorld) {
    const float distanceSqr = PlanarSqr(Vec2(fromWorld), Vec2(targetWorld));
    if (distanceSqr <= ArriveDist * ArriveDist) {
        Hide();
        return true;
    }
    if (distanceSqr > MaxWorldDist * MaxWorldDist) {
        // Without a path the next call in range cannot draw the old route; it has to search first.
        _hasPath = false;
        Hide();
        return false;
    }
    ClientGridData::EnsureLoadedActiveScene();
    if (!ClientGridData::HasGrid()) {
        Hide();
        return false;
    }
    const bool allowWater =
        ClientGridData::IsWaterWorld(Vec2(fromWorld)) || ClientGridData::IsWaterWorld(Vec2(targetWorld));
    // The line is drawn from _feet, while searches and reach checks use the start, which may be
    // the middle of a neighbouring cell.
    _feet = Vec2(fromWorld);
    const Vec2 start = OpenStart(_feet, allowWater);
    return UpdateRoute(Vec3(start, fromWorld.z), targetWorld, allowWater);
}

Vec2 MissionPathLine::OpenStart(Vec2 feet, bool allowWater) {
    const WalkGrid* grid = ClientGridData::Grid();
    if (!grid) return feet;
    const auto open = [&](GridCell cell) {
        return grid->Extent().Contains(cell) && grid->IsWalkable(cell, allowWater) &&
               !ClientGridData::LiveCellBlocked(ClientGridData::GridToWorld(cell));
    };
    const GridCell own = ClientGridData::CellOf(feet);
    if (open(own)) return feet;
    std::optional<Vec2> nearest;
    // Looks through 5 by 5 cells around the feet. Distance runs from the feet themselves, and of
    // two equally near cells the first one found stays. If none is open, the search is still tried
    // from the feet.
    for (int dy = -OpenStartReach; dy <= OpenStartReach; ++dy) {
        for (int dx = -OpenStartReach; dx <= OpenStartReach; ++dx) {
            const GridCell cell = own + GridCell(dx, dy);
            if (!open(cell)) continue;
            const Vec2 centre = ClientGridData::GridToWorld(cell);
            if (!nearest || PlanarSqr(centre, feet) < PlanarSqr(*nearest, feet)) nearest = centre;
        }
    }
    return nearest.value_or(feet);
}

bool MissionPathLine::UpdateRoute(Vec3 from, Vec3 target, bool allowWater) {
    const Vec2 player(from);
    const Vec2 goal(target);
    const double now = Time::UnscaledNow();
    const bool onScreen = IsOnScreen(goal);
    const double interval = !_hasPath ? FailRetryInterval : onScreen ? kOnScreenRecalcInterval : RecalcInterval;
    const bool moved = PlanarSqr(player, _lastFrom) > RecalcMoveSqr ||
                       PlanarSqr(goal, _lastTo) > (onScreen ? kOnScreenMoveSqr : RecalcMoveSqr);
    // A target that jumped more than 20 units makes the old route useless. Putting the last search
    // far in the past lets the timer test below pass in this same call.
    if (_everCalced && PlanarSqr(goal, _lastTo) > TargetJumpSqr) {
        _hasPath = false;
        _lastCalc = -999;
    }
    if (now - _lastObstacleRefresh > RecalcInterval) {
        ClientGridData::RefreshPathObstacles(player);
        _lastObstacleRefresh = now;
    }
    bool forced = false;
    // When the next drawn point is out of straight reach, the kept path is trimmed again first,
    // which needs no search. A search is forced only if no point of the path can be reached.
    if (_hasPath && _renderCount >= 2 && !ClientGridData::IsPathSegmentWalkable(player, Vec2(_render[1]), allowWater)) {
        if (BuildRender(player, from.z)) {
            _lastRenderFrom = player;
        } else {
            forced = true;
        }
    }
    // The first three triggers ignore the timer. A backward corner waits 0.15 s, so that a route
    // which really has to turn back is not searched for on every call.
    const bool search = !_everCalced || forced || allowWater != _lastAllowWater ||
                        (now - _lastCalc > kOnScreenRecalcInterval && HasBackwardCorner(player)) ||
                        (now - _lastCalc > interval && (moved || !_hasPath));
    if (!search && !_hasPath) {
        Hide();
        return false;
    }
    if (search) {
        // Noted before the search, so that a failed one also waits out FailRetryInterval instead
        // of repeating on the next call.
        _lastFrom = player;
        _lastTo = goal;
        _lastCalc = now;
        _lastAllowWater = allowWater;
        _everCalced = true;
        ++_searchCount;
        _hasPath = ClientGridData::TryFindPath(player, goal, _path, allowWater);
        if (!_hasPath) {
            Hide();
            return false;
        }
    }
    if (_path.size() < 2) {
        Hide();
        return false;
    }
    // While the search start stands still, the reach checks of a new trim are skipped. The feet
    // can still move then, inside a blocked cell whose start stays at the same open cell's middle,
    // so the first point is updated by itself.
    if (!search && IsShown() && PlanarSqr(player, _lastRenderFrom) <= kStillSqr) {
        const Vec3 start(_feet, from.z);
        if (_render[0] != start) {
            _render[0] = start;
            _groundMeshDirty = true;
        }
    } else {
        _lastRenderFrom = player;
        if (!BuildRender(player, from.z)) return false;
    }
    if (onScreen) FollowTargetEndpoint(player, goal, from.z, allowWater);
    const float zoom = ZoomScale();
    const bool zoomChanged =
        std::abs(zoom - _lastZoomScale) > 1e-6f * std::max(std::abs(zoom), std::abs(_lastZoomScale));
    if (_groundMeshDirty || zoomChanged) {
        RebuildMesh(zoom);
        _groundMeshDirty = false;
        _lastZoomScale = zoom;
    }
    return IsShown();
}

bool MissionPathLine::BuildRender(Vec2 player, float z) {
    // The first run of points in direct reach ends before the first one out of reach after it.
    std::optional<size_t> last;
    for (size_t i = 0; i < _path.size(); ++i) {
        const bool reachable = ClientGridData::IsPathSegmentWalkable(player, _path[i], _lastAllowWater);
        if (reachable) {
            last = i;
        } else if (last) {
            break;
        }
    }
    if (!last) {
        Hide();
        return false;
    }
    // With five path points of which 0 to 2 are in reach and 3 is not, last is 2 and count is 1 +
    // (5 - 2) = 4: the feet, then points 2, 3 and 4.
    const size_t count = 1 + (_path.size() - *last);
    if (_render.size() < count) _render.resize(count);
    _render[0] = Vec3(_feet, z);
    for (size_t i = *last; i < _path.size(); ++i) _render[1 + i - *last] = Vec3(_path[i], z);
    _renderCount = static_cast<int>(count);
    _groundMeshDirty = true;
    if (MeshRenderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
    return true;
}

bool MissionPathLine::HasBackwardCorner(Vec2 player) const {
    if (_renderCount < 3) return false;
    const Vec2 a = Vec2(_render[1]) - player;
    const Vec2 b = Vec2(_render[2]) - Vec2(_render[1]);
    // These are squared lengths, hence the roots below. With the player at (0, 0) and the next
    // points at (1, 0) and (0, 1), the dot product is about -0.71, which counts as turning back.
    const float lengthA = glm::dot(a, a), lengthB = glm::dot(b, b);
    if (lengthA <= kCornerMinSqr || lengthB <= kCornerMinSqr) return false;
    return glm::dot(a / std::sqrt(lengthA), b / std::sqrt(lengthB)) < kCornerCosine;
}

// Keeps the line's end on a moving target between searches. If the target is in straight reach of
// the player, the line shrinks to two points; otherwise the last point moves, provided the one
// before it can reach the target. _path stays as it was, so the next trim starts from the searched
// route again.
void MissionPathLine::FollowTargetEndpoint(Vec2 player, Vec2 target, float z, bool allowWater) {
    if (!IsShown() || _renderCount < 2) return;
    const Vec3 end(target, z);
    if (ClientGridData::IsPathSegmentWalkable(player, target, allowWater)) {
        const Vec3 start(_feet, z);
        if (_renderCount != 2 || _render[0] != start || _render[1] != end) _groundMeshDirty = true;
        _render[0] = start;
        _render[1] = end;
        _renderCount = 2;
        return;
    }
    Vec3& last = _render[_renderCount - 1];
    if (ClientGridData::IsPathSegmentWalkable(Vec2(_render[_renderCount - 2]), target, allowWater) && last != end) {
        last = end;
        _groundMeshDirty = true;
    }
}

// A camera of size 30 gives 2, which doubles the width and the dash length and so keeps their size
// on screen.
float MissionPathLine::ZoomScale() {
    const MainCamera* main = MainCamera::Instatnce.Get();
    const Camera* camera = main ? main->mainCamera.Get() : nullptr;
    if (camera && camera->Size() > 0) return camera->Size() / ReferenceOrthoSize;
    return 1;
}

void MissionPathLine::RebuildMesh(float zoom) {
    BuildGroundDashes(std::span(_render.data(), static_cast<size_t>(_renderCount)), zoom, _vertices, _triangles);
    if (!_mesh) return;
    _mesh->Clear();
    _mesh->SetVertices(_vertices);
    _mesh->SetTriangles(_triangles);
}

void MissionPathLine::BuildGroundDashes(std::span<const Vec3> line, float zoom, std::vector<Vertex>& vertices,
                                        std::vector<uint32_t>& triangles) {
    vertices.clear();
    triangles.clear();
    if (line.size() < 2) return;
    // At zoom 1 the half width is 0.16, the period 1.6 and the dash 1.0, which leaves a gap of
    // 0.6.
    const double half = static_cast<double>(zoom) * LineWidth * 0.5;
    const double period = static_cast<double>(zoom) * DashWorldSize;
    const double dash = DashFill * period;
    double along = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec3 origin = line[i - 1];
        const double dx = line[i].x - origin.x;
        // Doubling the upright part gives ground distances: a segment 4 units straight up is 8
        // long here and holds five periods, and each dash comes out 0.5 units tall once corner
        // halves it.
        const double dy = 2.0 * (line[i].y - origin.y);
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length < kMinStep) continue;
        const double ux = dx / length, uy = dy / length;
        const double nx = -uy * half, ny = ux * half;
        // A ground offset becomes a world offset with its upright part halved.
        const auto corner = [&](double gx, double gy, Vec2 uv) {
            return Vertex{
                .position = Vec3(static_cast<float>(origin.x + gx), static_cast<float>(origin.y + gy / 2), origin.z),
                .uv = uv};
        };
        double t = 0;
        while (t < length) {
            // The phase counts from the start of the line, not of the segment, so the pattern runs
            // on around corners. After a first segment of 1.3 the next one begins with the last
            // 0.3 of a gap.
            double phase = std::fmod(along + t, period);
            if (phase < 0) phase += period;
            if (phase < dash) {
                const double piece = std::min(length - t, dash - phase);
                if (piece >= kMinStep) {
                    const double t1 = t + piece;
                    const auto first = static_cast<uint32_t>(vertices.size());
                    vertices.push_back(corner(nx + ux * t, ny + uy * t, Vec2(0, 0)));
                    vertices.push_back(corner(nx + ux * t1, ny + uy * t1, Vec2(1, 0)));
                    vertices.push_back(corner(ux * t1 - nx, uy * t1 - ny, Vec2(1, 1)));
                    vertices.push_back(corner(ux * t - nx, uy * t - ny, Vec2(0, 1)));
                    triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
                }
                // Moving on by at least kMinStep makes the loop end even when rounding leaves a
                // tiny remainder. Pieces shorter than that are passed over without a quad.
                t += std::max(piece, kMinStep);
            } else {
                t += std::max(std::min(length - t, period - phase), kMinStep);
            }
        }
        along += length;
    }
}

}  // namespace cinder
