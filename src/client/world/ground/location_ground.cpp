#include "client/world/ground/location_ground.h"

#include <map>

#include "base/log.h"
#include "client/world/ground/ground_contours.h"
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

/// One material for each ground, shared by all blocks.
struct GroundMaterials {
    std::map<std::string, Asset<Material>, std::less<>> byKey;

    Asset<Material> For(const std::string& key) {
        if (const auto found = byKey.find(key); found != byKey.end()) return found->second;
        Asset<Material> material;
        if (const auto sprite = Resources::Load<Sprite>(key)) {
            material = Material::Lit()->Copy();
            material->SetName(key);
            material->SetMainTexture(sprite->GetTexture());
        }
        return byKey[key] = material;
    }
};

}  // namespace

void LocationGround::Describe(TypeBuilder<LocationGround>& type) {
    type.Field("grounds", &LocationGround::grounds);
    type.Field("cells", &LocationGround::cells);
    type.Field("side", &LocationGround::side);
    type.Field("first", &LocationGround::first);
}

void LocationGround::OnCreate() {
    auto* base = Owner().Get<MeshRenderer>();
    if (!base) {
        Log::Error("The ground '{}' has no MeshRenderer", Owner().Name());
        return;
    }
    const auto layers = GroundContours::Build(cells, side, first, static_cast<int>(grounds.size()));
    const GridFrame frame(Vec2(1), Vec2(0), kGridDegrees);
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
        renderer->SetMaterial(Service<GroundMaterials>().For(grounds[layer]));
        Mesh& mesh = renderer->CreateMesh(Owner().Name());
        for (size_t corner = 0; corner + 2 < triangles.size(); corner += 3) {
            uint32_t indices[3];
            for (size_t k = 0; k < 3; ++k) {
                const GroundContours::Corner& point = triangles[corner + k];
                const Vec2 uv = (Vec2(first) + point.cell) / kCellsPerRepeat;
                indices[k] = mesh.AddVertex({Vec3(frame.VectorToWorld(point.cell), 0), point.lip ? lip : lit, uv});
            }
            mesh.AddTriangle(indices[0], indices[1], indices[2]);
        }
    }
}

}  // namespace cinder
