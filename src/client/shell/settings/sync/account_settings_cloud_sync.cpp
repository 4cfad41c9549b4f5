/*
 * Keeps the settings of the logged-in character in step with the web API. Login builds a profile
 * from the cache, lays changes made in the menu over it, writes the result to the preferences and
 * starts `Synchronize`. That routine first reads the server's state and from then on writes
 * whenever `Local` differs from `Baseline`. `OnFrame` finds edits by comparing snapshots of the
 * preferences. The routine shares ownership of its profile, so it can finish sending after logout;
 * comparing the profile with `_active` tells whether it may still touch the running game.
 */
#include "client/shell/settings/sync/account_settings_cloud_sync.h"

#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/web_host_fallback.h"
#include "client/shell/settings/sync/character_settings_snapshot.h"
#include "client/shell/settings/sync/settings_profile.h"
#include "client/startup/connection/local_entrance.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/scene/application.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

namespace Snapshot = CharacterSettingsSnapshot;

constexpr std::string_view kScript = "player/character_settings.php";
constexpr Seconds kRequestTimeout = 15s;
constexpr int kConflictStatus = 409;
/// The device's settings before the first change made outside the world since the last login.
constexpr std::string_view kBeforeMenuChangesKey = "character_settings_before_menu_changes";

// In seconds.
constexpr double kCheckInterval = 0.5;
constexpr double kQuietBeforeWrite = 1.5;
constexpr double kWaitAfterConflict = 1;
constexpr double kWaitAfterFailure = 10;

/// A read until the server's state is known, and a write from then on.
HttpRequest RequestFor(const SettingsProfile& profile) {
    Form form{
        {"authToken", profile.Token},
        {"playerId", std::to_string(profile.PlayerId)},
        {"characterName", profile.Name},
    };
    // Without these two fields the request is a read. The revision is the one that came with the
    // last accepted reply.
    if (profile.Loaded) {
        form.push_back({"revision", std::to_string(profile.Revision)});
        form.push_back({"settings", profile.Local});
    }
    return {.url = WebHostFallback::Rewrite(profile.Endpoint), .form = std::move(form), .timeout = kRequestTimeout};
}

/// What was changed outside the world since the last login counts as this device's edit of the character's settings,
/// so that neither the character's cached settings nor the server's copy undo it.
void TakeMenuChanges(SettingsProfile& profile) {
    auto& preferences = Service<Preferences>();
    if (!preferences.Has(kBeforeMenuChangesKey)) return;
    const std::string before = preferences.GetString(kBeforeMenuChangesKey);
    // Removed at once, so that the changes count for one login and are not laid over the next
    // character too.
    preferences.Remove(kBeforeMenuChangesKey);
    const std::string now = Snapshot::Capture();
    profile.Local = Snapshot::Merge(before, now, profile.Local);
    // The arguments are swapped to put the old value into the baseline wherever the menu changed
    // something. Say a setting went from 50 to 80 in the menu and the cache holds 80 as baseline:
    // the baseline becomes 50, so 80 counts as an edit. Left at 80, it would look unchanged, and a
    // server value of 30 would win.
    profile.Baseline = Snapshot::Merge(now, before, profile.Baseline);
}

/// 0 for a name that the account's list does not have.
int32_t CharacterIdOf(const std::string& name) {
    if (!LocalEntrance::Instatnce) return 0;
    for (const CharacterData& character : LocalEntrance::Instatnce->charactersList) {
        if (character.name == name) return character.player_id;
    }
    return 0;
}

}  // namespace

struct AccountSettingsCloudSync::Response {
    bool ok = false;
    bool exists = false;
    int32_t playerId = 0;
    std::optional<Json> settings;
    int64_t revision = 0;
    std::string error;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("exists", self.exists);
        field("playerId", self.playerId);
        field("settings", self.settings);
        field("revision", self.revision);
        field("error", self.error);
    }
};

AccountSettingsCloudSync& AccountSettingsCloudSync::Boot() {
    if (!Instance) Instance = CreatePersistentComponent<AccountSettingsCloudSync>();
    return *Instance;
}

void AccountSettingsCloudSync::CharacterLoggedIn(const std::string& name, const std::string& token) {
    // When one of these is missing, nothing is activated and a profile that is already active
    // stays so.
    if (IsBlank(name) || token.empty() || !TcpGameClient::Instatnce) return;
    Boot().Activate(name, token, TcpGameClient::Instatnce->CanonicalPhpUrl(kScript), CharacterIdOf(name));
}

void AccountSettingsCloudSync::CharacterRenamed(const std::string& name) {
    // The running routine shares this object, so its next request carries the new name without a
    // new login.
    if (Instance && Instance->_active) Instance->_active->Name = name;
}

void AccountSettingsCloudSync::CharacterLoggedOut() {
    if (Instance) Instance->Deactivate();
}

void AccountSettingsCloudSync::ChangingOutsideTheWorld() {
    auto& preferences = Service<Preferences>();
    // The first snapshot must stand until login: one taken at a second change would already
    // contain the first, which would then no longer show as a change. With a character active,
    // `CaptureActive` picks the change up instead.
    if ((Instance && Instance->_active) || preferences.Has(kBeforeMenuChangesKey)) return;
    preferences.SetString(kBeforeMenuChangesKey, Snapshot::Capture());
}

void AccountSettingsCloudSync::Activate(const std::string& name, const std::string& token, const std::string& endpoint,
                                        int32_t playerId) {
    if (_active && _active->Endpoint == endpoint) {
        // A new login of the same known character renews name and token in place, so the profile
        // and its routine carry on. Without a matching id, name and token must both be the same
        // for the profile to stay.
        if (playerId > 0 && playerId == _active->PlayerId) {
            _active->Name = name;
            _active->Token = token;
        }
        if (_active->Name == name && _active->Token == token) return;
    }
    // Captures the last edits of the previous character while the preferences still hold them;
    // `Apply` below overwrites them.
    Deactivate();

    _active = std::make_shared<SettingsProfile>(SettingsProfile{name, token, endpoint, playerId});
    _active->InitializeCache(Snapshot::Capture());
    // Must come before `Apply`, because it reads from the preferences what the player chose in the
    // menu.
    TakeMenuChanges(*_active);
    Snapshot::Apply(_active->Local);
    // Read back so that `Local` is exactly what the preferences return. A value that changed on
    // its way through them would otherwise be taken for an edit by the player at the next capture.
    _active->Local = Snapshot::Capture();
    _active->SaveCache();
    StartRoutine(Synchronize(_active));
}

void AccountSettingsCloudSync::Deactivate() {
    if (!_active) return;
    CaptureActive();
    // Lifts any wait after a failure or conflict, so that unsent edits go out at the routine's
    // next check.
    _active->NextAttempt = 0;
    _active.reset();
}

void AccountSettingsCloudSync::OnEnable() {
    Listen(App().OnPause, &AccountSettingsCloudSync::OnApplicationPause);
    Listen(App().OnQuit, &AccountSettingsCloudSync::CaptureActive);
    Listen(Scenes::OnLoaded(), [this] {
        if (_active) StartRoutine(RefreshNewScene());
    });
}

/// A change goes into the character's cache in the frame it is made: the game may end without its quit, when it is
/// killed or loses its display, and the next login would lay the cache's older copy over the change.
void AccountSettingsCloudSync::OnFrame() {
    CaptureActive();
}

void AccountSettingsCloudSync::OnApplicationPause(bool paused) {
    if (!paused || !_active) return;
    // The game may never come back, so nothing holds the next write up.
    CaptureActive();
    _active->NextAttempt = 0;
    // Must follow the capture, which may set it anew. While it is empty, `IsDue` sees no edit in
    // progress and skips the quiet time.
    _active->LastEdit.reset();
}

Routine AccountSettingsCloudSync::RefreshNewScene() {
    co_await NextFrame();
    // The character may have logged out during the frame that was waited for.
    if (_active) Snapshot::RefreshRuntime();
}

void AccountSettingsCloudSync::CaptureActive() {
    if (!_active) return;
    // The snapshot is made of the preferences alone, so while they stand still the last one holds.
    if (const uint64_t revision = Service<Preferences>().Revision(); revision != _capturedRevision) {
        _captured = Snapshot::Capture();
        _capturedRevision = revision;
    }
    // Saving the cache writes a preference itself and may so move the revision. The next snapshot
    // is then equal to `Local` and ends here, without another save.
    if (_captured == _active->Local) return;
    _active->Local = _captured;
    _active->LastEdit = Time::UnscaledNow();
    _active->SaveCache();
}

void AccountSettingsCloudSync::SaveCache(const Profile& profile) const {
    // After a quick logout and login, the routine of the earlier profile may still be running. It
    // must not write its older copy over the cache that the new profile of the same character now
    // uses.
    const bool loggedInAgain = _active && _active != profile && _active->CacheKey() == profile->CacheKey();
    if (!loggedInAgain) profile->SaveCache();
}

Routine AccountSettingsCloudSync::Synchronize(Profile profile) {
    // Ends after logout once nothing is left to send. A profile whose first read was never
    // answered has no unsent edits by this test, so it ends too.
    while (profile == _active || profile->HasUnsentEdits()) {
        if (!IsDue(profile)) {
            co_await RealDelay(kCheckInterval);
            continue;
        }
        const Outcome outcome = co_await Exchange(profile);
        if (outcome == Outcome::WrongCharacter) co_return;
        SaveCache(profile);
        // After logout there is no second try. The cache keeps the edits, and the next login of
        // that character takes them up.
        if (outcome == Outcome::Failed && profile != _active) co_return;
    }
}

bool AccountSettingsCloudSync::IsDue(const Profile& profile) const {
    const double now = Time::UnscaledNow();
    if (now < profile->NextAttempt) return false;
    if (!profile->Loaded) return true;
    // Puts off a write while the player is still changing things: after an edit at 20.0 s, a check
    // at 21.0 waits and one at 21.5 sends. A profile that is no longer active does not wait.
    const bool isBeingEdited = profile == _active && profile->LastEdit && now - *profile->LastEdit < kQuietBeforeWrite;
    return profile->HasUnsentEdits() && !isBeingEdited;
}

RoutineOf<AccountSettingsCloudSync::Outcome> AccountSettingsCloudSync::Exchange(Profile profile) {
    const bool isWrite = profile->Loaded;
    // Kept because `Local` may change while the request is under way.
    const std::string sent = profile->Local;
    const HttpResponse response = co_await Fetch(RequestFor(*profile));
    // Takes in edits made during the request before `TakeServerState` can overwrite the
    // preferences.
    if (profile == _active) CaptureActive();

    const auto reply = FromJson<Response>(response.Text());
    const bool isConflict = reply && response.status == kConflictStatus && reply->error == "conflict";
    // A conflict is not a failure: its reply is merged like that of a read, and what still differs
    // is sent again after a short wait.
    if (!isConflict && !(reply && response.IsSuccess() && reply->ok)) {
        Log::Warning("[CharacterSettings] Sync unavailable (HTTP {}); character cache retained.", response.status);
        profile->NextAttempt = Time::UnscaledNow() + kWaitAfterFailure;
        co_return Outcome::Failed;
    }
    if (reply->playerId <= 0 || (profile->PlayerId > 0 && profile->PlayerId != reply->playerId)) {
        Log::Warning("[CharacterSettings] Unexpected character ID; response ignored.");
        co_return Outcome::WrongCharacter;
    }

    // Must come before `Baseline` is replaced, as `Identify` takes it for the settings at login.
    if (profile->PlayerId <= 0) profile->Identify(reply->playerId);
    if (isWrite && !isConflict) {
        // Only what was sent is agreed. If A was sent and the player has since changed it to B,
        // `Local` still differs from `Baseline`, and B goes out with a later write.
        profile->Baseline = sent;
    } else {
        TakeServerState(profile, *reply);
    }
    profile->Loaded = true;
    profile->Revision = reply->revision;
    profile->NextAttempt = Time::UnscaledNow() + (isConflict ? kWaitAfterConflict : 0);
    co_return Outcome::Answered;
}

void AccountSettingsCloudSync::TakeServerState(const Profile& profile, const Response& reply) {
    std::optional<std::string> remote;
    // Normalized so that it can be compared with `Local` as plain text.
    if (reply.exists && reply.settings) remote = Snapshot::Normalize(ToJson(*reply.settings));
    profile->Rebase(remote);
    // After logout the preferences belong to the menu or to another character, so a late reply
    // changes the profile alone.
    if (profile == _active) Snapshot::Apply(profile->Local);
}

}  // namespace cinder
