/*
 * Obtains a push token from RuStore, or from FCM when RuStore yields none, and posts it to the web
 * API with the character, locale and category mask. `RegisterForCharacter` starts a routine that
 * waits for the bridge's callbacks, which hand over tokens through two optional members. Tokens
 * that arrive after that routine has ended go through `MaybeReRegister`, and changed switches
 * through `ResyncPrefs`; both lead to the same `PostRegister`. The last accepted token is kept in
 * the preferences, so that a later run can report its replacement and a logout can withdraw it.
 */
#include "client/startup/push_manager.h"

#include <chrono>
#include <exception>

#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/local_boss_notifier.h"
#include "engine/platform/deployment.h"
#include "engine/platform/platform.h"
#include "engine/platform/push_bridge.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kRegisterScript = "push/RegisterDevice.php";
constexpr std::string_view kUnregisterScript = "push/UnregisterDevice.php";
constexpr Seconds kRegisterTimeout = 10s;
constexpr Seconds kUnregisterTimeout = 8s;
constexpr Seconds kRuStoreWait = 6s;
constexpr Seconds kFcmWait = 10s;
constexpr Seconds kRetryWait = 3s;
constexpr int kAttemptsWithRetry = 3;
/// What the server answers a registration that it took.
constexpr std::string_view kAccepted = "\"ok\":true";

Preferences& Prefs() {
    return Service<Preferences>();
}

// A switch that was never stored counts as on, so notifications are on until the player turns them
// off.
bool IsOn(std::string_view key) {
    return Prefs().GetInt(key, 1) == 1;
}

/// The language of the device, not of the game.
std::string DeviceLocale() {
    return Service<Platform>().language == "ru" ? "ru" : "en";
}

}  // namespace

PushConfig PushConfig::Read() {
    return Service<Deployment>().Read<PushConfig>();
}

bool PushConfig::FirebaseConfigured() {
    const PushConfig config = Read();
    return !config.fcmApiKey.empty() && !config.fcmApplicationId.empty() && !config.fcmProjectId.empty();
}

// The guard makes repeated calls harmless: `_instance` is claimed in `OnCreate`, and later calls
// return at once.
void PushManager::Boot() {
    if (_instance) return;
    Object::CreatePersistent("PushManager").Add<PushManager>();
}

void PushManager::OnCreate() {
    ClaimInstance(_instance, *this);
}

void PushManager::OnDestroy() {
    ReleaseInstance(_instance, *this);
}

// The switches.

bool PushManager::MasterEnabled() {
    return IsOn(PrefEnabled);
}

void PushManager::SetMasterEnabled(bool on) {
    Prefs().SetInt(PrefEnabled, on ? 1 : 0);
    OnSettingsChanged();
}

// Takes a single bit, not a mask: whatever is neither boss nor social falls to the economy key.
std::string_view PushManager::PrefKey(int kindBit) {
    switch (kindBit) {
        case KindBoss: return PrefBoss;
        case KindSocial: return PrefSocial;
        default: return PrefEconomy;
    }
}

bool PushManager::GetCategory(int kindBit) {
    return IsOn(PrefKey(kindBit));
}

void PushManager::SetCategory(int kindBit, bool on) {
    Prefs().SetInt(PrefKey(kindBit), on ? 1 : 0);
    OnSettingsChanged();
}

// With boss and economy on and social off, the result is 1 | 4 = 5. The master switch hides the
// categories without changing their stored values, so they return when it is turned on again.
int PushManager::PrefsMask() {
    if (!MasterEnabled()) return 0;
    int mask = 0;
    for (const int kind : {KindBoss, KindSocial, KindEconomy}) {
        if (GetCategory(kind)) mask |= kind;
    }
    return mask;
}

// The local boss notifier is refreshed even when there is no service; only the server's copy of
// the mask needs the instance.
void PushManager::OnSettingsChanged() {
    LocalBossNotifier::Refresh();
    if (_instance) _instance->ResyncPrefs();
}

// Registration.

void PushManager::RegisterForCharacter(std::string_view characterName) {
    if (!_instance || IsBlank(characterName)) return;
    _instance->_characterName = std::string(characterName);
    _instance->StartRegistration();
}

// The old routine is stopped before the flag is raised, since its scope exit lowers the same flag.
void PushManager::StartRegistration() {
    _registerRoutine.Stop();
    // Set before the routine starts, since a bridge may answer within its first step.
    _registering = true;
    _registerRoutine = StartRoutine(RegisterRoutine());
}

Routine PushManager::RegisterRoutine() {
    const ScopeExit done([this] { _registering = false; });
    auto& bridge = Service<PushBridge>();
    try {
        // The player is asked at most once in the life of this service, and not while the master
        // switch is off. The flag goes up before the call, so a bridge that throws is not asked
        // again.
        if (MasterEnabled() && !_permissionAsked) {
            _permissionAsked = true;
            bridge.RequestNotificationPermission();
        }
        // Cleared before the request, so that an answer left from an earlier registration cannot
        // end the wait below. No value means no answer yet; an empty string means the provider
        // answered without a token.
        _ruToken.reset();
        bridge.FetchRuStoreToken();
    } catch (const std::exception& error) {
        Log::Warning("[Push] Нативный мост недоступен: {}", error.what());
        co_return;
    }
    // Ends on the answer or after 6 seconds, so the value may still be missing afterwards and is
    // tested again.
    co_await Until([this] { return _ruToken.has_value(); }, kRuStoreWait);

    std::string provider;
    std::string token;
    if (_ruToken && !_ruToken->empty()) {
        provider = "rustore";
        token = *_ruToken;
    } else if (PushConfig::FirebaseConfigured()) {
        _fcmToken.reset();
        try {
            const PushConfig config = PushConfig::Read();
            if (bridge.InitFirebase(config.fcmApiKey, config.fcmApplicationId, config.fcmProjectId,
                                    config.fcmSenderId)) {
                bridge.FetchFcmToken();
            } else {
                // An empty answer ends the wait below at once instead of letting it run for its 10
                // seconds; the catch does the same.
                _fcmToken = "";
            }
        } catch (const std::exception& error) {
            Log::Warning("[Push] FCM недоступен: {}", error.what());
            _fcmToken = "";
        }
        co_await Until([this] { return _fcmToken.has_value(); }, kFcmWait);
        if (_fcmToken && !_fcmToken->empty()) {
            provider = "fcm";
            token = *_fcmToken;
        }
    }
    if (token.empty()) {
        Log::Info(
            "[Push] Нет доступного провайдера (RuStore/FCM) — уведомления при закрытой игре недоступны на этом "
            "устройстве.");
        co_return;
    }
    co_await PostRegister(provider, token, true);
}

// The strings are taken by value because the routine outlives its caller's arguments, such as the
// token member that a later callback may overwrite.
Routine PushManager::PostRegister(std::string provider, std::string token, bool allowRetry) {
    const std::string sessionToken = SceneLoader::SavedToken();
    if (sessionToken.empty() || _characterName.empty() || !TcpGameClient::Instatnce) co_return;
    // Read before the loop, since a success overwrites it. If "A" was stored and the token is now
    // "B", the form carries "A" as `previous_token`; with "A" again, the field is left out.
    const std::string previous = Prefs().GetString(PrefLastToken);
    const int attempts = allowRetry ? kAttemptsWithRetry : 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Built anew for each attempt, so a retry carries the switches as they stand at that
        // moment.
        Form form{{"authToken", sessionToken}, {"character_name", _characterName},
                  {"provider", provider},      {"token", token},
                  {"locale", DeviceLocale()},  {"prefs", std::to_string(PrefsMask())}};
        if (!previous.empty() && previous != token) form.push_back({"previous_token", previous});
        const HttpResponse response = co_await Fetch(
            {.url = TcpGameClient::ScriptUrl(kRegisterScript), .form = std::move(form), .timeout = kRegisterTimeout});
        // A successful HTTP status is not enough: the body must also contain the accepting text,
        // otherwise the attempt counts as failed and nothing is stored.
        if (response.IsSuccess() && Contains(response.Text(), kAccepted)) {
            _registeredToken = token;
            _registeredProvider = provider;
            Prefs().SetString(PrefLastToken, token);
            Prefs().SetString(PrefLastProvider, provider);
            co_return;
        }
        Log::Warning("[Push] Регистрация устройства не удалась: {}",
                     response.IsSuccess() ? response.Text() : response.errorText);
        co_await RealDelay(kRetryWait);
    }
}

// Sends the new mask under the token already accepted, in a single attempt. Before a first success
// there is no token to update, and the first registration will carry the mask itself.
void PushManager::ResyncPrefs() {
    if (_characterName.empty() || _registeredToken.empty() || IsRegistering()) return;
    StartRoutine(PostRegister(_registeredProvider, _registeredToken, false));
}

// The value is stored first, which releases a waiting `RegisterRoutine`. During that routine
// `MaybeReRegister` returns at once, so the token is not posted twice.
void PushManager::OnRuStoreToken(std::optional<std::string> token) {
    _ruToken = token.value_or("");
    MaybeReRegister("rustore", *_ruToken);
}

void PushManager::OnFcmToken(std::optional<std::string> token) {
    _fcmToken = token.value_or("");
    MaybeReRegister("fcm", *_fcmToken);
}

void PushManager::MaybeReRegister(std::string_view provider, const std::string& token) {
    if (IsRegistering() || token.empty() || _characterName.empty() || token == _registeredToken) return;
    // Once a provider is registered, the other one cannot displace it here: after "rustore", a
    // late FCM token is ignored.
    if (!_registeredProvider.empty() && _registeredProvider != provider) return;
    StartRoutine(PostRegister(std::string(provider), token, true));
}

// Logout.

void PushManager::Unregister() {
    if (!_instance) return;
    // Both tokens are read before anything is cleared, and the routine gets its own copies, so the
    // request does not depend on what remains stored. Clearing the character name also keeps a
    // token that arrives after logout from registering the device again.
    const std::string lastToken = Prefs().GetString(PrefLastToken);
    const std::string sessionToken = SceneLoader::SavedToken();
    _instance->_characterName.clear();
    _instance->_registeredToken.clear();
    Prefs().Remove(PrefLastToken);
    Prefs().Remove(PrefLastProvider);
    if (!lastToken.empty() && !sessionToken.empty()) {
        _instance->StartRoutine(
            _instance->PostUnregister(TcpGameClient::ScriptUrl(kUnregisterScript), sessionToken, lastToken));
    }
}

Routine PushManager::PostUnregister(std::string url, std::string sessionToken, std::string deviceToken) {
    // The outcome does not matter: the device is forgotten here either way.
    co_await Fetch({.url = std::move(url),
                    .form = Form{{"authToken", sessionToken}, {"token", deviceToken}},
                    .timeout = kUnregisterTimeout});
}

}  // namespace cinder
