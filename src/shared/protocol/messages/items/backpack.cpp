/*
 * Instantiates the codecs of the backpack messages, after codec_definition.h has supplied the
 * template's bodies. A message added to backpack.h needs its own line here as well.
 */
#include "shared/protocol/messages/items/backpack.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<BackpackOpenRequestMsg>;
template struct Codec<BackpackContentsMsg>;
template struct Codec<BackpackDepositRequestMsg>;
template struct Codec<BackpackWithdrawRequestMsg>;
template struct Codec<BackpackMoveRequestMsg>;
template struct Codec<BackpackActionResponseMsg>;
template struct Codec<BackpackDeleteRequestMsg>;
template struct Codec<BackpackSplitRequestMsg>;
template struct Codec<BackpackEquipRequestMsg>;
template struct Codec<BackpackUseRequestMsg>;

}  // namespace cinder
