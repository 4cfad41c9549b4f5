#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "shared/protocol/transport/frame.h"

namespace cinder {

/// A link that has `Failed` never opened; one that is `Lost` did.
enum class LinkStatus { Connecting, Open, Failed, Lost };

/// What has crossed a link. Sent counts from the call that sends, received from when it can be taken.
struct LinkTraffic {
    LinkStatus status = LinkStatus::Connecting;
    uint16_t localPort = 0;
    uint16_t serverPort = 0;
    /// Of the UDP socket, from which every datagram of the link leaves.
    uint16_t datagramPort = 0;
    uint64_t bytesSent = 0;
    uint64_t bytesReceived = 0;
    uint64_t datagramsSent = 0;
    uint64_t datagramsReceived = 0;
    /// Whether the transport probes the server while nothing crosses the stream, so that a peer that is gone is
    /// noticed.
    bool keepAlive = false;
    /// What the messages that have arrived and not been taken cost, as `kMaxInboxBytes` counts.
    size_t waitingBytes = 0;
};

/// What may wait to be taken, in bytes: a payload and its bookkeeping each. A link that receives more before its
/// owner takes it is lost, as one that receives a bad frame length is.
inline constexpr size_t kMaxInboxBytes = 32 * 1024 * 1024;

/// The sockets of one connection: a TCP stream, and a UDP socket to the same host and port. They are served on the
/// application's network thread, which never calls back: the owner polls. Nothing here blocks, and nothing of a
/// destroyed link can reach its successor.
class Link {
public:
    /// Begins to connect.
    Link(std::string host, int32_t port);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    LinkStatus Status() const { return Traffic().status; }
    /// Why it failed or was lost.
    std::string Error() const;
    LinkTraffic Traffic() const;

    void SendFrame(Bytes frame);
    void SendDatagram(Bytes datagram);
    /// Puts the messages that have arrived by either way since the last call, in order, at the front of `into`, and
    /// says how many they are. What `into` held before, handled, goes back to the link to carry later messages, so that
    /// their memory serves again.
    size_t TakeReceived(std::vector<Packet>& into);

private:
    class Sockets;

    std::shared_ptr<Sockets> _sockets;
};

}  // namespace cinder
