#pragma once

#include "shared/protocol/message_id.h"
#include "shared/protocol/payload.h"

namespace cinder {

struct ServerEvents;

/// Decodes a message and raises its event. Does nothing for an id that has none.
void RaiseMessageEvent(const ServerEvents& events, MessageId id, PayloadView payload);

}  // namespace cinder
