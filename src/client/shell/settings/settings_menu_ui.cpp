#include "client/shell/settings/settings_menu_ui.h"

#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void SettingsMenuUi::Describe(TypeBuilder<SettingsMenuUi>& type) {
    type.Field("debugInfoPanel", &SettingsMenuUi::_debugInfoPanel);
}

void SettingsMenuUi::OnStart() {
    ApplyFPS();
    ApplyCameraHeight();
    ApplyShowDebugInfo();
    ApplyMuteAllSound();
    ApplyAutoRotation();
    ApplyDisplaySettings();
}

void SettingsMenuUi::OpenSettings() {
    // TODO(JournalUI): open it on the settings tab
}

void SettingsMenuUi::CloseSettings() {
    // TODO(JournalUI): close it
}

void SettingsMenuUi::ApplyShowDebugInfo() {
    for (const SettingsMenuUi* window : Scenes::FindComponents<SettingsMenuUi>(Include::Inactive)) {
        window->_debugInfoPanel->SetActive(IsDebugInfoEnabled());
    }
}

}  // namespace cinder
