#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Marks an object that code moves, so that its colliders and those below it set off triggers. Nothing pushes it:
/// place it through its object.
class KinematicBody final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cinder
