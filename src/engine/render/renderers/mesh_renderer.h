#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/mesh.h"

namespace cinder {

/// Shows a mesh in the world and follows its changes.
class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    /// Gives this renderer a new, empty mesh of its own.
    Mesh& CreateMesh(std::string name);

    void SetSubMeshMaterials(std::vector<Asset<Material>> materials) {
        _subMeshMaterials = std::move(materials);
        AppearanceChanged();
    }
    const std::vector<Asset<Material>>& SubMeshMaterials() const { return _subMeshMaterials; }

    Bounds LocalBounds() const override { return _mesh ? _mesh->LocalBounds() : Bounds(); }
    void Draw(Painter& painter) override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::vector<Asset<Material>> _subMeshMaterials;
};

}  // namespace cinder
