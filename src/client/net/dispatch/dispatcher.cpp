/*
 * Takes received packets from the connection and routes each by its id: to the session parts for
 * login, travel and transfer, to the players' queue, or to general publication. In `Handle`, a
 * case that returns has consumed the message, while one that breaks goes on to `Publish`, so the
 * choice between the two decides whether outside listeners hear of it. `Pump` bounds its work by
 * time, and packets it has not taken stay with the connection for a later call.
 */
#include "client/net/dispatch/dispatcher.h"

#include "base/log.h"
#include "client/net/client_parts.h"
#include "client/net/dispatch/event_table.h"
#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/outlets/loading_screen_outlet.h"
#include "client/outlets/players_outlet.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/modes/duel.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/transport/ping.h"

namespace cinder {
namespace {

// A larger number reads the clock less often but lets a frame run further past its budget, since
// up to this many messages pass between two readings.
constexpr int kMessagesPerClockReading = 8;

}  // namespace

// The count starts at 1, so the clock is first compared after the eighth message: even with slow
// handlers, eight waiting messages are handled before the budget can stop the loop.
void Dispatcher::Pump() {
    const double start = Time::RealNow();
    for (int handled = 1; const auto packet = _parts.connection.NextReceived(); ++handled) {
        try {
            Handle(packet->id, packet->payload);
        } catch (const CodecError& error) {
            // Such a value is dropped as one out of range is, and said once: the rest of the frame's messages go on.
            if (error.ErrorKind() != CodecError::Kind::NotFinite) throw;
        }
        // Stands outside the `try`, so a dropped message counts too. The clock is in seconds and
        // the budget in milliseconds: 10.000 to 10.006 is 6 ms.
        if (handled % kMessagesPerClockReading == 0 && (Time::RealNow() - start) * 1000.0 > InboxFrameBudgetMs) break;
    }
}

void Dispatcher::Handle(MessageId id, PayloadView payload) {
    using namespace MessageCodec;

    switch (id) {
        case MessageId::Pong: return OnPong(payload);
        case MessageId::ClientInformation: return OnNotice(UnpackClientInformation(payload).info);
        case MessageId::AuthTokenResponse: {
            const auto response = UnpackAuthTokenResponse(payload);
            return _parts.client.OnAuthResult.Raise(response.Ok, response.Info);
        }
        case MessageId::AuthChallengeResponse: return _parts.login.OnChallenge(UnpackAuthChallengeResponse(payload));
        case MessageId::LoginUserResponse: {
            const auto response = UnpackLoginUserResponse(payload);
            return _parts.login.OnVerdict(response.Ok, response.Info);
        }
        case MessageId::LoginOk: return OnLoginOk(payload);
        case MessageId::ChangeSceneMsgClient: return _parts.travel.OnOrder(UnpackChangeSceneMsgClient(payload).idScene);
        case MessageId::InterServerTransferMsg: return _parts.transfer.OnOrder(UnpackInterServerTransferMsg(payload));

        // Player state and notifications go only into the players' queue, in order of arrival.
        // They return before `Publish`, so a handler registered with `MessageRoutes` does not get
        // them from here.
        case MessageId::PlayerDelta:
        case MessageId::PlayerFullSnapshot:
        case MessageId::PlayerPublicInfoSnapshot:
        case MessageId::PlayerPublicVitalsSnapshot:
        case MessageId::PlayerPublicAppearanceSnapshot:
        case MessageId::PlayerPublicInfoDelta:
        case MessageId::PlayerPublicVitalsDelta:
        case MessageId::PlayerPublicAppearanceDelta:
        case MessageId::PlayerLightDelta:
        case MessageId::OwnerMoneyDelta:
        case MessageId::OwnerVitalsDelta:
        case MessageId::OwnerProgressDelta:
        case MessageId::OwnerSkillsDelta:
        case MessageId::OwnerMetaDelta:
        case MessageId::OwnerAppearanceDelta:
        case MessageId::OwnerCoreSnapshot:
        case MessageId::OwnerStatisticsSnapshot:
        case MessageId::Notification:
        case MessageId::HeadMessage:
        case MessageId::GroupMemberVitalsNotification:
        case MessageId::MapPingNotification: return Service<PlayersOutlet>().EnqueueMessage(id, payload);

        // These concern whoever was recorded, not the viewer.
        case MessageId::DemoViewerAccess:
        case MessageId::AntiBotChallengeMsg:
        case MessageId::AntiBotResultMsg:
            if (_parts.connection.IsDemo()) return;
            break;

        case MessageId::BattlePassSnapshot:
            // Set before `Publish`, so that a listener to this snapshot already finds the new
            // availability.
            TcpGameClient::SetChristmasParcelAvailability(
                Unpack<BattlePassSnapshotMessage>(payload).christmasEventActive);
            break;
        // Each state replaces the one before, and is stored ahead of `Publish` so that listeners
        // find the current one.
        case MessageId::HomeUpgradeState: _parts.lastHomeUpgradeState = Unpack<HomeUpgradeStateMsg>(payload); break;
        case MessageId::DuelInviteNotify:
            Log::Info("[TcpGameClient] DuelInviteNotify получен от '{}', подписчиков={}",
                      Unpack<DuelInviteNotify>(payload).challengerName,
                      _parts.client.OnDuelInviteNotify.HasSubscribers() ? "есть" : "НЕТ");
            break;
        default: break;
    }
    // Ids without a case of their own arrive here too, so a new message needs no entry above
    // unless the session itself must act on it.
    Publish(id, payload);
}

// Both receivers get the same packed payload; routes run before the client's events.
void Dispatcher::Publish(MessageId id, PayloadView payload) {
    Service<MessageRoutes>().Deliver(id, payload);
    RaiseMessageEvent(_parts.client, id, payload);
}

void Dispatcher::OnPong(PayloadView payload) {
    const auto stamp = MessageCodec::UnpackPong(payload);
    // Without a stamp there is no round trip to measure, so the last measurement stands and no
    // news is raised.
    if (!stamp) return;
    // The meter must take the stamp first, so that the value raised next belongs to this pong.
    _parts.ping.OnPong(*stamp, Seconds(Time::RealNow()));
    Service<SessionNews>().OnPingMeasured.Raise(_parts.ping.LastPingRttMs());
}

// During a server transfer the condition stops before `EndWait`, so a pending travel wait is left
// alone and the loading screen stays up.
void Dispatcher::OnNotice(const std::string& info) {
    // A recorded ban or kick is the recorded player's, not the viewer's.
    if (!_parts.connection.IsDemo()) Departure::RememberDisconnectInfo(info);
    // A text in answer to a travel request is its refusal.
    if (!_parts.transfer.IsInProgress() && _parts.travel.EndWait()) Service<LoadingScreenOutlet>().Hide();
    // In the server's words: a listener that shows them says them in the player's language as often as it changes.
    _parts.client.OnClientInformation.Raise(info);

    // Checked only after the event is raised: playback and transfers still show the text, but
    // neither can be sent back to the menu by it.
    if (_parts.connection.IsDemo() || _parts.transfer.IsInProgress()) return;
    if (Departure::ShouldForceReturnToMenu(info)) _parts.departure.Begin();
}

// Login is confirmed and the old travel order forgotten before a chained transfer may start, so
// that the transfer begins from a settled session.
void Dispatcher::OnLoginOk(PayloadView payload) {
    _parts.login.OnConfirmation(MessageCodec::UnpackLoginOk(payload));
    _parts.travel.ForgetOrder();
    Service<PlayersOutlet>().EnqueueMessage(MessageId::LoginOk, payload);
    _parts.transfer.StartChained();
}

}  // namespace cinder
