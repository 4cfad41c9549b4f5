#include "shared/protocol/transport/udp_protocol.h"

#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder::UdpProtocol {
namespace {

constexpr size_t kServerHeaderSize = sizeof(MessageId) + sizeof(uint16_t);
constexpr size_t kClientHeaderSize = sizeof(int32_t) + kServerHeaderSize;

bool CarriesToken(int32_t clientVersion, int64_t token) {
    return token != 0 && ClientSendsToken(clientVersion);
}

}  // namespace

std::vector<uint8_t> Build(const ClientDatagram& datagram, int32_t clientVersion) {
    const auto& [connectionId, id, sequence, token, payload] = datagram;
    return CarriesToken(clientVersion, token)
               ? PacketBinary::Pack(connectionId, id, sequence, token, PacketBinary::Raw{payload})
               : PacketBinary::Pack(connectionId, id, sequence, PacketBinary::Raw{payload});
}

std::vector<uint8_t> Build(const ServerDatagram& datagram) {
    return PacketBinary::Pack(datagram.id, datagram.sequence, PacketBinary::Raw{datagram.payload});
}

std::optional<ClientDatagram> ParseClientDatagram(PayloadView bytes, int32_t clientVersion, int64_t issuedToken) {
    const bool hasToken = CarriesToken(clientVersion, issuedToken);
    if (bytes.size() < kClientHeaderSize + (hasToken ? sizeof issuedToken : 0)) return std::nullopt;
    PacketBinary::Reader wire(bytes);
    ClientDatagram datagram;
    wire(datagram.connectionId, datagram.id, datagram.sequence);
    if (hasToken) wire(datagram.token);
    datagram.payload = bytes.last(wire.BytesLeft());
    return datagram;
}

std::optional<ServerDatagram> ParseServerDatagram(PayloadView bytes) {
    if (bytes.size() < kServerHeaderSize) return std::nullopt;
    PacketBinary::Reader wire(bytes);
    ServerDatagram datagram;
    wire(datagram.id, datagram.sequence);
    datagram.payload = bytes.last(wire.BytesLeft());
    return datagram;
}

uint16_t SequenceCounters::Next(MessageId id) {
    const std::scoped_lock lock(_mutex);
    return ++_last[id];
}

void SequenceCounters::Reset() {
    const std::scoped_lock lock(_mutex);
    _last.clear();
}

}  // namespace cinder::UdpProtocol
