#pragma once

#include <span>
#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Collider;

/// Marks an object that code moves, so that its colliders and those below it set off triggers. Nothing pushes it:
/// place it through its object.
class KinematicBody final : public Component {
public:
    /// The colliders on its object and below it, so that no frame has to look for them. Some may have left or be gone
    /// since, and the body that a collider belongs to is the nearest one above it.
    std::span<const Ref<Collider>> Colliders() const { return _colliders; }
    /// Notes a collider that is on its object or below it now.
    void Track(Collider& collider);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Collider>> _colliders;
};

}  // namespace cinder
