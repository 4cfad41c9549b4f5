/*
 * Holds one character's settings as an agreed text and a local text, and keeps both in the
 * preferences under a key made of endpoint and player id. The difference between the two is what
 * still has to be sent, so each method that loads or replaces one of them has to keep the other in
 * step.
 */
#include "client/shell/settings/sync/settings_profile.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "client/shell/settings/sync/character_settings_snapshot.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

namespace Snapshot = CharacterSettingsSnapshot;

// Both texts are stored, so that edits not yet sent can still be told apart after a restart.
struct Cache {
    std::string baseline;
    std::string local;
    int64_t revision = 0;

    static void Fields(auto& field, auto& self) {
        field("baseline", self.baseline);
        field("local", self.local);
        field("revision", self.revision);
    }
};

/// True for the first character that asks at this endpoint.
bool ClaimDeviceSettings(const std::string& scope, int32_t playerId) {
    auto& preferences = Service<Preferences>();
    const std::string ownerKey = "character_settings_legacy_owner_" + scope;
    // The presence of the key decides, not the id in it, so a second call at the same endpoint
    // gives false even for the same character.
    if (preferences.Has(ownerKey)) return false;
    preferences.SetInt(ownerKey, playerId);
    return true;
}

}  // namespace

std::string SettingsProfile::Scope() const {
    return ToUpper(ToHex(Sha256(AsBytes(Endpoint))));
}

std::string SettingsProfile::CacheKey() const {
    return PlayerId > 0 ? fmt::format("character_settings_v2_{}_{}", Scope(), PlayerId) : "";
}

void SettingsProfile::InitializeCache(const std::string& deviceSettings) {
    // Without an id there is no cache key. The device's settings serve for now, and `Identify`
    // reads the cache later.
    if (PlayerId <= 0) {
        Baseline = Local = deviceSettings;
        return;
    }
    const auto cache = FromJson<Cache>(Service<Preferences>().GetString(CacheKey()));
    if (cache && !cache->local.empty()) {
        Local = Snapshot::Normalize(cache->local);
        Baseline = Snapshot::Normalize(cache->baseline);
        Revision = cache->revision;
    } else {
        // Both texts start equal, so nothing counts as an edit yet.
        Baseline = Local =
            ClaimDeviceSettings(Scope(), PlayerId) ? deviceSettings : Snapshot::DefaultsSpeaking(deviceSettings);
    }
}

void SettingsProfile::SaveCache() const {
    if (PlayerId > 0) Service<Preferences>().SetString(CacheKey(), ToJson(Cache{Baseline, Local, Revision}));
}

void SettingsProfile::Identify(int32_t id) {
    // Copied first, because `InitializeCache` replaces both texts.
    const std::string atLogin = Baseline;
    const std::string edited = Local;
    PlayerId = id;
    InitializeCache(atLogin);
    // A setting that was 50 at login and 80 now stays 80 over a cached 30; one left untouched
    // takes the cached value.
    Local = Snapshot::Merge(atLogin, edited, Local);
}

void SettingsProfile::Rebase(const std::optional<std::string>& remote) {
    // Needs the old baseline to find this device's edits, so it must run before the next line
    // replaces it.
    if (remote) Local = Snapshot::Merge(Baseline, Local, *remote);
    Baseline = remote.value_or("");
}

}  // namespace cinder
