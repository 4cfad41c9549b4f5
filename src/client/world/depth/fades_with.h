#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class SpriteRenderer;

/// Keeps the mesh beside it as see-through as the sprite that it decorates, as a garland on a tree: what fades that
/// sprite over a player behind it fades the mesh too.
class FadesWith final : public Component {
public:
    Ref<SpriteRenderer> source;

private:
    void OnLateFrame() override;

    float _shownAlpha = 1;
    /// The alphas of the mesh's own vertices, taken when it first fades.
    std::vector<uint8_t> _ownAlphas;
};

}  // namespace cinder
