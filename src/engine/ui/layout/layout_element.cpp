/*
 * Registers the sizing hints of a UI object as fields, and asks for a new layout whenever the
 * component is switched on or off.
 */
#include "engine/ui/layout/layout_element.h"

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void LayoutElement::Describe(TypeBuilder<LayoutElement>& type) {
    type.Base<UiComponent>();
    type.Field("minWidth", &LayoutElement::MinWidth, &LayoutElement::SetMinWidth);
    type.Field("minHeight", &LayoutElement::MinHeight, &LayoutElement::SetMinHeight);
    type.Field("preferredHeight", &LayoutElement::PreferredHeight, &LayoutElement::SetPreferredHeight);
    type.Field("grow", &LayoutElement::Grow, &LayoutElement::SetGrow);
    type.Field("ignoreLayout", &LayoutElement::IgnoresLayout, &LayoutElement::SetIgnoreLayout);
}

void LayoutElement::OnEnable() {
    Enter(&UiRect::Parts::element, this);
    Invalidate();
}

void LayoutElement::OnDisable() {
    Leave(&UiRect::Parts::element, this);
    Invalidate();
}

void LayoutElement::Invalidate() {
    if (!Owner().IsActive()) return;
    // Both the object's own rectangle and its parent's are marked, since the hints count for a
    // fitter on the object as well as for the group that places it.
    Layout::Invalidate(GetRect());
    Layout::InvalidateParent(GetRect());
}

}  // namespace cinder
