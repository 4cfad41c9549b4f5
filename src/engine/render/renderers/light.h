#pragma once

#include <cstdint>

#include "base/color.h"
#include "engine/scene/component.h"

namespace cinder {

enum class LightKind : uint8_t { Point, Global };

/// A 2D light on lit materials, for the cameras that see its object's layer. Point lights add to the first
/// global light; without a global light the world is fully lit.
class Light final : public Component {
public:
    static void Describe(TypeBuilder<Light>& type);

    LightKind kind = LightKind::Point;
    Color color = colors::kWhite;
    float intensity = 1;
    /// A point light is at full strength within the inner radius, and gone at the outer. In world units.
    float innerRadius = 0;
    float outerRadius = 1;
    /// Lit materials receive the lights of style 0 only.
    int blendStyle = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
