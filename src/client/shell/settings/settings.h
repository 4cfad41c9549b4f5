#pragma once

#include <string_view>

#include "base/math.h"

namespace cinder {

/// A yes-or-no entry of the preferences. Only a stored 1 counts as on.
struct FlagSetting {
    std::string_view key;
    bool fallback = false;

    bool IsOn() const;
    void Store(bool on) const;
};

/// An `int` or `float` entry of the preferences, kept within its range both ways.
template <class Number>
struct NumberSetting {
    std::string_view key;
    Number fallback;
    Number min;
    Number max;

    Number Fit(Number value) const { return Clamp(value, min, max); }
    Number Value() const;
    /// Returns what it stored.
    Number Store(Number value) const;
};

/// The entries that the settings windows write. They belong to the device; `CharacterSettingsSnapshot` rewrites most of
/// them when another character logs in.
namespace Settings {

inline constexpr NumberSetting<int> kFps{"settings_fps", 60, 30, 120};
inline constexpr NumberSetting<float> kCameraHeight{"settings_camHeight", 15, 10, 20};
inline constexpr NumberSetting<float> kCameraSmooth{"settings_camSmooth", 0.5f, 0, 1};
inline constexpr NumberSetting<int> kGraphicsQuality{"settings_graphicsQuality", 2, 0, 2};
inline constexpr NumberSetting<float> kMusicVolume{"settings_musicVolume", 0.3f, 0, 1};
inline constexpr NumberSetting<float> kSfxVolume{"settings_sfxVolume", 1, 0, 1};
inline constexpr NumberSetting<float> kVoiceVolume{"settings_voiceVolume", 1, 0, 1};

inline constexpr FlagSetting kShowDebugInfo{"settings_showDebugInfo"};
inline constexpr FlagSetting kDisableOverheadChat{"settings_disableOverheadChat"};
inline constexpr FlagSetting kDisableFloatingNumbers{"settings_disableFloatingNumbers"};
inline constexpr FlagSetting kHideJoysticks{"settings_hideJoysticksOnPc", true};
inline constexpr FlagSetting kHideChat{"settings_hideChat"};
inline constexpr FlagSetting kHideNotifications{"settings_hideNotifications"};
inline constexpr FlagSetting kHideMissionArrow{"settings_hideMissionArrow"};
inline constexpr FlagSetting kMissionPathLine{"settings_missionPathLine", true};
inline constexpr FlagSetting kMuteAllSound{"settings_muteAllSound"};
inline constexpr FlagSetting kShowWeaponRange{"settings_showWeaponRange"};
inline constexpr FlagSetting kTapToMove{"settings_tapToMove"};
inline constexpr FlagSetting kAutoRotate{"settings_autoRotate"};
inline constexpr FlagSetting kHideEnemyIndicators{"settings_hideEnemyIndicators"};
inline constexpr FlagSetting kVoiceToggleMode{"settings_voiceToggleMode"};
inline constexpr FlagSetting kLowHpVignette{"settings_lowHpVignette", true};

}  // namespace Settings
}  // namespace cinder
