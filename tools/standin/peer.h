#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "base/ref.h"
#include "shared/protocol/message_codec.h"
#include "shared/protocol/transport/udp_protocol.h"
#include "tools/standin/accounts.h"

namespace cinder::standin {

/// One client of a game server, or a bot. Hold it by `Ref` across calls; its own state ends with the connection.
class Peer final : public Tracked, public StateBag {
public:
    /// `port` is that of its game server, and 0 for a bot.
    Peer(int32_t id, uint16_t port) : _id(id), _port(port) {}

    /// Its connection id, by which messages name its player.
    int32_t Id() const { return _id; }
    uint16_t ServerPort() const { return _port; }
    bool IsBot() const { return _port == 0; }

    template <Message Record>
    void Send(const Record& record, MessageId id = Record::kId) {
        if (Hears()) Send(id, MessageCodec::Pack(record));
    }
    void Send(MessageId id, PayloadView payload = {});
    /// Dropped until the client has sent a datagram itself.
    void SendDatagram(MessageId id, PayloadView payload);
    /// A notice, which the client shows, and takes as the refusal of a travel request.
    void Tell(std::string text);

    // For tests of bad traffic.
    void SendRaw(ByteView bytes);
    void SendRawDatagram(Bytes datagram);

    /// Whether anything sent to it goes anywhere: a bot hears only through `tap`.
    bool Hears() const { return !IsBot() || tap; }

    /// Ends the connection after what has been sent. The client drops whatever it has not handled by then.
    void Close() { _closing = true; }

    /// Hears every message sent to this peer, as a recording of its session does.
    std::function<void(MessageId, PayloadView)> tap;

    /// Null until the login.
    Character* character = nullptr;
    int32_t clientVersion = 0;
    int64_t udpToken = 0;

private:
    friend class GameServer;
    friend class StandIn;

    int32_t _id;
    uint16_t _port;
    Bytes _unsent;
    std::vector<Bytes> _unsentDatagrams;
    UdpProtocol::SequenceCounters _sequences;
    bool _closing = false;
};

}  // namespace cinder::standin
