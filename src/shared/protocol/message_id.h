#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace cinder {

/// Names the kind of a payload. It travels in the frame or datagram, never in the payload itself.
enum class MessageId : uint16_t {
#define CINDER_MESSAGE_ID(name, number) name = (number),
#include "shared/protocol/message_ids.inc"
#undef CINDER_MESSAGE_ID
};

/// Every member, in ascending order.
std::span<const MessageId> AllMessageIds();

/// The member's name, or the number when there is no such member.
std::string ToString(MessageId id);

}  // namespace cinder
