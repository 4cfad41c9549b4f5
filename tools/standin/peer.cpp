/*
 * Queues what is sent to a peer for `GameServer::Flush` to write. `tap` hears a message before the
 * checks that drop it, so it also hears those for bots and closing peers.
 */
#include "tools/standin/peer.h"

#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/transport/frame.h"

namespace cinder::standin {

void Peer::Send(MessageId id, PayloadView payload) {
    if (tap) tap(id, payload);
    if (!IsBot() && !_closing) AppendFrame(_unsent, id, payload);
}

void Peer::SendDatagram(MessageId id, PayloadView payload) {
    if (tap) tap(id, payload);
    // Draws a sequence number even for a bot, whose datagram is then dropped.
    SendRawDatagram(UdpProtocol::Build(UdpProtocol::ServerDatagram{id, _sequences.Next(id), payload}));
}

void Peer::Tell(std::string text) {
    Send(ClientInformation{.info = std::move(text)});
}

void Peer::SendRaw(ByteView bytes) {
    if (!IsBot() && !_closing) _unsent.insert(_unsent.end(), bytes.begin(), bytes.end());
}

void Peer::SendRawDatagram(Bytes datagram) {
    if (!IsBot()) _unsentDatagrams.push_back(std::move(datagram));
}

}  // namespace cinder::standin
