#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "base/clock.h"
#include "shared/protocol/transport/frame.h"

namespace cinder {

/// Reads the datagrams of one connection, and drops those that are stale or repeated. Each id counts by itself.
class DatagramFilter {
public:
    /// After a longer silence any number is taken, in case the server has begun to count anew.
    static constexpr std::chrono::milliseconds kUdpSequenceResetAfter{2000};

    std::optional<Packet> Accept(PayloadView datagram, Seconds now);

private:
    struct UdpSeqState {
        uint16_t sequence;
        std::chrono::milliseconds acceptedAt;
    };

    std::unordered_map<MessageId, UdpSeqState> _lastAccepted;
};

}  // namespace cinder
