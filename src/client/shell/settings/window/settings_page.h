#pragma once

#include <optional>
#include <string_view>

#include "client/shell/settings/window/display_settings.h"
#include "client/shell/settings/window/setting_controls.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Slider;
class Toggle;

/// The controls of the journal's settings tab, beyond those of `MenuSettingsUi`. It wakes when the tab is first opened.
/// Every change is stored and takes effect at once.
class SettingsPage final : public Component {
public:
    static void Describe(TypeBuilder<SettingsPage>& type);

    void PrevResolution() { StepResolution(-1); }
    void NextResolution() { StepResolution(1); }
    void PrevWindowMode() { StepWindowMode(-1); }
    void NextWindowMode() { StepWindowMode(1); }
    void ToggleDescription(std::string_view name);

    void OnFpsSliderChanged(float position);
    void OnCameraHeightChanged(float height);
    void OnCameraSmoothChanged(float share);
    void OnVoiceVolumeChanged(float volume);
    void OnGraphicsQualityChanged(float position);

    void OnShowDebugInfoChanged(bool on);
    void OnDisableFloatingNumbersChanged(bool on);
    void OnDisableOverheadChatChanged(bool on);
    void OnHideJoysticksChanged(bool on);
    void OnHideChatChanged(bool on);
    void OnHideNotificationsChanged(bool on);
    void OnHideMissionArrowChanged(bool on);
    void OnMissionPathLineChanged(bool on);
    void OnShowWeaponRangeChanged(bool on);
    void OnTapToMoveChanged(bool on);
    void OnAutoRotateChanged(bool on);
    void OnHideEnemyIndicatorsChanged(bool on);
    void OnVoiceToggleModeChanged(bool on);
    void OnLowHpVignetteChanged(bool on);
    void OnErrorReportsChanged(bool on);
    void OnDynamicShadowsChanged(bool on);

    void OnStuckButtonClicked();
    void OnCustomizeHudClicked();
    void OnPhotoModeButtonClicked();
    void OnKeyBindingsButtonClicked();
    void OnUiColorButtonClicked();
    void OnUiTextColorButtonClicked();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    void BindToggles();
    void BindSliders();
    void Refresh();
    /// The photo mode button turns it off while it is on, as it does when the journal stays open over the picture.
    void ShowPhotoModeAction();

    void StepResolution(int direction);
    void StepWindowMode(int direction);

    Ref<Object> _pcDisplaySettingsRoot;
    Ref<Label> _resolutionValueText;
    Ref<Label> _windowModeValueText;
    Ref<Slider> _fpsSlider;
    Ref<Label> _fpsValueText;
    Ref<Slider> _graphicsQualitySlider;
    Ref<Label> _graphicsQualityValueText;
    Ref<Slider> _cameraHeightSlider;
    Ref<Label> _cameraValueText;
    Ref<Slider> _cameraSmoothSlider;
    Ref<Label> _cameraSmoothValueText;
    Ref<Slider> _voiceVolumeSlider;
    Ref<Label> _voiceVolumeValueText;
    Ref<Toggle> _showDebugInfoToggle;
    Ref<Toggle> _disableFloatingNumbersToggle;
    Ref<Toggle> _disableOverheadChatToggle;
    Ref<Toggle> _hideJoysticksToggle;
    Ref<Toggle> _hideChatToggle;
    Ref<Toggle> _hideNotificationsToggle;
    Ref<Toggle> _hideMissionArrowToggle;
    Ref<Toggle> _missionPathLineToggle;
    Ref<Toggle> _showWeaponRangeToggle;
    Ref<Toggle> _tapToMoveToggle;
    Ref<Toggle> _autoRotateToggle;
    Ref<Toggle> _hideEnemyIndicatorsToggle;
    Ref<Toggle> _voiceToggleModeToggle;
    Ref<Toggle> _lowHpVignetteToggle;
    Ref<Toggle> _errorReportsToggle;
    Ref<Toggle> _dynamicShadowsToggle;
    Ref<Object> _keyBindingsRow;
    Ref<Object> _photoModeButton;

    SettingControls _controls;
    std::optional<DisplaySettings> _display;  ///< Only where there is a window to size.
    std::optional<bool> _photoModeShown;      ///< Whether the photo mode button says it turns the mode off.
};

}  // namespace cinder
