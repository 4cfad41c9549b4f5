/*
 * Divides the wanted diameter by the parent's world scale on each axis and repeats this every late
 * frame, so a rescaled parent leaves the circle's size unchanged.
 */
#include "client/combat/allies/radius_circle_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void RadiusCircleScaler::Describe(TypeBuilder<RadiusCircleScaler>& type) {
    type.Field("worldDiameter", &RadiusCircleScaler::worldDiameter);
}

void RadiusCircleScaler::SetWorldDiameter(float diameter) {
    worldDiameter = std::max(0.0f, diameter);
    Apply();
}

void RadiusCircleScaler::Apply() {
    Vec3 parentScale(1);
    if (const Object* parent = Owner().Parent()) parentScale = parent->WorldScale();
    // A mirrored parent counts by magnitude, and a scale near zero counts as 1 to avoid dividing
    // by it.
    const auto usable = [](float s) {
        s = std::abs(s);
        return s <= 0.0001f ? 1.0f : s;
    };
    Owner().SetLocalScale(Vec3(worldDiameter / usable(parentScale.x), worldDiameter / usable(parentScale.y), 1));
}

}  // namespace cinder
