#pragma once

#include <span>

#include "base/math.h"
#include "engine/render/vertex.h"

namespace cinder {

/// An axis-aligned box.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    /// The smallest box around the vertices; a point at the origin for none.
    static Bounds Around(std::span<const Vertex> vertices);
    /// Around nothing: inside out, so that it touches no box and `Include` makes it the first that it takes in.
    static Bounds Nothing() { return {Vec3(kInfinity), Vec3(-kInfinity)}; }

    bool IsNothing() const { return min.x > max.x || min.y > max.y || min.z > max.z; }

    /// Halves before adding, so that the centre of a box far out, near the largest number, is still a number.
    Vec3 Center() const { return min * 0.5f + max * 0.5f; }
    Vec3 Size() const { return max - min; }
    /// Half the size.
    Vec3 Extents() const { return Size() * 0.5f; }

    void Include(Vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Include(const Bounds& other) {
        if (other.IsNothing()) return;
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    /// The smallest box around this one after `matrix` has moved it; still nothing for nothing.
    Bounds Transformed(const Mat4& matrix) const;
};

}  // namespace cinder
