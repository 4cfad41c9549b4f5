/*
 * Wires the theme into the application by registering its components and adding two startup steps.
 * The catalogue is refreshed in the earlier step; the player's hue shift and text colour are
 * loaded in the later one. After that a persistent runner ticks both every frame, and each decides
 * for itself whether a pass is due.
 */
#include "client/shell/theme/install.h"

#include "client/shell/theme/bindings/ui_selectable_theme.h"
#include "client/shell/theme/bindings/ui_theme_accent.h"
#include "client/shell/theme/bindings/ui_theme_binding.h"
#include "client/shell/theme/bindings/ui_theme_target.h"
#include "client/shell/theme/bindings/ui_world_text_theme.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/shell/theme/world_nameplate_settings_row.h"
#include "engine/scene/application.h"
#include "engine/scene/singleton.h"

namespace cinder {
namespace {

/// Drives the passes that find newly shown images and labels.
class UiThemeRunner final : public Component {
    void OnFrame() override {
        UiTheme::Tick();
        UiTextTheme::Tick();
    }
};

}  // namespace

void InstallTheme(Application& app) {
    app.RegisterComponents<UISelectableTheme, UiThemeAccent, UIThemeBinding, UiThemeTarget, UIWorldTextTheme,
                           WorldNameplateSettingsRow>();
    app.AddStartupStep(StartupPhase::BeforeFirstScene, [] { UIThemeCatalog::Refresh(); });
    app.AddStartupStep(StartupPhase::AfterFirstScene, [] {
        // Boot() loads the stored shift itself, so only the text option needs a separate load.
        UiTheme::Boot();
        UiTextTheme::ReloadFromPreferences();
        CreatePersistentComponent<UiThemeRunner>();
    });
}

}  // namespace cinder
