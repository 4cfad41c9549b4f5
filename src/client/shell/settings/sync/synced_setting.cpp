/*
 * Builds the table of preferences that follow the character and carries each of them between the
 * device's store and its text form. The table is made on the first call of All, from the typed
 * descriptions in Settings, from entries spelled out here and from the key bindings. Load reads
 * with the getter of the entry's type and hands the result to Normalize, which settles range and
 * spelling; Store expects text that has been through Normalize. The order of the entries matters
 * to the server, and an insertion moves those that follow.
 */
#include "client/shell/settings/sync/synced_setting.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/shell/settings/settings.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

using enum SyncedSetting::Type;

constexpr int kLongestText = 8192;
/// Higher key numbers, those of F16 to F24, travel as this one.
constexpr int kHighestSyncedKey = 509;

SyncedSetting Flag(FlagSetting flag) {
    return {std::string(flag.key), Integer, flag.fallback ? "1" : "0", 0, 1};
}

template <class Value>
SyncedSetting Number(NumberSetting<Value> number) {
    return {std::string(number.key), std::is_integral_v<Value> ? Integer : Float,
            FormatNumberInvariant(number.fallback), static_cast<float>(number.min), static_cast<float>(number.max)};
}

std::vector<SyncedSetting> ListSettings() {
    std::vector<SyncedSetting> settings{
        Flag(Settings::kShowDebugInfo),
        Flag(Settings::kDisableOverheadChat),
        Flag(Settings::kHideChat),
        Flag(Settings::kHideNotifications),
        Flag(Settings::kHideMissionArrow),
        Flag(Settings::kMuteAllSound),
        Flag(Settings::kShowWeaponRange),
        Flag(Settings::kTapToMove),
        Flag(Settings::kAutoRotate),
        Flag(Settings::kHideEnemyIndicators),
        Flag(Settings::kVoiceToggleMode),
        Flag({"settings_uiTextEnabled"}),
        Flag(Settings::kDisableFloatingNumbers),
        Flag({"settings_minimap_shape"}),
        Flag({"settings_minimap_grid"}),
        Flag(Settings::kHideJoysticks),
        Flag(Settings::kLowHpVignette),
        Flag(Settings::kMissionPathLine),
        Flag({"settings_minimap", true}),
        Number(Settings::kFps),
        Number(Settings::kGraphicsQuality),
        Number<int>({"hud_layout_active_preset", 0, 0, 2}),
        Number(Settings::kCameraHeight),
        Number<float>({"settings_worldNameSize", 1, 0.65f, 1.4f}),
        Number(Settings::kCameraSmooth),
        Number(Settings::kMusicVolume),
        Number(Settings::kSfxVolume),
        Number(Settings::kVoiceVolume),
        Number<float>({"settings_uiHue", 0, 0, 1}),
        Number<float>({"settings_uiSat", 1, 0, 2}),
        Number<float>({"settings_uiVal", 1, 0.5f, 1.5f}),
        Number<float>({"settings_uiTextHue", 0.12f, 0, 1}),
        Number<float>({"settings_uiTextSat", 0.75f, 0, 1}),
        Number<float>({"settings_uiTextVal", 1, 0.15f, 1}),
        Number<float>({"settings_minimap_radius", 40, 16, 100}),
        {std::string(LocalizationManager::LanguagePrefsKey), Text, std::string(LocalizationManager::BaseLanguage)},
        {"hud_layout_v2", Text},
        {"hud_layout_v2_p2", Text},
        {"hud_layout_v2_p3", Text},
    };
    // The bindings go last, in the order of kAll, each with its default key as the fallback and 0
    // to 509 as its range.
    for (const KeyBindings::Def& def : KeyBindings::kAll) {
        const std::string key = KeyBindings::PreferenceKey(def.action);
        settings.push_back(Number<int>({key, static_cast<int>(def.DefaultKey), 0, kHighestSyncedKey}));
    }
    return settings;
}

// A number counts only if it also names a key; one that KeyFromNumber does not know gets no
// special treatment.
bool IsKeyBeyondSyncedRange(int number) {
    return number > kHighestSyncedKey && KeyFromNumber(number);
}

}  // namespace

std::span<const SyncedSetting> SyncedSetting::All() {
    static const std::vector<SyncedSetting> kAll = ListSettings();
    return kAll;
}

// A number out of range is pulled to the nearer bound, while an unreadable one gives the default:
// for a flag that is off by default, "7" becomes "1" and "abc" becomes "0".
std::string SyncedSetting::Normalize(std::string_view value) const {
    if (type == Integer) {
        const auto number = ParseInt(value);
        return number ? FormatNumberInvariant(Clamp(*number, TruncateToInt(min), TruncateToInt(max))) : fallback;
    }
    if (type == Float) {
        const auto number = ParseFloat(value);
        // Infinity and NaN give the default instead of a bound.
        return number && std::isfinite(*number) ? FormatNumberInvariant(Clamp(*number, min, max)) : fallback;
    }
    if (key == LocalizationManager::LanguagePrefsKey && !LocalizationManager::IsSupported(value)) return fallback;
    // The limit counts UTF-16 units, not bytes. Longer text is replaced whole by the default
    // rather than cut: 8192 units pass, 8193 do not.
    return Utf16Length(value) <= kLongestText ? std::string(value) : fallback;
}

std::string SyncedSetting::Load() const {
    const auto& preferences = Service<Preferences>();
    // The number goes by way of text so that a stored value meets the same limits as one that
    // arrives from elsewhere. value() relies on a numeric entry having a fallback that parses, as
    // Flag and Number make it.
    if (type == Integer) return Normalize(FormatNumberInvariant(preferences.GetInt(key, ParseInt(fallback).value())));
    if (type == Float) return Normalize(FormatNumberInvariant(preferences.GetFloat(key, ParseFloat(fallback).value())));
    return Normalize(preferences.GetString(key, fallback));
}

void SyncedSetting::Store(std::string_view value) const {
    auto& preferences = Service<Preferences>();
    // Whether the player has ever chosen the sticks or the keyboard is told by this key's absence, which its default
    // must not fill in.
    if (key == Settings::HIDE_JOYSTICKS_KEY && value == fallback && !preferences.Has(key)) return;
    if (type == Text) return preferences.SetString(key, value);
    if (type == Float) return preferences.SetFloat(key, ParseFloat(value).value());

    const int number = ParseInt(value).value();
    // Load clamps a key above 509 to 509, so that is the value such a device gives out. When the
    // same 509 comes back, the higher key in the store is kept; writing 509 over it would lose the
    // player's binding.
    const bool standsForStoredKey = number == kHighestSyncedKey && IsKeyBeyondSyncedRange(preferences.GetInt(key));
    if (!standsForStoredKey) preferences.SetInt(key, number);
}

}  // namespace cinder
