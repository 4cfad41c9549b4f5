/*
 * Keeps a rectangle mask among its rectangle's parts while it is enabled, and asks for layout as
 * it comes and goes, since the layout lets a rectangle with one shrink to a minimum of 0.
 */
#include "engine/ui/graphics/masks.h"

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void RectMask::Describe(TypeBuilder<RectMask>& type) {
    type.Base<UiComponent>();
    type.Field("padding", &RectMask::_padding);
}

void RectMask::SetPadding(const Padding& padding) {
    _padding = padding;
    GetRect().NoteChanged();
}

void RectMask::OnEnable() {
    Enter(&UiRect::Parts::rectMask, this);
    Layout::Invalidate(GetRect());
}

void RectMask::OnDisable() {
    Leave(&UiRect::Parts::rectMask, this);
    Layout::Invalidate(GetRect());
}

void Mask::Describe(TypeBuilder<Mask>& type) {
    type.Base<UiComponent>();
    type.Field("showGraphic", &Mask::_showGraphic);
}

}  // namespace cinder
