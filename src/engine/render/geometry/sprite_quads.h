#pragma once

#include <cstdint>
#include <vector>

#include "base/math.h"
#include "base/rect.h"
#include "engine/render/vertex.h"

namespace cinder {

class Sprite;

/// The numbers are stored in map documents.
enum class SpriteDrawMode : int32_t {
    /// At the sprite's own size.
    Simple = 0,
    /// Stretched to a size, with its border kept.
    Sliced = 1,
    /// Repeated over a size from the lower left, with its border kept.
    Tiled = 2,
};

/// Appends the quads that lay a sliced or tiled sprite over `area`, leaving out tiles that do not touch `visible`.
void AppendSpriteQuads(std::vector<Vertex>& corners, const Sprite& sprite, SpriteDrawMode mode, const Rect& area,
                       const Rect& visible);

}  // namespace cinder
