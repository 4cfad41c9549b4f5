/*
 * Keeps a renderer listed in the shared `RendererIndex` while it is enabled, and passes on changes
 * that make its entry stale. `_slot` means something only while `_index` is set, so each use
 * checks that first.
 */
#include "engine/render/renderers/renderer.h"

#include <utility>

#include "engine/render/painter.h"
#include "engine/render/resources/material_field.h"
#include "engine/render/sorting/renderer_index.h"
#include "engine/render/sorting/sorted_fields.h"
#include "engine/scene/service.h"

namespace cinder {

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    DescribeSorting(type);
    type.Field("material", &Renderer::_material);
}

Bounds Renderer::WorldBounds() const {
    return LocalBounds().Transformed(Owner().WorldMatrix());
}

void Renderer::OnEnable() {
    // Given once and kept when disabled and enabled again, so the order among otherwise equal
    // renderers does not change.
    if (_serial == 0) _serial = Service<DrawOrder>().NextSerial();
    _index = &Service<RendererIndex>();
    _slot = _index->Add(*this);
}

void Renderer::OnDisable() {
    // Cleared before the removal, so a later `BoundsChanged` or second disable does nothing.
    if (_index) std::exchange(_index, nullptr)->Remove(_slot);
}

void Renderer::OnLayerChanged() {
    if (!_index) return;
    _index->Remove(_slot);
    _slot = _index->Add(*this);
}

void Renderer::SetStill(bool still) {
    if (still == _still) return;
    // Whichever it now is, the pictures that hold or should hold it are drawn again.
    _still = true;
    // Called directly, as `AppearanceChanged` would depend on the flag; the index is told while
    // the renderer still counts as still.
    BoundsChanged();
    _still = still;
}

void Renderer::BoundsChanged() {
    if (_index) _index->Invalidate(_slot);
}

Paint Renderer::BasePaint() const {
    return {.material = GetMaterial().get(), .properties = &_properties};
}

const Asset<Material>& Renderer::DefaultMaterial() const {
    return Material::Unlit();
}

}  // namespace cinder
