#pragma once

#include "engine/ui/graphics/vertex_modifier.h"

namespace cinder {

/// Carries the player's hue shift to a flat image that has neither a sprite nor a role.
class UiThemeAccent final : public VertexModifier {
public:
    void ModifyMesh(UiMesh& mesh) override;

private:
    void OnEnable() override;
};

}  // namespace cinder
