#pragma once

#include <cstdint>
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
    /// A touch as it is found, by the identities of the colliders' lifelines, which order the touches as their
    /// references do: sorting these spares taking and dropping a reference for each touch in each step.
    struct Found {
        std::pair<uintptr_t, uintptr_t> identities;
        Collider* first;
        Collider* second;
    };

    void FindTouches(const KinematicBody& body);
    /// Makes `_touches` what `_found` holds, keeping the references of the touches that went on from `_previous`, and
    /// notes those that ended and those that began.
    void Merge();

    std::vector<KinematicBody*> _bodies;
    /// In order, each once.
    std::vector<Touch> _touches;
    /// The colliders of the body whose touches are being found.
    std::vector<Collider*> _own;
    // Kept only for their memory.
    std::vector<Touch> _previous;
    std::vector<Found> _found;
    std::vector<Touch> _ended;
    /// Where in `_touches` those that began lie.
    std::vector<size_t> _began;
};

}  // namespace cinder
