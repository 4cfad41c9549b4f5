#pragma once

#include "base/color.h"
#include "base/math.h"

namespace cinder {

/// A corner of a triangle, in the one format that sprites, meshes, text and windows share.
struct Vertex {
    Vec3 position{0};
    Color32 color{255, 255, 255, 255};
    Vec2 uv{0};
    /// Free for the material's shader.
    Vec2 uv2{0};
};

}  // namespace cinder
