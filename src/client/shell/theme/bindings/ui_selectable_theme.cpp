/*
 * Hands a profile's button colours to the control on the same object, on enabling and again
 * whenever the catalog reports a change. The static entry point serves controls without this
 * component by the same rule.
 */
#include "client/shell/theme/bindings/ui_selectable_theme.h"

#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/control.h"

namespace cinder {

void UISelectableTheme::Describe(TypeBuilder<UISelectableTheme>& type) {
    type.Field("theme", &UISelectableTheme::_theme);
}

void UISelectableTheme::ApplyTo(Control& control, const UIThemeProfile* profile) {
    if (!profile) profile = UIThemeCatalog::Load().get();
    // If neither the caller nor the catalog supplies a profile, the control keeps the tints it
    // has.
    if (profile && control.GetTransition() == Transition::Tint) control.SetTints(profile->ButtonColors());
}

void UISelectableTheme::OnEnable() {
    Listen(UIThemeCatalog::Changed(), &UISelectableTheme::ApplyStyle);
    ApplyStyle();
}

void UISelectableTheme::ApplyStyle() {
    if (auto* control = Owner().Get<Control>()) ApplyTo(*control, _theme.get());
}

}  // namespace cinder
