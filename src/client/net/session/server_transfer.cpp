/*
 * Carries an order to another game server through to its login: it closes the old connection,
 * dials the new address and repeats the character's login there. The in-progress flag is the
 * shared state: while it is set, further orders are queued and lost connections are left to this
 * routine. An accepted verdict alone does not clear it; OnLoginConfirmed does. Failures go through
 * Cancel, which tells the listeners and drops a queued order, and then end in a message, a new
 * sign-in, the start menu or an ordinary reconnect.
 */
#include "client/net/session/server_transfer.h"

#include <utility>

#include "base/text.h"
#include "client/net/client_parts.h"
#include "client/net/session_news.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/notice_text.h"
#include "client/outlets/sign_in_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

constexpr Seconds kConnectTimeout = 5s;
constexpr Seconds kVerdictTimeout = 90s;
constexpr float kConnectingProgress = 0.55f;
constexpr float kAuthorizingProgress = 0.8f;
constexpr float kWaitingProgress = 0.82f;

LoadingScreenOutlet& Panel() {
    return Service<LoadingScreenOutlet>();
}

}  // namespace

void ServerTransfer::OnOrder(InterServerTransferMsg order) {
    if (interServerTransferInProgress) {
        // Only one order can wait; a newer one replaces it.
        _chainedInterServerTransfer = std::move(order);
    } else {
        Start(std::move(order));
    }
}

void ServerTransfer::OnLoginConfirmed() {
    // The flag tells whose login this was. If it was set, the transfer is complete; if not, this
    // was an ordinary login and listeners hear that no transfer is under way.
    _causedLastLogin = std::exchange(interServerTransferInProgress, false);
    auto& news = Service<SessionNews>();
    (_causedLastLogin ? news.OnTransferConfirmed : news.OnTransferCancelled).Raise(_parts.client);
}

void ServerTransfer::StartChained() {
    // The slot is emptied before the start, so the same order cannot run twice.
    if (_chainedInterServerTransfer) Start(*std::exchange(_chainedInterServerTransfer, std::nullopt));
}

// Only the state is reset here; a running routine goes on, unlike after Abandon.
void ServerTransfer::Forget() {
    interServerTransferInProgress = _causedLastLogin = false;
    _chainedInterServerTransfer.reset();
}

void ServerTransfer::Abandon() {
    Forget();
    _routine.Stop();
}

void ServerTransfer::Start(InterServerTransferMsg order) {
    _routine.Stop();
    _routine = _parts.client.StartRoutine(InterServerTransferRoutine(std::move(order)));
}

Routine ServerTransfer::InterServerTransferRoutine(InterServerTransferMsg order) {
    TcpGameClient& client = _parts.client;
    // The order replaces any travel request still waiting and any scene ordered by the old server.
    _parts.travel.EndWait();
    _parts.travel.ForgetOrder();
    Service<SessionNews>().OnTransferBegun.Raise(client);
    // Set before the close further down, because Reconnector::OnConnectionLost ignores a loss
    // during a transfer and would otherwise dial on its own.
    interServerTransferInProgress = true;
    Panel().Show(NoticeText::Of("login.connecting_new_server"), kConnectingProgress);

    // A blank host or a port of 0 or less keeps the present value. An order with a blank host and
    // port 7000 goes to the same host on 7000. The change lasts, so later reconnects use it too.
    if (!IsBlank(order.gameHost)) client.networkAddress = order.gameHost;
    if (order.gamePort > 0) client.port = order.gamePort;
    _parts.connection.SafeClose(Notify::Yes);
    co_await NextFrame();

    // The task is kept in a variable because the failure report reads its error text and
    // cancellation.
    NetTask connect = client.Connect(client.networkAddress, client.port, kConnectTimeout);
    co_await connect;
    if (!client.IsConnected()) co_return ReportConnectFailure(connect);
    if (!_parts.login.CanRepeat()) co_return ReportMissingSession();
    co_await LogIn();
}

Routine ServerTransfer::LogIn() {
    Login& login = _parts.login;
    // The revision is captured when the lambda is made, before Begin, so a verdict that comes
    // during the sending is not missed.
    const auto isAnswered = [&login, mark = login.LoginUserResponseRevision()] {
        return login.LoginUserResponseRevision() != mark;
    };

    Panel().Show(NoticeText::Of("login.authorizing_new_server"), kAuthorizingProgress);
    co_await login.Begin(login.CharacterName(), login.SessionToken());
    // If the verdict is already here, or the login has been confirmed, the panel may show
    // something newer that this text must not cover.
    if (interServerTransferInProgress && !isAnswered())
        Panel().Show(NoticeText::Of("login.waiting_login_confirm"), kWaitingProgress);
    co_await Until([&] { return isAnswered() || _chainedInterServerTransfer || !_parts.client.IsConnected(); },
                   kVerdictTimeout);

    // A queued order comes before any verdict. Start stops the routine that is running this code,
    // so nothing may follow the call.
    if (_chainedInterServerTransfer) {
        StartChained();
    } else if (!isAnswered() && !_parts.client.IsConnected()) {
        // The new server's connection was lost before its verdict: it is restored as any other lost connection.
        Cancel();
        // Works only after Cancel: with the transfer still marked as running, the loss would be
        // ignored.
        _parts.reconnect.OnConnectionLost();
    } else if (!isAnswered()) {
        GiveUp();
        Panel().ShowInformation(NoticeText::Of("login.server_not_responding_relogin"));
    } else if (!login.LastLoginUserResponseOk()) {
        ReportRefusal(login.LastLoginUserResponseInfo());
    }
}

void ServerTransfer::ReportConnectFailure(const NetTask& connect) {
    GiveUp();
    // The most specific reason wins: the error text, then a cancellation, then a general message.
    if (!IsBlank(connect.Error())) {
        Panel().ShowInformation(NoticeText::Of("login.connect_target_failed_detail", connect.Error()));
    } else if (connect.IsCancelled()) {
        Panel().ShowInformation(NoticeText::Of("login.connect_target_cancelled"));
    } else {
        Panel().ShowInformation(NoticeText::Of("login.connect_target_failed_default"));
    }
    // The old server's connection is closed and nothing restores it: the player goes back to the start menu with the
    // message rather than stand on in a location that no server serves.
    _parts.client.Disconnect();
}

void ServerTransfer::ReportMissingSession() {
    Cancel();
    if (auto& signIn = Service<SignInOutlet>(); signIn.IsPresent()) {
        signIn.RedirectToAuthorizationForTokenIssue(L::T("login.session_token_failed_relogin"));
    } else {
        _parts.client.Disconnect();
    }
}

void ServerTransfer::ReportRefusal(const std::string& info) {
    GiveUp();
    // A token problem can be solved by signing in again, so the player is sent there; any other
    // refusal, or a missing sign-in screen, leads to the start menu.
    if (auto& signIn = Service<SignInOutlet>(); signIn.IsPresent() && signIn.IsTokenAuthError(info)) {
        signIn.RedirectToAuthorizationForTokenIssue(IsBlank(info) ? L::T("login.token_problem_relogin") : info);
    } else {
        Panel().ShowInformation(IsBlank(info) ? NoticeText::Of("login.login_target_failed_default") : NoticeText(info));
        _parts.client.Disconnect();
    }
}

void ServerTransfer::Cancel() {
    // State is cleared before the signal, so listeners that ask already see no transfer in
    // progress.
    interServerTransferInProgress = false;
    _chainedInterServerTransfer.reset();
    Service<SessionNews>().OnTransferCancelled.Raise(_parts.client);
}

void ServerTransfer::GiveUp() {
    // GiveUp hides the loading panel first; callers show their message afterwards, or it would be
    // hidden as well.
    Cancel();
    Panel().Hide();
}

}  // namespace cinder
