#include "engine/ui/core/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/types/type_builder.h"

namespace cinder {

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Base<UiComponent>();
    type.Field("referenceSize", &CanvasScaler::_referenceSize);
    type.Field("match", &CanvasScaler::_match);
    type.Field("heightWeight", &CanvasScaler::_heightWeight);
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const Vec2 ratio = glm::max(screenSize, 1.0f) / glm::max(_referenceSize, 1.0f);
    if (_match == ScreenMatch::Expand) return std::min(ratio.x, ratio.y);
    // Blending logarithms lets a side twice as long and a side half as long cancel out.
    return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), _heightWeight));
}

}  // namespace cinder
