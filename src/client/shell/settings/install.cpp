#include "client/shell/settings/install.h"

#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/application.h"

namespace cinder {

void InstallSettings(Application& app) {
    app.RegisterComponents<SettingsMenuUi>();
    app.AddStartupStep(StartupPhase::BeforeFirstScene, SettingsMenuUi::ApplyMuteAllSound);
}

}  // namespace cinder
