#pragma once

#include <utility>
#include <vector>

#include "base/ref.h"

namespace cinder {

class Collider;
class KinematicBody;

/// The service that raises the colliders' trigger signals, by comparing what the bodies touch from step to step.
class TriggerWatch {
public:
    void Add(KinematicBody& body) { _bodies.push_back(&body); }
    void Remove(KinematicBody& body) { std::erase(_bodies, &body); }

    void Report();

private:
    using Touch = std::pair<Ref<Collider>, Ref<Collider>>;

    void FindTouches(const KinematicBody& body);

    std::vector<KinematicBody*> _bodies;
    std::vector<Touch> _touches;
    /// The colliders of the body whose touches are being found.
    std::vector<Collider*> _own;
    // Kept only for their memory.
    std::vector<Touch> _previous;
};

}  // namespace cinder
