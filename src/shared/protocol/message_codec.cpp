#include "shared/protocol/message_codec.h"

#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder::MessageCodec {

Payload PackInfo(std::string_view text) {
    return PacketBinary::Pack(text);
}

std::string UnpackInfo(PayloadView payload) {
    return PacketBinary::Reader(payload).ReadString();
}

}  // namespace cinder::MessageCodec
