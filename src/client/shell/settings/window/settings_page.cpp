/*
 * Runs the settings page: it decides which rows are offered, binds toggles and sliders to their
 * settings, and answers the buttons. OnCreate settles the rows by platform and game features and
 * binds the controls; OnEnable shows the present values and listens for reloaded settings and a
 * new language. A change by the player goes to a handler, which stores the value or passes it to
 * its owner, and calls an apply step where there is one. Slider labels then read the value back.
 * Window size and mode go through _display, which exists only where the platform has such
 * settings.
 */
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
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Switches the object that owns the toggle, not the toggle alone. A toggle that the template lacks
// is passed over.
void ShowControl(const Ref<Toggle>& toggle, bool shown) {
    if (toggle) toggle->Owner().SetActive(shown);
}

/// The rates that the slider steps over.
constexpr std::array fpsOptions{30, 45, 60, 75, 90, 120};
// The stored quality is the index into this list, 0 for low and 2 for high, so the order must not
// change.
constexpr std::array GraphicsQualityKeys{"settings.graphics_quality_low", "settings.graphics_quality_medium",
                                         "settings.graphics_quality_high"};

/// Where the slider stands for a stored rate that is not on it.
constexpr int kFallbackFpsIndex = 2;

// The slider's position is an index into fpsOptions, not a rate, while the text is the stored rate
// itself. A stored 90 puts the slider at 4; a stored 50 is not in the list, so the slider stands
// at 2, the place of 60, and the label still says 50.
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

// Here the position is the height itself, so the slider's own range has to be in the units of the
// setting.
SettingControls::SliderValue CameraHeight() {
    return {
        .position = [] { return Settings::kCameraHeight.Value(); },
        .text = [] { return FormatNumber(Settings::kCameraHeight.Value(), "0.0"); },
    };
}

// The position is the stored quality as a number. The text looks it up with at, which throws
// outside 0 to 2, so the stored quality has to stay within the list of keys.
SettingControls::SliderValue GraphicsQuality() {
    return {
        .position = [] { return static_cast<float>(Settings::kGraphicsQuality.Value()); },
        .text = [] { return L::T(GraphicsQualityKeys.at(Settings::kGraphicsQuality.Value())); },
    };
}

}  // namespace

void SettingsPage::Describe(TypeBuilder<SettingsPage>& type) {
    type.Field("pcDisplaySettingsRoot", &SettingsPage::_pcDisplaySettingsRoot);
    type.Field("resolutionValueText", &SettingsPage::_resolutionValueText);
    type.Field("windowModeValueText", &SettingsPage::_windowModeValueText);
    type.Field("fpsSlider", &SettingsPage::_fpsSlider);
    type.Field("fpsValueText", &SettingsPage::_fpsValueText);
    type.Field("graphicsQualitySlider", &SettingsPage::_graphicsQualitySlider);
    type.Field("graphicsQualityValueText", &SettingsPage::_graphicsQualityValueText);
    type.Field("cameraHeightSlider", &SettingsPage::_cameraHeightSlider);
    type.Field("cameraValueText", &SettingsPage::_cameraValueText);
    type.Field("cameraSmoothSlider", &SettingsPage::_cameraSmoothSlider);
    type.Field("cameraSmoothValueText", &SettingsPage::_cameraSmoothValueText);
    type.Field("voiceVolumeSlider", &SettingsPage::_voiceVolumeSlider);
    type.Field("voiceVolumeValueText", &SettingsPage::_voiceVolumeValueText);
    type.Field("showDebugInfoToggle", &SettingsPage::_showDebugInfoToggle);
    type.Field("disableFloatingNumbersToggle", &SettingsPage::_disableFloatingNumbersToggle);
    type.Field("disableOverheadChatToggle", &SettingsPage::_disableOverheadChatToggle);
    type.Field("hideJoysticksToggle", &SettingsPage::_hideJoysticksToggle);
    type.Field("hideChatToggle", &SettingsPage::_hideChatToggle);
    type.Field("hideNotificationsToggle", &SettingsPage::_hideNotificationsToggle);
    type.Field("hideMissionArrowToggle", &SettingsPage::_hideMissionArrowToggle);
    type.Field("missionPathLineToggle", &SettingsPage::_missionPathLineToggle);
    type.Field("showWeaponRangeToggle", &SettingsPage::_showWeaponRangeToggle);
    type.Field("tapToMoveToggle", &SettingsPage::_tapToMoveToggle);
    type.Field("autoRotateToggle", &SettingsPage::_autoRotateToggle);
    type.Field("hideEnemyIndicatorsToggle", &SettingsPage::_hideEnemyIndicatorsToggle);
    type.Field("voiceToggleModeToggle", &SettingsPage::_voiceToggleModeToggle);
    type.Field("lowHpVignetteToggle", &SettingsPage::_lowHpVignetteToggle);
    type.Field("errorReportsToggle", &SettingsPage::_errorReportsToggle);
    type.Field("dynamicShadowsToggle", &SettingsPage::_dynamicShadowsToggle);
    type.Field("keyBindingsRow", &SettingsPage::_keyBindingsRow);
    type.Field("photoModeButton", &SettingsPage::_photoModeButton);
    // The buttons' handlers are registered by name, whereas the toggles and sliders above are
    // registered as fields and get their handlers in BindToggles and BindSliders.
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
    // Whether _display exists is settled here once. Later code either tests it or, in the step
    // methods, counts on it.
    if (SettingsMenuUi::HasWindowDisplaySettings()) _display.emplace();
    SetShown(_pcDisplaySettingsRoot, _display.has_value());
    // The choice to hide the sticks and the row of key bindings are offered on the desktop alone.
    ShowControl(_hideJoysticksToggle, SettingsMenuUi::IsDesktopPlatform());
    SetShown(_keyBindingsRow, SettingsMenuUi::IsDesktopPlatform());
    // A desktop window does not turn with the device.
    ShowControl(_autoRotateToggle, !SettingsMenuUi::IsDesktopPlatform());
    // A setting of a feature that this game does not have is kept as stored, but not offered.
    ShowControl(_hideChatToggle, Service<SocialOutlet>().HasChatPanel());
    // The arrow and the path line depend on the same feature, so one answer decides both rows.
    const bool missionGuidance = Service<MissionsOutlet>().HasMissionGuidance();
    ShowControl(_hideMissionArrowToggle, missionGuidance);
    ShowControl(_missionPathLineToggle, missionGuidance);
    // Binding comes after the rows are shown or hidden but does not depend on it: a hidden toggle
    // is bound too, and Refresh keeps it in step with its setting.
    BindToggles();
    BindSliders();
}

void SettingsPage::OnEnable() {
    // The values may have changed while the page was disabled, when nothing here was refreshing
    // them, so they are shown before the page starts to listen.
    Refresh();
    Listen(SettingsMenuUi::OnReloaded(), &SettingsPage::Refresh);
    // The names of the graphics quality and of the window mode are translated when they are set,
    // so a new language needs a full refresh.
    Listen(LocalizationManager::OnLanguageChanged(), &SettingsPage::Refresh);
}

void SettingsPage::BindToggles() {
    using Handler = void (SettingsPage::*)(bool);
    // Joins a toggle to a getter and to a member function of this page. The handler is held as a
    // member pointer and called on this; a toggle that the template lacks is skipped, so each line
    // below may name an optional control.
    const auto bind = [this](const Ref<Toggle>& toggle, std::function<bool()> isOn, Handler handler) {
        if (toggle) _controls.BindToggle(*toggle, std::move(isOn), [this, handler](bool on) { (this->*handler)(on); });
    };
    // The setting is captured by value, because the getter is kept in _controls and runs long
    // after this call has ended.
    const auto flag = [](FlagSetting setting) { return [setting] { return setting.IsOn(); }; };
    bind(_showDebugInfoToggle, flag(Settings::kShowDebugInfo), &SettingsPage::OnShowDebugInfoChanged);
    bind(_disableFloatingNumbersToggle, flag(Settings::kDisableFloatingNumbers),
         &SettingsPage::OnDisableFloatingNumbersChanged);
    bind(_disableOverheadChatToggle, flag(Settings::kDisableOverheadChat), &SettingsPage::OnDisableOverheadChatChanged);
    bind(_hideJoysticksToggle, flag(Settings::kHideJoysticks), &SettingsPage::OnHideJoysticksChanged);
    bind(_hideChatToggle, flag(Settings::kHideChat), &SettingsPage::OnHideChatChanged);
    bind(_hideNotificationsToggle, flag(Settings::kHideNotifications), &SettingsPage::OnHideNotificationsChanged);
    bind(_hideMissionArrowToggle, flag(Settings::kHideMissionArrow), &SettingsPage::OnHideMissionArrowChanged);
    bind(_missionPathLineToggle, flag(Settings::kMissionPathLine), &SettingsPage::OnMissionPathLineChanged);
    bind(_showWeaponRangeToggle, flag(Settings::kShowWeaponRange), &SettingsPage::OnShowWeaponRangeChanged);
    bind(_tapToMoveToggle, flag(Settings::kTapToMove), &SettingsPage::OnTapToMoveChanged);
    bind(_autoRotateToggle, flag(Settings::kAutoRotate), &SettingsPage::OnAutoRotateChanged);
    bind(_hideEnemyIndicatorsToggle, flag(Settings::kHideEnemyIndicators), &SettingsPage::OnHideEnemyIndicatorsChanged);
    // From here on the getters belong to other classes instead of reading a flag directly. Each is
    // paired with a handler that writes through the same class; a new pair has to match in the
    // same way, or the toggle would show something other than what it changes.
    bind(_voiceToggleModeToggle, SettingsMenuUi::VoiceToggleMode, &SettingsPage::OnVoiceToggleModeChanged);
    bind(_lowHpVignetteToggle, SettingsMenuUi::LowHpVignetteEnabled, &SettingsPage::OnLowHpVignetteChanged);
    bind(_errorReportsToggle, ErrorReporter::Consent, &SettingsPage::OnErrorReportsChanged);
    bind(_dynamicShadowsToggle, DynamicWorldShadows::ShadowsEnabled, &SettingsPage::OnDynamicShadowsChanged);
}

void SettingsPage::BindSliders() {
    using Handler = void (SettingsPage::*)(float);
    // Both the slider and its label must be present; with only one of them, the setting is left
    // unbound.
    const auto slider = [this](const Ref<Slider>& control, const Ref<Label>& valueText,
                               SettingControls::SliderValue value, Handler handler) {
        if (control && valueText)
            _controls.BindSlider(*control, *valueText, std::move(value),
                                 [this, handler](float v) { (this->*handler)(v); });
    };
    // The same for values from 0 to 1, whose label is a percentage: a smoothing of 0.35 reads 35%.
    const auto share = [this](const Ref<Slider>& control, const Ref<Label>& valueText, std::function<float()> value,
                              Handler handler) {
        if (control && valueText)
            _controls.BindShare(*control, *valueText, std::move(value),
                                [this, handler](float v) { (this->*handler)(v); });
    };
    slider(_fpsSlider, _fpsValueText, FrameRate(), &SettingsPage::OnFpsSliderChanged);
    slider(_graphicsQualitySlider, _graphicsQualityValueText, GraphicsQuality(),
           &SettingsPage::OnGraphicsQualityChanged);
    slider(_cameraHeightSlider, _cameraValueText, CameraHeight(), &SettingsPage::OnCameraHeightChanged);
    share(
        _cameraSmoothSlider, _cameraSmoothValueText, [] { return Settings::kCameraSmooth.Value(); },
        &SettingsPage::OnCameraSmoothChanged);
    share(_voiceVolumeSlider, _voiceVolumeValueText, VoiceVolume::SavedVolume, &SettingsPage::OnVoiceVolumeChanged);
}

// Shows what is stored and changes no setting, so it can run on any event. Without _display the
// work ends after the photo button, as there is no size or mode to show.
void SettingsPage::Refresh() {
    _controls.Refresh();
    ShowPhotoModeAction();
    if (!_display) return;
    if (_resolutionValueText) _resolutionValueText->SetText(_display->ResolutionText());
    if (_windowModeValueText) _windowModeValueText->SetText(_display->WindowModeText());
}

void SettingsPage::OnFrame() {
    // Photo mode can start or end without this page's button, so its state is asked for on each
    // frame.
    ShowPhotoModeAction();
    // The desktop sizes a window that fills the display a frame or two after the choice.
    if (_display && _resolutionValueText) _resolutionValueText->SetText(_display->ResolutionText());
}

// The label is bound again only when the state differs from the one last shown, which keeps the
// call on every frame cheap. With no MenuGameOnline, photo mode counts as off.
void SettingsPage::ShowPhotoModeAction() {
    const bool on = MenuGameOnline::Instance && MenuGameOnline::Instance->IsPhotoMode();
    if (_photoModeShown == on || !_photoModeButton) return;
    // Recorded only past the test for the button, so a state that no button has shown is not taken
    // as shown.
    _photoModeShown = on;
    LocalizedText::Bind(_photoModeButton->Part<Label>("Label"),
                        on ? "settings.photo_mode_stop" : "settings.photo_mode_go");
}

// value() throws when there is no _display, so this may be reached only where the window settings
// are offered. The step itself applies and stores the new size.
void SettingsPage::StepResolution(int direction) {
    _display.value().StepResolution(direction);
    Refresh();
}

void SettingsPage::StepWindowMode(int direction) {
    _display.value().StepWindowMode(direction);
    // A new mode can change both texts: in a mode that fills the display, the size shown is that
    // of the screen and not the chosen one.
    Refresh();
}

// Folds or unfolds the note of one row. The name must be that of a part under this page's object,
// and that part needs its own part called Description.
void SettingsPage::ToggleDescription(std::string_view name) {
    Object& row = Owner().Part(name);
    Object& description = row.Part("Description");
    const bool unfolds = !description.IsActiveSelf();
    description.SetActive(unfolds);
    // The note of the lowest row in view would otherwise unfold out of sight.
    if (!unfolds) return;
    // The whole row is brought into view, so its control stays visible along with the note. A row
    // outside a scroll view unfolds without scrolling.
    if (auto* page = row.FindInParents<ScrollView>()) page->Reveal(row.Require<UiRect>());
}

// Sliders ------------------------------------------------------------------------------------------------------------

void SettingsPage::OnFpsSliderChanged(float position) {
    // The position is an index, rounded to the nearest option and kept from 0 to 5: 3.6 becomes 4,
    // which is 90 frames, and 7 becomes 5, which is 120.
    const int index = Clamp(RoundToInt(position), 0, static_cast<int>(fpsOptions.size()) - 1);
    Settings::kFps.Store(fpsOptions.at(index));
    SettingsMenuUi::ApplyFPS();
}

void SettingsPage::OnCameraHeightChanged(float height) {
    // The height is stored as the slider gives it, with no rounding or clamping at this point. It
    // is stored first because the apply step is given no value.
    Settings::kCameraHeight.Store(height);
    SettingsMenuUi::ApplyCameraHeight();
}

void SettingsPage::OnCameraSmoothChanged(float share) {
    Settings::kCameraSmooth.Store(share);
    SettingsMenuUi::ApplyCameraSmoothing();
}

void SettingsPage::OnVoiceVolumeChanged(float volume) {
    // The label reads VoiceVolume::SavedVolume as soon as this returns, so the new volume has to
    // be saved by then.
    VoiceVolume::SetVolume(volume);
}

void SettingsPage::OnGraphicsQualityChanged(float position) {
    // Whole steps only: 1.4 becomes 1, the medium quality. The label reads
    // Settings::kGraphicsQuality right after this call, so it depends on SetQuality having updated
    // that setting.
    MobileRenderScale::SetQuality(RoundToInt(position));
}

// Toggles ------------------------------------------------------------------------------------------------------------

void SettingsPage::OnShowDebugInfoChanged(bool on) {
    // Stored before it is applied, since ApplyShowDebugInfo takes no argument. The other handlers
    // with an apply step keep the same order.
    Settings::kShowDebugInfo.Store(on);
    SettingsMenuUi::ApplyShowDebugInfo();
}

void SettingsPage::OnDisableFloatingNumbersChanged(bool on) {
    // Storing is all that happens here. The same holds for notifications, mission arrow, path
    // line, tap to move and enemy indicators, whose handlers call no apply step either.
    Settings::kDisableFloatingNumbers.Store(on);
}

void SettingsPage::OnDisableOverheadChatChanged(bool on) {
    Settings::kDisableOverheadChat.Store(on);
    PlayerView::ApplyOverheadChatVisibilityToAll();
}

void SettingsPage::OnHideJoysticksChanged(bool on) {
    Settings::kHideJoysticks.Store(on);
    SettingsMenuUi::ApplyJoystickVisibility();
    // The message names the controls that are now in use: hiding the sticks announces those of the
    // PC, showing them those of the phone.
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
    // MicUp follows the switch in both directions, on and off, and comes after the new mode is
    // set. Without a voice controller only the mode changes.
    if (VoiceGroupController::Instance) VoiceGroupController::Instance->MicUp();
}

void SettingsPage::OnLowHpVignetteChanged(bool on) {
    SettingsMenuUi::SetLowHpVignetteEnabled(on);
}

void SettingsPage::OnErrorReportsChanged(bool on) {
    // Consent is written through ErrorReporter and not through a flag in Settings, and the toggle
    // reads it back from the same place.
    ErrorReporter::SetConsent(on);
}

void SettingsPage::OnDynamicShadowsChanged(bool on) {
    DynamicWorldShadows::SetEnabled(on);
}

// Buttons ------------------------------------------------------------------------------------------------------------

void SettingsPage::OnStuckButtonClicked() {
    // The settings close before the rescue starts. Without MenuGameOnline, closing them is all
    // that the button does.
    SettingsMenuUi::CloseSettings();
    if (MenuGameOnline::Instance) MenuGameOnline::Instance->StartStuckRescue();
}

void SettingsPage::OnCustomizeHudClicked() {
    // The editor closes the journal, and opens it on this tab again.
    HudLayoutEditor::Open();
}

void SettingsPage::OnPhotoModeButtonClicked() {
    // The button's label is not touched here; ShowPhotoModeAction notices the new state on a later
    // frame.
    if (MenuGameOnline::Instance) MenuGameOnline::Instance->FotoRegime();
}

void SettingsPage::OnKeyBindingsButtonClicked() {
    KeyBindingsPanel::Open();
}

void SettingsPage::OnUiColorButtonClicked() {
    // Both colour buttons open the same panel, and the mode tells it which colours to edit.
    UiThemePanel::Open(UiThemePanel::Mode::Interface);
}

void SettingsPage::OnUiTextColorButtonClicked() {
    UiThemePanel::Open(UiThemePanel::Mode::Text);
}

}  // namespace cinder
