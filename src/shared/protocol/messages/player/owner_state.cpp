/*
 * Instantiates the codecs for the owner's requests, deltas, snapshots and notices, giving the
 * Unpack references in the header a definition to link to; a new message there needs its line
 * here.
 */
#include "shared/protocol/messages/player/owner_state.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<LocalPlayerStatsRequestMsg>;
template struct Codec<OwnerMoneyDeltaMsg>;
template struct Codec<OwnerVitalsDeltaMsg>;
template struct Codec<OwnerProgressDeltaMsg>;
template struct Codec<OwnerSkillsDeltaMsg>;
template struct Codec<OwnerMetaDeltaMsg>;
template struct Codec<OwnerAppearanceDeltaMsg>;
template struct Codec<OwnerCoreSnapshotMsg>;
template struct Codec<OwnerStatisticsSnapshotMsg>;
template struct Codec<NotificationMsg>;

}  // namespace cinder
