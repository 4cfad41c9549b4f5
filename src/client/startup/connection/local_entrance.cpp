/*
 * Signs the player in through the account script and moves the game on to the character menu or
 * straight into the world. AccountAuthentication or one of the repeat calls leads to BeginAuth,
 * which starts SignIn; that posts the form and sorts the reply into a two-factor prompt, a refusal
 * or an accepted account. An accepted account is stored by TakeAccount before HandOver switches
 * scenes, and a token failure goes to a redirect back to the sign-in scene. Three flags, for a
 * running sign-in, a scene switch and a redirect, keep these stages from overlapping.
 */
#include "client/startup/connection/local_entrance.h"

#include <algorithm>
#include <optional>
#include <regex>

#include "base/json.h"
#include "base/log.h"
#include "base/scope_exit.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/two_factor_prompt_outlet.h"
#include "client/shell/localization/l.h"
#include "client/startup/connection/account_reply.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/menu.h"
#include "client/startup/web_quick_start.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"

namespace cinder {
namespace {

constexpr Seconds kTimeout = 10s;
constexpr Seconds kBeforeSecondAttempt = 1.5s;
constexpr float kCheckingProgress = 0.3f;
constexpr float kInterruptedProgress = 0.8f;
constexpr std::string_view kSignInScene = "Menu_Online";
constexpr std::string_view kCharacterScene = "Menu_Online_1";
constexpr std::string_view kStartMenuScene = "Menu_Offline";
constexpr std::string_view kStartScene = "StartScene";

// Looked up as substrings of lower-cased text, so an entry has to be lower case to match. The last
// two are broad: a message that mentions a token in any way counts as a token failure.
constexpr std::string_view kTokenFailurePhrases[] = {
    "неверный токен",
    "недействительный токен",
    "необходим токен",
    "empty name or token",
    "token empty",
    "empty token",
    "защищенная проверка входа не пройдена",
    "не удалось подтвердить защищенный вход",
    "не удалось подготовить защищенный вход",
    "token",
    "токен",
};

/// A reply as it may be logged: the value of every "token" field hidden.
std::string MaskTokens(std::string_view reply) {
    // Groups 1 and 3 keep the key and the quotes, while the middle takes plain characters or
    // backslash pairs, so an escaped quote does not end the value early: "token":"a\"b" becomes
    // "token":"***". Static, so the pattern is compiled once.
    static const std::regex token(R"(("token"\s*:\s*")([^"\\]|\\.)*("))", std::regex::icase);
    return std::regex_replace(std::string(reply), token, "$1***$3");
}

// The names live in a temporary array of the caller, which lasts until the end of the calling
// expression. Await this in the same expression that passes the list, as both callers do; a stored
// routine would read a dead array.
Routine UnloadIfLoaded(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        if (Scene* scene = Scenes::Find(name); scene && scene->IsLoaded()) co_await Scenes::Unload(*scene);
    }
}

/// Makes a named scene active, loading it beside the others when it is not there. Empty when it cannot be loaded.
RoutineOf<Ref<Scene>> TakeScene(std::string_view name) {
    // The scene is returned without being activated here; both callers pass it to
    // Scenes::SetActive.
    if (Scene* loaded = Scenes::Find(name)) {
        if (name == kCharacterScene) Log::Info("Сцена Menu_Online_1 уже загружена");
        co_return Ref<Scene>(*loaded);
    }
    auto loading = Scenes::Load(name, LoadMode::Additive);
    // Covers both a load that could not start and one that started and failed.
    if (!loading || !co_await loading) co_return nullptr;
    co_return loading.GetScene();
}

const ConnectionSettings& Settings() {
    // A live client's settings come first. During sign-in or after a disconnect there may be no
    // client, and the shared service answers instead.
    if (const TcpGameClient* client = TcpGameClient::Instatnce.Get()) return *client;
    return Service<ConnectionSettings>();
}

/// Posts to the account script, and once more after a pause when that fails, on the backup servers if the first
/// could not be reached. Empty when both fail.
RoutineOf<std::optional<HttpResponse>> PostToAccountScript(Form form) {
    std::string url = Settings().PhpUrl(LocalEntrance::kScript);
    for (int round = 1;; ++round) {
        // The form is not moved, since a second round sends it again. With both rounds timing out,
        // the caller waits about 10 + 1.5 + 10 = 21.5 seconds.
        HttpResponse response = co_await Fetch({.url = url, .form = form, .timeout = kTimeout});
        if (response.IsSuccess()) co_return std::move(response);
        Log::Warning("Ошибка сети (попытка {}): {}", round, response.errorText);
        if (round == 2) co_return std::nullopt;
        // Only an unreachable server leads to the backup; after another kind of failure the second
        // round goes to the same URL. The URL must be built again after the switch, because the
        // string from before it still names the old server.
        if (response.IsConnectionError() && GameServiceEndpoints::Enabled() && GameServiceEndpoints::TryUseBackup()) {
            url = Settings().PhpUrl(LocalEntrance::kScript);
        }
        co_await RealDelay(kBeforeSecondAttempt);
    }
}

/// Runs on the loading screen, which outlives the client root that the disconnect takes away.
Routine TokenFailureRedirect(std::string message) {
    if (TcpGameClient::Instatnce) {
        TcpGameClient::Instatnce->Disconnect();
        // The old client has to be gone before a new root is requested below, or the new sign-in
        // could be tied to the connection that is closing.
        co_await Until([] { return !TcpGameClient::Instatnce; });
        co_await NextFrame();  // The root goes at the end of its frame.
    }
    // The sign-in that follows needs a client root of its own.
    Menu::EnsureClientRoot();
    if (Ref<Scene> signIn = co_await TakeScene(kSignInScene)) {
        // Activated before the unloads, so that the scenes being removed no longer include the
        // active one.
        Scenes::SetActive(*signIn);
        co_await UnloadIfLoaded({kCharacterScene, kStartMenuScene, kStartScene});
    } else {
        Log::Error("[Auth] Не удалось загрузить сцену {}", kSignInScene);
    }
    // Reached whether or not the scene loaded, so the player gets the message in both cases.
    SceneLoader::StopBusy();
    SceneLoader::Inform(message);
}

}  // namespace

/// One request to the account script, and what to remember of it for a repeat.
struct LocalEntrance::Attempt {
    std::string login;
    std::string password;
    std::string token;
    bool acceptAgreements = false;
    std::string twofaCode;
    bool twofaResend = false;

    Form ToForm(const ConnectionSettings& settings) const {
        Form form;
        // A token sign-in leaves both login keys out of the form, whereas authToken is sent even
        // when it is empty.
        if (!login.empty()) {
            form.push_back({"loginUser", login});
            form.push_back({"loginPass", password});
        }
        form.push_back({"authToken", token});
        form.push_back({"version_license_agreement", settings.version_license_agreement});
        form.push_back({"version_privacy_policy", settings.version_privacy_policy});
        if (acceptAgreements) form.push_back({"accept_agreements", "1"});
        // A code typed as " 123456 " goes out as "123456", and a blank one is left out.
        if (!IsBlank(twofaCode)) form.push_back({"twofa_code", Trim(twofaCode)});
        if (twofaResend) form.push_back({"twofa_resend", "1"});
        return form;
    }
};

std::string LocalEntrance::DefaultTokenFailureMessage() {
    return L::T("login.session_interrupted_default");
}

void LocalEntrance::OnCreate() {
    // An object that fails to claim the instance is not made persistent.
    if (!ClaimInstance(Instatnce, *this)) return;
    Owner().MakePersistent();
}

void LocalEntrance::OnDestroy() {
    ReleaseInstance(Instatnce, *this);
}

// Starting a sign-in

bool LocalEntrance::AccountAuthentication(std::string login, std::string password, std::string token) {
    // Returns true when a sign-in was started and false when it was refused because of one already
    // running, a scene switch or a redirect. A login without a password, or the reverse, still
    // counts as a manual attempt.
    const bool tokenOnly = IsBlank(login) && IsBlank(password);
    if (!tokenOnly) {
        // A manual attempt may follow a token failure at once. A token-only one stays refused
        // until the flag is cleared, which stops an automatic sign-in from looping through the
        // redirect.
        _invalidTokenRedirectInProgress = false;
        // With the sign-in scene active the player is at the form again, so a switch still marked
        // as running must not block the attempt.
        if (_sceneSwitchInProgress && Scenes::Active().Name() == kSignInScene) {
            Log::Warning("[Auth] Сброшен зависший флаг переключения сцен перед ручным входом.");
            _sceneSwitchInProgress = false;
        }
    }
    if (_invalidTokenRedirectInProgress) {
        Log::Info("[Auth] Skip AccountAuthentication because invalid-token redirect is already in progress.");
        return false;
    }
    if (_sceneSwitchInProgress) {
        Log::Info("[Auth] Skip AccountAuthentication: идёт переключение сцен.");
        return false;
    }
    if (_authInProgress) {
        // A manual attempt replaces a token-only one, since the player's own input has priority.
        // In the other combinations the running sign-in stays: token over token, token over
        // manual, manual over manual.
        if (tokenOnly || !_authIsTokenOnly) {
            Log::Info("[Auth] Skip AccountAuthentication: вход уже выполняется.");
            return false;
        }
        Log::Info("[Auth] Ручной вход отменяет незавершённый автологин по токену.");
        _authCoroutine.Stop();
        // Cleared here so that the new attempt does not depend on how the stopped routine ends.
        _authInProgress = false;
    }
    BeginAuth(std::move(login), std::move(password), std::move(token), false, "", false);
    return true;
}

void LocalEntrance::SubmitTwoFactorCode(std::string_view code) {
    if (IsAuthInProgress()) return;
    // SignIn stored the login and password of the last attempt, so the code is sent together with
    // them. The token is left empty, which also empties the remembered one.
    BeginAuth(_lastAuthLogin, _lastAuthPass, "", false, std::string(code), false);
}

void LocalEntrance::ResendTwoFactorCode() {
    if (IsAuthInProgress()) return;
    // The same repeat without a code, with the flag that adds twofa_resend to the form.
    BeginAuth(_lastAuthLogin, _lastAuthPass, "", false, "", true);
}

void LocalEntrance::RetryAuthAcceptingAgreements() {
    // Works once for each agreement refusal, as AnswerRefusal is what sets the flag. The repeat
    // keeps the token too, because the refused attempt may have been a token sign-in.
    if (!_needsAgreementReview) return;
    _needsAgreementReview = false;
    _invalidTokenRedirectInProgress = false;
    BeginAuth(_lastAuthLogin, _lastAuthPass, _lastAuthToken, true, "", false);
}

void LocalEntrance::BeginAuth(std::string login, std::string password, std::string token, bool acceptAgreements,
                              std::string twofaCode, bool twofaResend) {
    // Must come before the moves below empty the strings, and before the routine starts, since
    // SignIn reads it. Unlike the test in AccountAuthentication it also wants a token: with all
    // three blank this is false.
    _authIsTokenOnly = IsBlank(login) && IsBlank(password) && !IsBlank(token);
    _authCoroutine = StartRoutine(SignIn({std::move(login), std::move(password), std::move(token), acceptAgreements,
                                          std::move(twofaCode), twofaResend}));
}

// The sign-in

Routine LocalEntrance::SignIn(Attempt attempt) {
    // Remembered before the first wait, so that a two-factor or agreement repeat finds the values
    // of this attempt.
    _lastAuthLogin = attempt.login;
    _lastAuthPass = attempt.password;
    _lastAuthToken = attempt.token;
    _authInProgress = true;
    // Frees the sign-in flag on each early return below. The successful path clears it by itself
    // and marks the scene switch, after which this leaves it alone.
    const ScopeExit settle([this] {
        if (!_sceneSwitchInProgress) _authInProgress = false;
    });
    // Only a token sign-in brings up the loading screen with its progress here.
    if (_authIsTokenOnly) {
        if (SceneLoader* loader = SceneLoader::Instatnce.Get())
            loader->LoadSceneEn(NoticeText::Of("login.checking_account_access"), kCheckingProgress);
    }

    const std::optional<HttpResponse> reply = co_await PostToAccountScript(attempt.ToForm(Settings()));
    if (!reply) {
        SceneLoader::Inform(NoticeText::Of("account.connection_error_retry"));
        co_return;
    }

    if (attempt.acceptAgreements) SceneLoader::StopBusy();
    const std::string text = reply->Text();
    auto parsed = FromJson<AccountAuthResponseRaw>(text);
    if (!parsed) {
        Log::Error("[Auth] Ошибка обработки: {}", parsed.error());
        // The raw reply helps to find a parsing error but may hold a session token, hence the
        // masking.
        Log::Error("[Auth] Ответ сервера: {}", MaskTokens(text));
        SceneLoader::Inform(NoticeText::Of("login.data_processing_error"));
        co_return;
    }
    const AccountAuthResponseRaw& answer = *parsed;

    // Handled before code is examined; otherwise a reply asking for the second factor could end up
    // among the refusals.
    if (answer.twofa_required == 1) {
        SceneLoader::StopBusy();
        SceneLoader::HideLoading();
        // When the outlet reports that no panel was shown, the message appears as an ordinary
        // notice.
        if (!Service<TwoFactorPromptOutlet>().ShowTwoFaPanel(answer.twofa_message, answer.twofa_email_mask,
                                                             answer.twofa_retry_after)) {
            SceneLoader::Inform(answer.twofa_message.value_or(""));
        }
        co_return;
    }
    if (answer.code != "ok") {
        AnswerRefusal(answer);
        co_return;
    }
    // The order matters: HandOver searches the character list that this call fills. The switch
    // flag is then set before the routine starts, so AccountAuthentication refuses attempts in
    // between.
    TakeAccount(answer);
    _invalidTokenRedirectInProgress = false;
    _authInProgress = false;
    _sceneSwitchInProgress = true;
    // The token is copied into the new routine, because the parsed reply dies with this one.
    StartRoutine(HandOver(answer.token));
}

void LocalEntrance::TakeAccount(const AccountAuthResponseRaw& answer) {
    // Cleared together, so that no character, look or deletion of a previously signed-in account
    // stays behind.
    charactersList.clear();
    _characterDeletionStates.clear();
    characterLooks.clear();
    for (const CharacterAuthResponseRaw& character : answer.characters) {
        std::vector<std::optional<AmmunitionsData>> items;
        for (const AmmunitionsRaw& raw : character.ammunitions) items.emplace_back(raw.item);
        charactersList.push_back({
            .name = character.name,
            .level = character.level,
            .coins = character.coins,
            .player_id = character.player_id,
            .idScene = character.idScene,
            .time_game = character.time_game,
            .ammunitions = std::move(items),
        });
        characterLooks[character.player_id] = character.look;
        // Called for each character, pending or not, as the setter itself decides whether there is
        // anything to keep.
        SetCharacterDeletionState(character.player_id, character.delete_pending, character.delete_requested_at_utc,
                                  character.delete_scheduled_at_utc, character.delete_seconds_remaining);
    }
    email = answer.email;
    vkId = answer.vk_id;
    is_guest = answer.is_guest;
    // A limit of 0, which is also the field's default, or a negative one gives
    // DefaultMaxCharacters; 5 stays 5.
    maxCharacters = answer.max_characters < 1 ? DefaultMaxCharacters : answer.max_characters;
}

// Known codes are matched first. The wording of the error is consulted only for a code that none
// of the branches names.
void LocalEntrance::AnswerRefusal(const AccountAuthResponseRaw& answer) {
    const std::string& code = answer.code;
    if (code == "rate_limited") {
        SceneLoader::Inform(NoticeText::Of("login.rate_limited", answer.retry_after_seconds));
    } else if (code == "invalid_token" || code == "missing_credentials") {
        RedirectToAuthorizationForTokenIssue(answer.error);
    } else if (code == "session_error") {
        Log::Warning("[Auth] Ошибка создания сессии: {}", answer.error);
        SceneLoader::Inform(NoticeText::Of("login.session_error"));
    } else if (code == "wrong_credentials") {
        SceneLoader::Inform(NoticeText::Of("login.wrong_username_password"));
    } else if (code == "needs_agreement_license" || code == "needs_agreement_privacy") {
        // Allows RetryAuthAcceptingAgreements to run, and is set before the menu scene loads
        // because that scene's start reads it.
        _needsAgreementReview = true;
        if (Menu::Instatnce) {
            Menu::Instatnce->PanelAgreementsEn();
        } else {
            SceneLoader::StopBusy();
            Scenes::Load(kStartMenuScene, LoadMode::Single);  // Its start shows the review.
        }
    } else if (IsTokenAuthError(answer.error)) {
        // For example, an unlisted code with the error "Token expired" lands here, as its
        // lower-cased text contains "token".
        RedirectToAuthorizationForTokenIssue(answer.error);
    } else {
        Log::Warning("Неизвестный ответ сервера: code={} error={}", code, answer.error);
        SceneLoader::Inform(NoticeText::Of("login.unknown_error"));
    }
}

Routine LocalEntrance::HandOver(std::string token) {
    // Ends the scene switch at every exit, including a failed connection or scene load, so that
    // the player can try again.
    const ScopeExit done([this] { _sceneSwitchInProgress = false; });
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
        // The stored token is removed before the new one is saved.
        loader->DeleteToken();
        loader->SaveToken(token);
    }

    if (WebQuickStart::EnterWorldAfterAuth) {
        // Consumed before the search, so the quick start is tried once; without a suitable
        // character the routine goes on to the character menu.
        WebQuickStart::EnterWorldAfterAuth = false;
        if (const CharacterData* character = TryFindCharacterForAutoEnter()) {
            // Cleared before world entry starts, since that routine runs on its own and is not
            // waited for here.
            _sceneSwitchInProgress = false;
            if (TcpGameClient::Instatnce) {
                // Started on the client rather than on this object, which ties the entry to the
                // connection it uses.
                TcpGameClient::Instatnce->StartRoutine(
                    WorldEntry::EnterWorld(character->name.value_or(""), token, character->idScene));
            }
            co_return;
        }
    }

    // The character menu creates characters over the game connection, which a failed token's redirect closed.
    if (!TcpGameClient::Instatnce || !TcpGameClient::Instatnce->IsConnected()) {
        // A failed connection ends the hand-over before any scene has been changed.
        if (!co_await Menu::ConnectToWorld(Menu::EnsureClientRoot().Require<TcpGameClient>())) co_return;
    }
    const Ref<Scene> characters = co_await TakeScene(kCharacterScene);
    if (!characters) {
        Log::Error("[Auth] Не удалось загрузить сцену Menu_Online_1 (нет в Build Settings?)");
        SceneLoader::StopBusy();
        SceneLoader::Inform(NoticeText::Of("login.load_error_retry"));
        co_return;
    }
    // The character scene becomes active and visible before the older scenes are unloaded, so
    // there is a scene to show throughout.
    Scenes::SetActive(*characters);
    SceneLoader::StopBusy();
    SceneLoader::HideLoading();
    co_await UnloadIfLoaded({kStartMenuScene, kStartScene, kSignInScene});
    SceneLoader::HideLoading();
}

// Token failures

bool LocalEntrance::IsTokenAuthError(std::string_view message) {
    if (IsBlank(message)) return false;
    // " Invalid TOKEN " is folded to "invalid token", which contains "token" and so counts.
    const std::string folded = ToLower(Trim(message));
    return std::ranges::any_of(kTokenFailurePhrases, [&](std::string_view phrase) { return Contains(folded, phrase); });
}

void LocalEntrance::RedirectToAuthorizationForTokenIssue(std::string message) {
    // Several failures may arrive close together, and the flag lets one redirect run. It stays set
    // after the redirect, until a manual, agreement-accepting or successful sign-in clears it.
    if (_invalidTokenRedirectInProgress) return;
    _invalidTokenRedirectInProgress = true;
    if (SceneLoader* loader = SceneLoader::Instatnce.Get()) {
        loader->LoadSceneEn(NoticeText::Of("login.session_interrupted_loading"), kInterruptedProgress);
        // Deleted so that the rejected token is not offered again at the next automatic sign-in.
        loader->DeleteToken();
        loader->StartRoutine(
            TokenFailureRedirect(IsBlank(message) ? DefaultTokenFailureMessage() : std::move(message)));
    }
}

// Pending deletions

std::optional<CharacterDeletionState> LocalEntrance::GetCharacterDeletionState(int32_t playerId) const {
    // Hands out a copy, which stays valid when the map changes but does not follow later updates.
    const auto found = _characterDeletionStates.find(playerId);
    if (found == _characterDeletionStates.end()) return std::nullopt;
    return found->second;
}

void LocalEntrance::SetCharacterDeletionState(int32_t playerId, bool deletePending, std::string deleteRequestedAtUtc,
                                              std::string deleteScheduledAtUtc, int64_t deleteSecondsRemaining) {
    // Ids start at 1; 0 is the default of a field that was not filled in.
    if (playerId < 1) return;
    // Without a scheduled time a deletion counts as not pending, so such a call also removes an
    // earlier entry.
    if (!deletePending || IsBlank(deleteScheduledAtUtc)) {
        _characterDeletionStates.erase(playerId);
        return;
    }
    // Replaces any earlier entry as a whole. Remaining seconds below zero are stored as 0, so -5
    // becomes 0 and 90 stays 90.
    _characterDeletionStates[playerId] = {
        .player_id = playerId,
        .delete_pending = true,
        .delete_requested_at_utc = std::move(deleteRequestedAtUtc),
        .delete_scheduled_at_utc = std::move(deleteScheduledAtUtc),
        .delete_seconds_remaining = std::max<int64_t>(deleteSecondsRemaining, 0),
    };
}

void LocalEntrance::ClearCharacterDeletionState(int32_t playerId) {
    if (playerId >= 1) _characterDeletionStates.erase(playerId);
}

// The pointer leads into charactersList and goes stale when TakeAccount refills it; use it at
// once, or copy what is needed before waiting.
const CharacterData* LocalEntrance::TryFindCharacterForAutoEnter() const {
    // Takes the first match in the server's order: with the first character awaiting deletion and
    // the second unnamed, the third is chosen.
    const auto found = std::ranges::find_if(charactersList, [this](const CharacterData& character) {
        if (character.name.value_or("").empty()) return false;
        const auto state = GetCharacterDeletionState(character.player_id);
        return !state || !state->delete_pending;
    });
    return found == charactersList.end() ? nullptr : &*found;
}

}  // namespace cinder
