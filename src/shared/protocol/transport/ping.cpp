#include "shared/protocol/transport/ping.h"

#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder::MessageCodec {

Payload PackPing(int64_t ticks) {
    return PacketBinary::Pack(ticks);
}

std::optional<int64_t> UnpackPong(PayloadView payload) {
    if (payload.size() < sizeof(int64_t)) return std::nullopt;
    return PacketBinary::Reader(payload).ReadLong();
}

}  // namespace cinder::MessageCodec
