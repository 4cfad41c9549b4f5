/*
 * Instantiates the codecs of the rank, reputation and ammo box messages in this unit, so that the
 * header's `Unpack` references have functions to link to.
 */
#include "shared/protocol/messages/progression/rank_reputation.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<AmmoBoxOpenRequestMsg>;
template struct Codec<AmmoBoxOpenResponseMsg>;
template struct Codec<RankSnapshotRequestMessage>;
template struct Codec<RankSnapshotMessage>;
template struct Codec<RankPointsUpdateMessage>;
template struct Codec<ReputationSnapshotRequestMessage>;
template struct Codec<ReputationSnapshotMessage>;
template struct Codec<ReputationUpdateMessage>;

}  // namespace cinder
