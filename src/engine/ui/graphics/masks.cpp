#include "engine/ui/graphics/masks.h"

#include "engine/scene/types/type_builder.h"

namespace cinder {

void RectMask::Describe(TypeBuilder<RectMask>& type) {
    type.Base<UiComponent>();
    type.Field("padding", &RectMask::_padding);
}

void Mask::Describe(TypeBuilder<Mask>& type) {
    type.Base<UiComponent>();
    type.Field("showGraphic", &Mask::_showGraphic);
}

}  // namespace cinder
