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
constexpr Seconds kGroupRefreshWaits[] = {2.5s, 5.5s};
constexpr float kConfirmedProgress = 0.3f;

}  // namespace

NetTask Login::Begin(std::string name, std::string token) {
    TcpGameClient::SetChristmasParcelAvailability(false);
    if (!_parts.transfer.IsInProgress() && !_parts.reconnect.IsRunning()) ++_parcelRevision;
    _characterName = name;
    _sessionToken = token;

    NetTask::Source outcome;
    const NetTask task = outcome.Task();
    _parts.client.StartRoutine(Attempt(std::move(name), std::move(token), std::move(outcome)));
    return task;
}

Routine Login::Attempt(std::string name, std::string token, NetTask::Source outcome) {
    TcpGameClient& client = _parts.client;
    const auto fail = [&](const std::string& text) {
        outcome.Fail(text);
        OnVerdict(0, text);
    };

    const AuthChallengeRequest opening{.NameUser = name, .ClientVersion = client.version};
    if (!Log::Guard("login", [&] { client.Send(opening); })) co_return fail(L::T("login.secure_login_start_failed"));

    const auto challenge = co_await AwaitChallenge();
    if (!challenge) co_return fail(L::T("login.secure_login_no_response"));
    if (challenge->Ok == 0) co_return fail(challenge->Info);

    const auto encrypted = EncryptLoginToken(name, token, challenge->Nonce);
    if (!encrypted) {
        Log::Error("[Login] {}", encrypted.error());
        co_return fail(L::T("login.secure_login_prepare_failed"));
    }

    const LoginUserRequest request{.NameUser = name, .Token = *encrypted, .ClientVersion = client.version};
    if (!Log::Guard("login", [&] { client.Send(request); })) co_return fail(L::T("login.secure_login_send_failed"));
    outcome.Succeed();
}

RoutineOf<std::optional<AuthChallengeResponse>> Login::AwaitChallenge() {
    const auto answer = _pendingAuthChallenge = std::make_shared<std::optional<AuthChallengeResponse>>();
    co_await Until([&] { return _pendingAuthChallenge != answer; }, kChallengeTimeout);
    co_return *answer;
}

Result<std::string> Login::EncryptLoginToken(const std::string& name, const std::string& token,
                                             const std::string& nonce) const {
    const auto key = RsaPublicKey::FromXml(_parts.client.LoginPublicKeyXml);
    if (!key) return Fail(key.error());
    const auto encrypted =
        key->Encrypt(AsBytes(fmt::format("{}\n{}\n{}\n{}", name, _parts.client.version, nonce, token)));
    if (!encrypted) return Fail(encrypted.error());
    return ToBase64(*encrypted);
}

void Login::OnChallenge(AuthChallengeResponse response) {
    if (const auto answer = std::exchange(_pendingAuthChallenge, nullptr)) *answer = std::move(response);
}

void Login::OnVerdict(int32_t code, const std::string& info) {
    _verdict = {.revision = _verdict.revision + 1, .ok = code != 0, .info = info};
    _parts.client.OnLoginUserResult.Raise(code, info);
}

void Login::OnConfirmation(const LoginOk& confirmation) {
    auto& news = Service<SessionNews>();
    _parts.connection.SetIdentity(confirmation.MyConnectionId, confirmation.UdpToken);
    news.OnCharacterLoggedIn.Raise(_characterName, _sessionToken);
    _parts.connection.SendUdpHello();
    _parts.transfer.OnLoginConfirmed();
    if (!_parts.connection.IsDemo()) {
        news.OnLiveLogin.Raise(_characterName);
        _parts.client.StartRoutine(RefreshGroupStateAfterLogin());
    }
    Service<LoadingScreenOutlet>().Show(L::T("login.loading_new_location"), kConfirmedProgress);
}

Routine Login::RefreshGroupStateAfterLogin() {
    for (const Seconds wait : kGroupRefreshWaits) {
        co_await RealDelay(wait);
        if (!_parts.client.IsConnected()) co_return;
        _parts.client.SendPacket(MessageId::GroupToggleRequest);
    }
}

void Login::Rename(std::string name) {
    if (IsBlank(name)) return;
    _characterName = std::move(name);
    Service<SessionNews>().OnCharacterRenamed.Raise(_characterName);
}

std::string Login::SessionToken() const {
    return IsBlank(_sessionToken) ? Service<LoadingScreenOutlet>().LoadToken() : _sessionToken;
}

bool Login::CanRepeat() const {
    return !IsBlank(_characterName) && !IsBlank(SessionToken());
}

}  // namespace cinder
