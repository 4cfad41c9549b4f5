/*
 * Parses each datagram, then passes it on only if its number is the first for its message id,
 * newer than the last accepted one, or follows a long enough silence.
 */
#include "client/net/transport/datagram_filter.h"

#include "shared/protocol/transport/udp_protocol.h"

namespace cinder {

std::optional<Packet> DatagramFilter::Accept(PayloadView datagram, int64_t nowMs) {
    const auto parsed = UdpProtocol::ParseServerDatagram(datagram);
    if (!parsed || !TryAcceptUdpInboundSequence(parsed->id, parsed->sequence, nowMs)) return std::nullopt;
    return Packet{parsed->id, {parsed->payload.begin(), parsed->payload.end()}};
}

bool DatagramFilter::TryAcceptUdpInboundSequence(MessageId id, uint16_t incomingSequence, int64_t nowMs) {
    const UdpSeqState incoming{incomingSequence, nowMs};
    const auto [entry, isFirst] = udpInboundSequenceByMessage.try_emplace(id, incoming);
    if (isFirst) return true;

    UdpSeqState& last = entry->second;
    // Silence runs from the last accepted datagram, since a refused one leaves the entry as it
    // was: after one at 1000 ms, an older number is refused at 3000 and taken at 3001.
    const bool isForgotten = nowMs - last.AcceptedAtMs > UdpSequenceResetAfterMs;
    if (!isForgotten && !UdpProtocol::IsNewerUdpSequence(incomingSequence, last.Sequence)) return false;
    last = incoming;
    return true;
}

}  // namespace cinder
