/*
 * Emits the codecs of the ten mission messages, five of them requests. Each record in mission.h
 * that is sent by its own id needs a line here, or linking fails where its codec is used.
 */
#include "shared/protocol/messages/progression/mission.h"

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

template struct Codec<MissionSnapshotRequestMessage>;
template struct Codec<MissionTakeRequestMessage>;
template struct Codec<MissionRefuseRequestMessage>;
template struct Codec<MissionRewardRequestMessage>;
template struct Codec<MissionEndRequestMessage>;
template struct Codec<MissionListMessage>;
template struct Codec<MissionRefuseResultMessage>;
template struct Codec<MissionRewardResultMessage>;
template struct Codec<MissionEndNotificationMessage>;
template struct Codec<MissionKillUpdateMessage>;

}  // namespace cinder
