#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/signal.h"
#include "client/shell/theme/ui_theme_color.h"
#include "engine/assets/asset.h"

namespace cinder {

class Graphic;
struct UIThemeProfile;

/// The theme in use. Its colours never include the player's hue shift or text colour, which are applied when drawing.
namespace UIThemeCatalog {

/// The profile, loaded on first use; none if the game ships without one.
const Asset<UIThemeProfile>& Load();
/// Makes `profile` the current one, if given, and announces it. Does nothing from within `Changed`.
void Refresh(Asset<UIThemeProfile> profile = nullptr);
/// While it is raised, `Identify` still knows the former palette.
Signal<>& Changed();

/// Opaque; the built-in colour when there is no profile.
Color ColorFor(UIThemeColor role);
/// The built-in colour; white for `Preserve` and `ItemSurface`.
Color Authored(UIThemeColor role);
/// Whether red, green and blue differ by less than half a step of a byte.
bool SameRgb(Color a, Color b);
/// The role that has this colour in the built-in, the current or the former palette; `Preserve` if none has.
UIThemeColor Identify(Color color);

/// Wraps `text` in a tag of the role's built-in colour, which a bound label draws in the current theme's.
std::string RichText(UIThemeColor role, std::string_view text);
/// Gives a graphic a role that it keeps through changes of theme.
void SetColor(Graphic& graphic, UIThemeColor role, float alpha = 1);

}  // namespace UIThemeCatalog
}  // namespace cinder
