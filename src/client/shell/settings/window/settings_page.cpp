#include "client/shell/settings/window/settings_page.h"

#include <algorithm>
#include <array>

#include "base/format.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/ui_theme_panel.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/startup/services/error_reporter.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::array kFpsOptions{30, 45, 60, 75, 90, 120};
/// Where the slider stands for a stored rate that is not on it.
constexpr int kFallbackFpsIndex = 2;
constexpr std::array kGraphicsQualityKeys{"settings.graphics_quality_low", "settings.graphics_quality_medium",
                                          "settings.graphics_quality_high"};

void SwitchControlScheme() {
    SettingsMenuUi::ApplyJoystickVisibility();
    Service<NotificationOutlet>().ShowNotification(Settings::kHideJoysticks.IsOn() ? L::T("settings.controls_pc")
                                                                                   : L::T("settings.controls_phone"));
}

void ReleaseMicrophone() {
    if (VoiceGroupController::Instance) VoiceGroupController::Instance->MicUp();
}

struct FlagRow {
    std::string_view toggle;
    FlagSetting flag;
    void (*apply)() = nullptr;  ///< None for a flag that is read whenever it matters.
};

constexpr std::array kFlagRows{
    FlagRow{"ShowDebugInfo", Settings::kShowDebugInfo, SettingsMenuUi::ApplyShowDebugInfo},
    FlagRow{"DisableFloatingNumbers", Settings::kDisableFloatingNumbers},
    FlagRow{"DisableOverheadChat", Settings::kDisableOverheadChat, PlayerView::ApplyOverheadChatVisibilityToAll},
    FlagRow{"HideJoysticks", Settings::kHideJoysticks, SwitchControlScheme},
    FlagRow{"HideChat", Settings::kHideChat, SettingsMenuUi::ApplyChatVisibility},
    FlagRow{"HideNotifications", Settings::kHideNotifications},
    FlagRow{"HideMissionArrow", Settings::kHideMissionArrow},
    FlagRow{"MissionPathLine", Settings::kMissionPathLine},
    // TODO(WeaponRangeIndicator): apply with WeaponRangeIndicator::RefreshLocal
    FlagRow{"ShowWeaponRange", Settings::kShowWeaponRange},
    FlagRow{"TapToMove", Settings::kTapToMove},
    FlagRow{"AutoRotate", Settings::kAutoRotate, SettingsMenuUi::ApplyAutoRotation},
    FlagRow{"HideEnemyIndicators", Settings::kHideEnemyIndicators},
    FlagRow{"VoiceToggleMode", Settings::kVoiceToggleMode, ReleaseMicrophone},
    FlagRow{"LowHpVignette", Settings::kLowHpVignette},
};

SettingControls::SliderValue FrameRate() {
    return {
        .position =
            [] {
                const auto option = std::ranges::find(kFpsOptions, Settings::kFps.Value());
                return static_cast<float>(option == kFpsOptions.end() ? kFallbackFpsIndex
                                                                      : option - kFpsOptions.begin());
            },
        .change =
            [](float position) {
                Settings::kFps.Store(kFpsOptions.at(RoundToInt(position)));
                SettingsMenuUi::ApplyFPS();
            },
        .text = [] { return std::to_string(Settings::kFps.Value()); },
    };
}

SettingControls::SliderValue CameraHeight() {
    return {
        .position = [] { return Settings::kCameraHeight.Value(); },
        .change =
            [](float height) {
                Settings::kCameraHeight.Store(height);
                SettingsMenuUi::ApplyCameraHeight();
            },
        .text = [] { return FormatNumber(Settings::kCameraHeight.Value(), "0.0"); },
    };
}

SettingControls::SliderValue GraphicsQuality() {
    return {
        .position = [] { return static_cast<float>(Settings::kGraphicsQuality.Value()); },
        .change =
            [](float position) {
                Settings::kGraphicsQuality.Store(RoundToInt(position));
                SettingsMenuUi::ApplyGraphicsQuality();
            },
        .text = [] { return L::T(kGraphicsQualityKeys.at(Settings::kGraphicsQuality.Value())); },
    };
}

void SetCameraSmoothing(float share) {
    Settings::kCameraSmooth.Store(share);
    SettingsMenuUi::ApplyCameraSmoothing();
}

}  // namespace

void SettingsPage::Describe(TypeBuilder<SettingsPage>& type) {
    type.Method("StepResolution", &SettingsPage::StepResolution);
    type.Method("StepWindowMode", &SettingsPage::StepWindowMode);
    type.Method("ToggleDescription", &SettingsPage::ToggleDescription);
    type.Method("OnStuckButtonClicked", &SettingsPage::OnStuckButtonClicked);
    type.Method("OnCustomizeHudClicked", &SettingsPage::OnCustomizeHudClicked);
    type.Method("OnPhotoModeButtonClicked", &SettingsPage::OnPhotoModeButtonClicked);
    type.Method("OnKeyBindingsButtonClicked", &SettingsPage::OnKeyBindingsButtonClicked);
    type.Method("OnUiColorButtonClicked", &SettingsPage::OnUiColorButtonClicked);
    type.Method("OnUiTextColorButtonClicked", &SettingsPage::OnUiTextColorButtonClicked);
}

void SettingsPage::OnCreate() {
    if (SettingsMenuUi::HasWindowDisplaySettings()) _display.emplace();
    Owner().Part("Display").SetActive(_display.has_value());
    Owner().Part("HideJoysticks").SetActive(SettingsMenuUi::IsDesktopPlatform());
    Owner().Part("KeyBindings").SetActive(SettingsMenuUi::IsDesktopPlatform());
    BindToggles();
    BindSliders();
}

void SettingsPage::OnEnable() {
    Refresh();
    Listen(SettingsMenuUi::OnReloaded(), &SettingsPage::Refresh);
    Listen(LocalizationManager::OnLanguageChanged(), &SettingsPage::Refresh);
}

void SettingsPage::BindToggles() {
    for (const FlagRow& row : kFlagRows) _controls.BindFlag(Owner().Part<Toggle>(row.toggle), row.flag, row.apply);
    _controls.BindToggle(Owner().Part<Toggle>("ErrorReports"), ErrorReporter::Consent, ErrorReporter::SetConsent);
    _controls.BindToggle(Owner().Part<Toggle>("DynamicShadows"), DynamicWorldShadows::ShadowsEnabled,
                         DynamicWorldShadows::SetEnabled);
}

void SettingsPage::BindSliders() {
    const Object& page = Owner();
    _controls.BindSlider(page.Part("Fps"), FrameRate());
    _controls.BindSlider(page.Part("GraphicsQuality"), GraphicsQuality());
    _controls.BindSlider(page.Part("CameraHeight"), CameraHeight());
    _controls.BindShare(page.Part("CameraSmooth"), [] { return Settings::kCameraSmooth.Value(); }, SetCameraSmoothing);
    _controls.BindShare(page.Part("VoiceVolume"), VoiceVolume::SavedVolume, VoiceVolume::SetVolume);
}

void SettingsPage::Refresh() {
    _controls.Refresh();
    if (!_display) return;
    Owner().Part<Label>("Resolution/Value").SetText(_display->ResolutionText());
    Owner().Part<Label>("WindowMode/Value").SetText(_display->WindowModeText());
}

void SettingsPage::StepResolution(int direction) {
    _display.value().StepResolution(direction);
    Refresh();
}

void SettingsPage::StepWindowMode(int direction) {
    _display.value().StepWindowMode(direction);
    Refresh();
}

void SettingsPage::ToggleDescription(std::string_view name) {
    Object& description = Owner().Part(name).Part("Description");
    description.SetActive(!description.IsActiveSelf());
}

void SettingsPage::OnStuckButtonClicked() {
    SettingsMenuUi::CloseSettings();
    if (MenuGameOnline::Instance) MenuGameOnline::Instance->StartStuckRescue();
}

void SettingsPage::OnCustomizeHudClicked() {
    // The editor closes the journal, and opens it on this tab again.
    HudLayoutEditor::Open();
}

void SettingsPage::OnPhotoModeButtonClicked() {
    if (MenuGameOnline::Instance) MenuGameOnline::Instance->FotoRegime();
}

void SettingsPage::OnKeyBindingsButtonClicked() {
    KeyBindingsPanel::Open();
}

void SettingsPage::OnUiColorButtonClicked() {
    UiThemePanel::Open(UiThemePanel::Mode::Interface);
}

void SettingsPage::OnUiTextColorButtonClicked() {
    UiThemePanel::Open(UiThemePanel::Mode::Text);
}

}  // namespace cinder
