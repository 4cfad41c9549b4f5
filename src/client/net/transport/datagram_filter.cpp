#include "client/net/transport/datagram_filter.h"

#include "shared/protocol/transport/udp_protocol.h"

namespace cinder {

std::optional<Packet> DatagramFilter::Accept(PayloadView datagram, Seconds now) {
    const auto parsed = UdpProtocol::ParseServerDatagram(datagram);
    if (!parsed) return std::nullopt;

    const UdpSeqState incoming{parsed->sequence, std::chrono::round<std::chrono::milliseconds>(now)};
    const auto [entry, isFirst] = _lastAccepted.try_emplace(parsed->id, incoming);
    UdpSeqState& last = entry->second;
    const bool isForgotten = incoming.acceptedAt - last.acceptedAt > kUdpSequenceResetAfter;
    if (!isFirst && !isForgotten && !UdpProtocol::IsNewer(incoming.sequence, last.sequence)) return std::nullopt;

    last = incoming;
    return Packet{parsed->id, {parsed->payload.begin(), parsed->payload.end()}};
}

}  // namespace cinder
