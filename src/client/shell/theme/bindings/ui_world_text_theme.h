#pragma once

#include <optional>

#include "base/color.h"
#include "base/math.h"
#include "client/shell/theme/ui_theme_color.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Font;
class Label;
struct UIThemeProfile;

/// Themes a text that stands in the world. A `WorldText` gets font and size; a label also its colour and the exact
/// size of a nameplate. Unlike `UIThemeBinding` it writes the label's colour, and leaves alone one that code has set.
class UIWorldTextTheme final : public Component {
public:
    static void Describe(TypeBuilder<UIWorldTextTheme>& type);

    void ApplyStyle();

private:
    void OnEnable() override;
    void OnDisable() override;

    void StyleLabel(Label& label, const UIThemeProfile& profile);
    void ColorLabel(Label& label, const UIThemeProfile& profile);

    Asset<UIThemeProfile> _theme;  // None for the catalog's.
    UIThemeColor _colorRole = UIThemeColor::Preserve;
    UIThemeText _typography = UIThemeText::World;
    bool _uniformWorldName = false;
    std::optional<Vec3> _authoredSizes;  // Plain, and the least and greatest for best fit.
    Asset<Font> _authoredFont;           // Taken with the sizes; none for the default one.
    std::optional<Color> _authoredColor;
    Color _lastApplied;
    Ref<Canvas> _scaledNameplate;
};

}  // namespace cinder
