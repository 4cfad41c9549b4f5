#pragma once

#include "base/color.h"
#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

/// A band of colour that sweeps diagonally over the backing of a legendary item.
class UILegendaryGlow final : public VertexModifier {
public:
    static constexpr Color _colorA{0.8f, 0, 1, 1};
    static constexpr Color _colorB{1, 0.7f, 0, 1};

    void ModifyMesh(UiMesh& mesh) override;

private:
    void OnFrame() override;

    float _phase = 0;
};

}  // namespace cinder
