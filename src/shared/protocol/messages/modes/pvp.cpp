/*
 * Explicitly instantiates the codecs of the arena messages, using the bodies in
 * codec_definition.h. The Unpack aliases in pvp.h refer to these, so a new message needs a line
 * here.
 */
#include "shared/protocol/messages/modes/pvp.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<PvpFindMatchRequestMsg>;
template struct Codec<PvpCancelFindMatchRequestMsg>;
template struct Codec<PvpMatchFoundMsg>;
template struct Codec<PvpScoreDeltaMsg>;
template struct Codec<PvpMatchEndedMsg>;
template struct Codec<PvpRespawnMsg>;
template struct Codec<PvpQueueStatusMsg>;
template struct Codec<PvpMatchOfferMsg>;
template struct Codec<PvpMatchAcceptMsg>;
template struct Codec<PvpMatchDeclineMsg>;
template struct Codec<PvpForfeitMsg>;

}  // namespace cinder
