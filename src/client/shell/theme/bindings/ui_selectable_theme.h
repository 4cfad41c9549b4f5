#pragma once

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Control;
struct UIThemeProfile;

/// Gives the control beside it the theme's tints for its states.
class UISelectableTheme final : public Component {
public:
    static void Describe(TypeBuilder<UISelectableTheme>& type);

    /// Without a profile, the catalog's. A control that does not show its state by a tint is left alone.
    static void ApplyTo(Control& control, const UIThemeProfile* profile = nullptr);

private:
    void OnEnable() override;

    void ApplyStyle();

    Asset<UIThemeProfile> _theme;
};

}  // namespace cinder
