#pragma once

#include <optional>

#include "base/rect.h"
#include "engine/ui/core/ui_component.h"
#include "engine/ui/graphics/ui_mesh.h"

namespace cinder {

class Graphic;

/// Edits the mesh of the graphic beside it each time that is built. Several run in the order in which they were added.
/// A subclass that overrides `OnEnable` or `OnDisable` must call the one here.
class VertexModifier : public UiComponent {
public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

    Graphic* GetGraphic() const;
    /// Has the mesh built again, if there is a graphic.
    void InvalidateMesh();

protected:
    /// Where the rectangle lies on screen, when it is drawn neither turned nor skewed.
    std::optional<Rect> UprightScreenArea() const;
    /// Moves each vertex to where it lies within the mesh's bounds, within `screen` (in screen pixels).
    void SpreadOverScreen(UiMesh& mesh, const Rect& screen) const;

    void OnEnable() override { InvalidateMesh(); }
    void OnDisable() override { InvalidateMesh(); }
};

}  // namespace cinder
