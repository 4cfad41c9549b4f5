/*
 * Logs a character in by challenge and answer: it asks the server for a nonce, encrypts the token
 * together with it, and sends the login request. The server's verdict and confirmation come in
 * later through OnVerdict and OnConfirmation, apart from the routine that sent the request.
 * Failures on this side take the same path as a verdict, so listeners need one handler. The name
 * and token are kept so that the login can be repeated.
 */
#include "client/net/session/login.h"

#include <utility>

#include "base/log.h"
#include "base/text.h"
#include "client/net/client_parts.h"
#include "client/net/session_news.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/crypto/rsa.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr Seconds kChallengeTimeout = 8s;
// The waits add up: the requests go out 2.5 and 8 seconds after the login.
constexpr Seconds kGroupRefreshWaits[] = {2.5s, 5.5s};
constexpr float kConfirmedProgress = 0.3f;

}  // namespace

NetTask Login::Begin(std::string name, std::string token) {
    TcpGameClient::SetChristmasParcelAvailability(false);
    // A login that is part of a transfer or a reconnect keeps the revision.
    if (!_parts.transfer.IsInProgress() && !_parts.reconnect.IsRunning()) ++_parcelRevision;
    // Copied before the routine takes the arguments by move, and kept even if the login fails.
    currentCharacterName = name;
    currentSessionToken = token;

    NetTask::Source outcome;
    const NetTask task = outcome.Task();
    _parts.client.StartRoutine(SendLoginUserSecureAsync(std::move(name), std::move(token), std::move(outcome)));
    return task;
}

Routine Login::SendLoginUserSecureAsync(std::string nameUser, std::string token, NetTask::Source outcome) {
    TcpGameClient& client = _parts.client;
    // Tells both sides: the task that Begin returned, and listeners of OnLoginUserResult.
    const auto fail = [&](const std::string& text) {
        outcome.Fail(text);
        SetLocalLoginUserResult(false, text);
    };

    const auto challenge = co_await RequestAuthChallengeAsync(nameUser, client.version);
    // The outer result is empty when the request could not be sent. The inner one is empty when no
    // answer came in time or a newer login took over.
    if (!challenge) co_return fail(L::T("login.secure_login_start_failed"));
    if (!*challenge) co_return fail(L::T("login.secure_login_no_response"));
    const AuthChallengeResponse& answer = **challenge;
    if (answer.Ok == 0) co_return fail(answer.Info);

    const auto encrypted = EncryptLoginToken(nameUser, token, answer.Nonce);
    if (!encrypted) {
        Log::Error("[Login] {}", encrypted.error());
        co_return fail(L::T("login.secure_login_prepare_failed"));
    }

    const LoginUserRequest request{.NameUser = nameUser, .Token = *encrypted, .ClientVersion = client.version};
    if (!Log::Guard("login", [&] { client.Send(request); })) co_return fail(L::T("login.secure_login_send_failed"));
    // Success means that the request was sent, not that the server accepted it.
    outcome.Succeed();
}

RoutineOf<Result<std::optional<AuthChallengeResponse>>> Login::RequestAuthChallengeAsync(std::string nameUser,
                                                                                         int32_t clientVersion) {
    // A login still waiting for an older challenge sees its answer taken away.
    const auto answer = _pendingAuthChallenge = std::make_shared<std::optional<AuthChallengeResponse>>();
    const AuthChallengeRequest request{.NameUser = std::move(nameUser), .ClientVersion = clientVersion};
    if (!Log::Guard("login", [&] { _parts.client.Send(request); })) {
        // Cleared only if it is still this login's, so a newer one keeps its place.
        if (_pendingAuthChallenge == answer) _pendingAuthChallenge = nullptr;
        co_return Fail("not sent");
    }
    // The pointer serves as the mark of this request. It changes when OnChallenge takes it or a
    // newer request replaces it; otherwise the wait ends after 8 seconds.
    co_await Until([&] { return _pendingAuthChallenge != answer; }, kChallengeTimeout);
    co_return *answer;
}

Result<std::string> Login::EncryptLoginToken(const std::string& name, const std::string& token,
                                             const std::string& nonce) const {
    const auto key = RsaPublicKey::FromXml(_parts.client.LoginPublicKeyXml);
    if (!key) return Fail(key.error());
    // The plain text is four lines in a fixed order: name, version, nonce, token. For name Ann and
    // version 7 it begins with "Ann", then "7". The nonce ties the result to this one challenge.
    const auto encrypted =
        key->Encrypt(AsBytes(fmt::format("{}\n{}\n{}\n{}", name, _parts.client.version, nonce, token)));
    if (!encrypted) return Fail(encrypted.error());
    return ToBase64(*encrypted);
}

void Login::OnChallenge(AuthChallengeResponse response) {
    // Taking the pointer out ends the wait. A response that nobody waits for is ignored.
    if (const auto answer = std::exchange(_pendingAuthChallenge, nullptr)) *answer = std::move(response);
}

void Login::OnVerdict(int32_t code, const std::string& info) {
    lastLoginUserResponseInfo = info;
    lastLoginUserResponseOk = code != 0;
    // Lets code that polls notice a second verdict that has the same code and text as the first.
    // The fields are set before the signal, so handlers read the new values.
    ++loginUserResponseRevision;
    _parts.client.OnLoginUserResult.Raise(code, info);
}

void Login::SetLocalLoginUserResult(bool ok, const std::string& info) {
    OnVerdict(ok ? 1 : 0, info);
}

void Login::OnConfirmation(const LoginOk& confirmation) {
    auto& news = Service<SessionNews>();
    // The identity must be set before the hello below, which is not sent while the connection id
    // is under 1.
    _parts.connection.SetIdentity(confirmation.MyConnectionId, confirmation.UdpToken);
    news.OnCharacterLoggedIn.Raise(currentCharacterName, currentSessionToken);
    _parts.connection.SendUdpHello();
    _parts.transfer.OnLoginConfirmed();
    // A replayed login is not announced as live and asks the server for nothing.
    if (!_parts.connection.IsDemo()) {
        news.OnLiveLogin.Raise(currentCharacterName);
        _parts.client.StartRoutine(RefreshGroupStateAfterLogin());
    }
    Service<LoadingScreenOutlet>().Show(NoticeText::Of("login.loading_new_location"), kConfirmedProgress);
}

Routine Login::RefreshGroupStateAfterLogin() {
    for (const Seconds wait : kGroupRefreshWaits) {
        co_await RealDelay(wait);
        // The connection may have ended during the wait; the remaining requests are then dropped.
        if (!_parts.client.IsConnected()) co_return;
        _parts.client.SendPacket(MessageId::GroupToggleRequest);
    }
}

void Login::Rename(std::string name) {
    // A blank name is ignored, since CanRepeat needs a name to log in again.
    if (IsBlank(name)) return;
    currentCharacterName = std::move(name);
    Service<SessionNews>().OnCharacterRenamed.Raise(currentCharacterName);
}

std::string Login::SessionToken() const {
    // Falls back on the loading screen's token when this object has none, so CanRepeat can hold
    // without a token from Begin.
    return IsBlank(currentSessionToken) ? Service<LoadingScreenOutlet>().LoadToken() : currentSessionToken;
}

bool Login::CanRepeat() const {
    return !IsBlank(currentCharacterName) && !IsBlank(SessionToken());
}

}  // namespace cinder
