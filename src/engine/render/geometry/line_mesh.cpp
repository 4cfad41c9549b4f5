/*
 * Lays a flat ribbon of triangles along a path. Each point gets a left and a right vertex, spread
 * along the miter of the segments that meet there, and two triangles join each pair to the one
 * before it. Width, colour and texture follow the distance travelled, so the whole length is
 * summed first. The caps of an open line come last, as they find the edge vertices by their
 * indices.
 */
#include "engine/render/geometry/line_mesh.h"

#include <algorithm>

#include "engine/render/resources/mesh.h"

namespace cinder {
namespace {

/// A sharp corner reaches out by at most this many half widths.
constexpr float kMiterLimit = 2;

Vec2 LeftOf(Vec2 direction) {
    return {-direction.y, direction.x};
}

/// From a point to the ribbon's left edge, in half widths.
Vec2 Miter(Vec2 incoming, Vec2 outgoing) {
    const Vec2 middle = Normalized(incoming + outgoing);
    // A line that doubles straight back has no middle direction, so its edge stands square to the
    // incoming segment.
    if (middle == Vec2(0)) return LeftOf(incoming);
    // Dividing by the cosine of half the turn keeps the width through a corner: a right angle
    // gives 1 / 0.707 = 1.41. From a turn of 120 degrees on, the cosine is 0.5 or less and the
    // limit takes over.
    return LeftOf(middle) / std::max(Dot(middle, incoming), 1 / kMiterLimit);
}

/// A half disc that turns anticlockwise from the edge vertex `from` to the edge vertex `to`.
void AddCap(Mesh& mesh, uint32_t from, uint32_t to, int extraVertices) {
    Vertex vertex = mesh.Vertices()[from];
    const Vec3 center = (vertex.position + mesh.Vertices()[to].position) / 2.0f;
    const Vec2 radius(vertex.position - center);
    vertex.uv.y = 0.5f;

    uint32_t previous = from;
    for (int step = 1; step <= extraVertices; ++step) {
        // Three extra vertices stand at 45, 90 and 135 degrees; 180 is `to` itself, hence the one
        // added to the divisor. With none, the end stays flat.
        vertex.position = center + Vec3(Rotated(radius, 180.0f * step / (extraVertices + 1)), 0);
        const uint32_t next = mesh.AddVertex(vertex);
        mesh.AddTriangle(previous, next, to);
        previous = next;
    }
}

}  // namespace

void BuildLineMesh(Mesh& mesh, std::span<const Vec3> points, const LineStyle& style) {
    mesh.Clear();
    if (points.size() < 2) return;

    // Two points enclose nothing, so they are drawn as an open line, caps included.
    const bool loop = style.loop && points.size() > 2;
    const size_t segments = loop ? points.size() : points.size() - 1;
    const auto segment = [&](size_t index) { return Vec2(points[(index + 1) % points.size()] - points[index]); };
    float length = 0;
    for (size_t index = 0; index < segments; ++index) length += Length(segment(index));

    float travelled = 0;
    // Runs to `segments` inclusive: a loop comes back to its first point with a second pair, which
    // carries the width, colour and u of the line's end.
    for (size_t index = 0; index <= segments; ++index) {
        const size_t before = index > 0 ? index - 1 : loop ? segments - 1 : 0;
        const size_t after = index < segments ? index : loop ? 0 : segments - 1;
        const float share = travelled / length;
        const float halfWidth = Lerp(style.startWidth, style.endWidth, share) * style.widthMultiplier / 2;
        const Vec3 reach(Miter(Normalized(segment(before)), Normalized(segment(after))) * halfWidth, 0);
        const Vec3 point = points[index % points.size()];
        const Color32 color = Lerp(style.startColor, style.endColor, share).ToBytes();
        const float u = style.textureMode == LineTextureMode::Tile ? travelled : share;

        const uint32_t left = mesh.AddVertex({.position = point + reach, .color = color, .uv = {u, 1}});
        const uint32_t right = mesh.AddVertex({.position = point - reach, .color = color, .uv = {u, 0}});
        if (index > 0) {
            mesh.AddTriangle(left - 2, left, right);
            mesh.AddTriangle(right, right - 2, left - 2);
        }
        travelled += Length(segment(after));
    }

    if (loop) return;
    const auto lastLeft = static_cast<uint32_t>(2 * segments);
    AddCap(mesh, 0, 1, style.capVertices);
    // From right to left here, as an anticlockwise turn from the left would fold the cap back over
    // the line.
    AddCap(mesh, lastLeft + 1, lastLeft, style.capVertices);
}

}  // namespace cinder
