#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// Removes a spent effect, such as an explosion, once its animation has played.
class DestroyAfterAnimation final : public Component {
public:
    /// When the effect has no animation to measure.
    static constexpr float FallbackSeconds = 1.5f;

    /// Gives a new effect the component unless its template already has one.
    static void EnsureOn(Object& effect);

private:
    void OnStart() override;
};

}  // namespace cinder
