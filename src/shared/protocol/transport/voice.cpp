#include "shared/protocol/transport/voice.h"

#include "base/text.h"
#include "shared/protocol/wire/reader.h"
#include "shared/protocol/wire/writer.h"

namespace cinder {

Payload MessageCodec::PackVoicePacketDown(const RelayedVoice& voice) {
    return PacketBinary::Pack(voice.senderKey, PacketBinary::Raw{voice.frame});
}

std::optional<RelayedVoice> MessageCodec::UnpackVoicePacketDown(PayloadView payload) {
    if (payload.size() < sizeof(int32_t)) return std::nullopt;
    return RelayedVoice{PacketBinary::Reader(payload).ReadInt(), payload.subspan(sizeof(int32_t))};
}

int32_t VoiceSenderKey::ForRemoteName(std::string_view playerName) {
    // FNV-1a, but over UTF-16 units instead of bytes.
    constexpr uint32_t kOffsetBasis = 2'166'136'261;
    constexpr uint32_t kPrime = 16'777'619;
    constexpr uint32_t kSignBit = 1U << 31;
    uint32_t hash = kOffsetBasis;
    for (const char16_t unit : ToUtf16(ToLower(TrimView(playerName)))) hash = (hash ^ unit) * kPrime;
    return static_cast<int32_t>(hash | kSignBit);
}

}  // namespace cinder
