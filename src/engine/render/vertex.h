#pragma once

#include "base/color.h"
#include "base/math.h"

namespace cinder {

/// A corner of a triangle, in the one format that sprites, meshes, text and windows share.
struct Vertex {
    /// In a picture, pixels of the target and, for a batch that tests the depth (`Depth::Tested`), the depth in the
    /// target's clip space (-1 to 1).
    Vec3 position{0};
    Color32 color{255, 255, 255, 255};
    Vec2 uv{0};
    /// Free for the material's shader.
    Vec2 uv2{0};
};

}  // namespace cinder
