/*
 * Emits the codecs of the seven battle pass messages, so that code including battle_pass.h can use
 * them without the template definitions of codec_definition.h.
 */
#include "shared/protocol/messages/progression/battle_pass.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<BattlePassSnapshotRequestMessage>;
template struct Codec<BattlePassSnapshotMessage>;
template struct Codec<BattlePassClaimRequestMessage>;
template struct Codec<BattlePassClaimResultMessage>;
template struct Codec<BattlePassXpUpdateMessage>;
template struct Codec<BattlePassPurchaseRequestMessage>;
template struct Codec<BattlePassPurchaseResultMessage>;

}  // namespace cinder
