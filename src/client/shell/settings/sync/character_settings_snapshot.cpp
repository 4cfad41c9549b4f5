/*
 * Turns the synced preferences into one JSON text and back, and merges such texts. An incoming
 * text is parsed into `Entries`, which answers for each setting with a valid value or its default.
 * An outgoing text is built by `Write`, which goes through `SyncedSetting::All()` and asks a
 * callback for each value, so the functions that return a text differ mainly in that callback.
 * `Apply` stores the values, and `RefreshRuntime` then makes the interface, controls and sound
 * read them again.
 */
#include "client/shell/settings/sync/character_settings_snapshot.h"

#include <map>
#include <optional>
#include <vector>

#include "base/json.h"
#include "base/text.h"
#include "client/outlets/maps_outlet.h"
#include "client/shell/audio/music_manager.h"
#include "client/shell/audio/volumes.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/settings/keys/key_bindings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/shell/settings/sync/synced_setting.h"
#include "client/shell/theme/ui_text_theme.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/world_nameplates.h"
#include "engine/platform/storage/preferences.h"

namespace cinder::CharacterSettingsSnapshot {
namespace {

// A text with another version counts as having no entries, so changing this number makes all texts
// stored before read as defaults.
constexpr int kVersion = 2;
// In UTF-16 units. A text of 65,535 is still read; one of 65,536 is ignored as a whole.
constexpr int kTextLengthLimit = 65'536;

struct Entry {
    std::optional<std::string> key;
    std::string type;
    std::optional<std::string> value;

    static void Fields(auto& field, auto& self) {
        field("key", self.key);
        field("type", self.type);
        field("value", self.value);
    }
};

struct Payload {
    int version = kVersion;
    std::vector<Json> values;  ///< Read one by one, so that a broken entry spoils no other.

    static void Fields(auto& field, auto& self) {
        field("version", self.version);
        field("values", self.values);
    }
};

/// The entries of a text that came from anywhere.
class Entries {
public:
    // A text that is refused leaves the map empty, which is no error: every setting then reads as
    // its default.
    explicit Entries(std::string_view text) {
        if (Utf16Length(text) >= kTextLengthLimit) return;
        const auto payload = FromJson<Payload>(text);
        if (!payload || payload->version != kVersion) return;
        for (const Json& item : payload->values) {
            // An entry without a key is skipped, and of two with the same key the later one wins.
            if (const auto entry = FromJsonValue<Entry>(item); entry && entry->key) _byKey[*entry->key] = *entry;
        }
    }

    /// Normalized.
    std::string ValueOf(const SyncedSetting& setting) const {
        const auto found = _byKey.find(setting.key);
        if (found == _byKey.end()) return setting.fallback;
        const Entry& entry = found->second;
        // A value stored under another type is not converted; the setting falls back to its
        // default.
        return entry.value && entry.type == setting.TypeName() ? setting.Normalize(*entry.value) : setting.fallback;
    }

private:
    std::map<std::string, Entry> _byKey;
};

// Keys that are not among the synced settings are dropped here, since the list and not the
// incoming text decides what is written.
std::string Write(const auto& valueOf) {
    Payload payload;
    for (const SyncedSetting& setting : SyncedSetting::All()) {
        payload.values.push_back(ToJsonValue(Entry{setting.key, setting.TypeName(), valueOf(setting)}));
    }
    return ToJson(payload);
}

}  // namespace

std::string Normalize(std::string_view text) {
    const Entries entries(text);
    return Write([&](const SyncedSetting& setting) { return entries.ValueOf(setting); });
}

std::string DefaultsSpeaking(std::string_view text) {
    const Entries entries(text);
    return Write([&](const SyncedSetting& setting) {
        return setting.key == LocalizationManager::LanguagePrefsKey ? entries.ValueOf(setting) : setting.fallback;
    });
}

std::string Merge(std::string_view baseline, std::string_view local, std::string_view remote) {
    const Entries agreed(baseline);
    const Entries ours(local);
    const Entries theirs(remote);
    return Write([&](const SyncedSetting& setting) {
        // Decided setting by setting. With a baseline of 50 and a remote value of 30, a local 80
        // stays 80, while a local 50 gives way to 30. When both sides changed a setting, the local
        // value wins. An empty baseline reads as the defaults.
        const bool changedHere = ours.ValueOf(setting) != agreed.ValueOf(setting);
        return (changedHere ? ours : theirs).ValueOf(setting);
    });
}

std::string Capture() {
    return Write([](const SyncedSetting& setting) { return setting.Load(); });
}

void Apply(std::string_view text) {
    const Entries entries(text);
    // Settings that the text lacks are set to their defaults rather than left alone, so a partial
    // text resets the rest.
    for (const SyncedSetting& setting : SyncedSetting::All()) setting.Store(entries.ValueOf(setting));
    RefreshRuntime();
}

void RefreshRuntime() {
    LocalizationManager::SetLanguage(
        Service<Preferences>().GetString(LocalizationManager::LanguagePrefsKey, LocalizationManager::BaseLanguage));
    UiTheme::ReloadFromPreferences();
    UiTextTheme::ReloadFromPreferences();
    WorldNameplates::ReloadFromPreferences();
    KeyBindings::ReloadFromPreferences();
    Service<MapsOutlet>().ReloadMiniMapPreferences();

    if (MusicManager::Instance) MusicManager::Instance->SetVolume(MusicManager::SavedVolume());
    SfxVolume::SetVolume(SfxVolume::SavedVolume());
    VoiceVolume::SetVolume(VoiceVolume::SavedVolume());
    SettingsMenuUi::ApplyGraphicsQuality();

    // Raises `OnReloaded`, so its listeners run after the language, themes, key bindings and
    // volumes above are renewed, but before the HUD layout is.
    SettingsMenuUi::ReloadCharacterPreferences();
    HudLayoutManager::ReloadFromPreferences();
}

}  // namespace cinder::CharacterSettingsSnapshot
