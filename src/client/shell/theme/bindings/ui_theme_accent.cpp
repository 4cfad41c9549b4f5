/*
 * Recolours a graphic's vertices with the player's hue shift while the mesh is built, leaving the
 * graphic's own colour as it is. Colour changes therefore only need a new mesh.
 */
#include "client/shell/theme/bindings/ui_theme_accent.h"

#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder {

void UiThemeAccent::OnEnable() {
    VertexModifier::OnEnable();
    Listen(UiTheme::ColorsChanged(), [this] { InvalidateMesh(); });
}

void UiThemeAccent::ModifyMesh(UiMesh& mesh) {
    const auto* binding = Owner().Get<UIThemeBinding>();
    // An active binding that controls the tint either shifts the vertices itself or rules the
    // shift out, so this modifier steps aside.
    if (UiTheme::IsDefault() || (binding && binding->IsActiveAndEnabled() && binding->ControlsTint())) return;

    const Color32 shifted = UiTheme::Shift().Apply(GetGraphic()->GetColor()).ToBytes();
    for (Vertex& vertex : mesh.vertices) vertex.color = {shifted.r, shifted.g, shifted.b, vertex.color.a};
}

}  // namespace cinder
