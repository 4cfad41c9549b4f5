/*
 * Emits the codecs of the five achievement messages. `AchievementKillCount` has no line here, as
 * it has no id and travels inside the snapshot.
 */
#include "shared/protocol/messages/progression/achievement.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<AchievementSnapshotRequestMessage>;
template struct Codec<AchievementSnapshotMessage>;
template struct Codec<AchievementClaimRequestMessage>;
template struct Codec<AchievementClaimResultMessage>;
template struct Codec<AchievementProgressUpdateMessage>;

}  // namespace cinder
