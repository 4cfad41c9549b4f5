// `VoicePacketUp` is an encoded voice frame as it is; the server relays it as `VoicePacketDown` with its sender's key.

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "shared/protocol/payload.h"

namespace cinder {

struct RelayedVoice {
    int32_t senderKey = 0;  ///< The speaker's connection id, or the key of its name.
    PayloadView frame;      ///< After unpacking, a view into the payload.
};

namespace MessageCodec {

Payload PackVoicePacketDown(const RelayedVoice& voice);
/// Nothing for a payload that is too short.
std::optional<RelayedVoice> UnpackVoicePacketDown(PayloadView payload);

}  // namespace MessageCodec

namespace VoiceSenderKey {

/// Ignores case and surrounding white space. Always negative, so that it is never a connection id.
int32_t ForRemoteName(std::string_view playerName);

}  // namespace VoiceSenderKey
}  // namespace cinder
