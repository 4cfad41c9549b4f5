/*
 * Caches a graphic's mesh and builds it on demand. `InvalidateMesh` builds nothing: it forgets the
 * area that the mesh was made for and raises the signal, and the next call of `Mesh` runs
 * `BuildMesh` and then the active vertex modifiers.
 */
#include "engine/ui/graphics/graphic.h"

#include <cmath>

#include "engine/render/resources/material_field.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/hit_query.h"
#include "engine/ui/graphics/vertex_modifier.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
    type.Base<UiComponent>();
    type.Field("color", &Graphic::GetColor, &Graphic::SetColor);
    type.Field("material", &Graphic::_material);
    type.Field("hitTarget", &Graphic::_hitTarget);
}

const UiMesh& Graphic::Mesh() {
    const Rect area = GetRect().Area();
    // An empty `_builtFor` equals no area, so a reset forces a build, and so does a changed area.
    if (_builtFor == area) return _mesh;

    // Set before building, so that an `InvalidateMesh` raised meanwhile is not overwritten.
    _builtFor = area;
    _mesh.Clear();
    BuildMesh(_mesh);
    for (Component& component : Owner().Components()) {
        auto* modifier = dynamic_cast<VertexModifier*>(&component);
        if (modifier && modifier->IsActiveAndEnabled()) modifier->ModifyMesh(_mesh);
    }
    return _mesh;
}

void Graphic::InvalidateMesh() {
    _builtFor.reset();
    GetRect().NoteChanged();
    MeshInvalidated.Raise();
}

void Graphic::SetPixelsPerUnit(float pixelsPerUnit) {
    constexpr float kNoticeableChange = 1e-4f;
    // The tolerance is relative: at 2 pixels to a unit, steps up to 0.0002 are ignored. The old
    // value stays, so small steps add up until they count.
    if (std::abs(pixelsPerUnit - _pixelsPerUnit) <= kNoticeableChange * _pixelsPerUnit) return;
    _pixelsPerUnit = pixelsPerUnit;
    if (DependsOnScale()) InvalidateMesh();
}

void Graphic::OnEnable() {
    Enter(&UiRect::Parts::graphic, this);
    InvalidateLayout();
}

void Graphic::OnDisable() {
    NoteHitTargetLeaving(*this);
    Leave(&UiRect::Parts::graphic, this);
    InvalidateLayout();
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRect().Area(), _color.ToBytes());
}

void Graphic::InvalidateLayout() {
    if (Owner().IsActive()) Layout::Invalidate(GetRect());
}

}  // namespace cinder
