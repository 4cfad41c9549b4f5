// The first two bytes choose a message, and the rest is its payload. The same bytes also go through the transport.

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/all.h"
#include "shared/protocol/transport/frame.h"
#include "shared/protocol/transport/ping.h"
#include "shared/protocol/transport/udp_protocol.h"
#include "shared/protocol/transport/voice.h"

namespace cinder {
namespace {

template <class Record>
void Reencode(PayloadView payload) {
    MessageCodec::Pack(MessageCodec::Unpack<Record>(payload));
}

template <class... Records>
void DecodeAs(MessageList<Records...>, size_t choice, PayloadView payload) {
    static constexpr std::array<void (*)(PayloadView), sizeof...(Records)> kCodecs{Reencode<Records>...};
    try {
        kCodecs[choice % kCodecs.size()](payload);
    } catch (const CodecError&) {
        return;  // The one permitted way to fail.
    }
}

void Receive(PayloadView bytes) {
    UdpProtocol::ParseServerDatagram(bytes);
    MessageCodec::UnpackPong(bytes);
    MessageCodec::UnpackVoicePacketDown(bytes);
    try {
        FrameReader frames;
        frames.Append(bytes);
        while (frames.Next()) continue;
    } catch (const FrameError&) {
        return;
    }
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const cinder::PayloadView payload(data + 2, size - 2);
    cinder::DecodeAs(cinder::AllMessages(), data[0] | data[1] << 8, payload);
    cinder::Receive(payload);
    return 0;
}
