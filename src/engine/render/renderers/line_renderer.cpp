/*
 * Turns a list of points into a mesh that is rebuilt for each camera that draws it. The setters
 * store points and style, and those that can alter the line's extent report it through
 * `BoundsChanged`. Both bounds methods go through `Measure`, each with the matrix for its space.
 * The cleaned points and the mesh sit in a buffer shared between line renderers, so they hold one
 * line only until the next is drawn.
 */
#include "engine/render/renderers/line_renderer.h"

#include <algorithm>

#include "engine/render/painter.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// Points closer than this give no direction.
constexpr float kShortestSegment = 0.0001f;

/// The line being drawn.
struct LineBuffer {
    std::vector<Vec3> points;
    Mesh mesh;
};

bool Coincide(Vec3 a, Vec3 b) {
    return Distance(Vec2(a), Vec2(b)) < kShortestSegment;
}

}  // namespace

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
    type.Base<Renderer>();
    type.Field("points", &LineRenderer::_points, &LineRenderer::SetPoints);
    type.Field("worldSpace", &LineRenderer::_usesWorldSpace, &LineRenderer::SetUsesWorldSpace);
    type.Field("style", &LineRenderer::_style, [](LineRenderer& self, LineStyle style) { self.EditStyle() = style; });
}

void LineRenderer::SetPoints(std::span<const Vec3> points) {
    _points.assign(points.begin(), points.end());
    BoundsChanged();
}

void LineRenderer::SetPointCount(int count) {
    _points.resize(std::max(count, 0));
    BoundsChanged();
}

void LineRenderer::SetPoint(int index, Vec3 point) {
    // A negative index converts to a huge unsigned one, so `at` throws for it too, before the
    // bounds are reported as changed.
    _points.at(index) = point;
    BoundsChanged();
}

void LineRenderer::SetUsesWorldSpace(bool worldSpace) {
    _usesWorldSpace = worldSpace;
    BoundsChanged();
}

LineStyle& LineRenderer::EditStyle() {
    BoundsChanged();
    return _style;
}

void LineRenderer::SetWidth(float width) {
    _style.startWidth = _style.endWidth = width;
    BoundsChanged();
}

void LineRenderer::SetColor(Color color) {
    _style.startColor = _style.endColor = color;
}

Bounds LineRenderer::LocalBounds() const {
    return Measure(_usesWorldSpace ? glm::inverse(Owner().WorldMatrix()) : Mat4(1));
}

Bounds LineRenderer::WorldBounds() const {
    return Measure(PointsToWorld());
}

void LineRenderer::Draw(Painter& painter) {
    // Built around the eye, where floats are fine enough for the thinnest line.
    const Vec3 eye = painter.GetView().eye;
    Mat4 toEye = PointsToWorld();
    // The large offsets cancel here, before any point is multiplied; the zero leaves the matrix's
    // w at 1.
    toEye[3] -= Vec4(eye, 0);

    auto& [points, mesh] = Service<LineBuffer>();
    points.clear();
    for (const Vec3& point : _points) {
        const Vec3 placed(toEye * Vec4(point, 1));
        // Compared with the last point kept, so tiny steps add up: of x = 0, 0.00006 and 0.00012,
        // the second is dropped and the third stays. Depth is ignored.
        if (points.empty() || !Coincide(placed, points.back())) points.push_back(placed);
    }
    // In a loop the last point is followed by the first, so a repeated one would give a segment
    // without direction.
    if (_style.loop && points.size() > 1 && Coincide(points.front(), points.back())) points.pop_back();
    BuildLineMesh(mesh, points, _style);

    Mat4 toWorld(1);
    toWorld[3] = Vec4(eye, 1);
    painter.Draw(mesh.Vertices(), mesh.Triangles(), toWorld, BasePaint());
}

Bounds LineRenderer::Measure(const Mat4& matrix) const {
    if (_points.empty()) return Bounds().Transformed(matrix);
    Bounds bounds{_points.front(), _points.front()};
    for (const Vec3& point : _points) bounds.Include(point);
    bounds = bounds.Transformed(matrix);

    // Added after the transform, so that the object's scale does not stretch it: widths 0.1 and
    // 0.3 with multiplier 2 pad x and y by 0.6 on each side.
    const float width = std::max(_style.startWidth, _style.endWidth) * _style.widthMultiplier;
    return {bounds.min - Vec3(width, width, 0), bounds.max + Vec3(width, width, 0)};
}

Mat4 LineRenderer::PointsToWorld() const {
    return _usesWorldSpace ? Mat4(1) : Owner().WorldMatrix();
}

}  // namespace cinder
