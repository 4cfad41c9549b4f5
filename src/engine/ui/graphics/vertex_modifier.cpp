#include "engine/ui/graphics/vertex_modifier.h"

#include "engine/ui/graphics/graphic.h"

namespace cinder {

Graphic* VertexModifier::GetGraphic() const {
    return Owner().Get<Graphic>();
}

void VertexModifier::InvalidateMesh() {
    if (Graphic* graphic = GetGraphic()) graphic->InvalidateMesh();
}

}  // namespace cinder
