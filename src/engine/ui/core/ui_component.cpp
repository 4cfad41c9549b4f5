/*
 * Has the type description require a UiRect beside the component.
 */
#include "engine/ui/core/ui_component.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {

void UiComponent::Describe(TypeBuilder<UiComponent>& type) {
    type.Requires<UiRect>();
}

}  // namespace cinder
