/*
 * Holds what layout groups share: padding, alignment and the list of children to lay out. The
 * component registers itself as its rectangle's layout while it is enabled, and each real change
 * of a setting marks that rectangle for a new layout. Derived classes take the children from
 * `Members` and position them with `Room` and `AlignedOffset`.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<UiComponent>();
    type.Field("padding", &LayoutGroup::GetPadding, &LayoutGroup::SetPadding);
    type.Field("alignment", &LayoutGroup::GetAlignment, &LayoutGroup::SetAlignment);
}

void LayoutGroup::OnEnable() {
    Enter(&UiRect::Parts::layout, this);
    Invalidate();
}

void LayoutGroup::OnDisable() {
    Leave(&UiRect::Parts::layout, this);
    Invalidate();
    // Children with groups of their own now arrange themselves.
    for (UiRect* member : Members()) Layout::Invalidate(*member);
}

std::span<UiRect* const> LayoutGroup::Members() {
    _members.clear();
    for (Object& child : Owner().Children()) {
        auto* rect = child.Get<UiRect>();
        if (rect && Layout::TakesPart(*rect)) _members.push_back(rect);
    }
    return _members;
}

float LayoutGroup::Room(Axis axis) const {
    // Padding wider than the rectangle gives zero, not a negative length.
    return std::max(GetRect().Size()[axis] - _padding.Total()[axis], 0.0f);
}

float LayoutGroup::AlignedOffset(Axis axis, float length) const {
    const Vec2 point = AlignmentPoint(_alignment);
    const float spare = Room(axis) - length;
    // `point.y` counts from the bottom, hence the flip: with 60 to spare, 1 adds nothing to the
    // top padding and 0 adds all 60. Content that is too long makes `spare` negative and starts
    // before the padding.
    return axis == kAxisX ? _padding.left + spare * point.x : _padding.top + spare * (1 - point.y);
}

void LayoutGroup::Invalidate() {
    if (Owner().IsActive()) Layout::Invalidate(GetRect());
}

}  // namespace cinder
