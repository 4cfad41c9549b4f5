#pragma once

#include "client/shell/settings/settings.h"
#include "engine/scene/component.h"

namespace cinder {

/// How the rest of the client reads the player's settings and puts them into effect; whatever does not exist at the
/// moment is skipped. As a component it applies them to each location's interface. The controls are `SettingsPage`.
class SettingsMenuUi final : public Component {
public:
    static void Describe(TypeBuilder<SettingsMenuUi>& type);

    /// The window is a tab of the journal.
    void OpenSettings();
    static void CloseSettings();

    static bool IsMuteAllSound() { return Settings::kMuteAllSound.IsOn(); }
    static bool IsDebugInfoEnabled() { return Settings::kShowDebugInfo.IsOn(); }
    static bool IsOverheadChatDisabled() { return Settings::kDisableOverheadChat.IsOn(); }
    static bool ShouldHideChat() { return Settings::kHideChat.IsOn(); }
    static bool ShouldHideNotifications() { return Settings::kHideNotifications.IsOn(); }
    static bool ShouldHideMissionArrow() { return Settings::kHideMissionArrow.IsOn(); }
    static bool ShouldUseMissionPathLine() { return Settings::kMissionPathLine.IsOn(); }
    /// Whether the player uses keyboard and mouse instead of the sticks. Never on a phone.
    static bool ShouldHideJoysticks() { return IsDesktopPlatform() && Settings::kHideJoysticks.IsOn(); }
    static bool ShowWeaponRange() { return Settings::kShowWeaponRange.IsOn(); }
    static bool TapToMoveEnabled() { return Settings::kTapToMove.IsOn(); }
    static bool AutoRotateEnabled() { return Settings::kAutoRotate.IsOn(); }
    static bool ShouldHideEnemyIndicators() { return Settings::kHideEnemyIndicators.IsOn(); }
    /// These two are asked every frame, and so kept apart from the store until the settings are reloaded.
    static bool VoiceToggleMode();
    static bool LowHpVignetteEnabled();
    /// Store as well.
    static void SetVoiceToggleMode(bool on);
    static void SetLowHpVignetteEnabled(bool on);
    static bool IsDesktopPlatform();
    static bool HasWindowDisplaySettings();

    static void ApplyFPS();
    static void ApplyCameraHeight();
    static void ApplyCameraSmoothing();
    static void ApplyGraphicsQuality();
    static void ApplyDisplaySettings();
    /// Keeps the size of a window that the player sized by hand, and whether he or the desktop maximized it, as the
    /// game quits, so that it opens so again.
    static void RememberWindowSize();
    static void ApplyShowDebugInfo();
    static void ApplyMuteAllSound();
    static void ApplyChatVisibility();
    static void ApplyJoystickVisibility();
    static void ApplyAutoRotation();
    static void RegisterMovementJoystick(Ref<Object> stick);
    /// Applies the settings anew after the preferences were rewritten, then raises `OnReloaded`.
    static void ReloadCharacterPreferences();
    static Signal<>& OnReloaded();

private:
    void OnStart() override;

    Ref<Object> _debugInfoPanel;
};

}  // namespace cinder
