#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "shared/protocol/transport/frame.h"

namespace cinder {

/// Reads the datagrams of one connection, and drops those that are stale or repeated. Each id counts by itself.
class DatagramFilter {
public:
    /// After a longer silence any number is taken, in case the server has begun to count anew.
    static constexpr int64_t UdpSequenceResetAfterMs = 2000;

    /// `nowMs` is of a monotonic clock.
    std::optional<Packet> Accept(PayloadView datagram, int64_t nowMs);
    bool TryAcceptUdpInboundSequence(MessageId id, uint16_t incomingSequence, int64_t nowMs);

private:
    struct UdpSeqState {
        uint16_t Sequence = 0;
        int64_t AcceptedAtMs = 0;
    };

    std::unordered_map<MessageId, UdpSeqState> udpInboundSequenceByMessage;
};

}  // namespace cinder
