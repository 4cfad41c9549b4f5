/*
 * Draws a shared mesh one submesh at a time with the object's matrix. The renderer subscribes to
 * the mesh it holds, so a change of the mesh's bounds reaches the renderer's own `BoundsChanged`.
 */
#include "engine/render/renderers/mesh_renderer.h"

#include <utility>

#include "engine/render/painter.h"
#include "engine/render/resources/material_field.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

/// Meshes are made in code; a clone shares its original's.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Read(const Json&, std::shared_ptr<Mesh>&, const FieldContext&) {
        throw FieldError("a mesh cannot be authored");
    }
};

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::_mesh, &MeshRenderer::SetMesh);
    type.Field("subMeshMaterials", &MeshRenderer::_subMeshMaterials);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
    // The old mesh may live on with other owners, so it must stop reporting here before the
    // pointer is replaced.
    if (_mesh) _mesh->BoundsChanged.Unsubscribe(*this);
    _mesh = std::move(mesh);
    if (_mesh) _mesh->BoundsChanged.Subscribe(*this, [this] { BoundsChanged(); });
    BoundsChanged();
}

Mesh& MeshRenderer::CreateMesh(std::string name) {
    SetMesh(std::make_shared<Mesh>(std::move(name)));
    return *_mesh;
}

void MeshRenderer::Draw(Painter& painter) {
    if (!_mesh) return;
    for (size_t subMesh = 0; subMesh < _mesh->SubMeshCount(); ++subMesh) {
        // Made afresh for each submesh, so one's material does not carry over to the next. With
        // materials {A, null} and three submeshes, the first uses A and the others the renderer's
        // own.
        Paint paint = BasePaint();
        if (subMesh < _subMeshMaterials.size() && _subMeshMaterials[subMesh]) {
            paint.material = _subMeshMaterials[subMesh].get();
        }
        painter.Draw(_mesh->Vertices(), _mesh->Triangles(subMesh), Owner().WorldMatrix(), paint);
    }
}

}  // namespace cinder
