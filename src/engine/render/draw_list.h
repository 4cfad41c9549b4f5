#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/vertex.h"

namespace cinder {

class Material;
class ShaderProperties;
class Texture;

/// How a renderer is affected by the scene's sprite masks.
enum class MaskInteraction : uint8_t { None, VisibleInsideMask, VisibleOutsideMask };

/// What a batch leaves behind: colour, or a change to where later batches may draw.
enum class BatchKind : uint8_t { Color, EnterMask, LeaveMask, SpriteMask };

/// A half-open box of pixels, from the target's lower left corner.
struct PixelBox {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool Empty() const { return left >= right || bottom >= top; }
    bool operator==(const PixelBox&) const = default;
};

/// How many textures one batch may draw from.
inline constexpr uint8_t kBatchTextures = 4;

/// Everything that must be equal for two pieces of geometry to be drawn in one call, but for their textures: pieces
/// drawn with the plain shaders take their textures along into one call, up to `kBatchTextures` of them.
struct DrawState {
    const Material* material = nullptr;
    /// The first `textureCount`; a null one is plain white.
    std::array<const Texture*, kBatchTextures> textures{};
    const ShaderProperties* properties = nullptr;
    PixelBox clip{};
    BatchKind kind = BatchKind::Color;
    /// The number of nested masks that a pixel must be inside.
    uint8_t maskDepth = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    uint8_t textureCount = 1;
    /// A bit for each texture: each of its texels covers whole pixels of the target.
    uint8_t onPixelGrid = 0;

    bool OnPixelGrid(size_t texture = 0) const { return (onPixelGrid >> texture & 1) != 0; }

    bool operator==(const DrawState&) const = default;
};

struct Batch {
    DrawState state;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// One picture, ready for the graphics device. Positions are in pixels of the target, and the z of a vertex is the
/// index of the texture of its batch that it samples.
struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace cinder
