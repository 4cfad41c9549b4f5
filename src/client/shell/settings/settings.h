/*
 * Describes each setting as a constant that holds its preference key, its fallback and, for
 * numbers, its range. The constants carry no current value: reading or storing goes to the
 * preferences each time, so all users of a setting see the same entry. Settings without such a
 * constant have just their key here.
 */
#pragma once

#include <string_view>

#include "base/math.h"

namespace cinder {

/// A yes-or-no entry of the preferences. Only a stored 1 counts as on.
struct FlagSetting {
    // A view that owns nothing, so the text must outlive the setting. The constants below point at
    // string literals, which last for the whole run.
    std::string_view key;
    // The answer as long as the preferences hold no entry for the key.
    bool fallback = false;

    bool IsOn() const;
    void Store(bool on) const;
};

/// An `int` or `float` entry of the preferences, kept within its range both ways.
template <class Number>
struct NumberSetting {
    std::string_view key;
    // Used when there is no entry. It passes through Fit like a stored value, so it should lie
    // within the range.
    Number fallback;
    // Both bounds are allowed values, and min must not exceed max.
    Number min;
    Number max;

    // For kCameraHeight, 25 becomes 20, 4 becomes 10 and 12.5 stays.
    Number Fit(Number value) const { return Clamp(value, min, max); }
    // Clamps what it reads but does not write the result back, so an out-of-range entry stays in
    // the preferences until the next Store.
    Number Value() const;
    /// Returns what it stored.
    Number Store(Number value) const;
};

/// The entries that the settings windows write. They belong to the device; `CharacterSettingsSnapshot` rewrites most of
/// them when another character logs in.
namespace Settings {

/// The keys of the preferences that the settings windows own.
inline constexpr std::string_view FPS_KEY = "settings_fps";
// These strings name entries already saved on players' devices. Changing one makes the game ignore
// the saved value and use the fallback.
inline constexpr std::string_view CAM_KEY = "settings_camHeight";
inline constexpr std::string_view DEBUG_INFO_KEY = "settings_showDebugInfo";
inline constexpr std::string_view DISABLE_OVERHEAD_CHAT_KEY = "settings_disableOverheadChat";
inline constexpr std::string_view HIDE_JOYSTICKS_KEY = "settings_hideJoysticksOnPc";
inline constexpr std::string_view HIDE_CHAT_KEY = "settings_hideChat";
inline constexpr std::string_view HIDE_NOTIFICATIONS_KEY = "settings_hideNotifications";
inline constexpr std::string_view HIDE_MISSION_ARROW_KEY = "settings_hideMissionArrow";
inline constexpr std::string_view MISSION_PATH_LINE_KEY = "settings_missionPathLine";
inline constexpr std::string_view MUTE_ALL_SOUND_KEY = "settings_muteAllSound";
inline constexpr std::string_view SHOW_WEAPON_RANGE_KEY = "settings_showWeaponRange";
inline constexpr std::string_view TAP_TO_MOVE_KEY = "settings_tapToMove";
inline constexpr std::string_view AUTO_ROTATE_KEY = "settings_autoRotate";
inline constexpr std::string_view HIDE_ENEMY_INDICATORS_KEY = "settings_hideEnemyIndicators";
inline constexpr std::string_view VOICE_TOGGLE_MODE_KEY = "settings_voiceToggleMode";
inline constexpr std::string_view LOW_HP_VIGNETTE_KEY = "settings_lowHpVignette";
// The window's size and mode have only keys here, with no fallback or range, so code that reads
// them must supply its own.
inline constexpr std::string_view RES_W_KEY = "settings_resolution_width";
inline constexpr std::string_view RES_H_KEY = "settings_resolution_height";
inline constexpr std::string_view WINDOW_MODE_KEY = "settings_window_mode";

// The arguments are key, fallback, min and max: 60 unless chosen otherwise, from 30 to 120.
inline constexpr NumberSetting<int> kFps{FPS_KEY, 60, 30, 120};
inline constexpr NumberSetting<float> kCameraHeight{CAM_KEY, 15, 10, 20};
inline constexpr NumberSetting<float> kCameraSmooth{"settings_camSmooth", 0.5f, 0, 1};
// Three levels, 0 to 2, starting at the highest number.
inline constexpr NumberSetting<int> kGraphicsQuality{"settings_graphicsQuality", 2, 0, 2};
// Volumes run from 0 to 1. Music starts at 0.3, while effects and voice start at full.
inline constexpr NumberSetting<float> kMusicVolume{"settings_musicVolume", 0.3f, 0, 1};
inline constexpr NumberSetting<float> kSfxVolume{"settings_sfxVolume", 1, 0, 1};
inline constexpr NumberSetting<float> kVoiceVolume{"settings_voiceVolume", 1, 0, 1};

// A flag without a second argument is off until the player turns it on.
inline constexpr FlagSetting kShowDebugInfo{DEBUG_INFO_KEY};
inline constexpr FlagSetting kDisableOverheadChat{DISABLE_OVERHEAD_CHAT_KEY};
inline constexpr FlagSetting kDisableFloatingNumbers{"settings_disableFloatingNumbers"};
// On by default, as are kMissionPathLine and kLowHpVignette. Changing a fallback also changes the
// setting for every player who has no entry stored.
inline constexpr FlagSetting kHideJoysticks{HIDE_JOYSTICKS_KEY, true};
inline constexpr FlagSetting kHideChat{HIDE_CHAT_KEY};
inline constexpr FlagSetting kHideNotifications{HIDE_NOTIFICATIONS_KEY};
inline constexpr FlagSetting kHideMissionArrow{HIDE_MISSION_ARROW_KEY};
inline constexpr FlagSetting kMissionPathLine{MISSION_PATH_LINE_KEY, true};
inline constexpr FlagSetting kMuteAllSound{MUTE_ALL_SOUND_KEY};
inline constexpr FlagSetting kShowWeaponRange{SHOW_WEAPON_RANGE_KEY};
inline constexpr FlagSetting kTapToMove{TAP_TO_MOVE_KEY};
inline constexpr FlagSetting kAutoRotate{AUTO_ROTATE_KEY};
inline constexpr FlagSetting kHideEnemyIndicators{HIDE_ENEMY_INDICATORS_KEY};
inline constexpr FlagSetting kVoiceToggleMode{VOICE_TOGGLE_MODE_KEY};
inline constexpr FlagSetting kLowHpVignette{LOW_HP_VIGNETTE_KEY, true};

}  // namespace Settings
}  // namespace cinder
