/*
 * Picks a font in order of preference: the theme profile's, then the LiberationSans resource, then
 * the engine's default.
 */
#include "client/shell/kit/text/game_fonts.h"

#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "engine/assets/resources.h"
#include "engine/text/font.h"

namespace cinder {

Asset<Font> GameFonts::Sans() {
    if (const auto& profile = UIThemeCatalog::Load(); profile && profile->font) return profile->font;
    const Asset<Font> plain = Resources::Probe<Font>("Fonts/LiberationSans");
    return plain ? plain : Font::Default();
}

}  // namespace cinder
