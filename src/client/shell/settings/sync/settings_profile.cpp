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

/// Keeps apart the characters of different servers, whose ids may be equal.
std::string ScopeOf(std::string_view endpoint) {
    return ToUpper(ToHex(Sha256(AsBytes(endpoint))));
}

/// True for the first character that asks at this endpoint.
bool ClaimDeviceSettings(std::string_view endpoint, int32_t playerId) {
    auto& preferences = Service<Preferences>();
    const std::string ownerKey = "character_settings_legacy_owner_" + ScopeOf(endpoint);
    if (preferences.Has(ownerKey)) return false;
    preferences.SetInt(ownerKey, playerId);
    return true;
}

}  // namespace

std::string SettingsProfile::CacheKey() const {
    return playerId > 0 ? fmt::format("character_settings_v2_{}_{}", ScopeOf(endpoint), playerId) : "";
}

void SettingsProfile::InitializeCache(const std::string& deviceSettings) {
    if (playerId <= 0) {
        baseline = local = deviceSettings;
        return;
    }
    const auto cache = FromJson<Cache>(Service<Preferences>().GetString(CacheKey()));
    if (cache && !cache->local.empty()) {
        local = Snapshot::Normalize(cache->local);
        baseline = Snapshot::Normalize(cache->baseline);
        revision = cache->revision;
    } else {
        baseline = local = ClaimDeviceSettings(endpoint, playerId) ? deviceSettings : Snapshot::Normalize();
    }
}

void SettingsProfile::SaveCache() const {
    if (playerId > 0) Service<Preferences>().SetString(CacheKey(), ToJson(Cache{baseline, local, revision}));
}

void SettingsProfile::Identify(int32_t id) {
    const std::string atLogin = baseline;
    const std::string edited = local;
    playerId = id;
    InitializeCache(atLogin);
    local = Snapshot::Merge(atLogin, edited, local);
}

void SettingsProfile::Rebase(const std::optional<std::string>& remote) {
    if (remote) local = Snapshot::Merge(baseline, local, *remote);
    baseline = remote.value_or("");
}

}  // namespace cinder
