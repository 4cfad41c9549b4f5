/*
 * Scales the vertex alphas of a mesh by the alpha of a source sprite, rewriting the mesh only in
 * frames where that alpha has changed.
 */
#include "client/world/depth/fades_with.h"

#include <cmath>

#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/scene/object.h"

namespace cinder {

void FadesWith::OnLateFrame() {
    auto* renderer = Owner().Get<MeshRenderer>();
    const std::shared_ptr<Mesh>& mesh = renderer ? renderer->GetMesh() : nullptr;
    if (!source || !mesh) return;
    const float alpha = source->GetColor().a;
    if (alpha == _shownAlpha) return;
    _shownAlpha = alpha;
    std::vector<Vertex> vertices(mesh->Vertices().begin(), mesh->Vertices().end());
    if (_ownAlphas.size() != vertices.size()) {
        _ownAlphas.clear();
        for (const Vertex& vertex : vertices) _ownAlphas.push_back(vertex.color.a);
    }
    // Scales the stored alphas, not the shown ones, so that fades don't compound: 200 at 0.2 shows
    // 40, and back at 1 shows 200 again.
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i].color.a = static_cast<uint8_t>(std::lround(static_cast<float>(_ownAlphas[i]) * alpha));
    mesh->SetVertices(vertices);
}

}  // namespace cinder
