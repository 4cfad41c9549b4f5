/*
 * Expands the shared list of ids into an array and a switch, so both follow the enumeration
 * without edits here.
 */
#include "shared/protocol/message_id.h"

namespace cinder {

std::span<const MessageId> AllMessageIds() {
    static constexpr MessageId kIds[] = {
#define CINDER_MESSAGE_ID(name, number) MessageId::name,
#include "shared/protocol/message_ids.inc"
#undef CINDER_MESSAGE_ID
    };
    // The span stays valid because the array is static.
    return kIds;
}

std::string ToString(MessageId id) {
    switch (id) {
#define CINDER_MESSAGE_ID(name, number) \
    case MessageId::name: return #name;
#include "shared/protocol/message_ids.inc"
#undef CINDER_MESSAGE_ID
    }
    return std::to_string(static_cast<uint16_t>(id));
}

}  // namespace cinder
