#include "client/shell/settings/window/settings_page.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "base/format.h"
#include "client/combat/attack/weapon_range_indicator.h"
#include "client/outlets/missions_outlet.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/social_outlet.h"
#include "client/player/view/camera/mobile_render_scale.h"
#include "client/player/view/player_view.h"
#include "client/shell/audio/voice/voice_group_controller.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/ui_theme_panel.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/key_bindings_panel.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/startup/services/error_reporter.h"
#include "client/world/light/dynamic_world_shadows.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// The rates that the slider steps over.
constexpr std::array fpsOptions{30, 45, 60, 75, 90, 120};
constexpr std::array GraphicsQualityKeys{"settings.graphics_quality_low", "settings.graphics_quality_medium",
                                         "settings.graphics_quality_high"};

/// Where the slider stands for a stored rate that is not on it.
constexpr int kFallbackFpsIndex = 2;

SettingControls::SliderValue FrameRate() {
    return {
        .position =
            [] {
                const auto option = std::ranges::find(fpsOptions, Settings::kFps.Value());
                return static_cast<float>(option == fpsOptions.end() ? kFallbackFpsIndex : option - fpsOptions.begin());
            },
        .text = [] { return std::to_string(Settings::kFps.Value()); },
    };
}

SettingControls::SliderValue CameraHeight() {
    return {
        .position = [] { return Settings::kCameraHeight.Value(); },
        .text = [] { return FormatNumber(Settings::kCameraHeight.Value(), "0.0"); },
    };
}

SettingControls::SliderValue GraphicsQuality() {
    return {
        .position = [] { return static_cast<float>(Settings::kGraphicsQuality.Value()); },
        .text = [] { return L::T(GraphicsQualityKeys.at(Settings::kGraphicsQuality.Value())); },
    };
}

}  // namespace

void SettingsPage::Describe(TypeBuilder<SettingsPage>& type) {
    type.Method("PrevResolution", &SettingsPage::PrevResolution);
    type.Method("NextResolution", &SettingsPage::NextResolution);
    type.Method("PrevWindowMode", &SettingsPage::PrevWindowMode);
    type.Method("NextWindowMode", &SettingsPage::NextWindowMode);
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
    // A desktop window does not turn with the device.
    Owner().Part("AutoRotate").SetActive(!SettingsMenuUi::IsDesktopPlatform());
    // A setting of a feature that this game does not have is kept as stored, but not offered.
    Owner().Part("HideChat").SetActive(Service<SocialOutlet>().HasChatPanel());
    const bool missionGuidance = Service<MissionsOutlet>().HasMissionGuidance();
    Owner().Part("HideMissionArrow").SetActive(missionGuidance);
    Owner().Part("MissionPathLine").SetActive(missionGuidance);
    BindToggles();
    BindSliders();
}

void SettingsPage::OnEnable() {
    Refresh();
    Listen(SettingsMenuUi::OnReloaded(), &SettingsPage::Refresh);
    Listen(LocalizationManager::OnLanguageChanged(), &SettingsPage::Refresh);
}

void SettingsPage::BindToggles() {
    using Handler = void (SettingsPage::*)(bool);
    const auto bind = [this](std::string_view name, std::function<bool()> isOn, Handler handler) {
        _controls.BindToggle(Owner().Part<Toggle>(name), std::move(isOn),
                             [this, handler](bool on) { (this->*handler)(on); });
    };
    const auto flag = [](FlagSetting setting) { return [setting] { return setting.IsOn(); }; };
    bind("ShowDebugInfo", flag(Settings::kShowDebugInfo), &SettingsPage::OnShowDebugInfoChanged);
    bind("DisableFloatingNumbers", flag(Settings::kDisableFloatingNumbers),
         &SettingsPage::OnDisableFloatingNumbersChanged);
    bind("DisableOverheadChat", flag(Settings::kDisableOverheadChat), &SettingsPage::OnDisableOverheadChatChanged);
    bind("HideJoysticks", flag(Settings::kHideJoysticks), &SettingsPage::OnHideJoysticksChanged);
    bind("HideChat", flag(Settings::kHideChat), &SettingsPage::OnHideChatChanged);
    bind("HideNotifications", flag(Settings::kHideNotifications), &SettingsPage::OnHideNotificationsChanged);
    bind("HideMissionArrow", flag(Settings::kHideMissionArrow), &SettingsPage::OnHideMissionArrowChanged);
    bind("MissionPathLine", flag(Settings::kMissionPathLine), &SettingsPage::OnMissionPathLineChanged);
    bind("ShowWeaponRange", flag(Settings::kShowWeaponRange), &SettingsPage::OnShowWeaponRangeChanged);
    bind("TapToMove", flag(Settings::kTapToMove), &SettingsPage::OnTapToMoveChanged);
    bind("AutoRotate", flag(Settings::kAutoRotate), &SettingsPage::OnAutoRotateChanged);
    bind("HideEnemyIndicators", flag(Settings::kHideEnemyIndicators), &SettingsPage::OnHideEnemyIndicatorsChanged);
    bind("VoiceToggleMode", SettingsMenuUi::VoiceToggleMode, &SettingsPage::OnVoiceToggleModeChanged);
    bind("LowHpVignette", SettingsMenuUi::LowHpVignetteEnabled, &SettingsPage::OnLowHpVignetteChanged);
    bind("ErrorReports", ErrorReporter::Consent, &SettingsPage::OnErrorReportsChanged);
    bind("DynamicShadows", DynamicWorldShadows::ShadowsEnabled, &SettingsPage::OnDynamicShadowsChanged);
}

void SettingsPage::BindSliders() {
    using Handler = void (SettingsPage::*)(float);
    const auto handle = [this](Handler handler) { return [this, handler](float value) { (this->*handler)(value); }; };
    const Object& page = Owner();
    _controls.BindSlider(page.Part("Fps"), FrameRate(), handle(&SettingsPage::OnFpsSliderChanged));
    _controls.BindSlider(page.Part("GraphicsQuality"), GraphicsQuality(),
                         handle(&SettingsPage::OnGraphicsQualityChanged));
    _controls.BindSlider(page.Part("CameraHeight"), CameraHeight(), handle(&SettingsPage::OnCameraHeightChanged));
    _controls.BindShare(
        page.Part("CameraSmooth"), [] { return Settings::kCameraSmooth.Value(); },
        handle(&SettingsPage::OnCameraSmoothChanged));
    _controls.BindShare(page.Part("VoiceVolume"), VoiceVolume::SavedVolume,
                        handle(&SettingsPage::OnVoiceVolumeChanged));
}

void SettingsPage::Refresh() {
    _controls.Refresh();
    ShowPhotoModeAction();
    if (!_display) return;
    Owner().Part<Label>("Resolution/Value").SetText(_display->ResolutionText());
    Owner().Part<Label>("WindowMode/Value").SetText(_display->WindowModeText());
}

void SettingsPage::OnFrame() {
    ShowPhotoModeAction();
    // The desktop sizes a window that fills the display a frame or two after the choice.
    if (_display) Owner().Part<Label>("Resolution/Value").SetText(_display->ResolutionText());
}

void SettingsPage::ShowPhotoModeAction() {
    const bool on = MenuGameOnline::Instance && MenuGameOnline::Instance->IsPhotoMode();
    if (_photoModeShown == on) return;
    _photoModeShown = on;
    LocalizedText::Bind(Owner().Part("PhotoMode").Part<Label>("Go/Label"),
                        on ? "settings.photo_mode_stop" : "settings.photo_mode_go");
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
    Object& row = Owner().Part(name);
    Object& description = row.Part("Description");
    const bool unfolds = !description.IsActiveSelf();
    description.SetActive(unfolds);
    // The note of the lowest row in view would otherwise unfold out of sight.
    if (!unfolds) return;
    if (auto* page = row.FindInParents<ScrollView>()) page->Reveal(row.Require<UiRect>());
}

// Sliders ------------------------------------------------------------------------------------------------------------

void SettingsPage::OnFpsSliderChanged(float position) {
    const int index = Clamp(RoundToInt(position), 0, static_cast<int>(fpsOptions.size()) - 1);
    Settings::kFps.Store(fpsOptions.at(index));
    SettingsMenuUi::ApplyFPS();
}

void SettingsPage::OnCameraHeightChanged(float height) {
    Settings::kCameraHeight.Store(height);
    SettingsMenuUi::ApplyCameraHeight();
}

void SettingsPage::OnCameraSmoothChanged(float share) {
    Settings::kCameraSmooth.Store(share);
    SettingsMenuUi::ApplyCameraSmoothing();
}

void SettingsPage::OnVoiceVolumeChanged(float volume) {
    VoiceVolume::SetVolume(volume);
}

void SettingsPage::OnGraphicsQualityChanged(float position) {
    MobileRenderScale::SetQuality(RoundToInt(position));
}

// Toggles ------------------------------------------------------------------------------------------------------------

void SettingsPage::OnShowDebugInfoChanged(bool on) {
    Settings::kShowDebugInfo.Store(on);
    SettingsMenuUi::ApplyShowDebugInfo();
}

void SettingsPage::OnDisableFloatingNumbersChanged(bool on) {
    Settings::kDisableFloatingNumbers.Store(on);
}

void SettingsPage::OnDisableOverheadChatChanged(bool on) {
    Settings::kDisableOverheadChat.Store(on);
    PlayerView::ApplyOverheadChatVisibilityToAll();
}

void SettingsPage::OnHideJoysticksChanged(bool on) {
    Settings::kHideJoysticks.Store(on);
    SettingsMenuUi::ApplyJoystickVisibility();
    Service<NotificationOutlet>().Say(on ? "settings.controls_pc" : "settings.controls_phone");
}

void SettingsPage::OnHideChatChanged(bool on) {
    Settings::kHideChat.Store(on);
    SettingsMenuUi::ApplyChatVisibility();
}

void SettingsPage::OnHideNotificationsChanged(bool on) {
    Settings::kHideNotifications.Store(on);
}

void SettingsPage::OnHideMissionArrowChanged(bool on) {
    Settings::kHideMissionArrow.Store(on);
}

void SettingsPage::OnMissionPathLineChanged(bool on) {
    Settings::kMissionPathLine.Store(on);
}

void SettingsPage::OnShowWeaponRangeChanged(bool on) {
    Settings::kShowWeaponRange.Store(on);
    WeaponRangeIndicator::RefreshLocal();
}

void SettingsPage::OnTapToMoveChanged(bool on) {
    Settings::kTapToMove.Store(on);
}

void SettingsPage::OnAutoRotateChanged(bool on) {
    Settings::kAutoRotate.Store(on);
    SettingsMenuUi::ApplyAutoRotation();
}

void SettingsPage::OnHideEnemyIndicatorsChanged(bool on) {
    Settings::kHideEnemyIndicators.Store(on);
}

void SettingsPage::OnVoiceToggleModeChanged(bool on) {
    SettingsMenuUi::SetVoiceToggleMode(on);
    if (VoiceGroupController::Instance) VoiceGroupController::Instance->MicUp();
}

void SettingsPage::OnLowHpVignetteChanged(bool on) {
    SettingsMenuUi::SetLowHpVignetteEnabled(on);
}

void SettingsPage::OnErrorReportsChanged(bool on) {
    ErrorReporter::SetConsent(on);
}

void SettingsPage::OnDynamicShadowsChanged(bool on) {
    DynamicWorldShadows::SetEnabled(on);
}

// Buttons ------------------------------------------------------------------------------------------------------------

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
