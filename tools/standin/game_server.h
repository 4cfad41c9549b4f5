#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "base/clock.h"
#include "shared/protocol/transport/frame.h"

namespace cinder::standin {

class Peer;
class StandIn;

/// A message as it reached a game server.
struct Arrival : Packet {
    Seconds time{};
    uint16_t serverPort = 0;
    /// Both 0 for a frame.
    size_t datagramSize = 0;
    uint16_t sequence = 0;
};

/// What has crossed one connection, seen from the server. Sent counts from the call that sends.
struct PeerTraffic {
    uint16_t clientPort = 0;
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
    uint64_t datagramsSent = 0;
};

/// The sockets of one game server: TCP and UDP on one loopback port. It has no thread, and acts only when polled.
class GameServer {
public:
    /// Listens on a free port.
    explicit GameServer(StandIn& owner);
    ~GameServer();

    uint16_t Port() const { return _port; }
    /// Cuts every connection and refuses new ones.
    void Stop();
    /// Takes connections again, on the same port.
    void Resume();

    /// Reads what has arrived, and keeps it for `Receive`.
    void Take();
    /// Takes what has arrived and hands it to the owner: the frames of each connection, then the datagrams.
    void Receive();
    /// Writes what has been sent, and ends the connections that are over.
    void Flush();
    /// Replaces the contents of `into` with the traffic of each connection.
    void Traffic(std::vector<PeerTraffic>& into) const;
    /// How many datagrams have arrived from that local port, whether they named a connection of this server or not.
    uint64_t DatagramsFrom(uint16_t port) const;

private:
    struct Client;
    struct Sockets;

    void Accept();
    void TakeFrames(Client& client);
    void TakeDatagrams();
    void HandFrames(Client& client);
    void HandDatagrams();
    /// Returns whether the connection goes on.
    bool Flush(Client& client);

    StandIn& _owner;
    uint16_t _port = 0;
    std::unique_ptr<Sockets> _sockets;
    /// By the sender's port: a datagram that a peer cannot take has still arrived.
    std::map<uint16_t, uint64_t> _datagramsFrom;
};

}  // namespace cinder::standin
