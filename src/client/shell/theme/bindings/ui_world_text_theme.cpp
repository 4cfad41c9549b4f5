/*
 * Applies a theme's font, size and colour to text in the world, either a WorldText or a Label.
 * Every catalog or text colour change, and for uniform names every nameplate change, reruns
 * ApplyStyle in full. That is repeatable because sizes and font are captured before the first
 * styling and each run starts from them. Unlike a mesh modifier, it writes the colour into the
 * label itself, so it has to remember what it last wrote.
 */
#include "client/shell/theme/bindings/ui_world_text_theme.h"

#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "client/shell/theme/world_nameplates.h"
#include "engine/assets/asset_field.h"
#include "engine/scene/types/type_builder.h"
#include "engine/text/font.h"
#include "engine/text/world_text.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void UIWorldTextTheme::Describe(TypeBuilder<UIWorldTextTheme>& type) {
    type.Field("theme", &UIWorldTextTheme::_theme);
    type.Field("colorRole", &UIWorldTextTheme::_colorRole);
    type.Field("typography", &UIWorldTextTheme::_typography);
    type.Field("uniformWorldName", &UIWorldTextTheme::_uniformWorldName);
    type.Field("authoredSizes", &UIWorldTextTheme::_authoredSizes);
    type.Field("authoredFont", &UIWorldTextTheme::_authoredFont);
    type.Field("authoredColor", &UIWorldTextTheme::_authoredColor);
}

void UIWorldTextTheme::OnEnable() {
    Listen(UIThemeCatalog::Changed(), &UIWorldTextTheme::ApplyStyle);
    Listen(UiTextTheme::Changed(), &UIWorldTextTheme::ApplyStyle);
    if (const auto* label = Owner().Get<Label>(); label && _uniformWorldName) {
        _scaledNameplate = WorldNameplates::AttachCanvas(label->GetCanvas());
        Listen(WorldNameplates::Changed(), &UIWorldTextTheme::ApplyStyle);
    }
    ApplyStyle();
}

void UIWorldTextTheme::OnDisable() {
    // The reference is set only for uniform names on a label; otherwise null is handed over.
    WorldNameplates::DetachCanvas(std::exchange(_scaledNameplate, nullptr));
}

void UIWorldTextTheme::ApplyStyle() {
    const Asset<UIThemeProfile> profile = _theme ? _theme : UIThemeCatalog::Load();
    if (!profile || !Owner().GetScene()) return;

    if (auto* text = Owner().Get<WorldText>()) {
        if (!_authoredSizes) {
            // A WorldText has a single size, so all three entries hold it and only x is read back.
            // An authored 10 becomes 12 at scale 1.2 and then 15 at 1.5, without compounding.
            _authoredSizes = Vec3(text->FontSize());
            _authoredFont = text->GetFont();
        }
        const Asset<Font> themed = profile->FontFor(_typography);
        text->SetFont(themed ? themed : _authoredFont);
        text->SetFontSize(std::max(1.0f, Round(profile->ScaleFor(_typography) * _authoredSizes->x)));
    }
    if (auto* label = Owner().Get<Label>()) {
        StyleLabel(*label, *profile);
        if (_colorRole != UIThemeColor::Preserve) ColorLabel(*label, *profile);
    }
}

void UIWorldTextTheme::StyleLabel(Label& label, const UIThemeProfile& profile) {
    if (!_authoredSizes) {
        _authoredSizes = Vec3(label.FontSize(), label.MinFontSize(), label.MaxFontSize());
        _authoredFont = label.GetFont();
    }
    // A label takes this one font whatever its typography, which here decides only the scale.
    label.SetFont(profile.tmpFont ? profile.tmpFont : _authoredFont);

    const Vec3 sizes = *_authoredSizes * profile.ScaleFor(_typography);
    label.SetFontSize(sizes[0]);
    label.SetMinFontSize(sizes[1]);
    label.SetMaxFontSize(sizes[2]);
    // A uniform name in the world goes on to replace the theme's size set above, so this part has
    // to come last.
    if (!_uniformWorldName || !WorldNameplates::IsWorld(label)) return;

    label.SetBestFit(false);
    label.SetWrap(false);
    label.SetOverflow(TextOverflow::Visible);
    label.SetFontSize(WorldNameplates::ExactFontSize(label));
}

void UIWorldTextTheme::ColorLabel(Label& label, const UIThemeProfile& profile) {
    using UIThemeCatalog::SameRgb;
    // Both start as the label's present colour, so the first run always passes the test below.
    if (!_authoredColor) _authoredColor = _lastApplied = label.GetColor();
    // A label showing neither its authored colour nor the last one written here was recoloured by
    // other code, and that colour is left standing.
    if (!SameRgb(label.GetColor(), *_authoredColor) && !SameRgb(label.GetColor(), _lastApplied)) return;

    const Color themed = profile.ColorFor(_colorRole);
    // Alpha is built from the authored value, not the label's current one, so reruns do not fade
    // it: 0.5 authored and 0.8 in the theme give 0.4 each time.
    _lastApplied =
        (UiTextTheme::Overrides(label) ? UiTextTheme::SelectedColor() : themed).WithAlpha(_authoredColor->a * themed.a);
    label.SetColor(_lastApplied);
}

}  // namespace cinder
