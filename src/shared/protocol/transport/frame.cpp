#include "shared/protocol/transport/frame.h"

#include <utility>

#include <fmt/format.h>

#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder {
namespace {

void CheckLength(int64_t length) {
    if (std::cmp_less(length, sizeof(MessageId)) || std::cmp_greater(length, kMaxFrameLength)) {
        throw FrameError(fmt::format("Bad packet length: {}", length));
    }
}

}  // namespace

std::vector<uint8_t> BuildFrame(MessageId id, PayloadView payload) {
    std::vector<uint8_t> frame;
    AppendFrame(frame, id, payload);
    return frame;
}

void AppendFrame(std::vector<uint8_t>& stream, MessageId id, PayloadView payload) {
    const auto length = static_cast<int64_t>(sizeof id + payload.size());
    CheckLength(length);
    PacketBinary::AppendPacked(stream, static_cast<int32_t>(length), id, PacketBinary::Raw{payload});
}

void FrameReader::Append(PayloadView bytes) {
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<ptrdiff_t>(std::exchange(_taken, 0)));
    _buffer.insert(_buffer.end(), bytes.begin(), bytes.end());
}

std::optional<Packet> FrameReader::Next() {
    Packet packet;
    if (!Next(packet)) return std::nullopt;
    return packet;
}

bool FrameReader::Next(Packet& packet) {
    const bool taken = TakeFrame(packet);
    if (!taken && _closed) throw FrameError("Disconnected");
    return taken;
}

bool FrameReader::TakeFrame(Packet& packet) {
    PacketBinary::Reader wire(PayloadView(_buffer).subspan(_taken));
    if (wire.BytesLeft() < sizeof(int32_t)) return false;
    const int32_t length = wire.ReadInt();
    CheckLength(length);
    if (std::cmp_less(wire.BytesLeft(), length)) return false;

    packet.id = wire.ReadScalar<MessageId>();
    const PayloadView payload = wire.ReadRaw(length - sizeof packet.id);
    packet.payload.assign(payload.begin(), payload.end());
    _taken = _buffer.size() - wire.BytesLeft();
    return true;
}

}  // namespace cinder
