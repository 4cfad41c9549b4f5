/*
 * Keeps the fitter among its rectangle's parts while it is enabled and asks for layout when it
 * comes, goes or changes its axes, so that the size is worked out again from the content.
 */
#include "engine/ui/layout/content_fitter.h"

#include "engine/scene/types/type_builder.h"
#include "engine/ui/layout/layout.h"

namespace cinder {

void ContentFitter::Describe(TypeBuilder<ContentFitter>& type) {
    type.Base<UiComponent>();
    type.Field("axes", &ContentFitter::Axes, &ContentFitter::SetAxes);
}

void ContentFitter::SetAxes(FitAxes axes) {
    if (std::exchange(_axes, axes) != axes) Layout::Invalidate(GetRect());
}

void ContentFitter::OnEnable() {
    Enter(&UiRect::Parts::fitter, this);
    Layout::Invalidate(GetRect());
}

void ContentFitter::OnDisable() {
    Leave(&UiRect::Parts::fitter, this);
    Layout::Invalidate(GetRect());
}

}  // namespace cinder
