#pragma once

#include <cstdint>
#include <vector>

#include "base/unfilled_allocator.h"
#include "engine/render/vertex.h"

namespace cinder {

class Material;
class ShaderProperties;
class Texture;

/// How a renderer is affected by the scene's sprite masks.
enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

/// What a batch leaves behind: colour, or a change to where later batches may draw.
enum class BatchKind : uint8_t { Color, EnterMask, LeaveMask, SpriteMask };

/// How a batch meets the target's depth, which a picture with any batch that meets it clears to 0 (behind all) first:
/// not at all; drawn only where it lies in front of what the depth holds, at its vertices' z (0 to 1, in front as it
/// grows), leaving the depth as it is; or setting the depth to what its shade function gives, without colour.
enum class Depth : uint8_t { Ignored, Tested, Written };

/// A half-open box of pixels, from the target's lower left corner.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool Empty() const { return left >= right || bottom >= top; }
    bool operator==(const PixelBox&) const = default;
};

/// Everything that must be equal for two pieces of geometry to be drawn in one call.
struct DrawState {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    /// A page of pixel art that the vertices whose `uv2.x` is 1 read instead of `texture`, through the pixel-art
    /// filter, so that a bar of the interface is drawn in the call of the text beside it. Only a batch of a material
    /// without a shade function has one, which reads nothing else of `uv2`.
    const Texture* secondPage = nullptr;
    const ShaderProperties* properties = nullptr;
    PixelBox clip{};
    BatchKind kind = BatchKind::Color;
    /// The number of nested masks that a pixel must be inside.
    uint8_t maskDepth = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    Depth depth = Depth::Ignored;
    /// Every texel covers whole pixels of the target.
    bool onPixelGrid = false;

    bool operator==(const DrawState&) const = default;
};

struct Batch {
    DrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// One picture, ready for the graphics device. Positions are in pixels of the target. The painter makes room for what
/// it places and writes it at once, so that room is not filled first.
struct DrawList {
    UnfilledVector<Vertex> vertices;
    UnfilledVector<uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace cinder
