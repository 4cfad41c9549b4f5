/*
 * Instantiates the codecs of the direct trade messages, from invitation to end. TradeSlotItem has
 * no line of its own, since it travels only inside TradeStateMsg, whose codec lays it out as part
 * of the state.
 */
#include "shared/protocol/messages/economy/trade.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<TradeInviteRequest>;
template struct Codec<TradeInviteNotify>;
template struct Codec<TradeInviteResponse>;
template struct Codec<TradeStateMsg>;
template struct Codec<TradeSetGoldRequest>;
template struct Codec<TradeAddItemRequest>;
template struct Codec<TradeRemoveItemRequest>;
template struct Codec<TradeReadyRequest>;
template struct Codec<TradeConfirmRequest>;
template struct Codec<TradeCancelRequest>;
template struct Codec<TradeEndedMsg>;
template struct Codec<TradeReorderRequest>;
template struct Codec<TradeSplitRequest>;

}  // namespace cinder
