#pragma once

#include <optional>
#include <string_view>

#include "client/shell/settings/window/display_settings.h"
#include "client/shell/settings/window/setting_controls.h"
#include "engine/scene/component.h"

namespace cinder {

/// The controls of the journal's settings tab, beyond those of `MenuSettingsUi`. It wakes when the tab is first opened.
class SettingsPage final : public Component {
public:
    static void Describe(TypeBuilder<SettingsPage>& type);

private:
    void OnCreate() override;
    void OnEnable() override;

    void BindToggles();
    void BindSliders();
    void Refresh();

    void StepResolution(int direction);
    void StepWindowMode(int direction);
    void ToggleDescription(std::string_view name);

    void OnStuckButtonClicked();
    void OnCustomizeHudClicked();
    void OnPhotoModeButtonClicked();
    void OnKeyBindingsButtonClicked();
    void OnUiColorButtonClicked();
    void OnUiTextColorButtonClicked();

    SettingControls _controls;
    std::optional<DisplaySettings> _display;  ///< Only where there is a window to size.
};

}  // namespace cinder
