/*
 * Puts the stored settings into effect when an interface that carries this component starts, opens
 * or closes the settings window through the journal, and shows or hides the debug panels.
 */
#include "client/shell/settings/settings_menu_ui.h"

#include "client/shell/journal/journal_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {

void SettingsMenuUi::Describe(TypeBuilder<SettingsMenuUi>& type) {
    type.Field("debugInfoPanel", &SettingsMenuUi::_debugInfoPanel);
    type.Method("OpenSettings", &SettingsMenuUi::OpenSettings);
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
    if (!JournalUI::Instance) return;
    JournalUI::Instance->ButtonJournalEn();
    JournalUI::Instance->ButtonPanelSettings();
}

void SettingsMenuUi::CloseSettings() {
    if (JournalUI::Instance) JournalUI::Instance->ButtonJournalEx();
}

void SettingsMenuUi::ApplyShowDebugInfo() {
    // Inactive components are searched too, so the panel of an interface that is hidden now
    // already has the right state when it is shown.
    for (const SettingsMenuUi* window : Scenes::FindComponents<SettingsMenuUi>(Include::Inactive)) {
        SetShown(window->_debugInfoPanel, IsDebugInfoEnabled());
    }
}

}  // namespace cinder
