#pragma once

#include <cstdint>
#include <optional>

#include "shared/protocol/payload.h"

namespace cinder::MessageCodec {

/// The payload of `Ping`: the sender's clock in its own ticks. `Pong` echoes it.
Payload PackPing(int64_t ticks);
/// Nothing for a payload that is too short.
std::optional<int64_t> UnpackPong(PayloadView payload);

}  // namespace cinder::MessageCodec
