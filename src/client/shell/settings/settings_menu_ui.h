#pragma once

#include <memory>

#include "client/shell/settings/settings.h"
#include "engine/scene/component.h"

namespace cinder {

/// The settings window of the game world. Its static operations are how the rest of the client reads the player's
/// settings and puts them into effect; they need no window, and skip whatever does not exist at the moment.
class SettingsMenuUi final : public Component {
public:
    enum class SettingsTab { Game, Graphics, Sound };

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
    static bool VoiceToggleMode() { return Settings::kVoiceToggleMode.IsOn(); }
    static bool LowHpVignetteEnabled() { return Settings::kLowHpVignette.IsOn(); }
    /// Whether the local player's movement is predicted. No setting turns it on.
    static bool InstantLocalMovementEnabled() { return false; }
    static bool IsDesktopPlatform();
    static bool HasWindowDisplaySettings();

    static void ApplyFPS();
    static void ApplyCameraHeight();
    static void ApplyCameraSmoothing();
    static void ApplyMuteAllSound();
    static void ApplyChatVisibility();
    static void ApplyJoystickVisibility();
    static void ApplyAutoRotation();
    static void RegisterMovementJoystick(Ref<Object> stick);
    /// Applies all of the above and refreshes the windows, after the preferences were rewritten.
    static void ReloadCharacterPreferences();
};

}  // namespace cinder
