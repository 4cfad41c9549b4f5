#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Keeps a circle sprite one world unit across at a given world diameter, whatever its parent's scale.
class RadiusCircleScaler final : public Component {
public:
    static void Describe(TypeBuilder<RadiusCircleScaler>& type);

    void SetWorldDiameter(float diameter);
    void Apply();

private:
    void OnEnable() override { Apply(); }
    void OnLateFrame() override { Apply(); }

    float worldDiameter = 1;
};

}  // namespace cinder
