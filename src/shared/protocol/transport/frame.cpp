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
    auto packet = TakeFrame();
    if (!packet && _closed) throw FrameError("Disconnected");
    return packet;
}

std::optional<Packet> FrameReader::TakeFrame() {
    PacketBinary::Reader wire(PayloadView(_buffer).subspan(_taken));
    if (wire.BytesLeft() < sizeof(int32_t)) return std::nullopt;
    const int32_t length = wire.ReadInt();
    CheckLength(length);
    if (std::cmp_less(wire.BytesLeft(), length)) return std::nullopt;

    const auto id = wire.ReadScalar<MessageId>();
    const PayloadView payload = wire.ReadRaw(length - sizeof id);
    _taken = _buffer.size() - wire.BytesLeft();
    return Packet{id, {payload.begin(), payload.end()}};
}

}  // namespace cinder
