#include "client/world/ground/location_ground.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "base/log.h"
#include "client/world/ground/ground_contours.h"
#include "engine/assets/pack/bitmap.h"
#include "engine/assets/resources.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/material.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "shared/grid/grid_frame.h"

namespace cinder {
namespace {

constexpr float kGridDegrees = 45;

bool IsOpaque(const Sprite& sprite) {
    const Bitmap pixels = sprite.ToBitmap();
    for (size_t alpha = Bitmap::kChannels - 1; alpha < pixels.rgba.size(); alpha += Bitmap::kChannels) {
        if (pixels.rgba[alpha] != 255) return false;
    }
    return true;
}

/// One material for each ground, shared by all blocks.
struct GroundMaterials {
    struct Ground {
        Asset<Material> material;
        /// Whether it hides what is drawn under it.
        bool opaque = false;
    };
    std::map<std::string, Ground, std::less<>> byKey;

    const Ground& For(const std::string& key) {
        if (const auto found = byKey.find(key); found != byKey.end()) return found->second;
        Ground ground;
        if (const auto sprite = Resources::Load<Sprite>(key)) {
            ground.material = Material::Lit()->Copy();
            ground.material->SetName(key);
            ground.material->SetMainTexture(sprite->GetTexture());
            ground.opaque = IsOpaque(*sprite);
        }
        return byKey[key] = std::move(ground);
    }
};

/// The offset from `from` that, added to `from` as the renderer does, gives exactly `to`.
float OffsetOnto(float from, float to) {
    float offset = to - from;
    for (int step = 0; step < 4 && from + offset != to; ++step) {
        offset = std::nextafter(offset, from + offset < to ? std::numeric_limits<float>::infinity()
                                                           : -std::numeric_limits<float>::infinity());
    }
    return offset;
}

/// Numbers the distinct corners of a ground's triangles in the order in which they first come, so that neighbouring
/// triangles share their vertices. Corners are the same where their points compare equal and both are on the lip or
/// both are not.
class CornerNumbers {
public:
    /// For up to `most` distinct corners.
    explicit CornerNumbers(size_t most)
        : _slots(std::bit_ceil(most * 2 + 1), kFree), _shift(64 - std::countr_zero(_slots.size())) {
        _corners.reserve(most);
    }

    /// The corner's number, and whether this is its first time.
    std::pair<uint32_t, bool> Number(const GroundContours::Corner& corner) {
        const size_t mask = _slots.size() - 1;
        for (size_t slot = Slot(corner);; slot = (slot + 1) & mask) {
            uint32_t& number = _slots[slot];
            if (number == kFree) {
                number = static_cast<uint32_t>(_corners.size());
                _corners.push_back(corner);
                return {number, true};
            }
            const GroundContours::Corner& known = _corners[number];
            if (known.cell == corner.cell && known.lip == corner.lip) return {number, false};
        }
    }

private:
    static constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();

    size_t Slot(const GroundContours::Corner& corner) const {
        // Both zeros compare equal, so they hash alike.
        const auto bits = [](float value) { return value == 0 ? 0u : std::bit_cast<uint32_t>(value); };
        // Points of the grid have few bits of mantissa, and every bit of the product's top ones, which pick the slot,
        // depends on all of theirs.
        const uint64_t key = (uint64_t{bits(corner.cell.x)} << 32 | bits(corner.cell.y)) ^ uint64_t { corner.lip };
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift);
    }

    std::vector<uint32_t> _slots;
    /// Takes a product's top bits, as many as number the slots.
    int _shift;
    std::vector<GroundContours::Corner> _corners;
};

}  // namespace

void LocationGround::Describe(TypeBuilder<LocationGround>& type) {
    type.Field("grounds", &LocationGround::grounds);
    type.Field("cells", &LocationGround::cells);
    type.Field("side", &LocationGround::side);
    type.Field("first", &LocationGround::first);
    type.Field("corner", &LocationGround::corner);
}

void LocationGround::OnCreate() {
    auto* base = Owner().Get<MeshRenderer>();
    if (!base) {
        Log::Error("The ground '{}' has no MeshRenderer", Owner().Name());
        return;
    }
    auto& materials = Service<GroundMaterials>();
    std::vector<const GroundMaterials::Ground*> looks;
    std::vector<bool> opaque;
    for (const std::string& key : grounds) {
        looks.push_back(&materials.For(key));
        opaque.push_back(looks.back()->opaque);
    }
    const auto layers = GroundContours::Build(cells, side, first, static_cast<int>(grounds.size()), opaque);
    const GridFrame frame(Vec2(1), Vec2(0), kGridDegrees);
    // A corner's world point depends only on the grid and the corner, never on where this block lies; the vertex is
    // then that point less the block's position.
    const Vec2 position(Owner().Position());
    const auto place = [&](Vec2 cell) {
        if (!corner) return frame.VectorToWorld(cell);
        const Vec2 world = *corner + frame.VectorToWorld(Vec2(first) + cell);
        return Vec2(OffsetOnto(position.x, world.x), OffsetOnto(position.y, world.y));
    };
    const Color32 lit{255, 255, 255, 255};
    const auto lipTone = static_cast<uint8_t>(255 * kLipShade);
    const Color32 lip{lipTone, lipTone, lipTone, 255};

    for (size_t layer = 0; layer < layers.size(); ++layer) {
        const auto& triangles = layers[layer].triangles;
        if (layer > 0 && triangles.empty()) continue;
        // Blocks never overlap, so each ground only has to follow the grounds below it in its own block. Drawn at
        // orders of their own, the patches of one ground in all blocks come one after another: one batch.
        MeshRenderer* renderer = base;
        if (layer > 0) {
            const std::string& key = grounds[layer];
            renderer = &Object::Create(key.substr(key.rfind('/') + 1), &Owner()).Add<MeshRenderer>();
            renderer->SetSortingLayerId(base->SortingLayerId());
            renderer->SetSortingOrder(base->SortingOrder() + static_cast<int>(layer));
        }
        renderer->SetMaterial(looks[layer]->material);
        renderer->SetStill(true);
        // Neighbouring triangles share their corners, which keeps the mesh and every frame's copy of it small.
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        CornerNumbers shared(triangles.size());
        vertices.reserve(triangles.size());
        indices.reserve(triangles.size());
        for (const GroundContours::Corner& point : triangles) {
            const auto [number, isNew] = shared.Number(point);
            if (isNew) {
                const Vec2 uv = (Vec2(first) + point.cell) / kCellsPerRepeat;
                vertices.push_back({Vec3(place(point.cell), 0), point.lip ? lip : lit, uv});
            }
            indices.push_back(number);
        }
        Mesh& mesh = renderer->CreateMesh(Owner().Name());
        mesh.SetVertices(vertices);
        mesh.SetTriangles(indices);
    }
}

}  // namespace cinder
