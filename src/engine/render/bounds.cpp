/*
 * Boxes are grown vertex by vertex and moved by a matrix without visiting their eight corners.
 */
#include "engine/render/bounds.h"

namespace cinder {

Bounds Bounds::Around(std::span<const Vertex> vertices) {
    if (vertices.empty()) return {};
    Bounds bounds{vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) {
        bounds.Include(vertex.position);
    }
    return bounds;
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsNothing()) return *this;
    const Vec3 half = Extents();
    const Vec3 center{matrix * Vec4(Center(), 1)};
    // Adds up what each half side contributes to an axis, signs dropped: half sides of 1 and 1
    // turned by 45 degrees reach 0.71 + 0.71 = 1.41.
    const Vec3 reach =
        glm::abs(Vec3(matrix[0])) * half.x + glm::abs(Vec3(matrix[1])) * half.y + glm::abs(Vec3(matrix[2])) * half.z;
    return {center - reach, center + reach};
}

}  // namespace cinder
