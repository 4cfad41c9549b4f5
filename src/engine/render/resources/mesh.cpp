/*
 * Holds vertices and, for each submesh, a list of indices into them. Bounds are computed from the
 * vertices when first asked for and kept until the vertices change. Listeners are told at that
 * moment, and again only after someone has asked for the bounds anew.
 */
#include "engine/render/resources/mesh.h"

namespace cinder {

std::span<const uint32_t> Mesh::Triangles(size_t subMesh) const {
    return subMesh < _subMeshes.size() ? _subMeshes[subMesh] : std::span<const uint32_t>();
}

const Bounds& Mesh::LocalBounds() const {
    if (!_bounds) {
        _bounds = Bounds::Around(_vertices);
    }
    return *_bounds;
}

void Mesh::Clear() {
    _vertices.clear();
    // The submeshes stay, emptied, so their count and numbering do not change.
    for (auto& indices : _subMeshes) {
        indices.clear();
    }
    ForgetBounds();
}

void Mesh::SetVertices(std::span<const Vertex> vertices) {
    _vertices.assign(vertices.begin(), vertices.end());
    ForgetBounds();
}

void Mesh::SetTriangles(std::span<const uint32_t> indices, size_t subMesh) {
    SubMesh(subMesh).assign(indices.begin(), indices.end());
}

uint32_t Mesh::AddVertex(const Vertex& vertex) {
    _vertices.push_back(vertex);
    ForgetBounds();
    return static_cast<uint32_t>(_vertices.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, size_t subMesh) {
    auto& indices = SubMesh(subMesh);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, size_t subMesh) {
    // Taken before the insertion, as the new corners start here: with 4 vertices present, the
    // triangles are 4, 5, 6 and 6, 7, 4.
    const auto first = static_cast<uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), {a, b, c, d});
    AddTriangle(first, first + 1, first + 2, subMesh);
    AddTriangle(first + 2, first + 3, first, subMesh);
    // Comes last, so that listeners find the whole quad in place.
    ForgetBounds();
}

std::vector<uint32_t>& Mesh::SubMesh(size_t index) {
    if (index >= _subMeshes.size()) {
        // Naming a submesh past the end also creates empty ones before it. Growing may move the
        // lists, so a reference returned earlier must not be kept.
        _subMeshes.resize(index + 1);
    }
    return _subMeshes[index];
}

void Mesh::ForgetBounds() {
    // Without computed bounds nobody holds an outdated answer, so adding many vertices in a row
    // does not raise the event for each.
    if (_bounds) {
        _bounds.reset();
        BoundsChanged.Raise();
    }
}

}  // namespace cinder
