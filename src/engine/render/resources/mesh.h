#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/signal.h"
#include "engine/render/bounds.h"
#include "engine/render/vertex.h"

namespace cinder {

/// Triangles made at run time. Sub-meshes share the vertices and are each drawn with their own material.
/// Rebuilding a mesh every frame allocates nothing once it has reached its size.
class Mesh {
public:
    explicit Mesh(std::string name = {}) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    std::span<const Vertex> Vertices() const { return _vertices; }
    size_t SubMeshCount() const { return _subMeshes.size(); }
    /// Three indices a triangle; none for a sub-mesh that does not exist.
    std::span<const uint32_t> Triangles(size_t subMesh = 0) const;
    const Bounds& LocalBounds() const;

    /// Removes all vertices and triangles.
    void Clear();
    void SetVertices(std::span<const Vertex> vertices);
    void SetTriangles(std::span<const uint32_t> indices, size_t subMesh = 0);

    /// Returns the new vertex's index.
    uint32_t AddVertex(const Vertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, size_t subMesh = 0);
    /// The corners go round the quad, either way.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, size_t subMesh = 0);

    /// Raised when the bounds last handed out no longer hold.
    Signal<> BoundsChanged;

private:
    std::vector<uint32_t>& SubMesh(size_t index);
    void ForgetBounds();

    std::string _name;
    std::vector<Vertex> _vertices;
    std::vector<std::vector<uint32_t>> _subMeshes;
    mutable std::optional<Bounds> _bounds;
};

}  // namespace cinder
