/*
 * Creates the codecs of the barter and trader messages in one place, where codec_definition.h has
 * brought the template's bodies into scope.
 */
#include "shared/protocol/messages/economy/barter_trader.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<BarterRequest>;
template struct Codec<BarterResponse>;
template struct Codec<GetBarterItemsResponse>;
template struct Codec<BuyItemRequest>;
template struct Codec<BuyItemResponse>;
template struct Codec<SellItemRequest>;
template struct Codec<SellItemResponse>;

}  // namespace cinder
