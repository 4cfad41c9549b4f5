/*
 * Owns the link to the server from the connect attempt to the close. Connect only starts an
 * attempt; Poll then settles it and notices a later loss, so it has to be called regularly.
 * Messages leave by datagram or by frame, and arrive in batches that NextReceived hands out one at
 * a time. All endings go through SafeClose, which also searches the messages nobody handled for a
 * notice that sends the player to the menu. A demo uses the Connected state without any link.
 */
#include "client/net/session/connection.h"

#include <iterator>

#include "base/log.h"
#include "base/text.h"
#include "client/net/client_parts.h"
#include "client/net/session_news.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {
namespace {

/// The text of a server notice; empty for any other message, and for a damaged one.
std::string NoticeIn(const Packet& packet) {
    try {
        return packet.id == ClientInformation::kId ? MessageCodec::UnpackClientInformation(packet.payload).info : "";
    } catch (const CodecError&) {
        // A damaged notice counts as no notice, because this runs during a close, which an
        // exception would leave half done.
        return {};
    }
}

}  // namespace

std::optional<LinkTraffic> Connection::Traffic() const {
    return _link ? std::optional(_link->Traffic()) : std::nullopt;
}

NetTask Connection::Connect(const std::string& host, int32_t port, Seconds timeout) {
    NetTask::Source outcome;
    const NetTask task = outcome.Task();
    if (_parts.client.localConnectionsOnly && !ConnectionSettings::IsLoopback(host)) {
        const std::string refusal = fmt::format("Локальный клиент отклонил внешний маршрут {}:{}.", host, port);
        _parts.client.networkAddress = ConnectionSettings::kLoopbackAddress;
        Log::Error("{}", refusal);
        outcome.Fail(refusal);
    } else if (_state != ConnState::Disconnected) {
        // An attempt under way or an open connection is left alone, and the new task succeeds at
        // once without waiting for it.
        outcome.Succeed();
    } else {
        _state = ConnState::Connecting;
        _link.emplace(host, port);
        _attempt.emplace(Attempt{std::move(outcome), Time::RealNow() + timeout.count()});
    }
    return task;
}

void Connection::Poll() {
    if (_attempt) PollAttempt();
    // PollAttempt may have removed the link or the attempt, so both are tested afresh.
    if (_link && !_attempt && _link->Status() == LinkStatus::Lost) HandleConnectionLost();
}

void Connection::PollAttempt() {
    const LinkStatus status = _link->Status();
    // A link that opened and was lost between two polls still counts as connected. Poll then
    // handles the loss in the same call, so listeners hear of the connection before they hear of
    // its end.
    if (status == LinkStatus::Open || status == LinkStatus::Lost) {
        _attempt->outcome.Succeed();
        // The attempt is cleared and the state set before the signal, so handlers can already
        // send.
        _attempt.reset();
        _state = ConnState::Connected;
        _parts.client.OnConnected.RaiseToAll();
    } else if (status == LinkStatus::Failed || Time::RealNow() >= _attempt->deadline) {
        // The outcome and the link's error are used before SafeClose, which destroys both.
        _attempt->outcome.Fail(status == LinkStatus::Failed ? _link->Error() : "Connect timeout");
        SafeClose(Notify::Yes);
    }
}

void Connection::HandleConnectionLost() {
    TcpGameClient::InformationServerLogInfo("Connection", _link->Error());
    SafeClose(Notify::Yes);
    _parts.reconnect.OnConnectionLost();
}

void Connection::SafeClose(Notify notifyDisconnected) {
    TcpGameClient::SetChristmasParcelAvailability(false);
    // Raised even if nothing is connected, since the state is tested only afterwards.
    Service<SessionNews>().OnClosing.RaiseToAll();
    if (_state == ConnState::Disconnected) return;

    // Set before the rest, so a nested call from a handler returns at the test above.
    _state = ConnState::Disconnected;
    // Must come before the link is reset, because it also takes what the link still holds.
    DropUndelivered();
    _link.reset();
    _attempt.reset();
    udpOutboundSequenceByMessage.Reset();
    SetIdentity(0, 0);
    if (notifyDisconnected == Notify::Yes) _parts.client.OnDisconnected.RaiseToAll();
}

void Connection::DropUndelivered() {
    // The inbox itself stays where it is: the packet being handled may be the one that closes the connection.
    std::vector<Packet> undelivered(std::make_move_iterator(inbox.begin() + static_cast<ptrdiff_t>(_next)),
                                    std::make_move_iterator(inbox.begin() + static_cast<ptrdiff_t>(_received)));
    // With _next = 2 and _received = 5, packets 2, 3 and 4 were moved out above. Zeroing both
    // marks them as handled while the vector keeps its size.
    _next = _received = 0;
    if (_link) {
        std::vector<Packet> rest;
        const size_t count = _link->TakeReceived(rest);
        std::move(rest.begin(), rest.begin() + static_cast<ptrdiff_t>(count), std::back_inserter(undelivered));
    }
    for (const Packet& packet : undelivered) {
        const std::string notice = NoticeIn(packet);
        if (!Departure::ShouldForceReturnToMenu(notice)) continue;
        Departure::RememberDisconnectInfo(notice);
        // During a transfer the notice is remembered but does not start a departure.
        if (!_parts.transfer.IsInProgress()) _parts.departure.BeginSoon();
    }
}

void Connection::SetIdentity(int32_t connectionId, int64_t token) {
    currentConnectionId = connectionId;
    udpToken = token;
}

void Connection::Send(MessageId id, PayloadView payload) {
    // A demo is in the Connected state but has no link, so it needs its own test before the link
    // is used.
    if (_demoMode || _state != ConnState::Connected) return;
    // The id is 0 until the login confirmation sets it, so earlier messages go as frames whatever
    // their kind.
    if (UdpProtocol::ShouldSendViaUdp(id) && currentConnectionId > 0) {
        SendUdpPacket(id, payload);
    } else {
        _link->SendFrame(BuildFrame(id, payload));
    }
}

void Connection::SendUdpPacket(MessageId id, PayloadView payload) {
    if (!_link || currentConnectionId < 1) return;
    _link->SendDatagram(UdpProtocol::Build(
        {currentConnectionId, id, udpOutboundSequenceByMessage.Next(id), udpToken, payload}, _parts.client.version));
}

const Packet* Connection::NextReceived() {
    // New packets are fetched only when the last batch is used up, since fetching reuses the inbox
    // and the packet handed out last.
    if (_next == _received && _link && !_attempt) {
        _received = _link->TakeReceived(inbox);
        _next = 0;
    }
    return _next < _received ? &inbox[_next++] : nullptr;
}

void Connection::BeginDemo() {
    // Comes first, because closing sets the state back to Disconnected.
    SafeClose(Notify::No);
    _demoMode = true;
    _state = ConnState::Connected;
}

void Connection::EndDemo() {
    _demoMode = false;
    _state = ConnState::Disconnected;
    SetIdentity(0, 0);
}

}  // namespace cinder
