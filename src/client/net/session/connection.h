#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/net/net_task.h"
#include "client/net/transport/link.h"
#include "shared/protocol/transport/udp_protocol.h"

namespace cinder {

struct ClientParts;

enum class ConnState { Disconnected, Connecting, Connected };

/// Whether a close raises `OnDisconnected`.
enum class Notify { No, Yes };

/// Opens and closes the link to the game server, and carries messages over it.
class Connection {
public:
    explicit Connection(ClientParts& parts) : _parts(parts) {}

    ConnState State() const { return _state; }
    bool IsDemo() const { return _demoMode; }
    int32_t Id() const { return currentConnectionId; }
    std::optional<LinkTraffic> Traffic() const;

    NetTask Connect(const std::string& host, int32_t port, Seconds timeout);
    /// Acts on what has happened to the link since the last frame.
    void Poll();
    /// The one way a connection ends. Undelivered messages are dropped, but one that sends the player away still does.
    void SafeClose(Notify notifyDisconnected);

    /// Takes what the login confirmation gave, and from then on sends by datagram what can go that way.
    void SetIdentity(int32_t connectionId, int64_t token);
    void SendUdpHello() { SendUdpPacket(MessageId::UdpHello, {}); }
    void Send(MessageId id, PayloadView payload);
    /// Null when nothing waits; the packet lasts until the next call.
    const Packet* NextReceived();

    void BeginDemo();
    void EndDemo();

private:
    struct Attempt {
        NetTask::Source outcome;
        double deadline = 0;
    };

    void PollAttempt();
    void HandleConnectionLost();
    void SendUdpPacket(MessageId id, PayloadView payload);
    void DropUndelivered();

    ClientParts& _parts;
    ConnState _state = ConnState::Disconnected;
    bool _demoMode = false;
    std::optional<Link> _link;
    std::optional<Attempt> _attempt;
    /// The first `_received` came from the link, and those before `_next` have been handled; all keep their memory
    /// for the link's later messages.
    std::vector<Packet> inbox;
    size_t _received = 0;
    size_t _next = 0;

    int32_t currentConnectionId = 0;
    int64_t udpToken = 0;
    UdpProtocol::SequenceCounters udpOutboundSequenceByMessage;
};

}  // namespace cinder
