/*
 * Hands the catalogue's colours to code that builds windows, and paints images and labels with
 * them. The getters ask the catalogue on each call, so a colour that a caller keeps does not
 * follow a later refresh. Apply() and LabelOn() write the colour and then bring in the player's
 * own settings.
 */
#include "client/shell/theme/journal_palette.h"

#include <algorithm>
#include <array>

#include "client/shell/theme/bindings/ui_theme_accent.h"
#include "client/shell/theme/color_rules.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder::JournalPalette {

// clang-format off
Color Window() { return UIThemeCatalog::ColorFor(UIThemeColor::Window); }
Color Inset() { return UIThemeCatalog::ColorFor(UIThemeColor::Inset); }
Color Row() { return UIThemeCatalog::ColorFor(UIThemeColor::Row); }
Color Button() { return UIThemeCatalog::ColorFor(UIThemeColor::Button); }
Color Selected() { return UIThemeCatalog::ColorFor(UIThemeColor::Selected); }
Color Accent() { return UIThemeCatalog::ColorFor(UIThemeColor::Accent); }
Color Title() { return UIThemeCatalog::ColorFor(UIThemeColor::Title); }
Color Text() { return UIThemeCatalog::ColorFor(UIThemeColor::Text); }
Color Muted() { return UIThemeCatalog::ColorFor(UIThemeColor::Muted); }
Color Line() { return UIThemeCatalog::ColorFor(UIThemeColor::Border); }
Color Disabled() { return UIThemeCatalog::ColorFor(UIThemeColor::Disabled); }
Color Success() { return UIThemeCatalog::ColorFor(UIThemeColor::Success); }
Color Danger() { return UIThemeCatalog::ColorFor(UIThemeColor::Danger); }
Color Ink() { return UIThemeCatalog::ColorFor(UIThemeColor::Ink); }
Color DangerText() { return UIThemeCatalog::ColorFor(UIThemeColor::DangerText); }
Color SuccessText() { return UIThemeCatalog::ColorFor(UIThemeColor::SuccessText); }
// clang-format on

Color Caption(Color background) {
    // A background of (0.9, 0.7, 0.3) gets ink; (0.9, 0.9, 0.9) fails on blue and gets the
    // ordinary text colour, light as it is.
    const bool isLightAndWarm = background.r > 0.8f && background.g > 0.5f && background.b < 0.5f;
    return isLightAndWarm ? Ink() : Text();
}

bool IsSurface(Color color) {
    const std::array surfaces{Window(), Inset(), Row(),      Button(),  Selected(), Accent(),
                              Title(),  Line(),  Disabled(), Success(), Danger()};
    // The palette is opaque, so the colour is made opaque before comparing, and a half-transparent
    // row still matches.
    return std::ranges::any_of(surfaces, [&](Color surface) { return SameColor(color.WithAlpha(1), surface); });
}

void Apply(Image& image, Color color) {
    image.SetColor(color);
    // GetOrAdd() keeps repeated calls from stacking accents.
    if (!image.GetSprite() && color.a > 0 && IsSurface(color)) image.Owner().GetOrAdd<UiThemeAccent>();
}

void LabelOn(Label& label, Color background) {
    // The caption goes in first: ApplyActive() replaces it if the text option reaches the label,
    // and otherwise leaves it standing.
    label.SetColor(Caption(background));
    UiTextTheme::ApplyActive(label);
}

}  // namespace cinder::JournalPalette
