/*
 * Paints a label in an override colour and gives its own back, remembering both so that its paint
 * can be told from a colour written later by other code.
 */
#include "client/shell/theme/bindings/ui_text_color_override.h"

#include "client/shell/theme/ui_text_theme.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void UiTextColorOverride::Describe(TypeBuilder<UiTextColorOverride>& type) {
    type.Field("applied", &UiTextColorOverride::_applied);
    type.Field("originalColor", &UiTextColorOverride::_originalColor);
    type.Field("appliedColor", &UiTextColorOverride::_appliedColor);
}

void UiTextColorOverride::OnEnable() {
    // The flag may still be set from before this enabling, while the override no longer holds for
    // the label.
    if (_applied && !UiTextTheme::Overrides(Owner().Require<Label>())) Restore();
}

void UiTextColorOverride::Apply(Label& label, Color color) {
    // Reading through SourceColor keeps a second Apply from recording the first override as the
    // original: white painted red, then blue, still remembers white.
    _originalColor = SourceColor(label.GetColor());
    _appliedColor = color.WithAlpha(_originalColor.a);
    _applied = true;
    label.SetColor(_appliedColor);
}

void UiTextColorOverride::Restore() {
    if (auto* label = Owner().Get<Label>()) label->SetColor(SourceColor(label->GetColor()));
    _applied = false;
}

Color UiTextColorOverride::SourceColor(Color current) const {
    // Alpha is left out of the comparison, so an overridden label faded from 1 to 0.5 is still
    // recognised and yields its original colour at 0.5.
    const bool showsOverride = _applied && current == _appliedColor.WithAlpha(current.a);
    return showsOverride ? _originalColor.WithAlpha(current.a) : current;
}

}  // namespace cinder
