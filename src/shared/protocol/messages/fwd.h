// Declares every record of the protocol, for headers that only pass them on.

#pragma once

#include <cstdint>

#include "shared/protocol/messages/building/fwd.h"
#include "shared/protocol/messages/economy/fwd.h"
#include "shared/protocol/messages/items/fwd.h"
#include "shared/protocol/messages/message_list.h"
#include "shared/protocol/messages/modes/fwd.h"
#include "shared/protocol/messages/player/fwd.h"
#include "shared/protocol/messages/progression/fwd.h"
#include "shared/protocol/messages/session/fwd.h"
#include "shared/protocol/messages/social/fwd.h"
#include "shared/protocol/messages/world/fwd.h"

namespace cinder {

// Records that messages hold, defined outside the messages' own headers.
enum class EmoteKind : uint8_t;
enum class SlotType : int32_t;
struct CorpseLootSlot;
struct Item;

/// Every message record, family by family: a message's place in this list stays its place in the fuzzers' corpus.
using AllMessages = JoinedMessageLists<BuildingMessages, EconomyMessages, ItemMessages, ModesMessages, PlayerMessages,
                                       ProgressionMessages, SessionMessages, SocialMessages, WorldMessages>;

}  // namespace cinder
