/*
 * Restores a lost session by dialling the client's current address and repeating the last login. A
 * loss only sets a pending flag; a routine starts later, once the connection has reached
 * Disconnected. The general routine loops until it gets a lasting login, a refusal or the
 * deadline, while the background routine makes one attempt and keeps its flag on failure. As long
 * as the background path is pending or running, StartIfDue holds the general one back, so the two
 * do not dial against each other.
 */
#include "client/net/session/reconnector.h"

#include <algorithm>

#include "client/net/client_parts.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr Seconds kGiveUpAfter = 60s;
constexpr Seconds kFirstWait = 1s;
constexpr Seconds kLongestWait = 8s;
constexpr Seconds kConnectTimeout = 5s;
constexpr Seconds kVerdictTimeout = 10s;
/// An accepted login counts as a reconnect only once its connection has lasted so long: a server that cuts each login
/// at once keeps the growing waits and the end after a minute.
constexpr Seconds kLastingConnection = 10s;
constexpr float kReconnectingProgress = 0.65f;

void Note(std::string_view text) {
    TcpGameClient::InformationServerLogInfo("Reconnect", text);
}

}  // namespace

// Closes that belong to a departure or a transfer are not losses to repair. While the general
// routine runs, its own loop notices the loss, so no second run is queued.
void Reconnector::OnConnectionLost() {
    if (_parts.departure.IsDecided() || _parts.transfer.IsInProgress() || IsLeftToForeground() || IsRunning()) return;
    if (_parts.login.CanRepeat()) _generalReconnectPending = true;
}

void Reconnector::StartIfDue() {
    if (!_generalReconnectPending || IsRunning() || IsLeftToForeground()) return;
    // The pending flag survives this return, so the check repeats on a later frame until the old
    // connection is fully down.
    if (_parts.connection.State() != ConnState::Disconnected) return;
    _generalReconnectPending = false;
    _general = _parts.client.StartRoutine(GeneralReconnectRoutine());
}

void Reconnector::ReturnFromDemo() {
    _general = _parts.client.StartRoutine(ReturnFromDemoRoutine());
}

Routine Reconnector::ReturnFromDemoRoutine() {
    co_await GeneralReconnectRoutine();
    // The loop can end on a refusal without leaving the game, and after a demo there is no live
    // session to fall back on, so anything short of an accepted login leaves for good.
    if (!_parts.client.IsConnected() || !_parts.login.LastLoginUserResponseOk()) _parts.client.Disconnect();
}

void Reconnector::TryResumeFromMobileBackgroundReconnectMode() {
    // The flag is cleared by an accepted login, not by starting: after a failed attempt the next
    // call tries again.
    if (!_mobileBackgroundReconnectPending || _background.IsRunning()) return;
    if (_parts.connection.State() != ConnState::Disconnected) return;
    _background = _parts.client.StartRoutine(MobileBackgroundReconnectRoutine());
}

void Reconnector::Cancel() {
    // Both flags go as well as the routines, or the next frame could start the attempts anew.
    _generalReconnectPending = _mobileBackgroundReconnectPending = false;
    _general.Stop();
    _background.Stop();
}

Routine Reconnector::GeneralReconnectRoutine() {
    if (!_parts.login.CanRepeat()) co_return;
    Service<LoadingScreenOutlet>().Show(NoticeText::Of("login.reconnecting_restoring"), kReconnectingProgress);

    const double deadline = Time::RealNow() + kGiveUpAfter.count();
    Answer answer = Answer::None;
    // The deadline is checked only before an attempt. If each one fails at once, they start at 0,
    // 1, 3, 7, 15, 23, 31, 39, 47 and 55 s; the next would be at 63 s, so the loop ends after ten.
    for (Seconds wait = kFirstWait; Time::RealNow() < deadline; wait = std::min(2 * wait, kLongestWait)) {
        co_await ConnectAgain();
        if (_parts.client.IsConnected()) answer = co_await LogInAgain();
        // Until yields true when the connection drops within the ten seconds. The login then
        // counts as no answer, and neither the wait nor the deadline starts over.
        if (answer == Answer::Accepted &&
            co_await Until([&] { return !_parts.client.IsConnected(); }, kLastingConnection)) {
            if (IsLeftToForeground()) co_return;  // Closed for the background, whose return reconnects.
            answer = Answer::None;
            Service<LoadingScreenOutlet>().Show(NoticeText::Of("login.reconnecting_restoring"), kReconnectingProgress);
        }
        if (answer != Answer::None) break;
        co_await RealDelay(wait);
    }

    // After an accepted login the panel stays for the loading of the location.
    if (answer != Answer::Accepted) Service<LoadingScreenOutlet>().Hide();
    if (answer == Answer::None) {
        Note("Не удалось восстановить соединение. Попробуйте перезайти.");
        // The location's people and things went with the server: the start menu says why he is there.
        _parts.departure.LeaveWithMessage(L::T("login.reconnect_gave_up"));
    }
}

Routine Reconnector::MobileBackgroundReconnectRoutine() {
    if (!_parts.login.CanRepeat()) {
        _mobileBackgroundReconnectPending = false;
        co_return;
    }
    Service<LoadingScreenOutlet>().Show(NoticeText::Of("login.reconnecting_returning"), kReconnectingProgress);

    co_await ConnectAgain();
    if (_parts.client.IsConnected() && co_await LogInAgain() == Answer::Accepted) {
        _mobileBackgroundReconnectPending = false;
    } else {
        Service<LoadingScreenOutlet>().Hide();
    }
}

NetTask Reconnector::ConnectAgain() {
    TcpGameClient& client = _parts.client;
    // A server transfer overwrites this address and port, so a reconnect after one goes to the new
    // server.
    return client.Connect(ConnectionSettings::Dialled(client.networkAddress), client.port, kConnectTimeout);
}

RoutineOf<Reconnector::Answer> Reconnector::LogInAgain() {
    Login& login = _parts.login;
    // Read before the login is sent: a verdict that arrives while Begin is still running then
    // counts as the answer too.
    const int32_t revision = login.LoginUserResponseRevision();
    co_await login.Begin(login.CharacterName(), login.SessionToken());
    if (!co_await Until([&] { return login.LoginUserResponseRevision() != revision; }, kVerdictTimeout)) {
        co_return Answer::None;
    }
    if (login.LastLoginUserResponseOk()) co_return Answer::Accepted;
    Note(login.LastLoginUserResponseInfo());
    co_return Answer::Refused;
}

}  // namespace cinder
