/*
 * Owns the theme profile and translates both ways between roles and colours. Load() fetches the
 * profile when first needed; Refresh() can replace it, then pushes the shader values and tells the
 * listeners. Lookups by role use the current profile, or the built-in one if none is loaded.
 * Lookups by colour also search the profile of the last refresh, so colours written before a
 * change are still recognised.
 */
#include "client/shell/theme/ui_theme_catalog.h"

#include <array>
#include <cmath>
#include <optional>

#include "base/scope_exit.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/ui_theme_profile.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/shader_properties.h"
#include "engine/scene/service.h"
#include "engine/ui/graphics/graphic.h"

namespace cinder::UIThemeCatalog {
namespace {

constexpr std::string_view kProfileKey = "UI/UITheme";

struct Themes {
    const UIThemeProfile builtIn{};
    Asset<UIThemeProfile> current;
    /// The profile as it was at the end of the last refresh.
    std::optional<UIThemeProfile> previous;
    bool refreshing = false;
    Signal<> changed;
};

std::optional<UIThemeColor> RoleIn(const UIThemeProfile& palette, Color color) {
    // Roles are tried in the order of the enum, so of two with the same colour the earlier one
    // wins. A role declared outside Window to Scrim is never found.
    for (int value = static_cast<int>(UIThemeColor::Window); value <= static_cast<int>(UIThemeColor::Scrim); ++value) {
        const auto role = static_cast<UIThemeColor>(value);
        if (SameRgb(palette.ColorFor(role), color)) return role;
    }
    return std::nullopt;
}

void PushGlobals(const UIThemeProfile& profile) {
    ShaderProperties& globals = ShaderProperties::Globals();
    globals.SetColor("_UiStyleWindow", profile.window);
    globals.SetColor("_UiStyleBorder", profile.border);
    globals.SetColor("_UiStyleSelected", profile.selected);
    globals.SetFloat("_UiStyleEnabled", 1);
}

}  // namespace

const Asset<UIThemeProfile>& Load() {
    Asset<UIThemeProfile>& current = Service<Themes>().current;
    // A failed probe leaves the profile empty, so the next call tries again.
    if (!current) current = Resources::Probe<UIThemeProfile>(kProfileKey);
    return current;
}

void Refresh(Asset<UIThemeProfile> profile) {
    auto& themes = Service<Themes>();
    // A handler of the signal that calls back in stops here, which prevents endless recursion; a
    // profile it passes is not taken.
    if (themes.refreshing) return;
    if (profile) themes.current = std::move(profile);
    if (!Load()) return;

    themes.refreshing = true;
    // Clears the flag on every way out, even when a handler throws; otherwise all later refreshes
    // would be ignored.
    const ScopeExit finish([&] { themes.refreshing = false; });
    PushGlobals(*themes.current);
    themes.changed.Raise();
    // Copied only after the handlers have run: until then it holds the old palette, by which
    // Identify() can tell the role of colours not yet replaced. Being a copy, it does not change
    // when the profile is edited in place.
    themes.previous = *themes.current;
}

Signal<>& Changed() {
    return Service<Themes>().changed;
}

Color ColorFor(UIThemeColor role) {
    const auto& profile = Load();
    return profile ? profile->ColorFor(role).WithAlpha(1) : Authored(role);
}

Color Authored(UIThemeColor role) {
    // Items are white here whatever the built-in profile holds for them.
    return role == UIThemeColor::ItemSurface ? colors::kWhite : Service<Themes>().builtIn.ColorFor(role);
}

bool SameRgb(Color a, Color b) {
    // Just over half of an 8-bit step (1/255 is about 0.0039), so rounding to bytes is forgiven
    // while neighbouring byte values stay distinct.
    constexpr float kTolerance = 0.002f;
    return std::abs(a.r - b.r) < kTolerance && std::abs(a.g - b.g) < kTolerance && std::abs(a.b - b.b) < kTolerance;
}

UIThemeColor Identify(Color color) {
    const auto& themes = Service<Themes>();
    // The built-in palette goes first, so a colour that has different roles in several palettes
    // gets its built-in one. A colour found in none yields Preserve.
    auto role = RoleIn(themes.builtIn, color);
    if (!role && themes.current) role = RoleIn(*themes.current, color);
    if (!role && themes.previous) role = RoleIn(*themes.previous, color);
    return role.value_or(UIThemeColor::Preserve);
}

std::string RichText(UIThemeColor role, std::string_view text) {
    // The tag carries the built-in colour of the role, not that of the loaded profile.
    return fmt::format("<color=#{}>{}</color>", Authored(role).ToHexRgba(), text);
}

void SetColor(Graphic& graphic, UIThemeColor role, float alpha) {
    graphic.SetColor(ColorFor(role).WithAlpha(alpha));
    // A binding on the same object is told the role as well, so that it agrees with the colour
    // just written.
    if (auto* binding = graphic.Owner().Get<UIThemeBinding>()) binding->SetColorRole(role);
}

}  // namespace cinder::UIThemeCatalog
